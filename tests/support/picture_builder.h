#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "screen/screen.h"
#include "support/fake_platform.h"

// Builds an expected picture from what a page is described to show: texts in
// their cells, straight lines, rectangles, and shapes given as picture macros.
// The picture starts all attribute 0.
class PictureBuilder {
public:
    PictureBuilder();

    const Canvas& canvas() const { return screen_->state().canvas; }
    Canvas& canvas() { return screen_->state().canvas; }

    // The text's glyphs from the cell at (row, column) on, in the attribute on 0.
    void text(int row, int column, std::string_view cp866, int attribute);
    // Lines of one row or one column, ends included; pixels off the screen are left out.
    void row_line(int y, int x_from, int x_to, int colour);
    void column_line(int x, int y_from, int y_to, int colour);
    void box_outline(int left, int top, int right, int bottom, int colour);
    void filled_box(int left, int top, int right, int bottom, int colour);
    // Every pixel of the other canvas that is not 0 in the region, copied.
    void copy_region(const Canvas& from, int left, int top, int right, int bottom);
    // A macro drawn by the screen's interpreter, as on a cleared screen whose
    // pen has not moved yet unless earlier macros moved it.
    void macro(std::string_view text);
    // The screen the picture is drawn on, for shapes the graphics services draw.
    Screen& screen() { return *screen_; }

private:
    FakePlatform platform_;
    std::unique_ptr<Screen> screen_;
};

// The data header as the lesson's pages draw it: on a cleared screen in the menu's
// colours (14 on 1).
Canvas data_header_picture();

// The text's cells on the canvas show exactly its glyphs in the attribute on 0.
::testing::AssertionResult shows_text(const Canvas& canvas, int row, int column, std::string_view cp866, int attribute);
// The same, except that the cells of blanks may also hold pixels of
// drawing_colour: a shape drawn into a gap of the text.
::testing::AssertionResult shows_text_around_drawing(
    const Canvas& canvas, int row, int column, std::string_view cp866, int attribute, int drawing_colour);
