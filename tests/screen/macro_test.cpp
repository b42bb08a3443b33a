/*
 * Checks the macro language of Screen::draw_macro, from the arithmetic of a single step up to
 * whole pictures, refusals and the reported pixel count. The MacroTest fixture passes text to the
 * screen, then compares the pen, settings, pixels or fatal message with values worked out by hand.
 * Expected pictures are built separately on a Canvas from rows, columns and polylines. Pen, scale,
 * turn and colour carry over from one draw to the next, so a test either builds on that or calls
 * start("") before each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/line_rule.h"
#include "screen/macro_step.h"
#include "support/canvas_match.h"
#include "support/screen_fixture.h"

namespace {

// A pen position in whole pixels plus remainders in 256ths of a pixel. The default remainder of
// 128 is half a pixel, which is what an absolute move leaves, so Pen { x, y } describes a pen just
// placed on that pixel.
struct Pen {
    int x;
    int y;
    int frac_x = 128;
    int frac_y = 128;
    bool operator==(const Pen&) const = default;
};

// Lets GoogleTest print a readable pen when a comparison fails. It stands in the same namespace as
// Pen so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Pen& pen)
{
    return out << "(" << pen.x << ", " << pen.y << ") remainders (" << pen.frac_x << ", " << pen.frac_y << ")";
}

Pen pen_of(const ScreenState& state)
{
    const GraphicsCursor& cursor = state.graphics_cursor;
    return Pen { cursor.x, cursor.y, cursor.frac_x, cursor.frac_y };
}

// Both ends are included, so 0 to 635 sets 636 pixels; a from_x beyond to_x sets none.
void set_row(Canvas& canvas, int y, int from_x, int to_x, std::uint8_t colour)
{
    for (int x = from_x; x <= to_x; ++x)
        canvas.set(x, y, colour);
}

void set_column(Canvas& canvas, int x, int from_y, int to_y, std::uint8_t colour)
{
    for (int y = from_y; y <= to_y; ++y)
        canvas.set(x, y, colour);
}

struct MacroTest : ScreenFixture {
    void draw(const std::string& macro) { screen->draw_macro(macro); }
    // Returns a copy, so a pen taken before a draw keeps its old value, while settings() refers to
    // the live state and shows later changes.
    Pen pen() const { return pen_of(screen->state()); }
    const MacroState& settings() { return state().macro; }

    // Runs a macro that must fail; returns the message of its fatal error.
    std::string failure_of(const std::string& macro)
    {
        // The leading :: selects the free helper; without it the name would find this member
        // again.
        return ::failure_of([&] { draw(macro); });
    }

    void expect_illegal_function_call(const std::string& macro)
    {
        SCOPED_TRACE("macro \"" + macro + "\"");
        EXPECT_EQ(failure_of(macro), "Illegal function call in draw_macro");
    }
};

// ---- The step arithmetic ------------------------------------------------------

TEST(TurnCoefficients, stored_as_singles_of_the_turn)
{
    // Comparing bit patterns pins the exact stored value. In the turned steps below, c (about
    // 0.829) carries each axis onto itself, u (about -0.408) carries dx into y and w (about 0.766)
    // carries dy into x. The factors u and w differ in size because pixels are not square.
    TurnCoefficients at_34 = turn_coefficients(34);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(at_34.c), 0x3F543BCEu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(at_34.u), 0xBED1235Du);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(at_34.w), 0x3F43F985u);

    TurnCoefficients at_0 = turn_coefficients(0);
    EXPECT_EQ(at_0.c, 1.0f);
    EXPECT_EQ(at_0.u, 0.0f);
    EXPECT_EQ(at_0.w, 0.0f);
}

TEST(ScaledLength, truncates_towards_zero)
{
    struct Case {
        long length;
        std::uint8_t scale;
        long scaled;
    };
    // The result is length * scale / 4 with the fraction dropped: 7 at scale 10 is 17.5 and gives
    // 17, and -7 at scale 2 is -3.5 and gives -3, not -4. Scale 0 acts as 4, leaving the length as
    // it is.
    constexpr std::array<Case, 9> cases { {
        { 5, 0, 5 },
        { 5, 4, 5 },
        { 5, 2, 2 },
        { 7, 2, 3 },
        { -7, 2, -3 },
        { 5, 10, 12 },
        { 7, 10, 17 },
        { -5, 10, -12 },
        { 1, 1, 0 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at scale " << int(c.scale));
        EXPECT_EQ(scaled_length(c.length, c.scale), c.scaled);
    }
}

// The gun barrel at a turn of 34 degrees: every turned step, end point and
// remainder, and the outline closing on its first corner.
TEST_F(MacroTest, barrel_steps_at_turn_34)
{
    struct Row {
        const char* command;
        long dx, dy;
        long turned_x, turned_y;
        Pen after;
    };
    // The turned steps are in 256ths: u2 gives x = 256 * -2 * w, about -392, and y = 256 * -2 * c,
    // about -424. From 47 with remainder 128, -392 leads to 45 with remainder 248. From r20 on,
    // the steps add up to zero (4245 - 6367 + 2122 in x), so the last row repeats the pen of the
    // first, remainders included.
    constexpr std::array<Row, 6> rows { {
        { "u2", 0, -2, -392, -424, { 45, 283, 248, 216 } },
        { "r20", 20, 0, 4245, -2091, { 62, 275, 141, 173 } },
        { "d4", 0, 4, 784, 849, { 65, 278, 157, 254 } },
        { "l30", -30, 0, -6367, 3137, { 40, 291, 190, 63 } },
        { "u4", 0, -4, -784, -849, { 37, 287, 174, 238 } },
        { "r10", 10, 0, 2122, -1046, { 45, 283, 248, 216 } },
    } };
    draw("c15 bm47,285");
    draw("ta34");
    ASSERT_EQ(settings().turn, 34);
    ASSERT_EQ(pen(), (Pen { 47, 285 }));

    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        Pen before = pen();
        // The step has to be worked out before the draw below, which moves the cursor it starts
        // from.
        PenStep step = pen_step(state().graphics_cursor, settings(), row.dx, row.dy);
        EXPECT_EQ((Pen { int(step.end_x), int(step.end_y), step.frac_x, step.frac_y }), row.after);
        // The pen moved by the turned step, whole pixels and remainders together.
        EXPECT_EQ(256 * (row.after.x - before.x) + row.after.frac_x - before.frac_x, row.turned_x);
        EXPECT_EQ(256 * (row.after.y - before.y) + row.after.frac_y - before.frac_y, row.turned_y);
        draw(row.command);
        EXPECT_EQ(pen(), row.after);
    }
    Canvas expected
        = polyline({ { 47, 285 }, { 45, 283 }, { 62, 275 }, { 65, 278 }, { 40, 291 }, { 37, 287 }, { 45, 283 } }, 15);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(MacroTest, barrel_outline_in_one_macro_closes_exactly)
{
    // The same path as the row-by-row test, but read from one text, so carrying the remainders
    // from command to command inside a macro must give the same end.
    draw("c15 bm47,285");
    draw("ta34");
    draw("u2 r20 d4 l30 u4 r10");
    EXPECT_EQ(pen(), (Pen { 45, 283, 248, 216 }));
    Canvas expected
        = polyline({ { 47, 285 }, { 45, 283 }, { 62, 275 }, { 65, 278 }, { 40, 291 }, { 37, 287 }, { 45, 283 } }, 15);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

// ---- Whole pictures -------------------------------------------------------------

TEST_F(MacroTest, ground_rectangle)
{
    draw("c10 bm0,300 r635 d48 l635 u 48");
    Canvas expected {};
    set_row(expected, 300, 0, 635, 10);
    set_row(expected, 348, 0, 635, 10);
    set_column(expected, 0, 300, 348, 10);
    set_column(expected, 635, 300, 348, 10);
    EXPECT_CANVAS_EQ(canvas(), expected);
    EXPECT_EQ(pen(), (Pen { 0, 300 }));
    EXPECT_EQ(state().draw_colour, 10);
}

TEST_F(MacroTest, data_header_lines_clipped_at_the_left_edge)
{
    // The n prefix brings the pen back to column 115 after the first line, so d15 continues from
    // there. Both lines run to column -5: the pixels stop at column 0, but the pen keeps the
    // position off the screen.
    draw("c10 bm 115,0 d42 nl120 d15 l120");
    Canvas expected {};
    set_column(expected, 115, 0, 57, 10);
    set_row(expected, 42, 0, 115, 10);
    set_row(expected, 57, 0, 115, 10);
    EXPECT_CANVAS_EQ(canvas(), expected);
    EXPECT_EQ(pen(), (Pen { -5, 57 }));
}

// A quarter turn makes a step of 20 rows 20 / k = 27.4 columns long.
TEST_F(MacroTest, returning_strokes_draw_a_fan_from_one_point)
{
    // Positive turns go anticlockwise: up becomes left at 90 degrees and right at -90. Each n
    // returns the pen to the centre, so the strokes share one start.
    draw("c7 bm320,175");
    draw("ta0 nu20 ta90 nu20");
    draw("ta180 nu20 ta-90 nu20");
    EXPECT_EQ(pen(), (Pen { 320, 175 }));
    Canvas expected {};
    for (Point end : { Point { 320, 155 }, Point { 293, 175 }, Point { 320, 195 }, Point { 347, 175 } })
        draw_clipped_line(expected, 320, 175, end.x, end.y, 7);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

// ---- Commands -------------------------------------------------------------------

// Each macro runs on a fresh screen, the pen at (320, 175).
TEST_F(MacroTest, pen_after_macro)
{
    struct Case {
        const char* macro;
        Pen after;
    };
    // A missing number counts as 1, and each minus reverses the direction, so "u--5" goes up. A
    // sign on the x of m makes the move relative; "bm5,-10" has none and is absolute. Relative
    // moves are scaled and turned: s8 doubles (5, 10) to (10, 20) and ta180 reverses it, giving
    // 320 - 10 and 175 - 20. Absolute moves ignore both settings.
    const std::array<Case, 32> cases { {
        { "", { 320, 175 } },
        { " \t ", { 320, 175 } },
        { "u 48", { 320, 127 } },
        { "r2 0", { 340, 175 } },
        { "R\t2", { 322, 175 } },
        { "u", { 320, 174 } },
        { "ur", { 321, 174 } },
        { "U D", { 320, 175 } },
        { "e3", { 323, 172 } },
        { "f3", { 323, 178 } },
        { "g3", { 317, 178 } },
        { "h3", { 317, 172 } },
        { "u--5", { 320, 170 } },
        { "u-+5", { 320, 180 } },
        { "u - 5", { 320, 180 } },
        { "u5;r5", { 325, 170 } },
        { "u;r", { 321, 175 } },
        { "tau", { 320, 174 } },
        { "s2 u5", { 320, 173 } },
        { "s2 u7", { 320, 172 } },
        { "s10 u5", { 320, 163 } },
        { "s10 u7", { 320, 158 } },
        { "s10 s4 u5", { 320, 170 } },
        { "bm-5,10", { 315, 185 } },
        { "bm +5,10", { 325, 185 } },
        { "bm5,-10", { 5, -10 } },
        { "s8 bm-5,10", { 310, 195 } },
        { "s8 ta180 bm+5,10", { 310, 155 } },
        { "s8 ta180 bm5,10", { 5, 10 } },
        { "r12345", { 12665, 175 } },
        // Three rows at a turn of 7 are exactly half a column across: a half rounds up.
        { "ta7 d3", { 321, 178, 0, 122 } },
        { "ta7 u3", { 320, 172, 0, 134 } },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "macro \"" << c.macro << "\"");
        start("");
        draw(c.macro);
        EXPECT_EQ(pen(), c.after);
    }
}

TEST_F(MacroTest, absolute_move_sets_the_remainders_on_the_pixel)
{
    // The turned step leaves remainders other than 128. A returning move must restore those as
    // well as the pixel, while a move that stays puts them back to 128.
    draw("ta34 bu2");
    ASSERT_EQ(pen(), (Pen { 318, 173, 248, 216 }));
    draw("nm10,10");
    EXPECT_EQ(pen(), (Pen { 318, 173, 248, 216 }));
    draw("bm10,10");
    EXPECT_EQ(pen(), (Pen { 10, 10 }));
}

TEST_F(MacroTest, strokes_follow_the_prefixes)
{
    struct Case {
        const char* macro;
        std::initializer_list<Point> stroke;
        Pen after;
    };
    // Colour and scale commands do not use up a prefix: in "b c4 s8 r5" the b still applies to r5,
    // which s8 makes 10 columns long.
    const std::array<Case, 6> cases { {
        { "r5", { { 320, 175 }, { 325, 175 } }, { 325, 175 } },
        { "br5", {}, { 325, 175 } },
        { "nr5", { { 320, 175 }, { 325, 175 } }, { 320, 175 } },
        { "bnr5", {}, { 320, 175 } },
        { "b c4 s8 r5", {}, { 330, 175 } },
        { "nm10,20", { { 320, 175 }, { 10, 20 } }, { 320, 175 } },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "macro \"" << c.macro << "\"");
        start("");
        draw(c.macro);
        EXPECT_CANVAS_EQ(canvas(), polyline(c.stroke, 15));
        EXPECT_EQ(pen(), c.after);
    }
}

TEST_F(MacroTest, prefixes_pend_across_commands_but_not_across_macros)
{
    // The b left over at the end of this macro is dropped, so the r5 of the next one draws. In the
    // third macro n waits through c3 and ta0 and joins b, so the pen neither draws nor ends up
    // elsewhere.
    draw("b");
    draw("r5");
    EXPECT_CANVAS_EQ(canvas(), polyline({ { 320, 175 }, { 325, 175 } }, 15));
    draw("n c3 ta0 bm-5,0");
    EXPECT_EQ(pen(), (Pen { 325, 175 }));
    EXPECT_CANVAS_EQ(canvas(), polyline({ { 320, 175 }, { 325, 175 } }, 15));
}

TEST_F(MacroTest, zero_step_sets_the_pen_pixel)
{
    // An explicit 0 is a stroke of one pixel, unlike a missing number, which means 1.
    draw("c9 u0");
    Canvas expected {};
    expected.set(320, 175, 9);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(MacroTest, colour_command)
{
    struct Case {
        const char* macro;
        int draw_colour;
    };
    // Colours above 15 become 15, and -1 takes the colour given to set_colors. That is 12 here, so
    // it cannot be mistaken for the limit of 15.
    constexpr std::array<Case, 4> cases { {
        { "c3", 3 },
        { "c20", 15 },
        { "c 0", 0 },
        { "c-1", 12 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        screen->set_colors(12);
        draw(c.macro);
        EXPECT_EQ(state().draw_colour, c.draw_colour);
    }
    draw("c3 r5");
    EXPECT_CANVAS_EQ(canvas(), polyline({ { 320, 175 }, { 325, 175 } }, 3));
}

TEST_F(MacroTest, turn_commands)
{
    struct Case {
        const char* macro;
        int turn;
    };
    // Negative turns have 360 added, so -20 becomes 340 and -360 becomes 0, while 360 stays 360.
    // The a command counts quarter turns. The cases share one screen because each turn replaces
    // the one before instead of adding to it.
    constexpr std::array<Case, 8> cases { {
        { "ta-20", 340 },
        { "ta360", 360 },
        { "ta-360", 0 },
        { "TA 34", 34 },
        { "t a 3 4", 34 },
        { "a1", 90 },
        { "a3", 270 },
        { "ta90 a0", 0 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        draw(c.macro);
        EXPECT_EQ(settings().turn, c.turn);
    }
}

TEST_F(MacroTest, settings_last_until_the_screen_is_cleared)
{
    draw("s2 ta-20");
    draw("c4");
    screen->set_colors(3);
    EXPECT_EQ(settings().scale, 2);
    EXPECT_EQ(settings().turn, 340);

    // Clearing puts back scale 0, which draws at full length like 4, and centres the pen. The draw
    // colour is the 3 from set_colors, not the 4 of the earlier macro.
    screen->clear_screen();
    EXPECT_EQ(settings().scale, 0);
    EXPECT_EQ(settings().turn, 0);
    EXPECT_EQ(pen(), (Pen { 320, 175 }));
    EXPECT_EQ(state().draw_colour, 3);
}

TEST_F(MacroTest, fill_from_the_pen_which_stays)
{
    struct Case {
        const char* macro;
        std::uint8_t outline;
    };
    // The box has its outline on 10 and 30, so the fill covers 11 to 29. Filling also changes the
    // draw colour: the first case draws in 12 and ends with 4.
    constexpr std::array<Case, 2> cases { {
        { "c12 bm10,10 r20 d20 l20 u20 bm15,15 p4,12", 12 },
        { "c4 bm10,10 r20 d20 l20 u20 bm15,15 p4,-1", 4 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        start("");
        draw(c.macro);
        Canvas expected = polyline({ { 10, 10 }, { 30, 10 }, { 30, 30 }, { 10, 30 }, { 10, 10 } }, c.outline);
        for (int y = 11; y <= 29; ++y)
            set_row(expected, y, 11, 29, 4);
        EXPECT_CANVAS_EQ(canvas(), expected);
        EXPECT_EQ(pen(), (Pen { 15, 15 }));
        EXPECT_EQ(state().draw_colour, 4);
    }
}

TEST_F(MacroTest, fill_with_the_pen_off_the_screen_fills_nothing)
{
    // A signed x is always relative, so a negative column is reached by going to 0,0 first.
    draw("bm0,0 bm-5,-5 p4,12");
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
    EXPECT_EQ(pen(), (Pen { -5, -5 }));
}

// ---- Failures ---------------------------------------------------------------------

TEST_F(MacroTest, refused_macros)
{
    // These include values just outside the ranges (ta361, a4, s256, c-2), missing second
    // arguments, a sign without digits and doubled separators. A five-digit number is accepted at
    // the end of a text, but "r12345 u" is refused because a command follows; a blank between the
    // digits does not change that.
    constexpr std::array<const char*, 34> refused { {
        ";",
        ",",
        ".",
        "q",
        "x",
        "=",
        "\x80",
        "u5 z",
        "t",
        "tb",
        "ta",
        "ta361",
        "ta-361",
        "a",
        "a4",
        "a-1",
        "s",
        "s0",
        "s256",
        "c",
        "c-2",
        "m",
        "m5",
        "m5x6",
        "m5,",
        "m5,-",
        "u-",
        "p",
        "p1",
        "p1,",
        "r12345 u",
        "r123456",
        "r1234 5 d",
        "bm 1,2;;",
    } };
    for (const char* macro : refused) {
        // Commands before the faulty one have already run, as u5 in "u5 z", so each case needs a
        // new screen.
        start("");
        expect_illegal_function_call(macro);
    }
}

TEST_F(MacroTest, decimal_point_fails_after_the_whole_part_is_drawn)
{
    // The point ends the number, so r2 is drawn, and the point is then refused as a command.
    expect_illegal_function_call("r2.5");
    Canvas expected = polyline({ { 320, 175 }, { 322, 175 } }, 15);
    EXPECT_EQ(describe_pixels(canvas(), 300, 160, 340, 190), describe_pixels(expected, 300, 160, 340, 190));
    EXPECT_EQ(pen(), (Pen { 322, 175 }));
}

TEST_F(MacroTest, results_beyond_sixteen_bits_overflow)
{
    // Both a number and a pen position can overflow. Three steps of 9999 from column 320 reach
    // 30317, which fits; the fourth would reach 40316, beyond 32767.
    constexpr std::array<const char*, 4> overflowing { {
        "r40000",
        "u-40000",
        "r9999 r9999 r9999 r9999",
        "bm0,0 h9999 h9999 h9999 h9999",
    } };
    for (const char* macro : overflowing) {
        SCOPED_TRACE(macro);
        start("");
        EXPECT_EQ(failure_of(macro), "Overflow in draw_macro");
    }
    start("");
    draw("bm0,-32768");
    EXPECT_EQ(pen(), (Pen { 0, -32768 }));
    draw("bm0,32767");
    // The limits themselves are allowed: 3 * 9999 + 2771 is 32768, which takes the pen from column
    // 0 to exactly -32768.
    draw("l9999 l9999 l9999 l2771");
    EXPECT_EQ(pen(), (Pen { -32768, 32767 }));
}

// A text longer than the macros a screen keeps by their commands is read as it is
// drawn, to the same effect: blanks before a macro change nothing.
TEST_F(MacroTest, long_texts_draw_as_short_ones)
{
    const std::array<std::string, 6> macros {
        "s8 ta180 bm+5,10 r3 nu4 e2",
        "bm0,0 r12345",
        "bm0,0 r1234 5",
        "c4 bm300,100 r9 d4 l9 u4 bm+3,2 p2,4",
        "bm0,0 r9 q",
        "ta7 d3 u9999 u9999 u9999 u9999",
    };
    const std::string padding(200, ' ');
    // Returns an empty text on success, so the padded macro must also agree on whether it fails at
    // all.
    auto message_of = [&](const std::string& text) {
        try {
            draw(text);
        } catch (const ProgramEnd& end) {
            return end.message;
        }
        return std::string();
    };
    for (const std::string& macro : macros) {
        SCOPED_TRACE("macro \"" + macro + "\"");
        start("");
        std::string message = message_of(macro);
        Canvas canvas_after = canvas();
        Pen pen_after = pen();
        start("");
        EXPECT_EQ(message_of(padding + macro), message);
        EXPECT_CANVAS_EQ(canvas(), canvas_after);
        EXPECT_EQ(pen(), pen_after);
    }
}

// ---- What a macro reports ------------------------------------------------------------

TEST_F(MacroTest, one_report_per_macro_with_the_pixels_set)
{
    std::vector<DrawCost> costs;
    platform->on_frame = [&](const Frame&, const DrawCost& cost) { costs.push_back(cost); };

    // r9 sets 10 pixels and d4 sets 5, counting their shared corner twice. The last stroke starts
    // at (-1, -6) and lies above the screen, so it adds nothing to the 15.
    draw("bm0,0 r9 d4 bm-10,-10 r5");
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].pixels, 15);
    EXPECT_EQ(costs[0].characters, 0);

    costs.clear();
    // The 10 pixels drawn before the refusal are still reported, and they come first; further
    // reports may follow the failure.
    failure_of("bm0,0 r9 q");
    ASSERT_FALSE(costs.empty());
    EXPECT_EQ(costs[0].pixels, 10);
}

}
