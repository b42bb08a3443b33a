#pragma once

// The arithmetic of one relative pen step of a picture macro: scale, turn with
// the pixel-aspect correction, and the carry of the 1/256-pixel remainders.

#include <cstdint>

#include "screen/screen_state.h"

struct TurnCoefficients {
    float c; // cos a
    float u; // -(sin a * k)
    float w; // sin a / k
};

// The coefficients of a turn of whole degrees, each rounded to a Single.
TurnCoefficients turn_coefficients(int turn_degrees);

// A length multiplied by scale / 4, truncated towards zero; scale 0 leaves it.
long scaled_length(long length, std::uint8_t scale);

// Where a step by (dx, dy) takes the pen.
struct PenStep {
    std::int64_t end_x;
    std::int64_t end_y;
    std::uint8_t frac_x; // the remainders at the end point
    std::uint8_t frac_y;
};

// The step by (dx, dy) from the pen under the scale and turn of the settings.
PenStep pen_step(const GraphicsCursor& pen, const MacroState& settings, long dx, long dy);
