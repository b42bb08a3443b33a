#pragma once

// Key scripts: the keys of a headless run, with directives for idle reads and
// screenshots.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace script {

// One item of a script: a key, an idle run of empty reads, a screenshot, or the
// seed time (allowed only first).
struct Item {
    enum class Kind { key, idle, shot, clock };
    Kind kind = Kind::key;
    Key key {};
    int reads = 0;
    std::string name;
    ClockReading time {};

    static Item typed(Key key) { return Item { Kind::key, key, 0, {}, {} }; }
    static Item idle(int reads) { return Item { Kind::idle, {}, reads, {}, {} }; }
    static Item shot(std::string name) { return Item { Kind::shot, {}, 0, std::move(name), {} }; }
    static Item clock(ClockReading time) { return Item { Kind::clock, {}, 0, {}, time }; }
};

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
