#pragma once

// The flood fill shared by paint and the picture macros' P command.

#include <cstddef>
#include <cstdint>

#include "screen/canvas.h"

enum class FillResult { done, out_of_memory };

// Room for the examinations waiting at one time. A fill of the empty screen keeps
// two waiting; fills through noise or combs of one-pixel teeth keep under a
// thousand.
inline constexpr std::size_t fill_queue_capacity = Canvas::width * Canvas::height / 8;

// Fills the 4-connected region around (x, y) bounded by the border attribute, run
// by run, the examinations of neighbouring rows queued first in, first out. Both
// attributes are already resolved (0..15). A start point off the screen or of the
// border attribute fills nothing. pixels_set receives how many pixels were set,
// also when the queue runs out of room (the pixels set until then stay set).
// rows, when given, receives the rows it painted in.
FillResult flood_fill(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, long& pixels_set,
    std::size_t queue_capacity = fill_queue_capacity, DrawnRows* rows = nullptr);
