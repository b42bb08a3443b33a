/*
 * Picks a new interval after each frame shown, within the two bounds.
 */
#include "platform/pacing/frame_cadence.h"

#include <algorithm>
#include <cmath>

// A display slower than longest_seconds gets equal bounds, hence a fixed interval.
FrameCadence::FrameCadence(double display_frame_seconds)
    : shortest_(std::max(shortest_seconds, display_frame_seconds))
    , longest_(std::max(longest_seconds, shortest_))
{
}

void FrameCadence::shown_at(double now)
{
    constexpr double golden_step = 0.6180339887498949;
    last_shown_ = now;
    phase_ = std::fmod(phase_ + golden_step, 1.0);
    interval_ = shortest_ + (longest_ - shortest_) * phase_;
}
