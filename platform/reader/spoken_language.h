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

// A formula's symbol (a letter, an index, an operator, a function, a unit) with
// the words a voice reads it as.
struct SymbolName {
    std::u32string_view symbol;
    std::string_view words;
};

struct FormulaWords {
    // The quantities' letters, then the letters of their indices.
    std::span<const SymbolName> letters;
    std::span<const SymbolName> indices;
    // Whole tokens: operators, functions, units. Words that begin with a comma
    // follow the word before them.
    std::span<const SymbolName> tokens;
    // After what it squares.
    std::string_view squared;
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
    // The line editor's modes, and its cursor after the last character.
    std::string_view insert_mode;
    std::string_view overwrite_mode;
    std::string_view end_of_line;
    FormulaWords formulas;
};

const SpokenLanguage& spoken_language(Language language);
