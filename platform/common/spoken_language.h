#pragma once

// What a voice says in each of the lesson's languages besides the texts of the
// screen: the names of what the screen reader announces, and which Latin letters
// stand for letters of the language's own in its words.

#include <span>
#include <string_view>

#include "screen/language.h"

// A Latin letter that looks like a letter of the language in the lesson's font,
// and is read as that letter in a word of the language.
struct TwinLetter {
    char32_t latin;
    char32_t own;
};

// A code of the code page that a voice would not say, or say wrongly, with the
// words that stand for it.
struct SymbolWords {
    std::uint8_t code;
    std::u32string_view words;
};

struct SpokenLanguage {
    Language language;
    CodePage code_page;
    // The twins a word of the language may be typed with.
    std::span<const TwinLetter> twins;
    // Latin letters the code page writes the language's own letters with (І і as
    // I i): in the language's words they are always its own.
    std::span<const TwinLetter> written_latin;
    std::span<const SymbolWords> symbols;
    // A blank typed into a line.
    std::string_view space;
    // Before what Backspace or Del rubbed out.
    std::string_view deleted;
    // The choice the highlight is on: {item}, {position} and {count} replaced.
    std::string_view choice;
};

const SpokenLanguage& spoken_language(Language language);
