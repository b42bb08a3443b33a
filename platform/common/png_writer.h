#pragma once

#include <string>

#include "screen/canvas.h"

// Writes the frame as a 640 x 350 indexed-colour PNG: each pixel's value is its
// attribute, the 16-entry palette the frame's colours. Throws std::runtime_error
// naming the file when it cannot be written.
void write_indexed_png(const std::string& path, const Frame& frame);
