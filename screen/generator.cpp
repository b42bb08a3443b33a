/*
 * Steps a 24-bit linear congruential generator held in state_.generator, reseeds it, and reads the
 * clock as seconds since midnight.
 */
#include <bit>
#include <cstring>

#include "screen/platform.h"
#include "screen/screen.h"

namespace {
constexpr std::uint64_t multiplier = 0xFD43FD;
constexpr std::uint64_t increment = 0xC39EC3;
constexpr std::uint32_t state_mask = 0xFFFFFF;
constexpr Single state_range = 16777216.0f; // 2^24
}

Single Screen::rnd()
{
    // The 64-bit product cannot overflow; the mask keeps 24 bits, so the result stays below 1.
    state_.generator = static_cast<std::uint32_t>((state_.generator * multiplier + increment) & state_mask);
    return static_cast<Single>(state_.generator) / state_range;
}

void Screen::randomize(double seed)
{
    auto pattern = std::bit_cast<std::uint64_t>(seed);
    auto folded = static_cast<std::uint32_t>(((pattern >> 48) ^ (pattern >> 32)) & 0xFFFF);
    // Only the middle and high bytes are replaced: seed 1.0 folds to 0x3FF0, and the old low byte
    // survives.
    state_.generator = (folded << 8) | (state_.generator & 0xFF);
}

Single Screen::time_of_day()
{
    ClockReading now = platform_.clock();
    Working hundredths = ((static_cast<Working>(now.hours) * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths;
    return store_single(hundredths / 100);
}
