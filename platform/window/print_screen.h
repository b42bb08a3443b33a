#pragma once

// A picture of the screen (PrtSc, or Ctrl+1 where the desktop takes PrtSc): the
// screen as it stands saved as a PNG in the user's pictures folder. Where it
// went, or why it could not go, is shown for a few seconds in the lesson's language, in the
// window's title and in a box over the picture (which full screen shows where it
// has no title), and written to standard error; the lesson never sees the key,
// and a failed save leaves it running.

#include <string>

#include "platform/pictures/written_picture.h"
#include "platform/window/window_words.h"
#include "screen/canvas.h"

class Presenter;
class SdlWindow;

class PrintScreen {
public:
    PrintScreen(SdlWindow& window, Presenter& presenter, PngStyle style, const WindowWords& words);

    // Saves the picture and shows the notice; returns the notice, to be said.
    std::string save(const Frame& frame, double now);
    // Takes the notice away once it has been shown long enough.
    void tick(double now);

private:
    void notify(const std::string& notice, double now);

    SdlWindow& window_;
    Presenter& presenter_;
    PngStyle style_;
    const WindowWords& words_;
    double notice_until_ = -1;
};
