#pragma once

// The colours a picture file is written with: the screen's own, or inks for
// printing on white paper. Only the written colours change; every pixel keeps its
// attribute.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/canvas.h"

enum class PrintPalette { screen, paper };

// "screen" or "paper"; nothing for any other name.
std::optional<PrintPalette> print_palette_named(std::string_view name);

inline constexpr Rgb paper_white { 255, 255, 255 };

// The ink that prints a screen colour on white: as dark as a text needs to be
// read (at least 3:1 against white) and apart from the inks of the other colours.
// A colour outside the default palette prints with the ink of the nearest one.
Rgb paper_ink(std::uint8_t colour_number);

// The colour of each attribute in a written picture. On paper the background is
// white, and so is every attribute the screen shows in the background's colour
// (what is drawn in it is an erasure); every other attribute takes its colour's ink.
std::array<Rgb, 16> written_colours(const Palette& palette, PrintPalette kind);

// The contrast ratio of a colour against white, by the relative luminance of
// sRGB: from 1 (white) to 21 (black).
double contrast_against_white(Rgb colour);
