#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <ostream>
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

// The smallest rectangle, edges included, that holds every pixel the predicate
// selects; left > right when it selects none.
struct Bounds {
    int left = Canvas::width, top = Canvas::height, right = -1, bottom = -1;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

// The predicate is called as selected(x, y, attribute).
template<typename Predicate>
Bounds bounds_of(const Canvas& canvas, Predicate selected)
{
    Bounds bounds;
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            if (!selected(x, y, canvas.at(x, y)))
                continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    return bounds;
}
