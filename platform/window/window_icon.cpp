#include "platform/window/window_icon.h"

#include <SDL.h>

void set_window_icon(SDL_Window* window, const IconPixels& icon)
{
    // SDL copies the pixels into the window's property before it returns, so the
    // surface only lends them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb), icon.size,
        icon.size, 32, icon.size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
