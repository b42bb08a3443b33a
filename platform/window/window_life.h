#pragma once

// The window's life: SDL started and the window, opened together and closed
// together.

#include <stdexcept>
#include <string>

struct SDL_Window;
struct SDL_Surface;

// The window cannot be opened: there is no display, or the library failed.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Real time in seconds, from the steadiest clock SDL has.
double real_seconds();

class SdlWindow {
public:
    // Opens the window at up to 1280 x 960 (4:3, smaller when the screen cannot
    // hold it), or full screen; throws WindowError when there is no display.
    // Full screen, the window grabs the keyboard, so that the desktop's own keys
    // (PrtSc among them) come to it rather than to the desktop. The title is the
    // lesson's name, which each notice follows.
    SdlWindow(bool fullscreen, std::string title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Closes the window and SDL; the object then holds nothing. Safe to repeat.
    void close();
    bool is_open() const { return open_; }

    // Into full screen with the keyboard grabbed, or back into a window with it let go.
    void toggle_fullscreen();

    // The window's title with a notice after the program's name, or the name alone
    // for an empty notice.
    void show_notice(const std::string& notice);
    // The lesson's state ("пауза") in the title, before any notice; empty for none.
    void show_status(const std::string& status);

    SDL_Window* sdl_window() const { return window_; }
    // The window's pixels; a new one after the window has changed its size.
    SDL_Surface* surface() const;
    // The display's frame time, 1/60 s when it does not tell.
    double frame_seconds() const { return frame_seconds_; }

private:
    void show_title();

    SDL_Window* window_ = nullptr;
    std::string title_;
    std::string status_;
    std::string notice_;
    double frame_seconds_ = 1.0 / 60;
    bool open_ = false;
};
