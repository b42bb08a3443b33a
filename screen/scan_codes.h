#pragma once

// The scan codes of the keys that have no character code, as the keyboard and
// the line editor know them.

#include <array>
#include <cstdint>

namespace scan {

inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;

struct Range {
    std::uint8_t first;
    std::uint8_t last;
};

// Every scan code a key without a character code can deliver; any other is
// dropped by the keyboard.
inline constexpr std::array listed_ranges {
    Range { 72, 72 }, Range { 80, 80 },                   // Up, Down
    Range { 75, 75 }, Range { 77, 77 },                   // Left, Right
    Range { 71, 71 }, Range { 79, 79 },                   // Home, End
    Range { 73, 73 }, Range { 81, 81 },                   // PgUp, PgDn
    Range { 82, 83 },                                     // Ins, Del
    Range { 115, 119 },                                   // Ctrl+Left, Ctrl+Right, Ctrl+End, Ctrl+PgDn, Ctrl+Home
    Range { 132, 132 },                                   // Ctrl+PgUp
    Range { 59, 68 },                                     // F1 .. F10
    Range { 84, 93 }, Range { 94, 103 }, Range { 104, 113 }, // Shift+, Ctrl+, Alt+ F1 .. F10
    Range { 133, 140 },                                   // F11, F12 alone and with Shift, Ctrl, Alt
    Range { 16, 25 }, Range { 30, 38 }, Range { 44, 50 }, // Alt+ the three rows of letter keys
    Range { 120, 131 },                                   // Alt+1 .. Alt+0, Alt+minus, Alt+equals
    Range { 15, 15 },                                     // Shift+Tab
    Range { 114, 114 },                                   // Ctrl+PrtSc
    Range { 3, 3 },                                       // Ctrl+2
};

constexpr bool in(Range range, std::uint8_t code) { return code >= range.first && code <= range.last; }

constexpr bool is_listed(std::uint8_t code)
{
    for (Range range : listed_ranges)
        if (in(range, code))
            return true;
    return false;
}

}
