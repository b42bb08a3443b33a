#pragma once

// The lesson's texts are written in the source as UTF-8 literals with a suffix
// naming their code page, and become its bytes while compiling:
// u8"Выход"_cp866 is a std::string_view of five bytes. _cp866 is code page 866,
// _uk866 its Ukrainian variant and _kk866 its Kazakh one (screen/code_page.h). A
// character the code page lacks, or a malformed literal, stops the build. ASCII
// characters (the Latin letters among them) keep their codes.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "screen/code_page.h"

namespace cp866_text {

// The UTF-8 code units of a literal, as a template argument.
template<std::size_t Size>
struct Utf8Literal {
    char8_t units[Size] {};

    constexpr Utf8Literal(const char8_t (&text)[Size]) { std::copy_n(text, Size, units); }
};

// Thrown only during compilation, where it turns into a build error.
struct NotInCodePage { };

constexpr unsigned char code_of(CodePage page, char32_t point)
{
    if (auto code = code_page_code(page, point))
        return *code;
    throw NotInCodePage {};
}

// The code page bytes of a literal; at most one byte per code unit.
template<std::size_t Size>
struct Bytes {
    char bytes[Size] {};
    std::size_t length = 0;
};

// Decodes the one- and two-byte UTF-8 forms, which cover every character the
// code pages hold.
template<std::size_t Size>
constexpr Bytes<Size> to_code_page(CodePage page, const Utf8Literal<Size>& text)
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
        result.bytes[result.length++] = static_cast<char>(code_of(page, point));
    }
    return result;
}

template<CodePage page, Utf8Literal text>
inline constexpr Bytes stored = to_code_page(page, text);

template<CodePage page, Utf8Literal text>
constexpr std::string_view view()
{
    return { stored<page, text>.bytes, stored<page, text>.length };
}

}

template<cp866_text::Utf8Literal text>
constexpr std::string_view operator""_cp866()
{
    return cp866_text::view<CodePage::base, text>();
}

template<cp866_text::Utf8Literal text>
constexpr std::string_view operator""_uk866()
{
    return cp866_text::view<CodePage::ukrainian, text>();
}

template<cp866_text::Utf8Literal text>
constexpr std::string_view operator""_kk866()
{
    return cp866_text::view<CodePage::kazakh, text>();
}
