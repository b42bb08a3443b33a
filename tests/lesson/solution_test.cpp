// The worked solution: the same picture on every visit, its texts, the alpha
// glyphs in the gaps of the formulas, and the diagram's lines where they belong.

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/russian_texts.h"
#include "screen/console.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

// Runs the solution page against a prepared screen and checks the pixels it leaves. The fixture's
// visit() starts the page with queued keys, expects the page to lead back to the menu, and returns
// the canvas by value, so a test can keep that picture while it starts another run. The tests then
// look in it for texts, for single lines and gaps at fixed coordinates, or compare it whole or in
// part with a second picture. The keys must hold an Enter, since that is what ends the page.
constexpr int text_colour = 14;

struct SolutionTest : LessonFixture {
    // The page as the menu leaves the screen: colours 14 on 1.
    Canvas visit(const std::string& keys = "<Enter>")
    {
        start_page(keys);
        EXPECT_EQ(solution_page(*lesson), ScreenId::menu);
        return canvas();
    }
};

TEST_F(SolutionTest, looks_the_same_on_every_visit)
{
    Canvas first = visit();

    // The second run starts first and is disturbed afterwards, so the page itself meets the
    // changed variables, generator, pen and cursor. The macro leaves colour 3, a turn of 45
    // degrees, scale 9 and a stray line behind; if any of it leaked into the page, the two
    // pictures would differ.
    start_page("<Enter>");
    lesson->vars.angle_deg = 77;
    lesson->vars.barrel_turn_macro = "ta 81";
    lesson->vars.menu_frame_y = 166;
    state().generator = 0xABCDEF;
    screen->draw_macro("c3 bm100,100 ta45 s9 r40");
    screen->locate(20, 10);
    EXPECT_EQ(solution_page(*lesson), ScreenId::menu);
    EXPECT_CANVAS_EQ(canvas(), first);
    EXPECT_EQ(state().generator, 0xABCDEFu) << "the page draws no random numbers";
}

TEST_F(SolutionTest, only_enter_leaves)
{
    // The five keys before Enter must be read and dropped, and Enter must end the page at once:
    // the z typed after it is still waiting for the next inkey().
    visit("<Down><Up>q<Esc><F2><Enter>z");
    EXPECT_EQ(screen->inkey(), "z");
}

TEST_F(SolutionTest, shows_every_text_and_the_alphas_only_in_the_blanks_of_the_formulas)
{
    Canvas page = visit();
    auto expect_shown = [&](std::span<const PlacedText> texts) {
        for (const PlacedText& text : texts)
            EXPECT_TRUE(shows_text(page, text.row, text.column, text.text, text_colour))
                << text.row << ", " << text.column;
    };
    expect_shown(russian_texts.solution.line_labels);
    expect_shown(russian_texts.solution.axis_labels);
    expect_shown(russian_texts.solution.captions);
    // Formula rows need the looser check because alphas are drawn inside their blanks, where a
    // plain text match would expect background. Text and alphas share colour 14.
    for (const PlacedText& text : russian_texts.solution.formula_lines)
        EXPECT_TRUE(shows_text_around_drawing(page, text.row, text.column, text.text, text_colour, text_colour))
            << text.row << ", " << text.column;
    const PlacedText& footer = russian_texts.statement.footer_line;
    EXPECT_TRUE(shows_text(page, footer.row, footer.column, footer.text, text_colour));

    // Each alpha stands in the cells after cos, sin or tg: after the end of row 9's
    // text, in the two blanks of rows 10, 17, 18 and 21.
    struct Gap {
        // Rows and columns count from 1 and last_column is included, so the pixel loops below
        // subtract one from the row and the first column but not from the last.
        int row;
        int first_column;
        int last_column;
    };
    constexpr std::array gaps {
        Gap { 9, 39, 40 },
        Gap { 10, 39, 40 },
        Gap { 17, 34, 35 },
        Gap { 18, 39, 40 },
        Gap { 21, 22, 23 },
    };
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.row);
        int glyph_pixels = 0;
        // With cells 8 wide and 14 high, the gap of row 9, columns 39 to 40, covers x 304..319 and
        // y 112..125. Untouched blanks would count 0 pixels of the text colour.
        for (int y = cell_height * (gap.row - 1); y < cell_height * gap.row; ++y)
            for (int x = cell_width * (gap.first_column - 1); x < cell_width * gap.last_column; ++x)
                glyph_pixels += page.at(x, y) == text_colour;
        EXPECT_GT(glyph_pixels, 10);
    }
}

TEST_F(SolutionTest, the_diagram_lines_stand_where_the_geometry_puts_them)
{
    Canvas page = visit();
    struct Run {
        const char* name;
        int x_from, y_from, x_to, y_to;
        int colour;
    };
    // The vertical lines break at y 88 because that row belongs to the distance line in colour 13.
    // Stretches between a gap and the next part, such as y 42..59 of the height line, are in no
    // run and so go unchecked.
    constexpr std::array runs {
        Run { "Y axis above the distance line", 180, 0, 180, 87, 10 },
        Run { "Y axis below the distance line", 180, 89, 180, 95, 10 },
        Run { "height line, upper part", 427, 5, 427, 35, 10 },
        Run { "height line, lower part", 427, 60, 427, 80, 10 },
        Run { "top bar", 410, 5, 440, 5, 10 },
        Run { "tick above the distance line", 410, 80, 410, 87, 10 },
        Run { "tick below the distance line", 410, 89, 410, 95, 10 },
        Run { "distance line, left part", 180, 88, 275, 88, 13 },
        Run { "distance line, right part", 320, 88, 410, 88, 13 },
        Run { "gap of the height line", 427, 36, 427, 41, 0 },
        Run { "gap of the distance line", 276, 88, 295, 88, 0 },
        Run { "shell path at 90 degrees", 362, 22, 362, 22, 13 },
        Run { "the body where the shell meets it", 410, 25, 410, 25, 14 },
        Run { "its outline", 413, 25, 413, 25, 12 },
        Run { "the body where it would land", 410, 78, 410, 78, 14 },
        Run { "the muzzle speed arrow's head", 205, 55, 205, 55, 10 },
        Run { "the alpha beside the angle mark", 205, 67, 205, 67, 14 },
        // The braces take the colour the alpha left.
        Run { "top of the first brace", 105, 105, 110, 105, 14 },
        Run { "top of the second brace", 105, 178, 110, 178, 14 },
        Run { "top of the third brace", 105, 220, 110, 220, 14 },
    };
    // Both ends are included, so a run with equal ends tests one pixel and the top bar tests 31.
    for (const Run& run : runs)
        for (int y = run.y_from; y <= run.y_to; ++y)
            for (int x = run.x_from; x <= run.x_to; ++x)
                EXPECT_EQ(page.at(x, y), run.colour) << run.name << " at (" << x << ", " << y << ")";
}

TEST_F(SolutionTest, the_data_header_heads_the_page)
{
    Canvas page = visit();

    // Copying the same region of each picture onto an empty one leaves the rest equal, so a
    // whole-canvas comparison judges just this corner.
    PictureBuilder header;
    header.copy_region(data_header_picture(), 0, 0, 119, 69);
    PictureBuilder page_corner;
    page_corner.copy_region(page, 0, 0, 119, 69);
    EXPECT_CANVAS_EQ(page_corner.canvas(), header.canvas());
}

}
