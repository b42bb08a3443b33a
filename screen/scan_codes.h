#pragma once

// The scan codes of the keys that have no character code, as the keyboard and
// the line editor know them, taken from the key table.

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/key_table.h"

namespace scan {

consteval std::uint8_t of(std::string_view name)
{
    Key key = key_table::key(name);
    if (key.kind != Key::Kind::extended)
        throw "the key has a character code";
    return key.value;
}

inline constexpr std::uint8_t left = of("Left");
inline constexpr std::uint8_t right = of("Right");
inline constexpr std::uint8_t home = of("Home");
inline constexpr std::uint8_t end = of("End");
inline constexpr std::uint8_t insert = of("Ins");
inline constexpr std::uint8_t del = of("Del");
inline constexpr std::uint8_t ctrl_left = of("Ctrl+Left");
inline constexpr std::uint8_t ctrl_right = of("Ctrl+Right");
inline constexpr std::uint8_t ctrl_end = of("Ctrl+End");
inline constexpr std::uint8_t f1 = of("F1");
inline constexpr std::uint8_t f10 = of("F10");
inline constexpr std::uint8_t f11 = of("F11");
inline constexpr std::uint8_t f12 = of("F12");

struct Range {
    std::uint8_t first;
    std::uint8_t last;
};

constexpr bool in(Range range, std::uint8_t code) { return code >= range.first && code <= range.last; }

// Every scan code a key of the table delivers; any other is dropped by the
// keyboard.
inline constexpr std::array<bool, 256> listed = [] {
    std::array<bool, 256> listed {};
    for (const key_table::Row& row : key_table::rows)
        if (row.key.kind == Key::Kind::extended)
            listed[row.key.value] = true;
    return listed;
}();

constexpr bool is_listed(std::uint8_t code) { return listed[code]; }

}
