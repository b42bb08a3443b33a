/*
 * Converts between code page bytes, Unicode points and UTF-8. The character tables are reached
 * through code_page_character and code_page_code, and the functions for 866 itself fix the page to
 * CodePage::base. A text goes byte by byte through the table and then through append_utf8.
 */
#include "text/cp866.h"

char32_t cp866_to_unicode(std::uint8_t code) { return code_page_character(CodePage::base, code); }

std::optional<std::uint8_t> unicode_to_cp866(char32_t point)
{
    // І і have no code of their own in code page 866 itself.
    if (point == cyrillic_capital_i || point == cyrillic_small_i)
        return std::nullopt;
    return code_page_code(CodePage::base, point);
}

std::string cp866_to_utf8(const std::string& text) { return code_page_to_utf8(CodePage::base, text); }

std::optional<std::uint8_t> unicode_to_code_page(CodePage page, char32_t point) { return code_page_code(page, point); }

std::string code_page_to_utf8(CodePage page, const std::string& text)
{
    std::string utf8;
    // char may be signed, so without the cast to std::uint8_t a byte from 0x80 up could reach the
    // widening as a negative number.
    for (char byte : text)
        append_utf8(utf8, code_page_character(page, static_cast<std::uint8_t>(byte)));
    return utf8;
}

// The point is not checked: surrogates and values above U+10FFFF must be kept out by the caller.
void append_utf8(std::string& utf8, char32_t point)
{
    if (point < 0x80) {
        utf8 += static_cast<char>(point);
    } else if (point < 0x800) {
        // U+0416 gives 0xD0 (0x416 >> 6 is 0x10) and then 0x96 (the low six bits are 0x16).
        utf8 += static_cast<char>(0xC0 | (point >> 6));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (point >> 12));
        utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (point >> 18));
        utf8 += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
}
