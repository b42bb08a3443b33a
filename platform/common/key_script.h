#pragma once

// Key scripts: the keys of a run, with directives for idle reads, screenshots
// and the seed time.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/platform.h"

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

// The key of a name such as "Enter" or "Ctrl+F5" (a name of the key table, or
// "lt"), or nothing.
std::optional<Key> named_key(std::string_view name);

// "HH:MM:SS.hh", or nothing when malformed.
std::optional<ClockReading> parse_clock(std::string_view text);
std::string format_clock(const ClockReading& time);

// The keys that type a UTF-8 text; characters without a code page 866 code, and
// malformed bytes, type nothing.
std::vector<Key> typed_keys(std::string_view utf8);

// The script text that types the key ("a", "н", "<Enter>", "<lt>", "<Alt+F4>"),
// or nothing for a key the language has no name for.
std::optional<std::string> key_item(Key key);

// Delivers a script's keys one at a time, just when the program looks for one:
// whenever a keyboard read finds the queue empty, items are processed from the
// current position. A shot is taken and processing goes on; an idle starts its
// empty reads (this read is the first); a key is put into the queue and this read
// gets it.
class Player {
public:
    explicit Player(std::vector<Item> items);

    // The seed time of a <clock> at the head of the script.
    std::optional<ClockReading> clock() const { return clock_; }

    enum class Read { key, empty, used_up };
    // One keyboard read that found the queue empty.
    Read read(KeyQueue& queue, const std::function<void(const std::string& shot_name)>& take_shot);

private:
    std::vector<Item> items_;
    std::optional<ClockReading> clock_;
    std::size_t next_item_ = 0;
    int idle_reads_left_ = 0;
};

}
