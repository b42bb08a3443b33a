// Scaling the canvas to a picture of another size by whole pixels: which canvas
// pixels each picture pixel covers, what it shows, and where the 4:3 area sits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/picture_scaling.h"
#include "support/canvas_match.h"

namespace {

std::string describe(const std::vector<CoveredSpan>& spans)
{
    std::string text;
    for (const CoveredSpan& span : spans)
        text += std::to_string(span.first) + (span.last - span.first == 1 ? "" : "-" + std::to_string(span.last - 1))
            + " ";
    return text;
}

TEST(PictureScaling, each_picture_pixel_covers_whole_canvas_pixels_and_every_canvas_pixel_is_covered)
{
    struct Case {
        int canvas_size;
        int picture_size;
        std::string spans;
    };
    const Case cases[] = {
        { 4, 8, "0 0 1 1 2 2 3 3 " }, // twice as large: each pixel twice
        { 3, 8, "0 0 0 1 1 1 2 2 " }, // rows of 350 in 960: two or three times
        { 4, 4, "0 1 2 3 " },         // the same size
        { 8, 3, "0-1 2-4 5-7 " },     // shrunk: no canvas pixel left out
        { 5, 2, "0-1 2-4 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvas_size) + " -> " + std::to_string(c.picture_size));
        EXPECT_EQ(describe(covered_spans(c.canvas_size, c.picture_size)), c.spans);
    }
    std::vector<CoveredSpan> rows = covered_spans(Canvas::height, 960);
    EXPECT_EQ(rows.front().first, 0);
    EXPECT_EQ(rows.back().first, Canvas::height - 1);
}

TEST(PictureScaling, a_shrunk_pixel_shows_the_first_covered_pixel_that_is_not_the_background)
{
    Canvas canvas {};
    draw_pixel_art(canvas, 0, 0,
        {
            "..3.",
            "....",
            ".5..",
        },
        { { '3', 3 }, { '5', 5 } });
    EXPECT_EQ(covered_attribute(canvas, { 0, 2 }, { 0, 2 }), 0); // the background alone
    EXPECT_EQ(covered_attribute(canvas, { 0, 4 }, { 0, 1 }), 3); // a one-pixel stroke is kept
    EXPECT_EQ(covered_attribute(canvas, { 0, 4 }, { 0, 3 }), 3); // the first in reading order wins
    EXPECT_EQ(covered_attribute(canvas, { 1, 2 }, { 2, 3 }), 5);
}

TEST(PictureScaling, the_shown_area_is_the_largest_centred_4_by_3_rectangle)
{
    struct Case {
        int width;
        int height;
        ShownArea area;
    };
    const Case cases[] = {
        { 1280, 960, { 0, 0, 1280, 960 } },
        { 1920, 1080, { 240, 0, 1440, 1080 } }, // bars left and right
        { 800, 1000, { 0, 200, 800, 600 } },    // bars above and below
        { 500, 300, { 50, 0, 400, 300 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ShownArea area = shown_area(c.width, c.height);
        EXPECT_EQ(area.left, c.area.left);
        EXPECT_EQ(area.top, c.area.top);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
    }
}

}
