#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/canvas.h"

// Writes a square of attributes as an indexed-colour PNG whose 16-entry palette is
// the picture's. Throws std::runtime_error naming the file when it cannot be written.
void write_icon_png(const std::string& path, int size, const std::vector<std::uint8_t>& pixels, const Palette& palette);
