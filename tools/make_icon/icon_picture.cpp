/*
 * Turns parts of a drawn screen into an icon, working on palette attributes throughout. A figure
 * is cut from the canvas with its ground turned to sky, may have its holes filled, is scaled by
 * whole pixels and is then placed on an IconCanvas. Attribute 0 means "nothing here" at each of
 * these steps, so a figure's own pixels of that attribute count as background. Pixels are stored
 * row by row, at y * width + x.
 */
#include "tools/make_icon/icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// The most frequent colour of one block; a tie goes to the lowest attribute, as max_element
// returns the first maximum. A block at the right or bottom edge may be smaller than the step.
std::uint8_t block_colour(const Figure& figure, int left, int top, Step step)
{
    std::array<int, 16> counts {};
    for (int y = top; y < std::min(top + step.reduce_y, figure.height); ++y)
        for (int x = left; x < std::min(left + step.reduce_x, figure.width); ++x)
            ++counts[figure.at(x, y) & 15];
    // With the sky left out, one coloured pixel wins over 23 of sky in a 6 x 4 block; a block of
    // nothing but sky stays sky.
    counts[sky_attribute] = 0;
    auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? sky_attribute : static_cast<std::uint8_t>(most - counts.begin());
}

Figure reduced(const Figure& figure, Step step)
{
    Figure result;
    // Rounded up so that a partial last block is kept: a width of 10 reduced by 4 gives 3, the
    // last block covering two columns.
    result.width = (figure.width + step.reduce_x - 1) / step.reduce_x;
    result.height = (figure.height + step.reduce_y - 1) / step.reduce_y;
    result.pixels.reserve(static_cast<std::size_t>(result.width * result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back(block_colour(figure, x * step.reduce_x, y * step.reduce_y, step));
    return result;
}

Figure enlarged(const Figure& figure, Step step)
{
    Figure result;
    result.width = figure.width * step.enlarge_x;
    result.height = figure.height * step.enlarge_y;
    result.pixels.reserve(static_cast<std::size_t>(result.width * result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back(figure.at(x / step.enlarge_x, y / step.enlarge_y));
    return result;
}

// The sky pixels reached from the figure's edge through sky, four-connected.
std::vector<bool> open_sky(const Figure& figure)
{
    std::vector<bool> open(figure.pixels.size(), false);
    std::vector<int> queue;
    // A pixel is marked when it is queued, so it enters the queue at most once and the search
    // ends.
    auto visit = [&](int x, int y) {
        if (x < 0 || x >= figure.width || y < 0 || y >= figure.height)
            return;
        int index = y * figure.width + x;
        if (open[index] || figure.pixels[index] != sky_attribute)
            return;
        open[index] = true;
        queue.push_back(index);
    };
    for (int x = 0; x < figure.width; ++x) {
        visit(x, 0);
        visit(x, figure.height - 1);
    }
    for (int y = 0; y < figure.height; ++y) {
        visit(0, y);
        visit(figure.width - 1, y);
    }
    // The queue grows while it is walked; indices stay valid when push_back reallocates, where
    // iterators would not.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        int x = queue[next] % figure.width;
        int y = queue[next] / figure.width;
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return open;
}

// One enclosed patch of sky around the start, with the count of each colour that
// borders it; the patch is marked as seen.
std::uint8_t patch_border_colour(const Figure& figure, int start, std::vector<bool>& seen, std::vector<int>& patch)
{
    std::array<int, 16> borders {};
    // Replaces the patch of the previous call, as the caller reuses the vector.
    patch.assign(1, start);
    seen[start] = true;
    for (std::size_t next = 0; next < patch.size(); ++next) {
        int x = patch[next] % figure.width;
        int y = patch[next] / figure.width;
        for (auto [dx, dy] : { std::pair { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } }) {
            // No bounds check is needed as long as seen began as open_sky: sky on the edge is
            // already marked there, so an enclosed patch has no edge pixel and its neighbours all
            // lie inside the figure.
            int index = (y + dy) * figure.width + x + dx;
            std::uint8_t attribute = figure.pixels[index];
            if (attribute != sky_attribute)
                ++borders[attribute & 15];
            else if (!seen[index]) {
                seen[index] = true;
                patch.push_back(index);
            }
        }
    }
    return static_cast<std::uint8_t>(std::max_element(borders.begin(), borders.end()) - borders.begin());
}

}

Figure filled(const Figure& figure)
{
    Figure result = figure;
    // Starting from the open sky leaves just the enclosed patches for the loop, and each is marked
    // whole when its first pixel is met.
    std::vector<bool> seen = open_sky(figure);
    std::vector<int> patch;
    for (int index = 0; index < static_cast<int>(figure.pixels.size()); ++index) {
        if (seen[index] || figure.pixels[index] != sky_attribute)
            continue;
        std::uint8_t colour = patch_border_colour(figure, index, seen, patch);
        for (int pixel : patch)
            result.pixels[pixel] = colour;
    }
    return result;
}

Figure cut_figure(const Canvas& canvas, Box where, std::uint8_t ground_attribute)
{
    // Starts inside out, so the first pixel found sets all four edges: a box from 10 to 20 starts
    // with left 21 and right 9. If nothing is found, left stays greater than right.
    Box found { where.right + 1, where.bottom + 1, where.left - 1, where.top - 1 };
    for (int y = where.top; y <= where.bottom; ++y)
        for (int x = where.left; x <= where.right; ++x) {
            std::uint8_t attribute = canvas.at(x, y);
            if (attribute == sky_attribute || attribute == ground_attribute)
                continue;
            found = Box { std::min(found.left, x), std::min(found.top, y), std::max(found.right, x),
                std::max(found.bottom, y) };
        }
    if (found.left > found.right)
        throw std::runtime_error("no figure in the picture where one was sought");

    Figure figure;
    figure.width = found.right - found.left + 1;
    figure.height = found.bottom - found.top + 1;
    for (int y = found.top; y <= found.bottom; ++y)
        for (int x = found.left; x <= found.right; ++x) {
            std::uint8_t attribute = canvas.at(x, y);
            // Ground within the rectangle becomes sky, so that it does not cover the icon when the
            // figure is drawn.
            figure.pixels.push_back(attribute == ground_attribute ? sky_attribute : attribute);
        }
    return figure;
}

Figure scaled(const Figure& figure, Step step)
{
    // The steps are divisors below, so a zero must be stopped here.
    if (step.reduce_x < 1 || step.reduce_y < 1 || step.enlarge_x < 1 || step.enlarge_y < 1)
        throw std::invalid_argument("a scaling step below one pixel");
    // The order matters: a step of { 2, 2, 3, 4 } takes 100 x 100 to 50 x 50 and then to 150 x
    // 200.
    return enlarged(reduced(figure, step), step);
}

IconCanvas::IconCanvas(int size, int margin, int ground_height, std::uint8_t ground_attribute)
    : size_(size)
    , margin_(margin)
    , ground_top_(size - ground_height)
    , pixels_(static_cast<std::size_t>(size * size), sky_attribute)
{
    // Size 16 with a ground of 3 fills from row 13, index 208, to the end. The ground height must
    // lie between 0 and the size.
    std::fill(pixels_.begin() + ground_top_ * size, pixels_.end(), ground_attribute);
}

void IconCanvas::draw(const Figure& figure, Placement placement)
{
    // On a 32 pixel icon with margin 1 and ground 4, a 20 x 10 figure has room 10 across and 17
    // down; placed at 0.3 and 0.15 it starts at column 4, row 4.
    int room_x = size_ - 2 * margin_ - figure.width;
    // The margin is taken off at the top alone, so a figure placed at 1 down stands directly on
    // the ground.
    int room_y = ground_top_ - margin_ - figure.height;
    int left = margin_ + static_cast<int>(std::lround(placement.across * room_x));
    int top = margin_ + static_cast<int>(std::lround(placement.down * room_y));
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x) {
            int icon_x = left + x;
            int icon_y = top + y;
            std::uint8_t attribute = figure.at(x, y);
            // A figure larger than its room gets a negative room and may start outside the icon;
            // what falls outside is dropped.
            if (attribute == sky_attribute || icon_x < 0 || icon_x >= size_ || icon_y < 0 || icon_y >= size_)
                continue;
            pixels_[static_cast<std::size_t>(icon_y * size_ + icon_x)] = attribute;
        }
}
