/*
 * Does the integer arithmetic of scaling: which canvas pixels lie under a picture pixel, which of
 * their attributes wins, and where the 4:3 area sits.
 */
#include "platform/pictures/picture_scaling.h"

#include <algorithm>

std::vector<CoveredSpan> covered_spans(int canvas_size, int picture_size)
{
    std::vector<CoveredSpan> spans(static_cast<std::size_t>(std::max(picture_size, 0)));
    for (int place = 0; place < picture_size; ++place) {
        int first = static_cast<int>(static_cast<long>(place) * canvas_size / picture_size);
        int last = static_cast<int>(static_cast<long>(place + 1) * canvas_size / picture_size);
        // At least one pixel is covered: 640 columns enlarged to 1280 give place 0 the empty range
        // 0 to 0, widened to 0 to 1. Shrunk to 320, it covers 0 to 2.
        spans[static_cast<std::size_t>(place)] = CoveredSpan { first, std::max(last, first + 1) };
    }
    return spans;
}

std::uint8_t covered_attribute(const Canvas& canvas, CoveredSpan columns, CoveredSpan rows)
{
    for (int y = rows.first; y < rows.last; ++y)
        for (int x = columns.first; x < columns.last; ++x)
            if (std::uint8_t attribute = canvas.at(x, y) & 0x0F; attribute != 0)
                return attribute;
    return 0;
}

ShownArea shown_area(int width, int height)
{
    constexpr int shape_width = 4;
    constexpr int shape_height = 3;
    // 1920 x 1080 gives 1440 x 1080 at left 240; 800 x 800 gives 800 x 600 at top 100.
    int shown_width = std::min(width, height * shape_width / shape_height);
    int shown_height = std::min(height, shown_width * shape_height / shape_width);
    return ShownArea { (width - shown_width) / 2, (height - shown_height) / 2, shown_width, shown_height };
}
