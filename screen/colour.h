#pragma once

#include <cstdint>

#include "screen/screen_state.h"

// A colour argument: -1 is the foreground attribute, 0..15 as they are, above 15
// is 15. (Values below -1 are refused by the operations that refuse them.)
inline std::uint8_t resolve_colour(const ScreenState& state, int colour)
{
    if (colour == -1)
        return state.foreground;
    if (colour > 15)
        return 15;
    return static_cast<std::uint8_t>(colour < 0 ? 0 : colour);
}
