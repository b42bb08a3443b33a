#pragma once

// The 16 colours a palette shows, in the forms the displays and files want.

#include <array>
#include <cstdint>

#include "screen/canvas.h"

// The colour of each attribute 0..15.
std::array<Rgb, 16> palette_colours(const Palette& palette);

// The colour of each attribute as opaque 0xAARRGGBB.
std::array<std::uint32_t, 16> palette_argb(const Palette& palette);
