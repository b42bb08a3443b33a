#pragma once

// Presenting: the canvas is scaled to the window by whole pixels in our own code
// and put on the window's surface when a frame is due, and only when what the
// window shows differs from it or the window asks to be redrawn.

#include <array>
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
struct SDL_Rect;

class Presenter {
public:
    explicit Presenter(SdlWindow& window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // A screen operation may have changed the frame, in the rows it tells.
    void frame_changed(DrawnRows rows = {})
    {
        dirty_ = true;
        rows_since_present_.add(rows);
    }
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

    // A pacing wait that ends before the next frame is due need not be waited:
    // nothing drawn meanwhile would be seen.
    bool next_frame_due_after(double time) const { return time < next_frame_due(); }

private:
    void present(const Frame& frame);
    bool shows(const Frame& frame) const;
    void fit_to(int width, int height);
    std::vector<SDL_Rect> changed_rows(const Canvas& canvas) const;
    void scale_rows(SDL_Surface* surface, const Canvas& canvas, const std::array<std::uint32_t, 16>& colours,
        int first, int last);
    void draw_notice_over(SDL_Surface* surface, bool whole, std::vector<SDL_Rect>& sent);
    void log_present(const Frame& frame);

    SdlWindow& window_;
    Canvas shown_canvas_ {};
    Palette shown_palette_ {};
    bool shown_ = false;
    bool dirty_ = false;
    // The rows drawn in since the last present: no others can differ from it.
    DrawnRows rows_since_present_ {};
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

    // For benchmarks: the time of every present, when BALLISTIKA_PRESENT_LOG names a
    // file, and the canvas and palette of every present, one after the other, when
    // BALLISTIKA_PRESENT_PICTURES does.
    std::FILE* present_log_ = nullptr;
    std::FILE* present_pictures_ = nullptr;
};
