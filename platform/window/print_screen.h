#pragma once

// PrtSc: the screen as it stands saved as a PNG in the user's pictures folder.
// Where it went, or why it could not go, is shown in the window's title for a few
// seconds and written to standard error; the lesson never sees the key, and a
// failed save leaves it running.

#include <SDL.h>

#include "platform/common/written_picture.h"
#include "screen/canvas.h"

class SdlWindow;

class PrintScreen {
public:
    PrintScreen(SdlWindow& window, PngStyle style);

    // PrtSc with no modifier held (Ctrl+PrtSc is a key of the lesson's).
    static bool is_print_screen(const SDL_Keysym& keysym);

    void save(const Frame& frame, double now);
    // Gives the window its title back once the notice has been shown long enough.
    void tick(double now);

private:
    void notify(const std::string& notice, double now);

    SdlWindow& window_;
    PngStyle style_;
    double notice_until_ = -1;
};
