/*
 * Turns character codes into canvas pixels on a grid of cells counted from 1. Text passes from
 * write_text to write_character, which starts a new line if needed, has draw_cell fill the cell
 * and advances the cursor; xor_cell leaves the cursor alone. Neither cell function checks its row
 * or column, so callers must keep them on the canvas.
 */
#include "screen/console.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "screen/added_glyphs.h"

namespace {

constexpr int scroll_top_y = cell_height;                  // row 2
constexpr int window_bottom_y = text_window_rows * cell_height; // first pixel row below row 24

template<typename PixelRule>
void for_each_cell_pixel(CodePage page, int row, int column, std::uint8_t code, PixelRule rule)
{
    const Glyph& glyph = glyph_of(page, code);
    int left = (column - 1) * cell_width;
    int top = (row - 1) * cell_height;
    for (int line = 0; line < cell_height; ++line) {
        for (int bit = 0; bit < cell_width; ++bit) {
            bool set = (glyph[line] >> (7 - bit)) & 1;
            rule(left + bit, top + line, set);
        }
    }
}

// The eight pixels of each glyph row as bytes of 0 or 1, the leftmost first: a row
// of a cell times its attribute is then set at once.
constexpr std::array<std::array<std::uint8_t, cell_width>, 256> glyph_row_pixels = [] {
    std::array<std::array<std::uint8_t, cell_width>, 256> rows {};
    for (int bits = 0; bits < 256; ++bits)
        for (int bit = 0; bit < cell_width; ++bit)
            rows[static_cast<std::size_t>(bits)][static_cast<std::size_t>(bit)] = (bits >> (7 - bit)) & 1;
    return rows;
}();

void scroll_text_window(Canvas& canvas)
{
    auto* pixels = canvas.pixels.data();
    // The ranges overlap, but a forward copy is sound because the destination starts first. Pixel
    // rows 14..335 move to 0..321; text row 25 stays put.
    std::copy(pixels + scroll_top_y * Canvas::width, pixels + window_bottom_y * Canvas::width, pixels);
    std::fill(pixels + (window_bottom_y - cell_height) * Canvas::width, pixels + window_bottom_y * Canvas::width, 0);
}

}

void draw_cell(ScreenState& state, int row, int column, std::uint8_t code, std::uint8_t attribute)
{
    static_assert(cell_width == sizeof(std::uint64_t));
    const Glyph& glyph = glyph_of(state.code_page, code);
    int top = (row - 1) * cell_height;
    std::uint8_t* top_left = state.canvas.pixels.data() + top * Canvas::width + (column - 1) * cell_width;
    for (int line = 0; line < cell_height; ++line) {
        std::uint64_t pixels;
        std::memcpy(&pixels, glyph_row_pixels[glyph[static_cast<std::size_t>(line)]].data(), sizeof pixels);
        // Each byte is 0 or 1 and the attribute fits in a byte, so no product carries into its
        // neighbour: with attribute 15, 1 becomes 15 and 0 stays 0.
        pixels *= attribute;
        std::memcpy(top_left + line * Canvas::width, &pixels, sizeof pixels);
    }
}

// A second identical call restores the cell.
void xor_cell(ScreenState& state, int row, int column, std::uint8_t code, std::uint8_t attribute)
{
    for_each_cell_pixel(state.code_page, row, column, code, [&](int x, int y, bool set) {
        if (set)
            state.canvas.set(x, y, state.canvas.at(x, y) ^ attribute);
    });
}

void write_character(ScreenState& state, std::uint8_t code)
{
    // The wrap waits for the next character, so filling column 80 of row 24 does not scroll by
    // itself.
    if (state.text_cursor.column > text_columns)
        new_line(state);
    draw_cell(state, state.text_cursor.row, state.text_cursor.column, code, state.foreground);
    ++state.text_cursor.column;
}

long write_text(ScreenState& state, const StringDesc& text)
{
    for (char code : text)
        write_character(state, static_cast<std::uint8_t>(code));
    return static_cast<long>(text.size());
}

void new_line(ScreenState& state)
{
    state.text_cursor.column = 1;
    if (state.text_cursor.row < text_window_rows) {
        ++state.text_cursor.row;
        return;
    }
    scroll_text_window(state.canvas);
    // A cursor on row 25 moves up to the row just cleared.
    state.text_cursor.row = text_window_rows;
}
