#pragma once

// Key scripts: the keys of a run, with directives for idle reads, screenshots
// and the seed time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pacing/time_control.h"
#include "screen/platform.h"

namespace script {

// One item of a script: a key, an idle run of empty reads, a screenshot, the
// seed time (allowed only first), or a teacher's pause, step or slow-motion switch.
// Items are small, so that a long script costs little more memory than its text.
struct Item {
    enum class Kind : std::uint8_t { key, idle, shot, clock, pause, step, slow };
    Kind kind = Kind::key;
    Key key {};
    // An idle's reads, where a shot's name starts in the script's names, a clock's
    // time in hundredths of a second since midnight, or the screen operations done
    // before a pause, step or slow-motion switch (0: as soon as it is reached).
    std::uint32_t value = 0;
};

// A pause, a step or a slow-motion switch: what the teacher did to the lesson's
// time. A window replays them; a headless run passes over them at no cost.
constexpr bool is_time_item(const Item& item)
{
    return item.kind == Item::Kind::pause || item.kind == Item::Kind::step || item.kind == Item::Kind::slow;
}
static_assert(sizeof(Item) <= 8);

// The teacher's action a time item stands for, and the item of an action.
TimeAction time_action(Item::Kind time_item);
Item::Kind time_item_kind(TimeAction action);

// The items of a script, with the names of its shots kept together in one text.
class Script {
public:
    void add_key(Key key) { items_.push_back(Item { Item::Kind::key, key, 0 }); }
    void add_idle(std::uint32_t reads) { items_.push_back(Item { Item::Kind::idle, {}, reads }); }
    void add_shot(std::string_view name);
    void add_clock(const ClockReading& time);
    void add_time(Item::Kind kind, std::uint32_t operations) { items_.push_back(Item { kind, {}, operations }); }
    // Gives back the room kept for items yet to come.
    void shrink_to_fit();

    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const Item& operator[](std::size_t at) const { return items_[at]; }
    const Item& at(std::size_t at) const { return items_.at(at); }
    std::vector<Item>::const_iterator begin() const { return items_.begin(); }
    std::vector<Item>::const_iterator end() const { return items_.end(); }
    std::string_view shot_name(const Item& shot) const;
    static ClockReading clock_time(const Item& clock);

private:
    std::vector<Item> items_;
    // Each shot's name followed by a NUL; a name has no NUL of its own.
    std::string names_;
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole script; a malformed one throws Error naming the position (1-based
// character offset, and the byte for bytes that are not well-formed UTF-8) and the
// item. A shot's name must be a plain file name: 1 to
// 100 bytes of printable UTF-8, without '/' or '\\', not "." or "..".
Script parse(std::string_view text);

// The file a <shot NAME> writes in the shots' folder: NAME.png there.
std::filesystem::path shot_file(const std::filesystem::path& folder, std::string_view name);

// The longest name a shot may have, in bytes.
inline constexpr std::size_t longest_shot_name = 100;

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

// The script text of a pause, step or slow-motion switch done after the given
// screen operations: "<pause at 1234>".
std::string time_item(Item::Kind kind, std::uint64_t operations);

// Delivers a script's keys one at a time, just when the program looks for one:
// whenever a keyboard read finds the queue empty, items are processed from the
// current position. A shot is taken and processing goes on; an idle starts its
// empty reads (this read is the first); a key is put into the queue and this read
// gets it. A pause, step or slow-motion switch is handed on and processing goes on;
// a window also looks for them between reads, since they stand where the lesson
// was drawing, by the count of its screen operations.
class Player {
public:
    explicit Player(Script script);

    // The seed time of a <clock> at the head of the script.
    std::optional<ClockReading> clock() const { return clock_; }

    enum class Read { key, empty, used_up };
    // One keyboard read that found the queue empty. Time items reached go to
    // take_time, or are passed over without it.
    Read read(KeyQueue& queue, const std::function<void(const std::string& shot_name)>& take_shot,
        const std::function<void(const Item& time_item)>& take_time = {});

    // The time item next in turn (no idle reads left before it) when the screen
    // operations done so far have reached its count, or null.
    const Item* due_time_item(std::uint64_t operations_done) const;
    // Goes past the item due_time_item gave.
    void pass_time_item() { ++next_item_; }

private:
    Script script_;
    std::optional<ClockReading> clock_;
    std::size_t next_item_ = 0;
    std::uint32_t idle_reads_left_ = 0;
};

}
