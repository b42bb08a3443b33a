#pragma once

#include <cstdint>

#include "screen/canvas.h"
#include "screen/code_page.h"
#include "screen/failure.h"
#include "screen/key.h"

struct TextCursor {
    int row = 1;    // 1..25
    int column = 1; // 1..80, 81 for a moment while a full row is written
};

// The last point referenced; frac_x and frac_y are the macro pen's remainders
// in 1/256 pixel, 128 meaning exactly on the pixel.
struct GraphicsCursor {
    std::int16_t x = 320;
    std::int16_t y = 175;
    std::uint8_t frac_x = 128;
    std::uint8_t frac_y = 128;
};

// The picture macro interpreter's settings, kept from one macro to the next.
struct MacroState {
    std::uint8_t scale = 0; // 0: no scaling; otherwise lengths times scale / 4
    int turn = 0;           // whole degrees 0..360
    bool no_draw = false;
    bool no_move = false;
};

// The width of a pixel divided by its height, in 1/256.
inline constexpr int pixel_aspect = 187;

inline constexpr std::uint32_t generator_start_state = 0x050000;

// All the display state of a run, owned by one Screen.
struct ScreenState {
    Canvas canvas {};
    Palette palette = default_palette;
    std::uint8_t foreground = 15;
    TextCursor text_cursor {};
    GraphicsCursor graphics_cursor {};
    std::uint8_t draw_colour = 15;
    MacroState macro {};
    KeyQueue keys {};
    std::uint32_t generator = generator_start_state;
    // The code page the texts are written in, for the glyphs of their codes.
    CodePage code_page = CodePage::base;

    // What set_screen_mode and clear_screen reset of the graphics: the cursor to the
    // centre, the draw colour to the foreground, the macro settings.
    void reset_graphics()
    {
        graphics_cursor = GraphicsCursor {};
        draw_colour = foreground;
        macro = MacroState {};
    }
};
