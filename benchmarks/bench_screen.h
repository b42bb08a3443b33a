#pragma once

#include <sstream>

#include "platform/headless/headless_platform.h"
#include "screen/screen.h"

// A screen in mode 9 on a headless platform that records nothing.
struct BenchScreen {
    std::ostringstream shot_log;
    HeadlessPlatform platform { HeadlessOptions {}, shot_log };
    Screen screen { platform };

    BenchScreen() { screen.set_screen_mode(9); }
};

// A star's outline after its "bm x,y" start, as the lesson draws its stars.
inline const StringDesc star_tail_macro = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";
