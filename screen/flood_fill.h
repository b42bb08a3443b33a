#pragma once

// The flood fill shared by paint and the picture macros' P command.

#include <cstdint>

#include "screen/canvas.h"

enum class FillResult { done, out_of_memory };

// Fills the 4-connected region around (x, y) bounded by the border attribute, run
// by run, the examinations of neighbouring rows queued first in, first out. Both
// attributes are already resolved (0..15). A start point off the screen or of the
// border attribute fills nothing. pixels_set receives how many pixels were set,
// also when the queue runs out of room (the pixels set until then stay set).
FillResult flood_fill(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, long& pixels_set);
