#pragma once

#include <array>
#include <cstdint>

// The 8 x 14 glyph of each code page 866 code; each row's most significant bit
// is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 14>;

const std::array<Glyph, 256>& font_8x14();
