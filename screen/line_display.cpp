/*
 * Maps positions of the edited line to console cells and draws them. place_of finds the cell and
 * has add_row make missing rows, which can scroll the window and shift the stored rows, so a cell
 * found earlier may be out of date. The mark therefore has to be hidden before a redraw and shown
 * again after it.
 */
#include "screen/line_display.h"

#include <algorithm>

#include "screen/console.h"

namespace {

constexpr std::uint8_t blank = ' ';
constexpr std::uint8_t overwrite_mark = 0xDB; // full block
constexpr std::uint8_t insert_mark = 0xDC;    // lower half block

}

LineDisplay::LineDisplay(ScreenState& state)
    : state_(state)
    , first_column_(state.text_cursor.column)
{
    rows_[0] = state.text_cursor.row;
}

CellPlace LineDisplay::place_of(std::size_t position)
{
    // With 80 columns, a line starting in column 71 has 10 cells here: position 9 is column 80,
    // position 10 is column 1 of the next row.
    std::size_t first_row_cells = static_cast<std::size_t>(text_columns + 1 - first_column_);
    if (position < first_row_cells)
        return CellPlace { rows_[0], first_column_ + static_cast<int>(position) };
    std::size_t beyond = position - first_row_cells;
    std::size_t row_index = 1 + beyond / text_columns;
    while (row_count_ <= row_index)
        add_row();
    return CellPlace { rows_[row_index], 1 + static_cast<int>(beyond % text_columns) };
}

long LineDisplay::redraw(const StringDesc& text, std::size_t first_changed)
{
    // Going from 10 characters to 7 with a change at 3 writes positions 3 to 9, the last three
    // blank, and returns 7.
    std::size_t covered = std::max(text.size(), shown_length_);
    for (std::size_t position = first_changed; position < covered; ++position) {
        CellPlace place = place_of(position);
        std::uint8_t code = position < text.size() ? code_at(text, position) : blank;
        draw_cell(state_, place.row, place.column, code, state_.foreground);
    }
    shown_length_ = text.size();
    return static_cast<long>(covered - std::min(first_changed, covered));
}

void LineDisplay::show_mark(std::size_t position, bool insert_mode)
{
    mark_place_ = place_of(position);
    mark_glyph_ = insert_mode ? insert_mark : overwrite_mark;
    xor_cell(state_, mark_place_.row, mark_place_.column, mark_glyph_, state_.foreground);
}

void LineDisplay::hide_mark()
{
    // Uses the stored place and glyph, since the exclusive-or must repeat exactly what was drawn.
    xor_cell(state_, mark_place_.row, mark_place_.column, mark_glyph_, state_.foreground);
}

// The next row as a new line of the console makes it; when that scrolls the text
// window, the line's rows in the window move up with it.
void LineDisplay::add_row()
{
    int last_row = rows_[row_count_ - 1];
    state_.text_cursor = TextCursor { last_row, text_columns + 1 };
    new_line(state_);
    if (last_row >= text_window_rows) {
        for (std::size_t index = 0; index < row_count_; ++index)
            if (rows_[index] <= text_window_rows)
                --rows_[index];
    }
    // Stored after the shift, because the cursor's row already allows for the scrolling.
    rows_[row_count_++] = state_.text_cursor.row;
}
