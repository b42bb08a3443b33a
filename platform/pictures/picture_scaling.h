#pragma once

// How the 640 x 350 canvas is scaled to a picture of another size: by whole
// pixels, each picture pixel taking the canvas pixel under it. Shown at 4:3 the
// canvas's pixels are taller than wide, as they were on the screen the lesson
// was drawn for, so circles are round.

#include <cstdint>
#include <vector>

#include "screen/canvas.h"

// The canvas pixels a picture's column or row covers: from first up to (not
// including) last. Enlarged, each covers one; shrunk, some cover several.
struct CoveredSpan {
    int first;
    int last;
};

// For each of `picture_size` picture columns (or rows), the canvas columns (rows)
// it covers, out of `canvas_size`.
std::vector<CoveredSpan> covered_spans(int canvas_size, int picture_size);

// The attribute a picture pixel shows for the canvas pixels it covers: the first
// that is not the background, else the background, so that a shrunk picture
// loses no line one pixel wide.
std::uint8_t covered_attribute(const Canvas& canvas, CoveredSpan columns, CoveredSpan rows);

// The largest 4:3 area centred in a width x height picture.
struct ShownArea {
    int left;
    int top;
    int width;
    int height;
};
ShownArea shown_area(int width, int height);
