/*
 * Compares canvases and makes small expected ones for the tests. A comparison gathers the count,
 * the first difference and a diff canvas in one pass, and only a mismatch goes on to build a
 * message and, given a name, the images. Expected pictures are painted from rows of characters or
 * from joined points.
 */
#include "support/canvas_match.h"

#include <filesystem>
#include <sstream>

#include "platform/pictures/png_writer.h"
#include "screen/line_rule.h"

namespace {

std::string output_path(const std::string& name, const char* suffix)
{
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    return (std::filesystem::path(TEST_OUTPUT_DIR) / (name + suffix)).string();
}

}

::testing::AssertionResult canvases_match(const Canvas& actual, const Canvas& expected, const std::string& name)
{
    int differing = 0;
    // These stay -1 only when nothing differs, and then the function returns before using them as
    // coordinates.
    int first_x = -1, first_y = -1;
    Canvas diff {};
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            if (actual.at(x, y) == expected.at(x, y))
                continue;
            // The scan goes row by row, so the first difference is the leftmost one in the topmost
            // differing row.
            if (differing++ == 0)
                first_x = x, first_y = y;
            diff.set(x, y, 15);
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();

    std::ostringstream message;
    message << differing << " pixels differ; first at (" << first_x << ", " << first_y << "): expected attribute "
            << int(expected.at(first_x, first_y)) << ", got " << int(actual.at(first_x, first_y));
    if (!name.empty()) {
        write_indexed_png(output_path(name, ".actual.png"), Frame { actual, default_palette });
        write_indexed_png(output_path(name, ".expected.png"), Frame { expected, default_palette });
        write_indexed_png(output_path(name, ".diff.png"), Frame { diff, default_palette });
        message << " (images in " << TEST_OUTPUT_DIR << "/" << name << ".*.png)";
    }
    return ::testing::AssertionFailure() << message.str();
}

void draw_pixel_art(Canvas& canvas, int left, int top, std::initializer_list<std::string_view> rows,
    const std::map<char, int>& legend)
{
    int y = top;
    for (std::string_view row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            char symbol = row[i];
            if (symbol == ' ')
                continue;
            // A character missing from the legend counts as 15 unless it is '.'. With 'a' as 3 in
            // the legend, the row "#.a" at left 10 sets x 10, 11 and 12 to 15, 0 and 3.
            int attribute = symbol == '.' ? 0 : 15;
            if (auto found = legend.find(symbol); found != legend.end())
                attribute = found->second;
            int x = left + static_cast<int>(i);
            // Art may reach over the canvas edge; the pixels outside are dropped.
            if (Canvas::contains(x, y))
                canvas.set(x, y, static_cast<std::uint8_t>(attribute));
        }
        ++y;
    }
}

std::string describe_pixels(const Canvas& canvas, int left, int top, int right, int bottom)
{
    std::ostringstream text;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (Canvas::contains(x, y) && canvas.at(x, y) != 0)
                text << "(" << x << "," << y << ")=" << int(canvas.at(x, y)) << " ";
    return text.str();
}

Canvas polyline(std::initializer_list<Point> points, std::uint8_t colour)
{
    Canvas canvas {};
    // Null until the first point has been passed: three points give two strokes, a single point
    // draws nothing.
    const Point* previous = nullptr;
    for (const Point& point : points) {
        if (previous)
            draw_clipped_line(canvas, previous->x, previous->y, point.x, point.y, colour);
        previous = &point;
    }
    return canvas;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds)
{
    return out << "(" << bounds.left << ", " << bounds.top << ")-(" << bounds.right << ", " << bounds.bottom << ")";
}
