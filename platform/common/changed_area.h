#pragma once

// Where two canvases differ, so that a display redraws only that part: during an
// animation it is a few dozen pixels of a full screen.

#include <optional>

#include "screen/canvas.h"

// Columns left..right and rows top..bottom, inclusive.
struct CanvasArea {
    int left;
    int top;
    int right;
    int bottom;
    bool operator==(const CanvasArea&) const = default;
};

// The smallest area holding every pixel whose attribute differs; nothing when the
// canvases are equal.
std::optional<CanvasArea> changed_area(const Canvas& before, const Canvas& after);
