/*
 * Turns a frame into a picture of palette indices in the shape a style asks for, and cuts
 * rectangles out of such pictures. One table ties the name of a shape to its size, and both the
 * lookup by name and the conversion read it. The canvas shape is copied pixel for pixel; the other
 * goes through the scaling helpers, row by row.
 */
#include "platform/common/written_picture.h"

#include <algorithm>

#include "platform/common/picture_scaling.h"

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

// The search result is dereferenced unchecked, so every shape needs a row in the table.
const ShapeSize& size_of(PictureShape shape)
{
    return *std::find_if(shape_sizes.begin(), shape_sizes.end(), [shape](const ShapeSize& size) { return size.shape == shape; });
}

}

std::optional<PictureShape> picture_shape_named(std::string_view name)
{
    for (const ShapeSize& size : shape_sizes)
        if (size.name == name)
            return size.shape;
    return std::nullopt;
}

IndexedPicture written_picture(const Frame& frame, const PngStyle& style)
{
    const ShapeSize& size = size_of(style.shape);
    IndexedPicture picture { size.width, size.height, {}, written_colours(frame.palette, style.palette) };
    if (style.shape == PictureShape::canvas) {
        // One picture pixel per canvas pixel: nothing to scale.
        picture.pixels.reserve(frame.canvas.pixels.size());
        // The low four bits are kept as the index: 0x1E gives 14.
        for (std::uint8_t attribute : frame.canvas.pixels)
            picture.pixels.push_back(attribute & 0x0F);
        return picture;
    }
    picture.pixels.reserve(static_cast<std::size_t>(size.width) * size.height);
    // The column spans are the same for each row, so they are worked out once.
    std::vector<CoveredSpan> columns = covered_spans(Canvas::width, size.width);
    for (CoveredSpan rows : covered_spans(Canvas::height, size.height))
        for (CoveredSpan span : columns)
            picture.pixels.push_back(covered_attribute(frame.canvas, span, rows));
    return picture;
}

// Right and bottom are exclusive. Left is clamped first because it bounds right: on a picture 100
// wide, 90 to 120 gives 10 columns and 50 to 20 gives none.
IndexedPicture cropped(const IndexedPicture& picture, int left, int top, int right, int bottom)
{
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
