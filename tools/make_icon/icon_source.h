#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/canvas.h"

// Writes a square of attributes as a C++ source defining the window's icon
// (program_icon of platform/window/window_icon.h) in the picture's colours, so that
// the window carries the same picture as the icon files. Throws std::runtime_error
// naming the file when it cannot be written.
void write_icon_source(
    const std::string& path, int size, const std::vector<std::uint8_t>& pixels, const Palette& palette);
