#pragma once

#include <string>

#include "screen/canvas.h"

// Writes the frame as a 640 x 350 indexed-colour PNG: each pixel's value is its
// attribute, the 16-entry palette the frame's colours. The file is replaced only
// by a whole picture: when it cannot be written, it is left as it was and
// std::runtime_error names it.
void write_indexed_png(const std::string& path, const Frame& frame);
