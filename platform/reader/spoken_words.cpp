#include "platform/reader/spoken_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/reader/spoken_language.h"
#include "text/cp866.h"

namespace {

// Codes whose glyphs only draw: the control-code glyphs (faces, suits, arrows),
// the house, the shades, box drawing and blocks, the dots, the currency sign, the
// square and the no-break space.
bool only_draws(CodePage page, std::uint8_t code)
{
    auto added = added_letters(page);
    if (std::any_of(added.begin(), added.end(), [code](const AddedLetter& letter) { return letter.code == code; }))
        return false;
    return code < 0x20 || code == 0x7F || (code >= 0xB0 && code <= 0xDF) || code == 0xF9 || code == 0xFA
        || code >= 0xFD;
}

bool is_latin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool is_cyrillic(char32_t c) { return c >= U'\u0400' && c <= U'\u04FF'; }
bool is_letter(char32_t c) { return is_latin(c) || is_cyrillic(c); }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

constexpr std::u32string_view sentence_marks = U"!?.,:;";
bool is_mark(char32_t c) { return sentence_marks.find(c) != std::u32string_view::npos; }

std::optional<char32_t> twin_of(std::span<const TwinLetter> twins, char32_t latin)
{
    auto twin = std::find_if(twins.begin(), twins.end(), [latin](const TwinLetter& t) { return t.latin == latin; });
    if (twin == twins.end())
        return std::nullopt;
    return twin->own;
}

std::u32string decoded(const StringDesc& text, const SpokenLanguage& language)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t code = code_at(text, i);
        auto symbol = std::find_if(
            language.symbols.begin(), language.symbols.end(), [code](const SymbolWords& s) { return s.code == code; });
        if (symbol != language.symbols.end())
            points.append(U" ").append(symbol->words).append(U" "); // appended: GCC 12 warns at -O3 on prepending
        else
            points += only_draws(language.code_page, code) ? U' ' : code_page_character(language.code_page, code);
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

// An apostrophe spaced out among the letters (Р о з в ' я з о к) is one of them.
bool is_single_letter(const Token& token)
{
    return token.text.size() == 1 && (is_letter(token.text[0]) || token.text[0] == U'\'');
}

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

void replace_twins(std::u32string& word, std::span<const TwinLetter> twins)
{
    for (char32_t& c : word)
        if (std::optional<char32_t> own = twin_of(twins, c))
            c = *own;
}

// A word with more Cyrillic letters than Latin ones, all of which have a Cyrillic
// twin, is a word of the language typed with a few Latin keys. The Latin letters
// the code page writes the language's own with count as the language's, and a
// word of those alone (the Ukrainian і) is the language's too.
void make_cyrillic(std::u32string& word, const SpokenLanguage& language)
{
    auto written_latin = [&](char32_t c) { return twin_of(language.written_latin, c).has_value(); };
    std::size_t own = std::count_if(word.begin(), word.end(), written_latin);
    std::size_t cyrillic = std::count_if(word.begin(), word.end(), is_cyrillic) + own;
    std::size_t latin = std::count_if(word.begin(), word.end(), is_latin) - own;
    if (own > 0 && latin == 0) {
        replace_twins(word, language.written_latin);
        return;
    }
    bool all_twins = std::all_of(word.begin(), word.end(),
        [&](char32_t c) { return !is_latin(c) || written_latin(c) || twin_of(language.twins, c); });
    if (latin == 0 || cyrillic <= latin || !all_twins)
        return;
    replace_twins(word, language.written_latin);
    replace_twins(word, language.twins);
}

void look_alikes_made_cyrillic(std::u32string& token, const SpokenLanguage& language)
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
        make_cyrillic(word, language);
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

std::string spoken_words(const StringDesc& text, Language language)
{
    const SpokenLanguage& spoken = spoken_language(language);
    std::u32string said;
    for (Token& token : spaced_letters_joined(tokens_of(decoded(text, spoken)))) {
        look_alikes_made_cyrillic(token.text, spoken);
        bool attached = !said.empty() && only_marks(token.text) && attaches_to(said);
        if (!said.empty() && !attached)
            said += U' ';
        said += token.text;
    }
    return utf8_of(said);
}

namespace {

std::optional<std::string_view> name_in(std::span<const SymbolName> names, std::u32string_view symbol)
{
    auto found
        = std::find_if(names.begin(), names.end(), [&](const SymbolName& name) { return name.symbol == symbol; });
    if (found == names.end())
        return std::nullopt;
    return found->words;
}

// A quantity's letter and its indices ("Xoc": икс нулевое цэ), or nothing when
// the token is no such symbol.
std::optional<std::string> spoken_symbol(std::u32string_view token, const FormulaWords& words)
{
    if (token.empty())
        return std::nullopt;
    std::optional<std::string_view> letter = name_in(words.letters, token.substr(0, 1));
    if (!letter)
        return std::nullopt;
    std::string said(*letter);
    for (std::size_t at = 1; at < token.size(); ++at) {
        std::optional<std::string_view> index = name_in(words.indices, token.substr(at, 1));
        if (!index)
            return std::nullopt;
        said.append(" ").append(*index);
    }
    return said;
}

constexpr std::u32string_view square_mark = U"^2";

std::string spoken_token(std::u32string_view token, const SpokenLanguage& language)
{
    const FormulaWords& words = language.formulas;
    if (std::optional<std::string_view> named = name_in(words.tokens, token))
        return std::string(*named);
    if (token.size() > square_mark.size() && token.ends_with(square_mark)) {
        std::u32string_view base = token.substr(0, token.size() - square_mark.size());
        return spoken_token(base, language) + " " + std::string(words.squared);
    }
    if (std::optional<std::string> symbol = spoken_symbol(token, words))
        return *symbol;
    return utf8_of(std::u32string(token));
}

}

std::string spoken_formula(const StringDesc& text, Language language)
{
    const SpokenLanguage& spoken = spoken_language(language);
    std::u32string points = decoded(text, spoken);
    std::string said;
    for (const Token& token : tokens_of(points)) {
        std::string words = spoken_token(token.text, spoken);
        if (!said.empty() && !words.starts_with(","))
            said += ' ';
        said += words;
    }
    return said;
}

std::string spoken_characters(const StringDesc& text, Language language)
{
    if (text == " ")
        return std::string(spoken_language(language).space);
    return spoken_words(text, language);
}
