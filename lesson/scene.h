#pragma once

// The scene's facts, in picture units (columns and rows of the 640 x 350 canvas,
// heights in rows above the ground line): where the gun and the body stand, how
// large the body is and its colours, the star the sky is sown with, and where
// the worked solution's parts stand on its page. The pages draw from them, the
// flight flies in them, and whatever tells of the picture away from the screen
// (the records, the worksheet, the benchmarks) takes them from here.

#include <array>
#include <string_view>

#include "screen/types.h"

namespace scene {

// The ground line: row 300 is height 0.
inline constexpr int ground_line = 300;

// The gun's barrel turns on (47, 285), 15 rows above the ground line.
inline constexpr int gun_pivot_column = 47;
inline constexpr int gun_pivot_height = ground_line - 285;

// The falling body: it falls down column 600 from 290 above the ground line.
inline constexpr int body_column = 600;
inline constexpr int body_start_height = 290;
inline constexpr int body_start_row = ground_line - body_start_height;
inline constexpr Single body_radius = 5;
inline constexpr int body_outline_colour = 12;
inline constexpr int body_fill_colour = 14;

// The background colour, which wipes what was drawn.
inline constexpr int wipe_colour = 0;

// A star's outline after its "bm x,y" start: eight strokes that close on the
// start point, then the scale back to one to one; filled from just above it.
inline constexpr std::string_view star_tail_macro
    = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";
inline constexpr int star_outline_colour = 12;
inline constexpr int star_fill_colour = 14;
inline constexpr Single star_fill_rise = -2;

// ---- The worked solution's page ----------------------------------------------------

struct CanvasBox {
    int left, top, right, bottom;
};

// The diagram: right of the data block and above the equations, down to the
// label S.
inline constexpr CanvasBox solution_diagram { 120, 0, 470, 98 };

// A brace that groups equations: the text rows it spans, and its outline, which
// carries no colour command (it takes the 14 of the alpha drawn before it).
struct Brace {
    int row;
    int rows;
    std::string_view macro;
};
inline constexpr std::array solution_braces {
    Brace { 9, 4, "bm 110,105 l5 g5 d23 g5 f5 d23 f5 r5" },
    Brace { 14, 2, "bm 110,178 l5 g5 d8 g5 f5 d8 f5 r5" },
    Brace { 17, 2, "bm 110,220 l5 g5 d8 g5 f5 d8 f5 r5" },
};

}
