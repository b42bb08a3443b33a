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
        : codes_(reinterpret_cast<const std::uint8_t*>(text.data()))
        , size_(text.size())
    {
    }

    // Where the reading stands in the text.
    std::size_t position() const { return position_; }

    // True when nothing but blanks is left.
    bool at_end()
    {
        skip_blanks();
        return position_ == size_;
    }
    // The next character that is not a blank; the text must not be used up.
    std::uint8_t peek()
    {
        require_character();
        return codes_[position_];
    }
    std::uint8_t take()
    {
        std::uint8_t code = peek();
        ++position_;
        return code;
    }

    // Fails when the text is used up where a character is still needed.
    void require_character()
    {
        if (at_end())
            refuse_used_up();
    }
    // Takes the next character, which must be the given one.
    void expect(std::uint8_t code);

    // A command's optional argument: none when the text ends or a letter follows.
    std::optional<long> read_argument();
    // Signs, then digits (none read as 0), then a ';' if one follows.
    long read_number();

private:
    // Read for every character of every macro drawn, so kept inline.
    void skip_blanks()
    {
        while (position_ < size_ && (codes_[position_] == ' ' || codes_[position_] == '\t'))
            ++position_;
    }
    // The next character that is not a blank, or no_code when only blanks are left.
    static constexpr int no_code = -1;
    int next_code()
    {
        skip_blanks();
        return position_ < size_ ? codes_[position_] : no_code;
    }
    [[noreturn]] static void refuse_used_up();
    long read_digits();

    // The text's codes, held apart from the text so that they are not loaded anew
    // for every character.
    const std::uint8_t* codes_;
    std::size_t size_;
    std::size_t position_ = 0;
};
