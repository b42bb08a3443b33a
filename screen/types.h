#pragma once

#include <cstdint>
#include <string>

// A stored number of the lesson: IEEE-754 binary32.
using Single = float;

// The working format every formula is evaluated in (x87 extended on x86-64);
// a value is rounded to Single only when it is stored.
using Working = long double;

// A text of 8-bit code page 866 codes, of any length.
using StringDesc = std::string;

// A line of a page as a screen reader is to read it: words, or a formula to be
// read out in words.
struct ReadLine {
    StringDesc text;
    bool formula = false;
};

// Texts are compared and indexed as unsigned codes 0..255.
inline std::uint8_t code_at(const StringDesc& text, std::size_t index)
{
    return static_cast<std::uint8_t>(text[index]);
}
