// The full statement page, the data header and the footer that leads back to
// the menu.

#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/russian_texts.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

// Compares the statement page and the data header, pixel by pixel, with pictures rebuilt here from
// the same text tables and literal coordinates. The page tests share statement_picture(), so a
// change to the border, the lines or the footer has to be made there once. Each test first puts
// the lesson into a known or deliberately disturbed state, then draws, then compares.
constexpr int text_colour = 14;
constexpr int line_colour = 10;
constexpr int blue = 1;

void add_footer(PictureBuilder& picture)
{
    picture.box_outline(188, 305, 438, 325, line_colour);
    const PlacedText& footer = russian_texts.statement.footer_line;
    picture.text(footer.row, footer.column, footer.text, text_colour);
}

Canvas statement_picture()
{
    PictureBuilder picture;
    picture.box_outline(1, 1, 629, 349, line_colour);
    // The inner border stands 4 pixels inside the outer one at the sides and 3 at the top and
    // bottom.
    picture.box_outline(5, 4, 625, 346, line_colour);
    for (const PlacedText& line : russian_texts.statement.lines)
        picture.text(line.row, line.column, line.text, text_colour);
    add_footer(picture);
    return picture.canvas();
}

using StatementTest = LessonFixture;

TEST_F(StatementTest, shows_the_seven_lines_in_the_double_border_above_the_footer)
{
    start_lesson("<Enter>");
    // Colour 10 and a pixel of colour 4 are leftovers the page must get rid of: the expected
    // picture is drawn in 14 and 10 alone, so a surviving pixel of colour 4 breaks the match.
    screen->set_colors(10);
    canvas().set(320, 200, 4);
    EXPECT_EQ(full_statement_page(*lesson), ScreenId::menu);

    EXPECT_CANVAS_EQ(canvas(), statement_picture());
    // The canvas holds 0 for background whatever its shade, so the blue has to be checked in the
    // palette.
    EXPECT_EQ(state().palette[0], blue);
    EXPECT_EQ(state().foreground, text_colour);
}

TEST_F(StatementTest, the_footer_leaves_only_on_enter)
{
    start_lesson("a<Up><Down><F1><Esc><Tab> й<Ctrl+C><Enter>x");
    EXPECT_EQ(full_statement_page(*lesson), ScreenId::menu);

    EXPECT_EQ(screen->inkey(), "x");
    EXPECT_CANVAS_EQ(canvas(), statement_picture());
}

TEST_F(StatementTest, the_footer_rectangle_is_upright_whatever_the_turn_was_before_the_page_cleared)
{
    start_lesson("<Enter>");
    // Turn and scale outlast the macro that sets them, so without a reset they would tilt and
    // double whatever the page draws by macro.
    screen->draw_macro("ta45 s8");
    EXPECT_EQ(full_statement_page(*lesson), ScreenId::menu);
    EXPECT_CANVAS_EQ(canvas(), statement_picture());
}

TEST_F(StatementTest, the_data_header_draws_its_data_the_alpha_in_the_foreground_and_the_clipped_frame_lines)
{
    start_lesson("");
    screen->set_colors(text_colour, blue);
    screen->clear_screen();
    draw_data_header(*lesson);

    PictureBuilder picture;
    for (const PlacedText& line : russian_texts.statement.data_lines)
        picture.text(line.row, line.column, line.text, text_colour);
    picture.macro("c14 bm 27,42 ta10 g13 ta0 l2 h2 u2 e2 r2 f6 r3 e2");
    const PlacedText& sought = russian_texts.statement.sought_angle_line;
    picture.text(sought.row, sought.column, sought.text, text_colour);
    picture.column_line(115, 0, 57, line_colour);
    // These lines start at x -5, off the screen, so just x 0..115 shows.
    picture.row_line(42, -5, 115, line_colour);
    picture.row_line(57, -5, 115, line_colour);
    EXPECT_CANVAS_EQ(canvas(), picture.canvas());
    EXPECT_EQ(state().draw_colour, line_colour);
}

}
