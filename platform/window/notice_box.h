#pragma once

// A short notice of the window's own (where PrtSc saved the screen) drawn over
// the picture the window shows, never onto the canvas: its words in the
// program's 8 x 14 font, in a plain box at the foot of the shown area. Each font
// pixel is enlarged by whole pixels about as much as the canvas's pixels are, so
// the notice reads like the lesson's own texts; the words are wrapped to the
// area's width.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_scaling.h"

struct NoticeRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct NoticeBox {
    // The lines in code page 866, a character the font lacks shown as '?'.
    std::vector<std::string> lines;
    // The size of a font pixel in window pixels.
    int scale_x = 1;
    int scale_y = 1;
    NoticeRect box;
    // Where the first line's first character starts.
    int text_left = 0;
    int text_top = 0;
    // The shown area: nothing is drawn beyond it.
    ShownArea area {};
};

// The notice's UTF-8 words laid out in the shown area.
NoticeBox lay_out_notice(std::string_view words, const ShownArea& area);

// Window pixels of 32 bits, a row every `pitch` pixels.
struct PixelRows {
    std::uint32_t* pixels;
    int pitch;
};

struct NoticeColours {
    std::uint32_t box;
    std::uint32_t text;
};

// The box filled, framed and written in, over whatever the pixels show.
void draw_notice(PixelRows target, const NoticeBox& notice, NoticeColours colours);
