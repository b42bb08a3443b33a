#include "platform/common/written_picture.h"

#include <algorithm>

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
    return *std::find_if(shape_sizes.begin(), shape_sizes.end(), [shape](const ShapeSize& size) { return size.shape == shape; });
}

// Where canvas column or row `index` of `count` starts in a picture `scaled` long.
int scaled_start(int index, int count, int scaled) { return index * scaled / count; }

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
    picture.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(size.width));
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            auto from = row.begin() + scaled_start(x, Canvas::width, size.width);
            auto to = row.begin() + scaled_start(x + 1, Canvas::width, size.width);
            std::fill(from, to, frame.canvas.at(x, y));
        }
        for (int line = scaled_start(y, Canvas::height, size.height); line < scaled_start(y + 1, Canvas::height, size.height); ++line)
            std::copy(row.begin(), row.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(line) * size.width);
    }
    return picture;
}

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
