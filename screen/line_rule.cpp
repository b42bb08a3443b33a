#include "screen/line_rule.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int left_edge = 0;
constexpr int right_edge = Canvas::width - 1;
constexpr int top_edge = 0;
constexpr int bottom_edge = Canvas::height - 1;

enum OutsideBit : unsigned { left_of_screen = 1, right_of_screen = 2, above_screen = 4, below_screen = 8 };

struct Point {
    long long x;
    long long y;
};

unsigned outside_code(Point point)
{
    unsigned code = 0;
    if (point.x < left_edge)
        code |= left_of_screen;
    if (point.x > right_edge)
        code |= right_of_screen;
    if (point.y < top_edge)
        code |= above_screen;
    if (point.y > bottom_edge)
        code |= below_screen;
    return code;
}

// numerator / denominator to the nearest whole number, an exact half away from zero.
long long divide_rounded(long long numerator, long long denominator)
{
    bool negative = (numerator < 0) != (denominator < 0);
    long long magnitude = (2 * std::llabs(numerator) + std::llabs(denominator)) / (2 * std::llabs(denominator));
    return negative ? -magnitude : magnitude;
}

// Moves p along the line towards q onto the first edge its outside code names.
// q lies on the other side of that edge, so the line crosses it.
Point move_onto_edge(Point p, Point q, unsigned code)
{
    auto onto_column = [&](long long column) {
        return Point { column, p.y + divide_rounded((q.y - p.y) * (column - p.x), q.x - p.x) };
    };
    auto onto_row = [&](long long row) {
        return Point { p.x + divide_rounded((q.x - p.x) * (row - p.y), q.y - p.y), row };
    };
    if (code & left_of_screen)
        return onto_column(left_edge);
    if (code & right_of_screen)
        return onto_column(right_edge);
    if (code & above_screen)
        return onto_row(top_edge);
    return onto_row(bottom_edge);
}

// Cuts the line to the screen; false when nothing of it is left.
bool clip(Point& first, Point& second)
{
    unsigned first_code = outside_code(first);
    unsigned second_code = outside_code(second);
    while (first_code != 0 || second_code != 0) {
        if ((first_code & second_code) != 0)
            return false;
        if (first_code != 0) {
            first = move_onto_edge(first, second, first_code);
            first_code = outside_code(first);
        } else {
            second = move_onto_edge(second, first, second_code);
            second_code = outside_code(second);
        }
    }
    return true;
}

// The line rule between two points on the screen: one pixel per column of a flat
// line, one per row of a steep one, the side steps decided by a value that starts
// at 4 * minor - major.
long draw_rule(Canvas& canvas, Point first, Point second, std::uint8_t attribute)
{
    if (first.x > second.x)
        std::swap(first, second);
    int x = static_cast<int>(first.x);
    int y = static_cast<int>(first.y);
    const int dx = static_cast<int>(second.x - first.x);
    const int dy = static_cast<int>(second.y - first.y);
    const int row_step = dy >= 0 ? 1 : -1;
    const int n = std::abs(dy);

    if (n < dx) {
        int decision = 4 * n - dx;
        for (int pixel = 0; pixel <= dx; ++pixel, ++x) {
            canvas.set(x, y, attribute);
            if (decision >= 0) {
                y += row_step;
                decision += 4 * (n - dx);
            } else {
                decision += 4 * n;
            }
        }
        return dx + 1;
    }
    int decision = 4 * dx - n;
    for (int pixel = 0; pixel <= n; ++pixel, y += row_step) {
        canvas.set(x, y, attribute);
        if (dx == 0)
            continue;
        if (decision >= 0) {
            ++x;
            decision += 4 * (dx - n);
        } else {
            decision += 4 * dx;
        }
    }
    return n + 1;
}

} // namespace

long draw_clipped_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t attribute)
{
    Point first { x1, y1 };
    Point second { x2, y2 };
    if (!clip(first, second))
        return 0;
    return draw_rule(canvas, first, second, attribute);
}
