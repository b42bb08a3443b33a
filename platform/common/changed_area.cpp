/*
 * Finds the rectangle in which two canvases differ, and compares or copies ranges of rows.
 * changed_area narrows the range from the top and the bottom to rows that differ, then widens the
 * columns over those between. Row ranges are inclusive and are cut to the canvas first.
 */
#include "platform/common/changed_area.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Rows are compared eight pixels at a time: a byte-at-a-time comparison is what
// the page's C library does, and the page compares a picture at every frame.
using Word = std::uint64_t;
constexpr int word_pixels = sizeof(Word);
// Lets a row be read in whole words without the last one running into the next row.
static_assert(Canvas::width % word_pixels == 0);

Word word_at(const std::uint8_t* pixels)
{
    Word word;
    // Copying avoids a misaligned or wrongly typed read; byte order does not matter, as words are
    // only tested for equality.
    std::memcpy(&word, pixels, sizeof word);
    return word;
}

const std::uint8_t* row_of(const Canvas& canvas, int y) { return canvas.pixels.data() + y * Canvas::width; }

bool row_differs(const Canvas& before, const Canvas& after, int y)
{
    const std::uint8_t* old_row = row_of(before, y);
    const std::uint8_t* new_row = row_of(after, y);
    for (int x = 0; x < Canvas::width; x += word_pixels)
        if (word_at(old_row + x) != word_at(new_row + x))
            return true;
    return false;
}

// The first and the last column of the row whose pixels differ, the word that
// holds each found a word at a time.
int first_difference(const std::uint8_t* old_row, const std::uint8_t* new_row)
{
    // The rows must differ: neither loop checks for the row's end, and last_difference relies on
    // the same.
    int x = 0;
    while (word_at(old_row + x) == word_at(new_row + x))
        x += word_pixels;
    while (old_row[x] == new_row[x])
        ++x;
    return x;
}

int last_difference(const std::uint8_t* old_row, const std::uint8_t* new_row)
{
    int x = Canvas::width - word_pixels;
    while (word_at(old_row + x) == word_at(new_row + x))
        x -= word_pixels;
    x += word_pixels - 1;
    while (old_row[x] == new_row[x])
        --x;
    return x;
}

}

std::optional<CanvasArea> changed_area(const Canvas& before, const Canvas& after, DrawnRows rows)
{
    int top = std::max(rows.first, 0);
    int bottom = std::min(rows.last, Canvas::height - 1);
    while (top <= bottom && !row_differs(before, after, top))
        ++top;
    if (top > bottom)
        return std::nullopt;
    // Needs no bound, since the row at top is known to differ.
    while (!row_differs(before, after, bottom))
        --bottom;
    // Starting from the opposite edges lets the first differing row set both.
    int left = Canvas::width - 1;
    int right = 0;
    for (int y = top; y <= bottom; ++y) {
        if (!row_differs(before, after, y))
            continue;
        left = std::min(left, first_difference(row_of(before, y), row_of(after, y)));
        right = std::max(right, last_difference(row_of(before, y), row_of(after, y)));
    }
    return CanvasArea { left, top, right, bottom };
}

bool rows_equal(const Canvas& before, const Canvas& after, DrawnRows rows)
{
    for (int y = std::max(rows.first, 0); y <= std::min(rows.last, Canvas::height - 1); ++y)
        if (row_differs(before, after, y))
            return false;
    return true;
}

void copy_rows(const Canvas& from, Canvas& to, DrawnRows rows)
{
    int first = std::max(rows.first, 0);
    int last = std::min(rows.last, Canvas::height - 1);
    // A range that misses the canvas would otherwise give a negative count, turned into a huge
    // size.
    if (first > last)
        return;
    std::memcpy(to.pixels.data() + first * Canvas::width, row_of(from, first),
        static_cast<std::size_t>(last - first + 1) * Canvas::width);
}
