#pragma once

// The code pages the lesson prints in: code page 866, and two variants of it that
// give a few of its box-drawing codes, which no text of the lesson uses, to the
// letters a language needs beyond it, as the national code pages of DOS did. The
// Ukrainian and Belarusian І і are written with the Latin I i, whose glyphs are
// theirs; Kazakh has codes of its own for them, since its words mix them with
// letters the base code page lacks.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "screen/font.h"

enum class CodePage {
    // Code page 866 itself: Russian, English and Belarusian.
    base,
    // With Ґ ґ.
    ukrainian,
    // With Ә Ғ Қ Ң Ө Ұ Ү Һ І, each in both cases.
    kazakh,
};

namespace code_page_detail {

// Code page 866 from 0x80 on; below 0x80 it is ASCII.
inline constexpr std::array<char16_t, 128> upper_half {
    // 0x80..0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0..0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0..0xDF: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0..0xFF: Ё ё Є є Ї ї Ў ў, then signs
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

}

// A letter a variant adds, at a code of the base page's box drawing.
struct AddedLetter {
    std::uint8_t code;
    char32_t letter;
};

inline constexpr std::array ukrainian_letters {
    AddedLetter { 0xB0, U'Ґ' },
    AddedLetter { 0xB1, U'ґ' },
};

inline constexpr std::array kazakh_letters {
    AddedLetter { 0xB0, U'Ә' }, AddedLetter { 0xB1, U'ә' },
    AddedLetter { 0xB2, U'Ғ' }, AddedLetter { 0xB3, U'ғ' },
    AddedLetter { 0xB4, U'Қ' }, AddedLetter { 0xB5, U'қ' },
    AddedLetter { 0xB6, U'Ң' }, AddedLetter { 0xB7, U'ң' },
    AddedLetter { 0xB8, U'Ө' }, AddedLetter { 0xB9, U'ө' },
    AddedLetter { 0xBA, U'Ұ' }, AddedLetter { 0xBB, U'ұ' },
    AddedLetter { 0xBC, U'Ү' }, AddedLetter { 0xBD, U'ү' },
    AddedLetter { 0xBE, U'Һ' }, AddedLetter { 0xBF, U'һ' },
    AddedLetter { 0xC0, U'І' }, AddedLetter { 0xC1, U'і' },
};

constexpr std::span<const AddedLetter> added_letters(CodePage page)
{
    switch (page) {
    case CodePage::ukrainian:
        return ukrainian_letters;
    case CodePage::kazakh:
        return kazakh_letters;
    case CodePage::base:
        break;
    }
    return {};
}

// The character the code stands for in the page.
constexpr char32_t code_page_character(CodePage page, std::uint8_t code)
{
    for (const AddedLetter& added : added_letters(page))
        if (added.code == code)
            return added.letter;
    if (code < 0x80)
        return code;
    return code_page_detail::upper_half[code - 0x80];
}

inline constexpr char32_t cyrillic_capital_i = U'І';
inline constexpr char32_t cyrillic_small_i = U'і';

// The code that writes the character in the page: its own, or for І і without one
// the Latin I i; none when the page cannot write it.
constexpr std::optional<std::uint8_t> code_page_code(CodePage page, char32_t point)
{
    for (const AddedLetter& added : added_letters(page))
        if (added.letter == point)
            return added.code;
    if (point < 0x80)
        return static_cast<std::uint8_t>(point);
    if (point == cyrillic_capital_i)
        return std::uint8_t { 'I' };
    if (point == cyrillic_small_i)
        return std::uint8_t { 'i' };
    for (std::size_t i = 0; i < code_page_detail::upper_half.size(); ++i)
        if (code_page_detail::upper_half[i] == point && code_page_character(page, static_cast<std::uint8_t>(0x80 + i)) == point)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}
