#pragma once

#include <sstream>

#include "lesson/scene.h"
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
inline const StringDesc star_tail_macro { scene::star_tail_macro };
