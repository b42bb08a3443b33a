#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.h"

// A PNG read back by libpng, of any size: one byte per pixel as stored (for a
// palette image, the entry), and its palette's colours.
struct PngFile {
    int width = 0;
    int height = 0;
    int colour_type = -1;
    int bit_depth = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Throws std::runtime_error when the bytes or the file are not an 8-bit PNG.
PngFile read_png_bytes(std::string_view bytes);
PngFile read_png_file(const std::string& path);

// An indexed PNG read back: its pixels as attributes and its palette's colours.
struct IndexedImage {
    int width = 0;
    int height = 0;
    int colour_type = -1;
    int bit_depth = 0;
    int palette_size = 0;
    Rgb palette[256] {};
    Canvas canvas {};
};

// Throws std::runtime_error when the file cannot be read as a 640 x 350 PNG.
IndexedImage read_indexed_png(const std::string& path);
