#include "platform/window/window_life.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "screen/canvas.h"

namespace {

constexpr const char* window_title = "Ballistika";
constexpr const char* no_display_message
    = "there is no display to open the window on (is DISPLAY set?); use --headless for runs without one";

// The canvas is shown at 4:3, the shape its pixel aspect gives it.
constexpr int shown_width = 640;
constexpr int shown_height = 480;
constexpr int default_window_width = 1280;
constexpr int default_window_height = 960;

// Without any of these SDL would only find its invisible drivers.
bool display_named()
{
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
}

bool driver_was_asked_for(const char* driver)
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

// SDL falls back to an invisible driver when there is no display.
bool is_invisible_driver(const char* driver)
{
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Up to 1280 x 960; smaller, at 4:3, when the screen cannot hold that.
SDL_Point window_size()
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return { default_window_width, default_window_height };
    double fit = std::min({ 1.0, double(usable.w) / default_window_width, double(usable.h) / default_window_height });
    return { int(default_window_width * fit), int(default_window_height * fit) };
}

}

double real_seconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlWindow::SdlWindow(bool fullscreen)
{
    if (!display_named())
        throw WindowError(no_display_message);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, window_title);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start the display: ") + SDL_GetError());
    open_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (is_invisible_driver(driver) && !driver_was_asked_for(driver)) {
        close();
        throw WindowError(no_display_message);
    }
    SDL_Point size = window_size();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window_)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Canvas::width, Canvas::height);
    if (!texture_) {
        std::string error = SDL_GetError();
        close();
        throw WindowError("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, shown_width / 2, shown_height / 2);
    SDL_RenderSetLogicalSize(renderer_, shown_width, shown_height);
    SDL_DisplayMode mode {};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 && mode.refresh_rate > 0)
        frame_seconds_ = 1.0 / mode.refresh_rate;
    SDL_StartTextInput();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

SdlWindow::~SdlWindow() { close(); }

void SdlWindow::close()
{
    if (!open_)
        return;
    open_ = false;
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

void SdlWindow::toggle_fullscreen()
{
    bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
