/*
 * Builds the quoted form of a text in two steps: the text is split into pieces, one for each
 * character or malformed byte, and the pieces are then joined, leaving out the middle of a long
 * text. Counting and cutting by pieces keeps an escape or a multi-byte character from being split.
 */
#include "text/shown_text.h"

#include <cstdio>
#include <vector>

#include "text/utf8.h"

namespace {

// A longer text is shown by its start and its end, which for a path is the file's
// own name.
constexpr std::size_t most_characters_shown = 160;
// Head and tail together must stay below the limit: at 161 pieces the tail starts at piece 111,
// past the head, so nothing is shown twice.
constexpr std::size_t head_characters_shown = 100;
constexpr std::size_t tail_characters_shown = 50;

std::string escape(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One character as shown, and the bytes it takes in the text.
std::pair<std::string, std::size_t> shown_character(std::string_view text)
{
    // A malformed sequence gives up just its first byte, and reading resumes at the next one. The
    // length returned is at least 1, which keeps the caller's loop moving.
    auto character = first_utf8_character(text);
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
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        auto [piece, length] = shown_character(text.substr(at));
        characters.push_back(std::move(piece));
        at += length;
    }
    bool cut = characters.size() > most_characters_shown;
    std::string shown = "'";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The jump lands on the first piece of the tail, which the same pass then adds: of 200
        // pieces, 0 to 99 and 150 to 199 are shown.
        if (cut && i == head_characters_shown) {
            shown += "...";
            i = characters.size() - tail_characters_shown;
        }
        shown += characters[i];
    }
    shown += "'";
    if (cut)
        shown += " (" + std::to_string(text.size()) + " bytes)";
    return shown;
}
