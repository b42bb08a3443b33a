#pragma once

// The problem's flight as a table: the shell and the body in metres, from the shot
// every 0.1 s, with a last row at the exact moment the shell reaches the body's
// line x = S or the ground.

#include <vector>

#include "lesson/physics.h"

inline constexpr double flight_table_step_s = 0.1;

struct FlightRow {
    double time_s = 0;
    double shell_x_m = 0; // from the gun
    double shell_y_m = 0; // above the ground
    double body_height_m = 0;
    double gap_m = 0; // shell_y_m - body_height_m
};

std::vector<FlightRow> flight_table(int angle_deg);
