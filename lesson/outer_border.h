#pragma once

// The double border around the menu and the full statement.

#include <array>

#include "screen/screen.h"

struct BoxOutline {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr int border_colour = 10;

// The right-hand edges stand at x = 629 and 625, short of the screen's edge.
inline constexpr std::array outer_border {
    BoxOutline { 1, 1, 629, 349 },
    BoxOutline { 5, 4, 625, 346 },
};

inline void draw_box_outline(Screen& screen, const BoxOutline& box, int colour)
{
    screen.draw_line(Coord(box.left), Coord(box.top), Coord(box.right), Coord(box.bottom), colour, LineMode::box);
}

inline void draw_outer_border(Screen& screen)
{
    for (const BoxOutline& box : outer_border)
        draw_box_outline(screen, box, border_colour);
}
