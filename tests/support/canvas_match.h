#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "screen/canvas.h"

// Compares whole canvases; on a mismatch names the count and the first differing
// pixel, and writes <name>.actual.png, <name>.expected.png and <name>.diff.png
// into the test output folder.
::testing::AssertionResult canvases_match(const Canvas& actual, const Canvas& expected, const std::string& name = "");

#define EXPECT_CANVAS_EQ(actual, expected) EXPECT_TRUE(canvases_match((actual), (expected), ::testing::UnitTest::GetInstance()->current_test_info()->name()))

// Paints pixel-art rows onto a canvas with the top-left character at (left, top).
// Each character is looked up in the legend ('.' -> 0 and '#' -> 15 unless the
// legend says otherwise); a blank leaves the pixel as it is.
void draw_pixel_art(Canvas& canvas, int left, int top, std::initializer_list<std::string_view> rows,
    const std::map<char, int>& legend = {});

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

// A canvas, all 0 but for the strokes (by the line rule) joining the points one
// after the other.
Canvas polyline(std::initializer_list<Point> points, std::uint8_t colour);

// The set of (x, y) pixels whose attribute is not 0, for small expectations.
std::string describe_pixels(const Canvas& canvas, int left, int top, int right, int bottom);
