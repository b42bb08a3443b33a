#pragma once

// The text console's cell rules, shared by print_text and the line editor.

#include <cstdint>

#include "screen/screen_state.h"
#include "screen/types.h"

inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;
inline constexpr int text_window_rows = 24;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 14;

// Replaces the cell at (row, column) with the glyph: glyph pixels in the
// attribute, the others 0.
void draw_cell(ScreenState& state, int row, int column, std::uint8_t code, std::uint8_t attribute);

// Each pixel set in the glyph becomes its old attribute XOR the given attribute;
// the others are unchanged.
void xor_cell(ScreenState& state, int row, int column, std::uint8_t code, std::uint8_t attribute);

// Writes one character at the text cursor in the foreground, first making a new
// line when the column is 81; the column then grows by one.
void write_character(ScreenState& state, std::uint8_t code);

// Writes the text character by character, with no new line after it; returns the
// number of characters written.
long write_text(ScreenState& state, const StringDesc& text);

// Column 1 of the next row; on row 24 or 25 the text window scrolls instead.
void new_line(ScreenState& state);
