#pragma once

#include <string>
#include <string_view>

#include "platform/pictures/written_picture.h"
#include "screen/canvas.h"

// Writes the frame as an indexed-colour PNG in the style's shape and colours
// (640 x 350 in the frame's own colours by default): each pixel's value is its
// attribute, the palette 16 entries. The file is replaced only by a whole
// picture: when it cannot be written, it is left as it was and
// std::runtime_error names it.
void write_indexed_png(const std::string& path, const Frame& frame, const PngStyle& style = {});

// Writes a picture of any size the same way.
void write_indexed_png(const std::string& path, const IndexedPicture& picture);

// Writes the picture of a <shot NAME> into the shots' folder, which is made when
// it is missing.
void write_shot_png(const std::string& folder, std::string_view name, const Frame& frame, const PngStyle& style);
