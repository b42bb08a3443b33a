#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/canvas_match.h"

// The generator as the tests predict it, apart from the screen's own: the state
// steps as (state * 0xFD43FD + 0xC39EC3) mod 2^24 and rnd is state / 2^24.
constexpr std::uint32_t next_generator_state(std::uint32_t state)
{
    return static_cast<std::uint32_t>((state * 0xFD43FDull + 0xC39EC3) & 0xFFFFFF);
}

// The whole number a page draws from the state: rnd * limit, rounded down.
constexpr int scaled_draw(std::uint32_t state, int limit)
{
    return static_cast<int>((std::uint64_t { state } * static_cast<std::uint64_t>(limit)) >> 24);
}

// The next screen points drawn from the state, x first, then y.
template<std::size_t count>
constexpr std::array<Point, count> screen_points_from(std::uint32_t state)
{
    std::array<Point, count> points {};
    for (Point& point : points) {
        state = next_generator_state(state);
        point.x = scaled_draw(state, 640);
        state = next_generator_state(state);
        point.y = scaled_draw(state, 350);
    }
    return points;
}
