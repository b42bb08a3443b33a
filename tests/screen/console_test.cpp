// The text console: the cell rule, the room rule, wrapping, scrolling, colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "support/canvas_match.h"
#include "support/screen_fixture.h"

namespace {

// Checks the screen's text output by building the same picture a second way. The code under test
// goes through locate and print_text, which pick the row, wrap and scroll; the expected canvas is
// built with draw_cell at places the test states outright. A shared fault in draw_cell itself
// would therefore not show here, only faults in placing, colouring and moving. Most tests first
// put the state into values that differ from the expected ones, so that a reset left out is
// noticed.
struct ConsoleTest : ScreenFixture {
    // The picture of a text written cell by cell from (row, column) in the attribute.
    static void expect_text(Canvas& expected, int row, int column, const std::string& text, std::uint8_t attribute)
    {
        // draw_cell works on a whole ScreenState, so the canvas travels through a scratch one. The
        // fixture's cursor and colours stay as they were, even when the live canvas is passed in.
        ScreenState scratch;
        scratch.canvas = expected;
        // There is no wrapping here: the caller must keep the text within column 80.
        for (std::size_t i = 0; i < text.size(); ++i)
            draw_cell(scratch, row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
        expected = scratch.canvas;
    }

    void print_at(int row, int column, const std::string& text)
    {
        // print_text ends with a new line, so afterwards the cursor is in column 1 of a later row,
        // or of row 24 after a scroll.
        screen->locate(row, column);
        screen->print_text(text);
    }

    TextCursor cursor() { return state().text_cursor; }
};

std::string letters(int count)
{
    std::string text;
    // Neighbouring characters differ, so a cell shifted by one place shows up; after Z the letters
    // start again, and 30 of them end in ABCD.
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('A' + i % 26);
    return text;
}

TEST_F(ConsoleTest, mode_nine_starts_black_white_and_homed)
{
    // Cursor, colours and a pixel are all moved off their starting values, so the checks below
    // fail if the mode change skips one.
    screen->locate(10, 10);
    screen->set_colors(14, 1);
    canvas().set(5, 5, 7);
    screen->set_screen_mode(9);

    EXPECT_CANVAS_EQ(canvas(), Canvas {});
    EXPECT_EQ(state().palette, default_palette);
    EXPECT_EQ(state().foreground, 15);
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().column, 1);
    // The graphics cursor goes to the middle of the mode's 640 by 350 pixels.
    EXPECT_EQ(state().graphics_cursor.x, 320);
    EXPECT_EQ(state().graphics_cursor.y, 175);
}

TEST_F(ConsoleTest, default_palette_colours)
{
    struct Case {
        int attribute;
        Rgb rgb;
    };
    const Case cases[] = {
        { 0, { 0, 0, 0 } },
        { 1, { 0, 0, 170 } },
        { 6, { 170, 85, 0 } },
        { 7, { 170, 170, 170 } },
        { 8, { 85, 85, 85 } },
        { 10, { 85, 255, 85 } },
        { 14, { 255, 255, 85 } },
        { 15, { 255, 255, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Two steps: the attribute picks a palette entry, and the colour number held there gives
        // the RGB value.
        EXPECT_EQ(colour_number_to_rgb(default_palette[c.attribute]), c.rgb);
    }
}

TEST_F(ConsoleTest, a_written_cell_replaces_graphics_under_it)
{
    Canvas expected {};
    // The block surrounds the text on all sides. With cells of 8 by 14 pixels, 30 characters from
    // row 23, column 25 cover x 192 to 431 and y 308 to 321.
    for (int y = 300; y < 330; ++y)
        for (int x = 180; x < 450; ++x)
            canvas().set(x, y, 4), expected.set(x, y, 4);
    screen->set_colors(14);
    std::string text = letters(30);
    print_at(23, 25, text);

    expect_text(expected, 23, 25, text, 14);
    EXPECT_CANVAS_EQ(canvas(), expected);
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(cursor().column, 1);
}

TEST_F(ConsoleTest, room_rule_and_wrapping)
{
    struct Case {
        const char* name;
        int row, column, length;
        int first_row, first_column; // where the text starts
        int end_row;                 // the cursor afterwards, column 1
    };
    // A text has room if column + length - 1 is at most 80: 71 + 10 - 1 = 80 stays, 70 + 20 - 1 =
    // 89 moves to row 4. The 100 characters fill row 2 and put 20 in row 3, so the cursor ends on
    // row 4.
    const Case cases[] = {
        { "one character in column 80 stays on its row", 7, 80, 1, 7, 80, 8 },
        { "a text that fits exactly ends in column 80", 7, 71, 10, 7, 71, 8 },
        { "a text without room starts on the next row", 3, 70, 20, 4, 1, 5 },
        { "a text longer than a row wraps from column 1", 2, 1, 100, 2, 1, 4 },
        { "a text of exactly 80 characters leaves no empty row", 2, 1, 80, 2, 1, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is compared with an otherwise blank canvas in attribute 15, so nothing of the
        // case before may remain.
        start("");
        std::string text = letters(c.length);
        print_at(c.row, c.column, text);

        Canvas expected {};
        int row = c.first_row, column = c.first_column;
        for (char code : text) {
            // The wrap waits for the next character: after exactly 80 the column is 81, but no
            // further row is begun.
            if (column > 80)
                ++row, column = 1;
            expect_text(expected, row, column++, std::string(1, code), 15);
        }
        EXPECT_CANVAS_EQ(canvas(), expected);
        EXPECT_EQ(cursor().row, c.end_row);
        EXPECT_EQ(cursor().column, 1);
    }
}

TEST_F(ConsoleTest, empty_text_only_makes_a_new_line)
{
    screen->locate(5, 30);
    screen->print_text("");
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
    EXPECT_EQ(cursor().row, 6);
    EXPECT_EQ(cursor().column, 1);
}

TEST_F(ConsoleTest, new_line_on_rows_24_and_25_scrolls_the_window_and_keeps_row_25)
{
    for (int start_row : { 24, 25 }) {
        SCOPED_TRACE(start_row);
        start("");
        // Written straight to the canvas, since printing on rows 24 and 25 would itself scroll.
        expect_text(canvas(), 1, 1, "first", 15);
        expect_text(canvas(), 2, 1, "second", 15);
        expect_text(canvas(), 24, 1, "bottom", 15);
        expect_text(canvas(), 25, 1, "status", 15);
        print_at(start_row, 1, "");

        Canvas expected {};
        // "first" is pushed out at the top, "second" and "bottom" move up one row, and row 24 is
        // left blank.
        expect_text(expected, 1, 1, "second", 15);
        expect_text(expected, 23, 1, "bottom", 15);
        expect_text(expected, 25, 1, "status", 15);
        EXPECT_CANVAS_EQ(canvas(), expected);
        EXPECT_EQ(cursor().row, 24);
        EXPECT_EQ(cursor().column, 1);
    }
}

TEST_F(ConsoleTest, background_colour_changes_old_pixels_and_survives_clear_screen)
{
    canvas().set(10, 10, 0);
    screen->set_colors(14, 1);
    EXPECT_EQ(state().palette[0], 1);
    // The pixel still holds attribute 0; only palette entry 0 changed, which recolours everything
    // already drawn in it.
    EXPECT_EQ(colour_number_to_rgb(state().palette[canvas().at(10, 10)]), (Rgb { 0, 0, 170 }));

    screen->clear_screen();
    EXPECT_EQ(state().palette[0], 1);
    EXPECT_EQ(state().foreground, 14);
}

TEST_F(ConsoleTest, set_colors_leaves_pixels_cursor_and_draw_colour)
{
    print_at(3, 4, "x");
    Canvas before = canvas();
    // 12 differs from both the old foreground 15 and the new 10, so a copy of either would be
    // noticed.
    state().draw_colour = 12;
    screen->set_colors(10);
    EXPECT_CANVAS_EQ(canvas(), before);
    EXPECT_EQ(cursor().row, 4);
    EXPECT_EQ(state().draw_colour, 12);
    EXPECT_EQ(state().foreground, 10);
}

TEST_F(ConsoleTest, clear_screen_resets_cursors_and_graphics_but_not_colours)
{
    screen->set_colors(14, 1);
    // Printing on row 25 also scrolls and leaves the cursor on row 24, so both the canvas and the
    // cursor have something to reset.
    print_at(25, 70, "status");
    state().graphics_cursor = GraphicsCursor { 5, 6, 7, 8 };
    state().macro.turn = 90;
    state().macro.scale = 10;
    state().draw_colour = 3;
    screen->clear_screen();

    EXPECT_CANVAS_EQ(canvas(), Canvas {});
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().column, 1);
    EXPECT_EQ(state().graphics_cursor.x, 320);
    EXPECT_EQ(state().graphics_cursor.y, 175);
    EXPECT_EQ(state().graphics_cursor.frac_x, 128);
    EXPECT_EQ(state().macro.turn, 0);
    EXPECT_EQ(state().macro.scale, 0);
    // The draw colour returns to the current foreground, 14, and not to the 3 set above or to the
    // mode's 15.
    EXPECT_EQ(state().draw_colour, 14);
    EXPECT_EQ(state().foreground, 14);
}

// The screen tells its platform when a page begins: on a cleared screen and a
// new mode, never because a drawing happened to cover every pixel.
TEST_F(ConsoleTest, clear_screen_and_mode_nine_begin_a_page_and_drawings_do_not)
{
    // Counted from here, because starting the fixture may already have begun pages.
    int begun = platform->pages_begun;
    screen->draw_line(0, 0, Canvas::width - 1, Canvas::height - 1, 3, LineMode::filled_box);
    // The box left the screen in colour 3 throughout, so no border of colour 4 stops this fill and
    // it too covers every pixel.
    screen->paint(10, 10, 4, 4);
    print_at(1, 1, "text");
    EXPECT_EQ(platform->pages_begun, begun);
    screen->clear_screen();
    EXPECT_EQ(platform->pages_begun, begun + 1);
    screen->set_screen_mode(9);
    EXPECT_EQ(platform->pages_begun, begun + 2);
}

TEST_F(ConsoleTest, fatal_error_writes_message_and_place_then_ends_with_status_1)
{
    std::vector<StringDesc> texts;
    std::vector<TextPlace> places;
    platform->on_text = [&](const StringDesc& text, TextPlace place, TextKind kind) {
        texts.push_back(text);
        places.push_back(place);
        EXPECT_EQ(kind, TextKind::shown);
    };
    screen->locate(5, 10);
    screen->print_text("abc");
    // The cursor is left in the middle of a row: the message must start on row 7, column 1, not
    // continue at column 4.
    screen->locate(6, 4);
    ProgramEnd end = program_end_of([&] { screen->fail(Failure::overflow, "draw_circle"); });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.message, "Overflow in draw_circle");
    // The failure and its place are shown as two texts on two rows, while the end message joins
    // them with "in". The move from row 6 to row 7 reports no text of its own.
    EXPECT_EQ(texts, (std::vector<StringDesc> { "abc", "Overflow", "draw_circle" }));
    EXPECT_EQ(places, (std::vector<TextPlace> { { 5, 10 }, { 7, 1 }, { 8, 1 } }));
    EXPECT_EQ(platform->hand_backs, 1) << "the display is handed back before the end";

    Canvas expected {};
    ConsoleTest::expect_text(expected, 5, 10, "abc", 15);
    ConsoleTest::expect_text(expected, 7, 1, "Overflow", 15);
    ConsoleTest::expect_text(expected, 8, 1, "draw_circle", 15);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

}
