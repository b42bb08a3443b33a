#pragma once

// Reading the text of a picture macro: characters with blanks and tabs skipped
// wherever they stand, and the numbers of its commands.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "screen/failure.h"
#include "screen/types.h"

// Thrown when the macro cannot go on; draw_macro turns it into the fatal error.
struct MacroFailure {
    Failure failure;
};

// Only a..z are folded; every other code stays as it is.
constexpr std::uint8_t fold_to_upper(std::uint8_t code) { return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code; }

class MacroReader {
public:
    explicit MacroReader(const StringDesc& text)
        : text_(text)
    {
    }

    // True when nothing but blanks is left.
    bool at_end();
    // The next character that is not a blank; the text must not be used up.
    std::uint8_t peek();
    std::uint8_t take();

    // Fails when the text is used up where a character is still needed.
    void require_character();
    // Takes the next character, which must be the given one.
    void expect(std::uint8_t code);

    // A command's optional argument: none when the text ends or a letter follows.
    std::optional<long> read_argument();
    // Signs, then digits (none read as 0), then a ';' if one follows.
    long read_number();

private:
    void skip_blanks();
    long read_digits();

    const StringDesc& text_;
    std::size_t position_ = 0;
};
