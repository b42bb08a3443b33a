#pragma once

// The glyphs of the code pages: the font's for the codes of code page 866, and
// for a letter a variant adds, its own glyph drawn for it.

#include <cstdint>

#include "screen/code_page.h"
#include "screen/font.h"

// The glyph drawn for the added letter; none for a letter without one.
const Glyph* added_glyph(char32_t letter);

// The glyph the code shows in the code page.
const Glyph& glyph_of(CodePage page, std::uint8_t code);
