#pragma once

#include <string>

#include "screen/canvas.h"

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
