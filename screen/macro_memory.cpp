/*
 * Turns macro text into commands and remembers the latest readings. commands_of first looks for
 * the same text, then reads into reading_ and swaps the result with a kept slot. While reading,
 * the rest of the text is compared with the ends of the kept macros, so a macro that differs near
 * its start is parsed up to the common part and the remaining commands are copied. A faulty
 * command is kept as a refused entry, which leaves the failure to whoever runs the list.
 */
#include "screen/macro_memory.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "screen/macro_reader.h"

namespace {

using Kind = MacroCommand::Kind;

constexpr long foreground_argument = -1;
constexpr int quarter_turn = 90;
constexpr int full_turn = 360;
constexpr int largest_quadrant = 3;
constexpr int largest_scale = 255;

[[noreturn]] void refuse(Failure failure) { throw MacroFailure { failure }; }

void refuse_unless(bool condition)
{
    if (!condition)
        refuse(Failure::illegal_function_call);
}

long required_argument(MacroReader& reader)
{
    std::optional<long> argument = reader.read_argument();
    refuse_unless(argument.has_value());
    return *argument;
}

// -1 is the foreground attribute; below it is refused.
long colour_argument(long argument)
{
    refuse_unless(argument >= foreground_argument);
    return argument;
}

// The eight step commands and the unit step of each.
struct Direction {
    std::uint8_t letter;
    int unit_x;
    int unit_y;
};

constexpr std::array<Direction, 8> directions { {
    { 'U', 0, -1 },
    { 'D', 0, 1 },
    { 'L', -1, 0 },
    { 'R', 1, 0 },
    { 'E', 1, -1 },
    { 'F', 1, 1 },
    { 'G', -1, 1 },
    { 'H', -1, -1 },
} };

MacroCommand step_in(MacroReader& reader, const Direction& direction)
{
    // A missing length counts as 1: "U" steps by 0, -1 and "U5" by 0, -5.
    long length = reader.read_argument().value_or(1);
    return MacroCommand { Kind::move_by, {}, direction.unit_x * length, direction.unit_y * length };
}

// A sign after M makes the move a relative step; otherwise it goes to the point.
MacroCommand move(MacroReader& reader)
{
    // The sign of the first number alone decides: "M+10,5" is a step, "M10,+5" goes to a point.
    std::uint8_t first = reader.peek();
    bool relative = first == '+' || first == '-';
    long x = reader.read_number();
    reader.expect(',');
    reader.require_character();
    long y = reader.read_number();
    return MacroCommand { relative ? Kind::move_by : Kind::move_to, {}, x, y };
}

MacroCommand blind_prefix(MacroReader&) { return MacroCommand { Kind::blind }; }
MacroCommand return_prefix(MacroReader&) { return MacroCommand { Kind::keep_pen }; }

MacroCommand colour(MacroReader& reader)
{
    return MacroCommand { Kind::colour, {}, colour_argument(required_argument(reader)) };
}

MacroCommand scale(MacroReader& reader)
{
    long value = required_argument(reader);
    // The upper limit lets the interpreter store the scale in 8 bits without loss.
    refuse_unless(value >= 1 && value <= largest_scale);
    return MacroCommand { Kind::scale, {}, value };
}

MacroCommand turn_angle(MacroReader& reader)
{
    refuse_unless(fold_to_upper(reader.take()) == 'A');
    reader.require_character();
    long value = reader.read_number();
    refuse_unless(value >= -full_turn && value <= full_turn);
    // Negative angles are brought into the positive range: -90 becomes 270 and -360 becomes 0,
    // while 360 stays 360.
    return MacroCommand { Kind::turn, {}, value < 0 ? value + full_turn : value };
}

MacroCommand quadrant(MacroReader& reader)
{
    long value = required_argument(reader);
    refuse_unless(value >= 0 && value <= largest_quadrant);
    // Quadrants share the turn command: 3 becomes 270 degrees.
    return MacroCommand { Kind::turn, {}, value * quarter_turn };
}

MacroCommand fill(MacroReader& reader)
{
    // Both numbers are read before either is checked, so a fault in the second is met before a
    // refused first value.
    long fill_argument = reader.read_number();
    reader.expect(',');
    reader.require_character();
    long border_argument = reader.read_number();
    colour_argument(fill_argument);
    if (border_argument != foreground_argument)
        colour_argument(border_argument);
    return MacroCommand { Kind::fill, {}, fill_argument, border_argument };
}

// Ties a command letter to the function that reads what follows it; the letter has been taken by
// then.
struct Reading {
    std::uint8_t letter;
    MacroCommand (*read)(MacroReader& reader);
};

constexpr std::array<Reading, 8> readings { {
    { 'M', move },
    { 'B', blind_prefix },
    { 'N', return_prefix },
    { 'C', colour },
    { 'S', scale },
    { 'T', turn_angle },
    { 'A', quadrant },
    { 'P', fill },
} };

}

MacroCommand read_command(MacroReader& reader)
{
    // Both tables hold capitals, so folding makes small letters work. No letter is in both, and
    // the order of the two searches does not matter.
    std::uint8_t letter = fold_to_upper(reader.take());
    for (const Direction& direction : directions) {
        if (direction.letter == letter)
            return step_in(reader, direction);
    }
    for (const Reading& reading : readings) {
        if (reading.letter == letter)
            return reading.read(reader);
    }
    refuse(Failure::illegal_function_call);
}

// Every command takes at least one character of the text.
MacroMemory::MacroMemory()
{
    // With that rule the text length bounds the commands too, a refused one included, so room for
    // the longest kept text is enough for the three members.
    auto make_room = [](Remembered& macro) {
        macro.text.reserve(longest_kept_text);
        macro.commands.reserve(longest_kept_text);
        macro.starts.reserve(longest_kept_text);
    };
    for (Remembered& macro : kept_)
        make_room(macro);
    make_room(reading_);
}

// The result points into kept_ and holds until a later call replaces that slot. Null means the
// text is too long to keep, and the caller has to read it itself.
const MacroCommands* MacroMemory::commands_of(const StringDesc& text)
{
    if (text.size() > longest_kept_text)
        return nullptr;
    for (const Remembered& macro : kept_) {
        if (macro.text == text)
            return &macro.commands;
    }
    std::optional<std::size_t> shared = read(text, reading_);
    // A text that shared an ending replaces the macro it shared with, so a macro run again and
    // again with a changing beginning keeps to one slot. Otherwise the oldest slot goes and the
    // turn passes on.
    std::size_t slot = shared.value_or(oldest_);
    if (!shared)
        oldest_ = (oldest_ + 1) % kept_macros;
    // Swapping hands the replaced macro's storage to reading_ for the next text.
    std::swap(kept_[slot], reading_);
    return &kept_[slot].commands;
}

// Reads the text command by command. The commands from a place on are those of
// the rest of the text alone, so where that rest is the rest of a remembered
// macro from one of its commands on, that macro's commands are taken from there.
std::optional<std::size_t> MacroMemory::read(const StringDesc& text, Remembered& into)
{
    into.text = text;
    into.commands.clear();
    into.starts.clear();
    Candidates candidates {};
    for (std::size_t index = 0; index < kept_macros; ++index)
        candidates[index].shared_end = shared_end_length(text, kept_[index].text);
    MacroReader reader(text);
    try {
        while (!reader.at_end()) {
            std::size_t start = reader.position();
            // With "C1U5R5" kept, "C2U5R5" shares 4 characters. At 0 the rest is 6, too long, so
            // C2 is read; at 2 the rest is 4 and matches the kept command 1, so U5 and R5 are
            // copied.
            if (std::optional<SharedEnd> shared = shared_end(text.size() - start, candidates)) {
                const Remembered& macro = kept_[shared->macro];
                std::size_t macro_start = macro.starts[shared->command];
                for (std::size_t command = shared->command; command < macro.commands.size(); ++command) {
                    into.commands.push_back(macro.commands[command]);
                    // Moves the start from the kept text to this one, which may have a beginning
                    // of another length.
                    into.starts.push_back(macro.starts[command] - macro_start + start);
                }
                return shared->macro;
            }
            // Stored before reading, so that a command that throws has its start too and both
            // lists stay equally long.
            into.starts.push_back(start);
            into.commands.push_back(read_command(reader));
        }
    } catch (const MacroFailure& failure) {
        into.commands.push_back(MacroCommand { Kind::refused, failure.failure });
    }
    return std::nullopt;
}

// How many characters the two texts end with in common.
std::size_t MacroMemory::shared_end_length(const StringDesc& text, const StringDesc& other)
{
    std::size_t length = 0;
    std::size_t most = std::min(text.size(), other.size());
    constexpr std::size_t step = 8;
    // Compares 8 characters at a time from the back; the loop below settles the last few. A common
    // end of 11 takes one block and three single characters.
    while (length + step <= most
        && std::memcmp(text.data() + text.size() - length - step, other.data() + other.size() - length - step, step) == 0)
        length += step;
    while (length < most && text[text.size() - length - 1] == other[other.size() - length - 1])
        ++length;
    return length;
}

// The remembered macro and its command whose rest is the rest of the text, of
// the given length.
std::optional<MacroMemory::SharedEnd> MacroMemory::shared_end(std::size_t rest, Candidates& candidates) const
{
    for (std::size_t index = 0; index < kept_macros; ++index) {
        Candidate& candidate = candidates[index];
        if (rest > candidate.shared_end)
            continue;
        const Remembered& macro = kept_[index];
        // Starts rise and the rest shrinks from call to call, so the candidate's command moves
        // forward and need not go back.
        while (candidate.command < macro.starts.size() && macro.text.size() - macro.starts[candidate.command] > rest)
            ++candidate.command;
        // The common end must also begin at a command: "A1" is the end of "TA1", but there A
        // belongs to the T command, so nothing is shared.
        if (candidate.command < macro.commands.size() && macro.text.size() - macro.starts[candidate.command] == rest)
            return SharedEnd { index, candidate.command };
    }
    return std::nullopt;
}
