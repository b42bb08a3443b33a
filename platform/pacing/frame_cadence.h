#pragma once

// When a display shows the next frame of an animation. The picture changes
// faster than a frame only in the lesson's animations, and an eye follows them
// as well at about 30 frames a second; showing more often only costs the machine
// (a window scales a full screen each time, a browser composes the page). The
// interval varies within its bounds: at a fixed one, a pace whose animation steps
// divide it evenly would show the same phase of every step (the falling body
// always wiped, say) for a run of steps.
class FrameCadence {
public:
    static constexpr double shortest_seconds = 1.0 / 40;
    static constexpr double longest_seconds = 1.0 / 24;

    // A display that cannot show frames this often (its refresh is slower) gives
    // its own frame time as the shortest.
    explicit FrameCadence(double display_frame_seconds = 0);

    // A frame was shown at real time now (seconds of any steady clock).
    void shown_at(double now);
    // Real time from which the next frame may be shown.
    double next_due() const { return last_shown_ + interval_; }

private:
    double shortest_;
    double longest_;
    double last_shown_ = -1e300;
    double interval_ = 0;
    // A fixed sequence spread evenly over the bounds (a Weyl sequence), so that a
    // run shows its frames the same way every time.
    double phase_ = 0;
};
