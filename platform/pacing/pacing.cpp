/*
 * Turns drawing costs into waiting: PaceKeeper charges an operation to its clock, then asks its
 * gate for the time to wait until.
 */
#include "platform/pacing/pacing.h"

#include <algorithm>

PacedClock::PacedClock(double speed, const PaceCosts& costs)
    : speed_(speed)
    , costs_(costs)
{
}

double PacedClock::charge(const DrawCost& cost)
{
    if (!pacing())
        return 0;
    // Pixels in the free share and those beyond counted_pixels cost nothing.
    long counted_pixels = std::clamp(cost.pixels - costs_.free_pixels, 0L, costs_.counted_pixels);
    long counted_characters = std::max(cost.characters - costs_.free_characters, 0L);
    double seconds = costs_.seconds_per_call + costs_.seconds_per_pixel * static_cast<double>(counted_pixels)
        + costs_.seconds_per_character * static_cast<double>(counted_characters);
    // Charged for every operation drawn: the usual pace needs no division.
    if (speed_ != 1)
        seconds /= speed_;
    seconds_ += seconds;
    return seconds;
}

double PaceGate::wait_until(double now, double paced_seconds)
{
    // Lag older than catch_up_seconds is forgotten, so a long stall is not followed by a long
    // rush.
    due_ = std::max(due_, now - catch_up_seconds) + paced_seconds;
    // A skipped wait stays in due_, so small costs add up to one worth waiting for.
    if (due_ - now < shortest_wait_seconds)
        return now;
    return due_;
}

double PaceKeeper::charge(const DrawCost& cost, double now)
{
    double paced = clock_.charge(cost);
    if (!clock_.pacing())
        return now;
    return gate_.wait_until(now, paced);
}

double break_pause_seconds(double speed)
{
    constexpr double pause_at_classroom_pace = 0.5;
    // Speed 2 gives 0.25 seconds; speeds below 1 keep 0.5.
    return pause_at_classroom_pace / std::max(speed, 1.0);
}
