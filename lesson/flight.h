#pragma once

// The shot's flight, flown once per shot and without a screen: every pass of the
// shell against the falling body in the lesson's picture units, and how the shot
// ends. The lesson draws these passes; the outcome, the answer key and every
// record kept away from the screen (the results, the flight tables, the learning
// platform) read the same flight rather than fly it again.

#include <vector>

#include "screen/types.h"

struct LessonVariables;

// The simulation constants, angle_rad and the muzzle point for angle_deg.
void aim_gun(LessonVariables& vars);

// One pass of the flight: the lesson's flight time, the body's height and the
// shell's column and height (heights in rows above the ground line).
struct FlightPass {
    Single flight_time = 0;
    Single target_height = 0;
    Single shell_x = 0;
    Single shell_height = 0;
    // The shell is on the ground line short of the body's column: an oil fountain
    // springs below shell_x, and the flight goes on.
    bool lands_short = false;
};

enum class ShotEnd { hit, rings, miss };

// How the shot ends, as the animation shows it.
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

struct Flight {
    ShotOutcome outcome;
    std::vector<FlightPass> passes;
};

// Flies the shot aimed on the variables: from flight_time 0 while it is not
// beyond 7.5, one pass per step of 0.05, up to the first hit. The variables keep
// the figures of the last pass flown (the fountain's of the last fountain), as
// the lesson's own variables always did.
Flight fly_shot(LessonVariables& vars);

// The shot at a whole angle, aimed and flown on variables of its own.
Flight flight_at_angle(int angle_deg);

// How many flights this process has flown: one per shot fired, however many
// records hear of it.
long flights_flown();

// Only the shot at 90 degrees gives exactly the stored 1.57.
bool is_vertical_shot(const LessonVariables& vars);

// The ground column at which the fountain of a shell at column fountain_x springs.
Single fountain_column_of(Single fountain_x);
