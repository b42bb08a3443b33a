#include "platform/window/window_life.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/common/translation.h"
#include "platform/window/window_icon.h"
#include "platform/window/window_words.h"

namespace {

constexpr const char* application_name = "Ballistika";
constexpr const char* no_display_message
    = message_id("there is no display to open the window on (is DISPLAY set?); use --headless for runs without one");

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

// A window manager tells the frame it puts around the window only once the window
// is shown; without one there is no frame, and nothing is waited for long.
constexpr int frame_wait_ms = 300;
constexpr int frame_poll_ms = 10;

struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Up to 1280 x 960; smaller, at 4:3, when the screen's usable area (the screen
// less the desktop's panels) cannot hold that with the frame around it.
SDL_Point window_size(const SDL_Rect& usable, const WindowFrame& frame)
{
    int room_width = usable.w - frame.left - frame.right;
    int room_height = usable.h - frame.top - frame.bottom;
    if (room_width <= 0 || room_height <= 0)
        return { default_window_width, default_window_height };
    double fit = std::min({ 1.0, double(room_width) / default_window_width, double(room_height) / default_window_height });
    return { int(default_window_width * fit), int(default_window_height * fit) };
}

std::optional<SDL_Rect> usable_bounds(SDL_Window* window)
{
    SDL_Rect usable {};
    int display = std::max(window ? SDL_GetWindowDisplayIndex(window) : 0, 0);
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return std::nullopt;
    return usable;
}

WindowFrame frame_of(SDL_Window* window)
{
    WindowFrame frame;
    for (int waited = 0; waited < frame_wait_ms; waited += frame_poll_ms) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
            return {};
        if (frame.top + frame.left + frame.bottom + frame.right > 0)
            return frame;
        SDL_Delay(frame_poll_ms);
    }
    return {};
}

// Sized so that the window and its frame fit the usable area, and placed in its
// middle.
void fit_to_usable_area(SDL_Window* window)
{
    std::optional<SDL_Rect> usable = usable_bounds(window);
    if (!usable)
        return;
    WindowFrame frame = frame_of(window);
    SDL_Point size = window_size(*usable, frame);
    SDL_SetWindowSize(window, size.x, size.y);
    int outer_width = size.x + frame.left + frame.right;
    int outer_height = size.y + frame.top + frame.bottom;
    SDL_SetWindowPosition(window, usable->x + std::max((usable->w - outer_width) / 2, 0) + frame.left,
        usable->y + std::max((usable->h - outer_height) / 2, 0) + frame.top);
}

}

double real_seconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlWindow::SdlWindow(bool fullscreen, std::string title)
    : title_(std::move(title))
{
    if (!display_named())
        throw WindowError(translated(no_display_message));
    // The window's surface is drawn by our own scaling; SDL would otherwise put a
    // GL renderer behind it, which costs a software-rendered display a core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, application_name);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(filled(translated("cannot start the display: {reason}"), { { "reason", SDL_GetError() } }));
    open_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (is_invisible_driver(driver) && !driver_was_asked_for(driver)) {
        close();
        throw WindowError(translated(no_display_message));
    }
    std::optional<SDL_Rect> usable = usable_bounds(nullptr);
    SDL_Point size = usable ? window_size(*usable, {}) : SDL_Point { default_window_width, default_window_height };
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        std::string error = SDL_GetError();
        close();
        throw WindowError(filled(translated("cannot open the window: {reason}"), { { "reason", error } }));
    }
    if (fullscreen)
        SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    set_window_icon(window_, program_icon);
    SDL_SetWindowMinimumSize(window_, shown_width / 2, shown_height / 2);
    if (!fullscreen)
        fit_to_usable_area(window_);
    SDL_DisplayMode mode {};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 && mode.refresh_rate > 0)
        frame_seconds_ = 1.0 / mode.refresh_rate;
    SDL_StartTextInput();
    SDL_Surface* black = SDL_GetWindowSurface(window_);
    SDL_FillRect(black, nullptr, SDL_MapRGB(black->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
}

SdlWindow::~SdlWindow() { close(); }

void SdlWindow::close()
{
    if (!open_)
        return;
    open_ = false;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
}

SDL_Surface* SdlWindow::surface() const { return window_ ? SDL_GetWindowSurface(window_) : nullptr; }

// The grab changes before the window does, so that whenever the desktop shows the
// window full screen the keyboard is the lesson's, and only then.
void SdlWindow::toggle_fullscreen()
{
    bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    SDL_SetWindowKeyboardGrab(window_, fullscreen ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::show_notice(const std::string& notice)
{
    notice_ = notice;
    show_title();
}

void SdlWindow::show_status(const std::string& status)
{
    status_ = status;
    show_title();
}

void SdlWindow::show_title()
{
    if (!window_)
        return;
    std::string title = title_;
    for (const std::string& part : { status_, notice_ })
        if (!part.empty())
            title += " - " + part;
    SDL_SetWindowTitle(window_, title.c_str());
}
