#pragma once

#include <memory>

#include "screen/canvas.h"

// The shot task's battlefield as the lesson draws it: the gun on the ground, the
// moon, the body at the top of its fall and the stars, with the statement's texts.
struct BattlefieldPicture {
    Canvas canvas;
    Palette palette;
};

// Runs the lesson headless from its title to the shot task and takes the screen
// as it stands when the lesson first asks for the angle. The seed time is fixed,
// so the stars stand where they stood the last time.
std::unique_ptr<BattlefieldPicture> draw_battlefield_picture();
