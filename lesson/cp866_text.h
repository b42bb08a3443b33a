#pragma once

// The lesson's texts are written in the source as UTF-8 literals with the
// suffix _cp866 and become code page 866 bytes while compiling:
// u8"Выход"_cp866 is a std::string_view of five bytes. A character that code page
// 866 lacks, or a malformed literal, stops the build. ASCII characters (the Latin
// letters among them) keep their codes.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace cp866_text {

// The UTF-8 code units of a literal, as a template argument.
template<std::size_t Size>
struct Utf8Literal {
    char8_t units[Size] {};

    constexpr Utf8Literal(const char8_t (&text)[Size]) { std::copy_n(text, Size, units); }
};

// Thrown only during compilation, where it turns into a build error.
struct NotInCodePage { };

constexpr char32_t first_capital = U'\u0410';     // А
constexpr char32_t first_small = U'\u0430';       // а
constexpr char32_t first_small_upper = U'\u0440'; // р
constexpr char32_t capital_yo = U'\u0401';        // Ё
constexpr char32_t small_yo = U'\u0451';          // ё

constexpr unsigned char capitals_code = 0x80;    // А..Я
constexpr unsigned char small_lower_code = 0xA0; // а..п
constexpr unsigned char small_upper_code = 0xE0; // р..я
constexpr unsigned char capital_yo_code = 0xF0;
constexpr unsigned char small_yo_code = 0xF1;

constexpr unsigned char code_of(char32_t point)
{
    if (point < 0x80)
        return static_cast<unsigned char>(point);
    if (point >= first_capital && point < first_small)
        return static_cast<unsigned char>(capitals_code + (point - first_capital));
    if (point >= first_small && point < first_small_upper)
        return static_cast<unsigned char>(small_lower_code + (point - first_small));
    if (point >= first_small_upper && point < first_small_upper + 16)
        return static_cast<unsigned char>(small_upper_code + (point - first_small_upper));
    if (point == capital_yo)
        return capital_yo_code;
    if (point == small_yo)
        return small_yo_code;
    throw NotInCodePage {};
}

// The code page 866 bytes of a literal; at most one byte per code unit.
template<std::size_t Size>
struct Bytes {
    char bytes[Size] {};
    std::size_t length = 0;
};

// Decodes the one- and two-byte UTF-8 forms, which cover every character the
// code page holds.
template<std::size_t Size>
constexpr Bytes<Size> to_cp866(const Utf8Literal<Size>& text)
{
    Bytes<Size> result;
    for (std::size_t at = 0; at + 1 < Size;) {
        auto lead = static_cast<unsigned char>(text.units[at]);
        char32_t point = lead;
        if (lead >= 0x80) {
            auto trail = static_cast<unsigned char>(text.units[at + 1]);
            if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80)
                throw NotInCodePage {};
            point = static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
            ++at;
        }
        ++at;
        result.bytes[result.length++] = static_cast<char>(code_of(point));
    }
    return result;
}

template<Utf8Literal text>
inline constexpr Bytes stored = to_cp866(text);

}

template<cp866_text::Utf8Literal text>
constexpr std::string_view operator""_cp866()
{
    return { cp866_text::stored<text>.bytes, cp866_text::stored<text>.length };
}
