/*
 * Builds expected pictures on a screen of its own and checks text on a canvas against the font.
 * Characters and macros go through the screen's drawing code, while lines and boxes are set pixel
 * by pixel. The text checks walk a string cell by cell and stop at the first wrong pixel, which
 * the failure names.
 */
#include "support/picture_builder.h"

#include <algorithm>

#include "lesson/pages.h"
#include "screen/console.h"
#include "screen/font.h"

namespace {

constexpr unsigned char blank = ' ';

// What the cell at (row, column) must show for the code: glyph pixels in the
// attribute, the others 0; pixels of drawing_colour allowed in a blank's cell.
::testing::AssertionResult cell_matches(
    const Canvas& canvas, int row, int column, unsigned char code, int attribute, int drawing_colour)
{
    const Glyph& glyph = font_8x14()[code];
    // Rows and columns count from 1: with cells of 8 by 14, row 2 and column 3 start at pixel (16,
    // 14).
    int left = cell_width * (column - 1), top = cell_height * (row - 1);
    for (int dy = 0; dy < cell_height; ++dy) {
        for (int dx = 0; dx < cell_width; ++dx) {
            // The highest bit is the leftmost pixel, so a glyph row of 0x80 sets only dx 0.
            bool set = (glyph[dy] >> (7 - dx)) & 1;
            int expected = set ? attribute : 0;
            int actual = canvas.at(left + dx, top + dy);
            // Only a blank's cell may hold the drawing's colour; a line through a letter still
            // fails.
            if (actual == expected || (code == blank && actual == drawing_colour))
                continue;
            return ::testing::AssertionFailure() << "cell (" << row << ", " << column << ") of code " << int(code)
                                                 << ": pixel (" << left + dx << ", " << top + dy << ") is " << actual
                                                 << ", expected " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult cells_match(
    const Canvas& canvas, int row, int column, std::string_view cp866, int attribute, int drawing_colour)
{
    for (std::size_t i = 0; i < cp866.size(); ++i) {
        // Without the cast to unsigned char, codes above 127 could turn negative and index outside
        // the font.
        auto result = cell_matches(canvas, row, column + static_cast<int>(i), static_cast<unsigned char>(cp866[i]),
            attribute, drawing_colour);
        if (!result)
            return result;
    }
    return ::testing::AssertionSuccess();
}

}

PictureBuilder::PictureBuilder()
    : screen_(std::make_unique<Screen>(platform_))
{
    screen_->set_screen_mode(9);
}

void PictureBuilder::text(int row, int column, std::string_view cp866, int attribute)
{
    for (std::size_t i = 0; i < cp866.size(); ++i)
        draw_cell(screen_->state(), row, column + static_cast<int>(i), static_cast<std::uint8_t>(cp866[i]),
            static_cast<std::uint8_t>(attribute));
}

void PictureBuilder::row_line(int y, int x_from, int x_to, int colour)
{
    filled_box(x_from, y, x_to, y, colour);
}

void PictureBuilder::column_line(int x, int y_from, int y_to, int colour)
{
    filled_box(x, y_from, x, y_to, colour);
}

void PictureBuilder::box_outline(int left, int top, int right, int bottom, int colour)
{
    row_line(top, left, right, colour);
    row_line(bottom, left, right, colour);
    column_line(left, top, bottom, colour);
    column_line(right, top, bottom, colour);
}

void PictureBuilder::filled_box(int left, int top, int right, int bottom, int colour)
{
    // Corners may come in either order and both edges are included, so x from 5 to 3 on a single y
    // sets pixels 3, 4 and 5. This is what lets the line methods use a box one pixel thick.
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
        for (int x = std::min(left, right); x <= std::max(left, right); ++x)
            if (Canvas::contains(x, y))
                canvas().set(x, y, static_cast<std::uint8_t>(colour));
}

void PictureBuilder::copy_region(const Canvas& from, int left, int top, int right, int bottom)
{
    // Pixels of 0 are skipped, so the region is laid over what is already drawn and erases
    // nothing. The region must lie within the canvas, as its bounds are not checked here.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (from.at(x, y) != 0)
                canvas().set(x, y, from.at(x, y));
}

void PictureBuilder::macro(std::string_view text) { screen_->draw_macro(StringDesc(text)); }

::testing::AssertionResult shows_text(const Canvas& canvas, int row, int column, std::string_view cp866, int attribute)
{
    // No pixel has the attribute -1, so blanks too must be all 0 here.
    return cells_match(canvas, row, column, cp866, attribute, -1);
}

::testing::AssertionResult shows_text_around_drawing(
    const Canvas& canvas, int row, int column, std::string_view cp866, int attribute, int drawing_colour)
{
    return cells_match(canvas, row, column, cp866, attribute, drawing_colour);
}

// Draws the header with the lesson's own routine on a fresh screen. The colours are set before the
// clearing and the drawing, so both run with 14 on 1, and the canvas is returned by value because
// the screen ends with the function.
Canvas data_header_picture()
{
    FakePlatform platform;
    Screen screen(platform);
    screen.set_screen_mode(9);
    screen.set_colors(14, 1);
    screen.clear_screen();
    Lesson lesson { screen };
    draw_data_header(lesson);
    return screen.state().canvas;
}
