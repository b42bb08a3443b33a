#pragma once

// An answered shot as the records kept away from the screen tell it: the angle as
// the pupil typed it, and how its flight ends.

#include <string>

#include "lesson/flight.h"
#include "screen/types.h"

struct ShotReport {
    // The answer as typed, in UTF-8; empty when Enter alone fired at 0 degrees.
    std::string typed;
    ShotOutcome outcome;
};

ShotReport report_shot(const StringDesc& typed, const Flight& flight);

// "hit", "rings", "oil fountain" (the shell landed short, then the shot missed) or
// "miss".
const char* outcome_name(const ShotOutcome& outcome);
