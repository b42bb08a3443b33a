// The area where two canvases differ, which a display redraws.

#include <gtest/gtest.h>

#include <string>

#include "platform/common/changed_area.h"

namespace {

TEST(ChangedArea, is_the_smallest_rectangle_around_every_differing_pixel)
{
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> changed;
        // Left, top, right and bottom, edges included, so a single pixel gives equal pairs; no
        // value means that nothing differs.
        std::optional<CanvasArea> area;
    };
    // In the fourth case the left edge comes from the second pixel and the top from the first, so
    // the bounds must be found independently of each other.
    const Case cases[] = {
        { "equal canvases", {}, std::nullopt },
        { "one pixel", { { 5, 7 } }, CanvasArea { 5, 7, 5, 7 } },
        { "the corners of the screen", { { 0, 0 }, { 639, 349 } }, CanvasArea { 0, 0, 639, 349 } },
        { "left and right on different rows", { { 600, 10 }, { 3, 200 } }, CanvasArea { 3, 10, 600, 200 } },
        { "a point in the middle and one at the right edge", { { 320, 175 }, { 639, 176 } }, CanvasArea { 320, 175, 639, 176 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas before {};
        Canvas after {};
        // Both canvases start equal, so the listed pixels are the only difference.
        for (auto [x, y] : c.changed)
            after.set(x, y, 9);
        EXPECT_EQ(changed_area(before, after), c.area);
    }
}

}
