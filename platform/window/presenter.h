#pragma once

// Presenting: the canvas is scaled to the window by whole pixels in our own code
// and put on the window's surface when a frame is due, and only when what the
// window shows differs from it or the window asks to be redrawn.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/pacing/frame_cadence.h"
#include "platform/pictures/picture_scaling.h"
#include "screen/canvas.h"

class SdlWindow;
struct SDL_Surface;

class Presenter {
public:
    explicit Presenter(SdlWindow& window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // A screen operation may have changed the frame.
    void frame_changed() { dirty_ = true; }
    // The window was exposed, resized or switched to full screen.
    void redraw_needed() { must_redraw_ = true; }
    // A notice of the window's own, in UTF-8, drawn over every frame from the next
    // on and never onto the canvas; an empty one takes it away.
    void show_notice(std::string notice);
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
    void fit_to(int width, int height);
    void draw_notice_over(SDL_Surface* surface);
    void log_present();

    SdlWindow& window_;
    Canvas shown_canvas_ {};
    Palette shown_palette_ {};
    bool shown_ = false;
    bool dirty_ = false;
    bool must_redraw_ = false;
    double last_present_ = -1;
    FrameCadence cadence_;
    std::string notice_;

    // The window's size the spans were worked out for.
    int surface_width_ = 0;
    int surface_height_ = 0;
    ShownArea area_ {};
    std::vector<CoveredSpan> column_spans_;
    std::vector<CoveredSpan> row_spans_;

    // For benchmarks: the time of every present, when BALLISTIKA_PRESENT_LOG names a file.
    std::FILE* present_log_ = nullptr;
};
