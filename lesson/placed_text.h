#pragma once

// A text of a page with the cell where it starts, and the way every text of the
// lesson is written: locate, then print_text.

#include <string_view>

#include "screen/screen.h"

struct PlacedText {
    int row;
    int column;
    std::string_view text;
};

inline void print_at(Screen& screen, int row, int column, std::string_view text)
{
    screen.locate(row, column);
    screen.print_text(StringDesc(text));
}

inline void print_at(Screen& screen, const PlacedText& placed)
{
    print_at(screen, placed.row, placed.column, placed.text);
}
