#pragma once

// The program's icon on its window, which the desktop shows in its task bar: the
// picture drawn from the battlefield when the program is built, the same as the
// icon theme's icon of that size.

#include <cstdint>

struct SDL_Window;

// A square of opaque 0xAARRGGBB pixels, row by row.
struct IconPixels {
    int size;
    const std::uint32_t* argb;
};

// Written when the program is built, by make_icon.
extern const IconPixels program_icon;

// A window without its icon only looks poorer, so a failure is not an error.
void set_window_icon(SDL_Window* window, const IconPixels& icon);
