/*
 * Checks draw_line in its three modes, and pset, by comparing the fixture's canvas with one built
 * from single pixels or rectangles. The exact pixels of a line are pinned first; most clipping
 * cases then build their expected canvas with draw_clipped_line between end points already on the
 * screen, so they test only where the ends are moved to. Loops whose cases leave pixels behind
 * fill the canvas again before each case. The last tests cover the graphics cursor and the drawing
 * colour, which change along with the canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/line_rule.h"
#include "support/canvas_match.h"
#include "support/screen_fixture.h"

namespace {

constexpr std::uint8_t white = 15;

struct Pixel {
    int x;
    int y;
};

Canvas canvas_with(const std::vector<Pixel>& pixels, std::uint8_t attribute = white)
{
    Canvas canvas {};
    for (const Pixel& pixel : pixels)
        canvas.set(pixel.x, pixel.y, attribute);
    return canvas;
}

// Both corners are included, and left and top must not exceed right and bottom, or nothing is set.
void set_rectangle(Canvas& canvas, int left, int top, int right, int bottom, std::uint8_t attribute)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            canvas.set(x, y, attribute);
}

std::string describe_line(int x1, int y1, int x2, int y2)
{
    return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ") to (" + std::to_string(x2) + ", "
        + std::to_string(y2) + ")";
}

struct LineTest : ScreenFixture {
    void line(int x1, int y1, int x2, int y2, int colour = white, LineMode mode = LineMode::line)
    {
        screen->draw_line(x1, y1, x2, y2, colour, mode);
    }
};

// ---- The line rule ------------------------------------------------------------

TEST_F(LineTest, sets_the_pixels_of_the_rule_with_its_early_side_step)
{
    struct Case {
        int x1, y1, x2, y2;
        std::vector<Pixel> pixels;
    };
    // The side step comes early: from (0, 0) to (10, 1) y changes at x = 3, well before the
    // middle. The two reversed cases expect the same pixels as their forward ones. Order within a
    // list has no effect, since it only fills a canvas.
    const std::array cases {
        Case { 0, 0, 4, 1, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        Case { 4, 1, 0, 0, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        Case { 0, 0, 10, 1,
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 }, { 7, 1 }, { 8, 1 }, { 9, 1 },
                { 10, 1 } } },
        Case { 0, 0, 1, 4, { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 } } },
        Case { 1, 4, 0, 0, { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 } } },
        Case { 7, 9, 7, 9, { { 7, 9 } } },
        Case { 3, 2, 3, 5, { { 3, 2 }, { 3, 3 }, { 3, 4 }, { 3, 5 } } },
        Case { 3, 5, 0, 5, { { 0, 5 }, { 1, 5 }, { 2, 5 }, { 3, 5 } } },
        Case { 10, 10, 14, 6, { { 10, 10 }, { 11, 9 }, { 12, 8 }, { 13, 7 }, { 14, 6 } } },
        Case { 0, 3, 4, 0, { { 0, 3 }, { 1, 2 }, { 2, 1 }, { 3, 0 }, { 4, 0 } } },
        Case { 20, 0, 22, 6, { { 20, 0 }, { 21, 1 }, { 21, 2 }, { 21, 3 }, { 22, 4 }, { 22, 5 }, { 22, 6 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe_line(c.x1, c.y1, c.x2, c.y2));
        canvas().fill(0);
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_CANVAS_EQ(canvas(), canvas_with(c.pixels));
    }
}

TEST(LineRule, ends_on_its_second_point_and_counts_its_pixels)
{
    for (int dx = -40; dx <= 40; ++dx) {
        for (int dy = -40; dy <= 40; ++dy) {
            SCOPED_TRACE(describe_line(100, 100, 100 + dx, 100 + dy));
            Canvas canvas {};
            // The offsets keep both points between 60 and 140, so no clipping comes in. The count
            // is the longer distance plus one: dx = -40 with dy = 7 gives 41, and equal points
            // give 1.
            long pixels = draw_clipped_line(canvas, 100, 100, 100 + dx, 100 + dy, white);
            EXPECT_EQ(pixels, std::max(std::abs(dx), std::abs(dy)) + 1);
            EXPECT_EQ(canvas.at(100, 100), white);
            EXPECT_EQ(canvas.at(100 + dx, 100 + dy), white);
        }
    }
}

// ---- Clipping -------------------------------------------------------------------

TEST_F(LineTest, clipped_line_starts_on_the_edge_at_the_rounded_crossing)
{
    // Onto x = 0 the crossing is at y = 2.5, rounded away from zero to 3; the rest
    // follows the rule from (0, 3), not the pixels of the unclipped line.
    line(-10, 0, 10, 5);
    EXPECT_CANVAS_EQ(canvas(),
        canvas_with({ { 0, 3 }, { 1, 3 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 }, { 7, 5 }, { 8, 5 },
            { 9, 5 }, { 10, 5 } }));
}

TEST_F(LineTest, clipped_lines_are_drawn_between_their_moved_end_points)
{
    struct Case {
        const char* edge;
        int x1, y1, x2, y2;
        int clipped_x1, clipped_y1, clipped_x2, clipped_y2;
    };
    // The offset is rounded, not the final coordinate: from (-10, 5) to (10, 0) the crossing at x
    // = 0 is 5 - 2.5, and -2.5 becomes -3, giving y = 2. A moved end may need a second move, as
    // (-10, -30) first reaches (0, -20) and then (20, 0). In the last case (-9, 1) becomes (0, 0),
    // and the other end is then cut on the line from there, landing on the same pixel.
    const std::array cases {
        Case { "left, a half below zero away from zero", -10, 5, 10, 0, 0, 2, 10, 0 },
        Case { "right", 630, 10, 650, 5, 630, 10, 639, 8 },
        Case { "top", 5, -10, 0, 10, 2, 0, 0, 10 },
        Case { "bottom", 0, 340, 5, 360, 0, 340, 2, 349 },
        Case { "left, then top", -10, -30, 30, 10, 20, 0, 30, 10 },
        Case { "both ends", -100, 175, 800, 175, 0, 175, 639, 175 },
        Case { "across the whole screen", -1000, -1000, 30000, 30000, 0, 0, 349, 349 },
        Case { "both ends off, the first moved first", -9, 1, 4, -1, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        canvas().fill(0);
        line(c.x1, c.y1, c.x2, c.y2);
        Canvas expected {};
        draw_clipped_line(expected, c.clipped_x1, c.clipped_y1, c.clipped_x2, c.clipped_y2, white);
        EXPECT_CANVAS_EQ(canvas(), expected);
    }
}

TEST_F(LineTest, lines_that_miss_the_screen_draw_nothing)
{
    struct Case {
        const char* where;
        int x1, y1, x2, y2;
    };
    // A line can have its ends beyond different edges and still miss: (-10, 5) to (5, -10) meets x
    // = 0 at y = -5, above the screen like its other end.
    const std::array cases {
        Case { "left of it", -5, 0, -1, 300 },
        Case { "below it", 0, 350, 639, 400 },
        Case { "past the top-left corner", -10, 5, 5, -10 },
        Case { "past the bottom-right corner", 630, 360, 650, 340 },
        // Moved first, (4, -1) lands on (-3, 0), left of the screen like (-9, 1).
        Case { "both ends off, given the other way round", 4, -1, -9, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_CANVAS_EQ(canvas(), Canvas {});
        EXPECT_EQ(draw_clipped_line(canvas(), c.x1, c.y1, c.x2, c.y2, white), 0);
    }
}

// ---- Boxes ----------------------------------------------------------------------

TEST_F(LineTest, box_outline_reaches_the_last_row)
{
    line(1, 1, 629, 349, 12, LineMode::box);
    Canvas expected {};
    set_rectangle(expected, 1, 1, 629, 1, 12);
    set_rectangle(expected, 1, 349, 629, 349, 12);
    set_rectangle(expected, 1, 1, 1, 349, 12);
    set_rectangle(expected, 629, 1, 629, 349, 12);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(LineTest, box_outline_cut_at_the_edges_keeps_its_on_screen_sides)
{
    // The right side at x = 700 is dropped and not moved to the edge, so column 639 gets only the
    // ends of the two horizontal sides.
    line(600, 340, 700, 300, 3, LineMode::box);
    Canvas expected {};
    set_rectangle(expected, 600, 300, 639, 300, 3);
    set_rectangle(expected, 600, 340, 639, 340, 3);
    set_rectangle(expected, 600, 300, 600, 340, 3);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(LineTest, filled_box_sets_its_rectangle_edges_included)
{
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        int left, top, right, bottom;
    };
    const std::array cases {
        Case { "corners in order", 0, 63, 400, 270, 0, 63, 400, 270 },
        Case { "corners in reverse", 400, 270, 0, 63, 0, 63, 400, 270 },
        Case { "crossing two edges", -20, 300, 700, 400, 0, 300, 639, 349 },
        Case { "one pixel", 5, 5, 5, 5, 5, 5, 5, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colour 0 shows only on a canvas of another colour, so the box is cut out of a fill of 7.
        canvas().fill(7);
        line(c.x1, c.y1, c.x2, c.y2, 0, LineMode::filled_box);
        Canvas expected {};
        expected.fill(7);
        set_rectangle(expected, c.left, c.top, c.right, c.bottom, 0);
        EXPECT_CANVAS_EQ(canvas(), expected);
    }
}

TEST_F(LineTest, filled_box_wholly_off_the_screen_sets_nothing)
{
    // Column -1 and row 350 are the nearest ones outside the screen, so a limit wrong by one would
    // show here.
    line(-30, 10, -1, 40, white, LineMode::filled_box);
    line(100, 350, 200, 500, white, LineMode::filled_box);
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
}

// ---- Cursor, colour and failures ------------------------------------------------------

TEST_F(LineTest, every_mode_leaves_the_cursor_on_the_second_point_with_the_colour_used)
{
    struct Case {
        LineMode mode;
        int colour;
        std::uint8_t used;
    };
    screen->set_colors(14);
    // foreground_colour stands for the 14 set above, and 20 is limited to 15, not wrapped round to
    // 4.
    const std::array cases {
        Case { LineMode::line, 3, 3 },
        Case { LineMode::box, foreground_colour, 14 },
        Case { LineMode::filled_box, 20, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        canvas().fill(0);
        // The cursor starts away from the expected values, fractions included, so the checks
        // cannot pass on what was there before. The line runs up and to the left, which tells its
        // second point from the lower right corner.
        state().graphics_cursor = GraphicsCursor { 1, 1, 7, 9 };
        line(30, 40, 10, 20, c.colour, c.mode);
        const GraphicsCursor& cursor = state().graphics_cursor;
        EXPECT_EQ(cursor.x, 10);
        EXPECT_EQ(cursor.y, 20);
        EXPECT_EQ(cursor.frac_x, 128);
        EXPECT_EQ(cursor.frac_y, 128);
        EXPECT_EQ(state().draw_colour, c.used);
        EXPECT_EQ(canvas().at(10, 20), c.used);
    }
}

TEST_F(LineTest, mode_outside_the_three_is_an_illegal_function_call)
{
    EXPECT_EQ(
        failure_of([&] { line(0, 0, 5, 5, white, static_cast<LineMode>(3)); }), "Illegal function call in draw_line");
}

// ---- Points ---------------------------------------------------------------------

TEST_F(LineTest, pset_sets_the_point_and_moves_the_cursor_even_off_the_screen)
{
    screen->set_colors(10);
    screen->pset(639, 349);
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    screen->pset(2.5f, 3.5f, 4);
    Canvas expected = canvas_with({ { 639, 349 } }, 10);
    expected.set(2, 4, 4);
    EXPECT_CANVAS_EQ(canvas(), expected);
    EXPECT_EQ(state().draw_colour, 4);

    Canvas before = canvas();
    // Nothing is drawn at x = -1, but the cursor and the colour still change, with 20 again held
    // to 15.
    screen->pset(-1, 200, 20);
    EXPECT_CANVAS_EQ(canvas(), before);
    EXPECT_EQ(state().graphics_cursor.x, -1);
    EXPECT_EQ(state().graphics_cursor.y, 200);
    EXPECT_EQ(state().draw_colour, 15);
}

} // namespace
