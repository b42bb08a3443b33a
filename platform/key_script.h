#pragma once

// Key scripts: the keys of a headless run, with directives for idle reads and
// screenshots.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace script {

struct Idle {
    int reads;
};
struct Shot {
    std::string name;
};
struct SetClock {
    ClockReading time;
};
using Item = std::variant<Key, Idle, Shot, SetClock>;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole script; a malformed one throws Error naming the position (1-based
// character offset) and the item.
std::vector<Item> parse(std::string_view text);

// The key of a name such as "Enter" or "Ctrl+F5", or nothing.
std::optional<Key> named_key(std::string_view name);

// "HH:MM:SS.hh", or nothing when malformed.
std::optional<ClockReading> parse_clock(std::string_view text);

}
