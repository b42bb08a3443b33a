#pragma once

// Picture macros read into their commands, and the last few of them kept, so that
// a macro drawn again is not read again, nor the end it shares with one read
// before (every star burst but for its start point).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "screen/failure.h"
#include "screen/types.h"

// One command of a macro with the arguments its text gave it. A command the text
// refuses ends the commands: it fails where it stands, after the strokes before it.
struct MacroCommand {
    enum class Kind : std::uint8_t {
        // A stroke to (first, second), the pen's remainders set on the pixel.
        move_to,
        // A stroke by (first, second) under the scale and turn: a step or M with a sign.
        move_by,
        // The prefixes B and N.
        blind,
        keep_pen,
        // The colour argument first, resolved when drawn.
        colour,
        scale,
        // The turn in whole degrees 0..360, from T A or A.
        turn,
        // Fills from the pen: the fill and border arguments.
        fill,
        refused,
    };
    Kind kind;
    Failure failure = Failure::illegal_function_call;
    long first = 0;
    long second = 0;
};

using MacroCommands = std::vector<MacroCommand>;

class MacroReader;

// Reads the next command of a text; throws MacroFailure where the text refuses it.
MacroCommand read_command(MacroReader& reader);

// Holds the same memory from start to end, whatever it reads: its texts and
// commands have room enough for the lesson's macros, and a longer text is left to
// be read as it is drawn.
class MacroMemory {
public:
    static constexpr std::size_t longest_kept_text = 160;

    MacroMemory();

    // The commands of the text, valid until the next call; none for a text longer
    // than longest_kept_text.
    const MacroCommands* commands_of(const StringDesc& text);

private:
    struct Remembered {
        StringDesc text;
        MacroCommands commands;
        // Where each command starts in the text.
        std::vector<std::size_t> starts;
    };

    static constexpr std::size_t kept_macros = 8;

    // The remembered macro and its command from which the rest of the text reads
    // as the rest of that macro's text.
    struct SharedEnd {
        std::size_t macro;
        std::size_t command;
    };

    // For each remembered macro while a text is read: how long an end the two
    // texts share, and its first command whose rest is not longer than the rest
    // of the text (the rests only get shorter as the reading goes on).
    struct Candidate {
        std::size_t shared_end = 0;
        std::size_t command = 0;
    };
    using Candidates = std::array<Candidate, kept_macros>;

    // Reads the text into its commands; the remembered macro whose end it shares,
    // if any.
    std::optional<std::size_t> read(const StringDesc& text, Remembered& into);
    static std::size_t shared_end_length(const StringDesc& text, const StringDesc& other);
    std::optional<SharedEnd> shared_end(std::size_t rest, Candidates& candidates) const;

    std::array<Remembered, kept_macros> kept_ {};
    std::size_t oldest_ = 0;
    Remembered reading_ {};
};
