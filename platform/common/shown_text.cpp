/*
 * Renders any bytes as a quoted, shortened line in which unprintable content stays visible.
 * shown_text walks the text one character at a time; shown_character returns the piece to show
 * together with the bytes consumed, which moves the walk on.
 */
#include "platform/common/shown_text.h"

#include <cstdio>

#include "platform/common/utf8.h"

namespace {

// Counts characters of the source, not of the output: an escape such as \x1B uses up one.
constexpr std::size_t most_characters_shown = 60;

std::string escape(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One character as shown, and the bytes it takes in the text.
std::pair<std::string, std::size_t> shown_character(std::string_view text)
{
    auto character = first_utf8_character(text);
    // A malformed byte is shown by its value and consumed alone, so decoding starts again at the
    // next byte.
    if (!character)
        return { escape("\\x%02X", static_cast<unsigned char>(text[0])), 1 };
    char32_t point = character->point;
    std::string_view bytes = text.substr(0, character->length);
    if (point == '\\')
        return { "\\\\", 1 };
    if (point == '\n')
        return { "\\n", 1 };
    if (point == '\r')
        return { "\\r", 1 };
    if (point == '\t')
        return { "\\t", 1 };
    if (point < 0x80 && !is_printable(point))
        return { escape("\\x%02X", static_cast<unsigned>(point)), 1 };
    if (!is_printable(point))
        return { escape("\\u%04X", static_cast<unsigned>(point)), bytes.size() };
    return { std::string(bytes), bytes.size() };
}

}

std::string shown_text(std::string_view text)
{
    std::string shown = "'";
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < most_characters_shown; ++characters) {
        auto [piece, length] = shown_character(text.substr(at));
        shown += piece;
        at += length;
    }
    shown += "'";
    // 70 ASCII letters give the first 60, three dots inside the closing quote, then (70 bytes).
    if (at < text.size())
        shown.insert(shown.size() - 1, "...").append(" (" + std::to_string(text.size()) + " bytes)");
    return shown;
}
