#pragma once

// The edited line as it stands on the text console: from where the prompt ended,
// continuing in column 1 of the next rows, and scrolling the text window when it
// reaches its bottom; with the cursor mark at the edit position.

#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/line_buffer.h"
#include "screen/screen_state.h"

struct CellPlace {
    int row;
    int column;
};

class LineDisplay {
public:
    // The line starts at the text cursor.
    explicit LineDisplay(ScreenState& state);

    // Redraws the text from the first changed position to its end and blanks the
    // cells a shortened line no longer covers; returns the cells written.
    long redraw(const StringDesc& text, std::size_t first_changed);

    // The mark is drawn by exclusive-or; hiding draws it again.
    void show_mark(std::size_t position, bool insert_mode);
    void hide_mark();

    // The cell of a position of the line, making room on the next row first when
    // the line reaches past the end of its last row.
    CellPlace place_of(std::size_t position);

private:
    // The first row's part (empty when the prompt filled its row) and one row per
    // 80 positions after it, for the longest line and the mark behind it.
    static constexpr std::size_t max_rows = 2 + (LineBuffer::max_length + 1) / 80;

    void add_row();

    ScreenState& state_;
    int first_column_;
    std::array<int, max_rows> rows_ {};
    std::size_t row_count_ = 1;
    std::size_t shown_length_ = 0;
    CellPlace mark_place_ {};
    std::uint8_t mark_glyph_ = 0;
};
