#pragma once

// The line rule shared by draw_line and the picture macros' strokes.

#include <cstdint>

#include "screen/canvas.h"

// Clips the line by moving its end points onto the screen edges (outside codes,
// edges in the order left, right, top, bottom, exact integer rounding), then sets
// the pixels of the line rule from the clipped end points. Returns how many pixels
// were set (0 when nothing of the line is on the screen).
long draw_clipped_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t attribute);
