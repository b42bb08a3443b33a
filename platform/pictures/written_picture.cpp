/*
 * Turns a frame of the screen into the indexed picture a file is written from, and cuts rectangles
 * out of such a picture. written_picture takes the size from one table and the 16 colours from
 * written_colours, then fills the pixels by a masked copy or by widening canvas rows through
 * covered_spans and covered_attribute. cropped works on a finished picture. Both return a new
 * picture and leave their input as it was.
 */
#include "platform/pictures/written_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/pictures/picture_scaling.h"

namespace {

struct ShapeSize {
    std::string_view name;
    PictureShape shape;
    int width;
    int height;
};

constexpr std::array shape_sizes {
    ShapeSize { "canvas", PictureShape::canvas, Canvas::width, Canvas::height },
    ShapeSize { "4:3", PictureShape::four_by_three, 1280, 960 },
};

const ShapeSize& size_of(PictureShape shape)
{
    // The result is dereferenced without a test for the end, so each PictureShape must have its
    // row in shape_sizes.
    return *std::find_if(
        shape_sizes.begin(), shape_sizes.end(), [shape](const ShapeSize& size) { return size.shape == shape; });
}

// Clears bits 4..7 of the bytes, which are no part of an attribute, eight at a time.
void keep_attributes(std::uint8_t* pixels, std::size_t count)
{
    using Word = std::uint64_t;
    constexpr Word attribute_bits = 0x0F0F0F0F0F0F0F0F;
    std::size_t at = 0;
    for (; at + sizeof(Word) <= count; at += sizeof(Word)) {
        // Copying through memcpy is valid at any alignment, and since the mask is the same in
        // every byte the byte order does not matter: 0x1E becomes 0x0E.
        Word word;
        std::memcpy(&word, pixels + at, sizeof word);
        word &= attribute_bits;
        std::memcpy(pixels + at, &word, sizeof word);
    }
    for (; at < count; ++at)
        pixels[at] &= 0x0F;
}

}

std::optional<PictureShape> picture_shape_named(std::string_view name)
{
    for (const ShapeSize& size : shape_sizes)
        if (size.name == name)
            return size.shape;
    return std::nullopt;
}

// Written a row at a time: the canvas shape is the canvas's attributes copied and
// masked at once, and at 4:3 each canvas row is widened once and copied to the
// picture rows that show it again.
IndexedPicture written_picture(const Frame& frame, const PngStyle& style)
{
    const ShapeSize& size = size_of(style.shape);
    IndexedPicture picture { size.width, size.height, {}, written_colours(frame.palette, style.palette) };
    if (style.shape == PictureShape::canvas) {
        picture.pixels.assign(frame.canvas.pixels.begin(), frame.canvas.pixels.end());
        // write_indexed_png turns off libpng's check for palette indices above 15, so they have to
        // be ruled out here.
        keep_attributes(picture.pixels.data(), picture.pixels.size());
        return picture;
    }
    const auto width = static_cast<std::size_t>(size.width);
    picture.pixels.resize(width * static_cast<std::size_t>(size.height));
    std::vector<CoveredSpan> columns = covered_spans(Canvas::width, size.width);
    std::vector<CoveredSpan> rows = covered_spans(Canvas::height, size.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::uint8_t* row = picture.pixels.data() + y * width;
        // Rows 0, 1 and 2 at 4:3 all show canvas row 0 (2 * 350 / 960 is 0) and row 3 shows canvas
        // row 1, so rows 1 and 2 are copies of the row just above.
        if (y > 0 && rows[y].first == rows[y - 1].first && rows[y].last == rows[y - 1].last) {
            std::memcpy(row, row - width, width);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x)
            row[x] = covered_attribute(frame.canvas, columns[x], rows[y]);
    }
    return picture;
}

IndexedPicture cropped(const IndexedPicture& picture, int left, int top, int right, int bottom)
{
    // Left and top are clamped first, as they are the lower bounds for right and bottom. With a
    // width of 640, left 700 and right 900 both become 640 and the part is empty, as it is when
    // right lies before left.
    left = std::clamp(left, 0, picture.width);
    right = std::clamp(right, left, picture.width);
    top = std::clamp(top, 0, picture.height);
    bottom = std::clamp(bottom, top, picture.height);
    IndexedPicture part { right - left, bottom - top, {}, picture.colours };
    part.pixels.reserve(static_cast<std::size_t>(part.width) * part.height);
    for (int y = top; y < bottom; ++y) {
        auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        part.pixels.insert(part.pixels.end(), row + left, row + right);
    }
    return part;
}
