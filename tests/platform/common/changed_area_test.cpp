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
        std::optional<CanvasArea> area;
    };
    const Case cases[] = {
        { "equal canvases", {}, std::nullopt },
        { "one pixel", { { 5, 7 } }, CanvasArea { 5, 7, 5, 7 } },
        { "the corners of the screen", { { 0, 0 }, { 639, 349 } }, CanvasArea { 0, 0, 639, 349 } },
        { "left and right on different rows", { { 600, 10 }, { 3, 200 } }, CanvasArea { 3, 10, 600, 200 } },
        { "a point in the middle and one at the right edge", { { 320, 175 }, { 639, 176 } },
            CanvasArea { 320, 175, 639, 176 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas before {};
        Canvas after {};
        for (auto [x, y] : c.changed)
            after.set(x, y, 9);
        EXPECT_EQ(changed_area(before, after), c.area);
    }
}

// Told the rows drawn in, the area is looked for there alone; the other helpers
// compare and copy just those rows. Pixels a word apart and in one word's last
// and first bytes find the columns however they lie in the words compared.
TEST(ChangedArea, is_looked_for_in_the_rows_given)
{
    Canvas before {};
    Canvas after {};
    for (auto [x, y] : { std::pair { 7, 10 }, { 8, 11 }, { 631, 12 }, { 15, 40 }, { 300, 200 } })
        after.set(x, y, 9);
    EXPECT_EQ(changed_area(before, after, DrawnRows { 10, 12 }), (CanvasArea { 7, 10, 631, 12 }));
    EXPECT_EQ(changed_area(before, after, DrawnRows { 13, 39 }), std::nullopt);
    EXPECT_EQ(changed_area(before, after, DrawnRows { 40, 349 }), (CanvasArea { 15, 40, 300, 200 }));
    EXPECT_EQ(changed_area(before, after, DrawnRows::none()), std::nullopt);
    EXPECT_TRUE(rows_equal(before, after, DrawnRows { 13, 39 }));
    EXPECT_FALSE(rows_equal(before, after, DrawnRows { 13, 40 }));

    copy_rows(after, before, DrawnRows { 11, 40 });
    EXPECT_EQ(before.at(7, 10), 0);
    EXPECT_EQ(before.at(8, 11), 9);
    EXPECT_EQ(before.at(15, 40), 9);
    EXPECT_EQ(before.at(300, 200), 0);
    EXPECT_EQ(changed_area(before, after), (CanvasArea { 7, 10, 300, 200 }));
}

}
