#pragma once

// Presenting: the canvas is copied to the window at most once a frame, and only
// when what the window shows differs from it or the window asks to be redrawn.

#include "screen/canvas.h"

class SdlWindow;

class Presenter {
public:
    explicit Presenter(SdlWindow& window);

    // A screen operation may have changed the frame.
    void frame_changed() { dirty_ = true; }
    // The window was exposed, resized or switched to full screen.
    void redraw_needed() { must_redraw_ = true; }
    // A keyboard read found the frame as the window shows it: nothing is owed.
    void settle(const Frame& frame);

    bool owes_a_frame() const { return dirty_; }
    // Real time when the next frame may be presented.
    double next_frame_due() const;

    // Presents when something is owed and a frame is due at real time now.
    void present_if_due(const Frame& frame, double now);

private:
    void present(const Frame& frame);
    bool shows(const Frame& frame) const;

    SdlWindow& window_;
    Canvas shown_canvas_ {};
    Palette shown_palette_ {};
    bool shown_ = false;
    bool dirty_ = false;
    bool must_redraw_ = false;
    double last_present_ = -1;
};
