#include "platform/common/changed_area.h"

#include <algorithm>
#include <cstring>

namespace {

bool row_differs(const Canvas& before, const Canvas& after, int y)
{
    return std::memcmp(before.pixels.data() + y * Canvas::width, after.pixels.data() + y * Canvas::width, Canvas::width) != 0;
}

}

std::optional<CanvasArea> changed_area(const Canvas& before, const Canvas& after)
{
    int top = 0;
    while (top < Canvas::height && !row_differs(before, after, top))
        ++top;
    if (top == Canvas::height)
        return std::nullopt;
    int bottom = Canvas::height - 1;
    while (!row_differs(before, after, bottom))
        --bottom;
    int left = Canvas::width - 1;
    int right = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            if (before.at(x, y) != after.at(x, y)) {
                left = x;
                break;
            }
        }
        for (int x = Canvas::width - 1; x > right; --x) {
            if (before.at(x, y) != after.at(x, y)) {
                right = x;
                break;
            }
        }
    }
    return CanvasArea { std::min(left, right), top, std::max(left, right), bottom };
}
