#pragma once

// A picture of the screen as it goes into a file: its shape, the colours it is
// written with, and the indexed pixels that result. Every written pixel keeps the
// attribute of the canvas pixel it shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pictures/print_palette.h"
#include "screen/canvas.h"

// The canvas's own 640 x 350 pixels, or 1280 x 960, the 4:3 of the screen it
// was made for, on which circles are round.
enum class PictureShape { canvas, four_by_three };

// "canvas" or "4:3"; nothing for any other name.
std::optional<PictureShape> picture_shape_named(std::string_view name);

struct PngStyle {
    PrintPalette palette = PrintPalette::screen;
    PictureShape shape = PictureShape::canvas;
};

// One byte per pixel, the attribute; rows top to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 16> colours {};

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The frame in the style's shape and colours, scaled by whole pixels as the
// window scales it: picture row Y shows canvas row Y * 350 / height and column X
// canvas column X * 640 / width (rounded down), so at 4:3 each canvas pixel is two
// columns wide and two or three rows high.
IndexedPicture written_picture(const Frame& frame, const PngStyle& style);

// The part of a picture from (left, top) up to, not including, (right, bottom),
// in the picture's own pixels.
IndexedPicture cropped(const IndexedPicture& picture, int left, int top, int right, int bottom);
