#pragma once

// The answer key for teachers: how the shot at every whole angle from 0 to 90
// ends, worked out by the lesson's own flight without drawing it, beside the
// problem's physics for the same angle.

#include <string>

#include "lesson/flight.h"
#include "lesson/physics.h"

inline constexpr int smallest_key_angle = 0;
inline constexpr int largest_key_angle = 90;

// The outcome of the shot at the angle, flown by the lesson's own flight.
ShotOutcome outcome_of_angle(int angle_deg);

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
