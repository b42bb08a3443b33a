#pragma once

#include <string>

#include "platform/common/written_picture.h"
#include "screen/canvas.h"

// Writes the frame as an indexed-colour PNG in the style's shape and colours
// (640 x 350 in the frame's own colours by default): each pixel's value is its
// attribute, the palette 16 entries. Throws std::runtime_error naming the file
// when it cannot be written.
void write_indexed_png(const std::string& path, const Frame& frame, const PngStyle& style = {});
