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

// The smallest area holding every pixel whose attribute differs, looked for in the
// rows given (all, unless told fewer: the others are known to be equal); nothing
// when the canvases are equal there.
std::optional<CanvasArea> changed_area(const Canvas& before, const Canvas& after, DrawnRows rows = {});

// Whether the canvases are equal in the rows.
bool rows_equal(const Canvas& before, const Canvas& after, DrawnRows rows);

// The rows of one canvas copied into the other.
void copy_rows(const Canvas& from, Canvas& to, DrawnRows rows);
