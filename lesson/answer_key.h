#pragma once

// The answer key for teachers: how the shot at every whole angle from 0 to 90
// ends, worked out by the lesson's own flight without drawing it, beside the
// problem's physics for the same angle.

#include <string>
#include <vector>

#include "lesson/physics.h"

enum class ShotEnd { hit, rings, miss };

// The shot as the animation shows it, in its picture units.
struct ShotOutcome {
    int angle_deg = 0;
    ShotEnd end = ShotEnd::miss;
    // The passes flown; for a hit, the number of the pass that hit.
    int passes = 0;
    // The ground columns of the oil fountains drawn during the flight.
    std::vector<int> fountain_columns;
    // The shell came to the ground line or below it short of the body, with a
    // fountain or, where its height steps past the line, without one.
    bool came_down_short = false;
};

inline constexpr int smallest_key_angle = 0;
inline constexpr int largest_key_angle = 90;

class FlightWatcher;

// The shot at the angle, flown by the lesson's own flight; `also`, when given,
// watches every pass of it too.
ShotOutcome outcome_of_angle(int angle_deg, FlightWatcher* also = nullptr);

// Where the animation and the physics tell different stories about reaching the
// body's line.
enum class PictureDifference {
    none,
    // The picture's shell comes down short; by the physics it reaches x = S.
    comes_down_short,
    // The picture hits; by the physics the shell lands short of x = S.
    hits_where_physics_lands_short,
};

PictureDifference picture_difference(const ShotOutcome& outcome, const physics::ShellFlight& flight);
