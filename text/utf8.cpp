/*
 * Decodes one UTF-8 character at a time and classes points as printable or not. The lead byte sets
 * the length, the continuation bytes supply six bits each, and the finished point is then checked,
 * since some bad forms show only there.
 */
#include "text/utf8.h"

#include <array>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

constexpr std::array unprintable {
    Range { 0x0000, 0x001F },
    Range { 0x007F, 0x009F },
    Range { 0x00AD, 0x00AD },
    Range { 0x061C, 0x061C },
    Range { 0x180E, 0x180E },
    Range { 0x200B, 0x200F },
    Range { 0x2028, 0x202E },
    Range { 0x2060, 0x206F },
    Range { 0xFEFF, 0xFEFF },
    Range { 0xFFF9, 0xFFFB },
};

// The smallest point each length may encode; anything below is an overlong form.
constexpr std::array<char32_t, 5> least_point { 0, 0, 0x80, 0x800, 0x10000 };

// Returns 0 for a byte that cannot start a character: a continuation byte, 0xC0 and 0xC1, which
// start only overlong forms, and 0xF5 upwards, which would pass U+10FFFF.
std::size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}

std::optional<Utf8Character> first_utf8_character(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t length = sequence_length(byte(0));
    if (length == 0 || text.size() < length)
        return std::nullopt;
    if (length == 1)
        return Utf8Character { byte(0), 1 };
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t point = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90
    // 80 80 to 0x110000.
    if (point < least_point[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return Utf8Character { point, length };
}

bool is_printable(char32_t point)
{
    for (const Range& range : unprintable)
        if (point >= range.first && point <= range.last)
            return false;
    return true;
}
