#pragma once

// Every pass of a shot's flight, flown by the lesson's own flight code, in the
// problem's seconds and metres.

#include <vector>

#include "lesson/answer_key.h"

struct FlightPass {
    int pass = 0; // from 1
    double time_s = 0;
    double shell_x_m = 0;  // from the gun
    double shell_y_m = 0;  // above the ground
    double body_height_m = 0;
};

struct FlownShot {
    ShotOutcome outcome;
    std::vector<FlightPass> passes;
};

FlownShot fly_shot(int angle_deg);

