#include "platform/common/spoken_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/cp866.h"

namespace {

// Symbols of the code page that a voice would not say, or say wrongly, with the
// words that stand for them.
struct SymbolWords {
    std::uint8_t code;
    std::u32string_view words;
};
constexpr std::array symbol_words {
    SymbolWords { 0xF8, U"градусов" },
    SymbolWords { 0xFB, U"корень из" },
    SymbolWords { 0xFC, U"номер" },
};

// Codes whose glyphs only draw: the control-code glyphs (faces, suits, arrows),
// the house, the shades, box drawing and blocks, the dots, the currency sign, the
// square and the no-break space.
bool only_draws(std::uint8_t code)
{
    return code < 0x20 || code == 0x7F || (code >= 0xB0 && code <= 0xDF) || code == 0xF9 || code == 0xFA
        || code >= 0xFD;
}

// The Latin letters that look like Cyrillic ones in the lesson's font.
struct Twin {
    char32_t latin;
    char32_t cyrillic;
};
constexpr std::array twins {
    Twin { U'A', U'А' }, Twin { U'B', U'В' }, Twin { U'C', U'С' }, Twin { U'E', U'Е' }, Twin { U'H', U'Н' },
    Twin { U'K', U'К' }, Twin { U'M', U'М' }, Twin { U'O', U'О' }, Twin { U'P', U'Р' }, Twin { U'T', U'Т' },
    Twin { U'X', U'Х' }, Twin { U'Y', U'У' }, Twin { U'a', U'а' }, Twin { U'c', U'с' }, Twin { U'e', U'е' },
    Twin { U'o', U'о' }, Twin { U'p', U'р' }, Twin { U'x', U'х' }, Twin { U'y', U'у' },
};

bool is_latin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool is_cyrillic(char32_t c) { return c >= U'\u0400' && c <= U'\u04FF'; }
bool is_letter(char32_t c) { return is_latin(c) || is_cyrillic(c); }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

constexpr std::u32string_view sentence_marks = U"!?.,:;";
bool is_mark(char32_t c) { return sentence_marks.find(c) != std::u32string_view::npos; }

std::optional<char32_t> cyrillic_twin(char32_t latin)
{
    auto twin = std::find_if(twins.begin(), twins.end(), [latin](const Twin& t) { return t.latin == latin; });
    if (twin == twins.end())
        return std::nullopt;
    return twin->cyrillic;
}

std::u32string decoded(const StringDesc& text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t code = code_at(text, i);
        auto symbol = std::find_if(
            symbol_words.begin(), symbol_words.end(), [code](const SymbolWords& s) { return s.code == code; });
        if (symbol != symbol_words.end())
            points.append(U" ").append(symbol->words).append(U" "); // appended: GCC 12 warns at -O3 on prepending
        else
            points += only_draws(code) ? U' ' : cp866_to_unicode(code);
    }
    return points;
}

struct Token {
    std::u32string text;
    // The blanks before it.
    std::size_t gap;
};

std::vector<Token> tokens_of(const std::u32string& points)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < points.size()) {
        std::size_t start = points.find_first_not_of(U' ', at);
        if (start == std::u32string::npos)
            break;
        std::size_t end = std::min(points.find(U' ', start), points.size());
        tokens.push_back(Token { points.substr(start, end - start), start - at });
        at = end;
    }
    return tokens;
}

bool is_single_letter(const Token& token) { return token.text.size() == 1 && is_letter(token.text[0]); }

// A run of single letters is one word or more: the narrowest gap in the run is
// the one between letters, a wider gap is one between words.
void join_run(const std::vector<Token>& tokens, std::size_t first, std::size_t end, std::vector<Token>& joined)
{
    std::size_t letter_gap = tokens[first + 1].gap;
    for (std::size_t i = first + 1; i < end; ++i)
        letter_gap = std::min(letter_gap, tokens[i].gap);
    for (std::size_t i = first; i < end; ++i) {
        if (i == first || tokens[i].gap > letter_gap)
            joined.push_back(Token { tokens[i].text, tokens[i].gap });
        else
            joined.back().text += tokens[i].text;
    }
}

constexpr std::size_t shortest_spaced_word = 3;

std::vector<Token> spaced_letters_joined(std::vector<Token> tokens)
{
    std::vector<Token> joined;
    std::size_t i = 0;
    while (i < tokens.size()) {
        std::size_t end = i;
        while (end < tokens.size() && is_single_letter(tokens[end]))
            ++end;
        if (end - i >= shortest_spaced_word) {
            join_run(tokens, i, end, joined);
            i = end;
            continue;
        }
        joined.push_back(tokens[i]);
        ++i;
    }
    return joined;
}

// A word with more Cyrillic letters than Latin ones, all of which have a Cyrillic
// twin, is a Russian word typed with a few Latin keys.
void make_cyrillic(std::u32string& word)
{
    std::size_t cyrillic = std::count_if(word.begin(), word.end(), is_cyrillic);
    std::size_t latin = std::count_if(word.begin(), word.end(), is_latin);
    bool all_twins = std::all_of(word.begin(), word.end(), [](char32_t c) { return !is_latin(c) || cyrillic_twin(c); });
    if (latin == 0 || cyrillic <= latin || !all_twins)
        return;
    for (char32_t& c : word)
        if (is_latin(c))
            c = *cyrillic_twin(c);
}

void look_alikes_made_cyrillic(std::u32string& token)
{
    std::size_t at = 0;
    while (at < token.size()) {
        if (!is_letter(token[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < token.size() && is_letter(token[end]))
            ++end;
        std::u32string word = token.substr(at, end - at);
        make_cyrillic(word);
        token.replace(at, end - at, word);
        at = end;
    }
}

bool only_marks(const std::u32string& text) { return std::all_of(text.begin(), text.end(), is_mark); }

// A mark spaced away from its word ("тело ?", "Вас ! ! !") goes back to it.
bool attaches_to(const std::u32string& previous)
{
    char32_t last = previous.back();
    return is_letter(last) || is_digit(last) || is_mark(last);
}

std::string utf8_of(const std::u32string& points)
{
    std::string utf8;
    for (char32_t point : points)
        append_utf8(utf8, point);
    return utf8;
}

}

std::string spoken_words(const StringDesc& text)
{
    std::u32string said;
    for (Token& token : spaced_letters_joined(tokens_of(decoded(text)))) {
        look_alikes_made_cyrillic(token.text);
        bool attached = !said.empty() && only_marks(token.text) && attaches_to(said);
        if (!said.empty() && !attached)
            said += U' ';
        said += token.text;
    }
    return utf8_of(said);
}

std::string spoken_characters(const StringDesc& text)
{
    if (text == " ")
        return "пробел";
    return spoken_words(text);
}
