#pragma once

// The words a voice says for a text of the console.

#include <string>

#include "screen/language.h"
#include "screen/types.h"

// The text (in the language's code page) as UTF-8 words for a voice: three or more
// letters spaced out for emphasis joined into their words; the Latin look-alike
// letters in a word of the language made its own; the code page's symbols said
// as words, or left out when they only draw (box drawing, blocks, arrows and the
// other control-code glyphs); a mark of punctuation kept with its word; one blank
// between words.
std::string spoken_words(const StringDesc& text, Language language = fallback_language);

// A formula of the lesson (in the language's code page) read out in words, symbol
// by symbol: its letters and their indices by their names, its operators, brackets
// and squares, its functions and units as the language says them ("Xc = Xoc" is
// "икс цэ равно икс нулевое цэ" in Russian); a word among them (the alpha's) and
// a number as they are.
std::string spoken_formula(const StringDesc& text, Language language = fallback_language);

// A character or two typed into a line, as a voice says them: a blank is named.
std::string spoken_characters(const StringDesc& text, Language language = fallback_language);
