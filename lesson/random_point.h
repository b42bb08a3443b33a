#pragma once

// Where a star burst goes: a point anywhere on the screen, x drawn first, then y,
// each a whole number from one draw of rnd.

#include "screen/screen.h"

struct RandomPoint {
    Single x;
    Single y;
};

inline Single random_below(Screen& screen, Single limit)
{
    return store_single(floor_int(Working { screen.rnd() } * limit));
}

inline RandomPoint random_screen_point(Screen& screen)
{
    constexpr Single screen_width = 640;
    constexpr Single screen_height = 350;
    Single x = random_below(screen, screen_width);
    Single y = random_below(screen, screen_height);
    return { x, y };
}
