#pragma once

// Reading UTF-8 strictly, for texts that become file names or are shown to the
// user.

#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Character {
    char32_t point;
    std::size_t length;
};

// The character at the start of the text, or nothing when the bytes there are not
// well-formed UTF-8: a stray or missing continuation byte, an overlong form, a
// surrogate, a point beyond U+10FFFF.
std::optional<Utf8Character> first_utf8_character(std::string_view text);

// False for the control characters (C0, DEL, C1) and for the invisible format
// characters that change how the text around them is shown (bidirectional
// controls, zero-width characters, the byte order mark).
bool is_printable(char32_t point);
