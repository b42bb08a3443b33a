#pragma once

// Every pass of a shot's flight as the animation flies it, in its picture units:
// the lesson's flight time, the shell's column, and heights in picture rows above
// the ground line. These are not the problem's metres and seconds: the picture
// has its own scale on each axis and its own gravities (flight_table.h has the
// physics).

#include <vector>

#include "lesson/answer_key.h"

struct PicturePass {
    int pass = 0; // from 1
    double flight_time = 0;
    double shell_column = 0;
    double shell_height_px = 0;
    double body_height_px = 0;
};

struct FlownShot {
    ShotOutcome outcome;
    std::vector<PicturePass> passes;
};

FlownShot fly_shot(int angle_deg);
