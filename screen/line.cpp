/*
 * Draws lines, boxes and single points into the canvas held in state_. Each drawing call resolves
 * the colour first, changes pixels, and records the end point and resolved attribute as the
 * graphics cursor and draw colour. It then reports the pixel count and the touched rows to the
 * platform through frame_changed, so the report follows the finished state.
 */
#include <algorithm>
#include <cstring>

#include "screen/platform.h"
#include "screen/colour.h"
#include "screen/line_rule.h"
#include "screen/screen.h"

namespace {

long draw_box_outline(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t attribute)
{
    // Neighbouring sides share a corner, which is drawn twice with the same attribute.
    return draw_clipped_line(canvas, x1, y2, x2, y2, attribute) + draw_clipped_line(canvas, x1, y1, x2, y1, attribute)
        + draw_clipped_line(canvas, x2, y1, x2, y2, attribute) + draw_clipped_line(canvas, x1, y1, x1, y2, attribute);
}

long draw_filled_box(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t attribute)
{
    // The corners may come in any order; they are sorted, then clipped to the screen. For x1 = 10
    // and x2 = -5, left is 0 and right is 10, giving rows of 11 pixels.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), Canvas::width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), Canvas::height - 1);
    // A box wholly off the screen leaves a reversed range; without this return, a negative width
    // would become a huge size_t for memset.
    if (left > right || top > bottom)
        return 0;
    const auto row_length = static_cast<std::size_t>(right - left + 1);
    for (int y = top; y <= bottom; ++y)
        std::memset(canvas.pixels.data() + y * Canvas::width + left, attribute, row_length);
    return static_cast<long>(row_length) * (bottom - top + 1);
}

} // namespace

void Screen::draw_line(Coord x1, Coord y1, Coord x2, Coord y2, int colour, LineMode mode)
{
    std::uint8_t attribute = resolve_colour(state_, colour);
    long pixels = 0;
    switch (mode) {
    case LineMode::line:
        pixels = draw_clipped_line(state_.canvas, x1.value, y1.value, x2.value, y2.value, attribute);
        break;
    case LineMode::box:
        pixels = draw_box_outline(state_.canvas, x1.value, y1.value, x2.value, y2.value, attribute);
        break;
    case LineMode::filled_box:
        pixels = draw_filled_box(state_.canvas, x1.value, y1.value, x2.value, y2.value, attribute);
        break;
    default:
        fail(Failure::illegal_function_call, "draw_line");
    }
    // The end point is stored unclipped, so the cursor may lie off the screen.
    state_.graphics_cursor = GraphicsCursor { x2.value, y2.value };
    state_.draw_colour = attribute;
    platform_.frame_changed(frame(), DrawCost { pixels, 0, DrawnRows::between(y1.value, y2.value) });
}

void Screen::pset(Coord x, Coord y, int colour)
{
    std::uint8_t attribute = resolve_colour(state_, colour);
    state_.graphics_cursor = GraphicsCursor { x.value, y.value };
    state_.draw_colour = attribute;
    long pixels = 0;
    DrawnRows rows = DrawnRows::none();
    // A point off the screen sets no pixel, yet the cursor and draw colour have already changed
    // and the frame is still reported, with zero pixels and no rows.
    if (Canvas::contains(x.value, y.value)) {
        state_.canvas.set(x.value, y.value, attribute);
        pixels = 1;
        rows = DrawnRows { y.value, y.value };
    }
    platform_.frame_changed(frame(), DrawCost { pixels, 0, rows });
}
