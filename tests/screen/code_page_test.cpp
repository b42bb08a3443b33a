// The code pages of the lesson's languages: every character of every language's
// table is written with a code whose glyph is that character's own, never a
// fallback (a box-drawing or control glyph, a blank); the letters a variant adds
// each have a glyph drawn in the font's style; a table's letters are those of its
// language's alphabet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_texts.h"
#include "screen/added_glyphs.h"
#include "screen/language.h"
#include "text/cp866.h"

namespace {

// Every text of a table, the spoken-only word of the alpha included.
std::vector<std::string_view> texts_of(const LessonTexts& texts)
{
    std::vector<std::string_view> all;
    auto add = [&](const auto& placed) {
        for (const PlacedText& text : placed)
            all.push_back(text.text);
    };
    add(texts.title.lines);
    add(texts.menu.items);
    add(texts.menu.help_lines);
    add(texts.statement.lines);
    add(texts.statement.data_lines);
    add(std::array { texts.statement.sought_angle_line, texts.statement.footer_line, texts.battlefield.instruction_line,
        texts.battlefield.answer_prompt, texts.outcome.hit_message, texts.outcome.miss_message,
        texts.outcome.oil_message, texts.outcome.rings_message, texts.outcome.replay_prompt });
    add(texts.solution.line_labels);
    add(texts.solution.axis_labels);
    add(texts.solution.formula_lines);
    add(texts.solution.captions);
    all.push_back(texts.alpha_words);
    return all;
}

bool is_box_drawing(std::uint8_t code) { return code >= 0xB0 && code <= 0xDF; }

bool blank_glyph(const Glyph& glyph)
{
    return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

std::string utf8(char32_t point)
{
    std::string text;
    append_utf8(text, point);
    return text;
}

TEST(CodePages, every_character_of_every_table_shows_its_own_glyph)
{
    for (const LanguageName& name : language_names) {
        CodePage page = name.code_page;
        for (std::string_view text : texts_of(lesson_texts(name.language))) {
            std::string shown = code_page_to_utf8(page, std::string(text));
            SCOPED_TRACE(std::string(name.code) + " '" + shown + "'");
            for (char byte : text) {
                auto code = static_cast<std::uint8_t>(byte);
                char32_t character = code_page_character(page, code);
                const Glyph& glyph = glyph_of(page, code);
                EXPECT_GE(code, 0x20) << "a control code";
                EXPECT_NE(code, 0x7F) << "a control code";
                EXPECT_FALSE(is_box_drawing(code) && added_glyph(character) == nullptr)
                    << utf8(character) << " is a box-drawing glyph";
                EXPECT_EQ(blank_glyph(glyph), character == U' ') << utf8(character) << " at code " << int(code);
                if (added_glyph(character)) {
                    EXPECT_EQ(&glyph, added_glyph(character)) << utf8(character) << " is not drawn with its own glyph";
                }
            }
        }
    }
}

// A variant's letter takes a box-drawing code, which the lesson's texts never
// use, reads back as itself, and is drawn: no added letter falls back on the
// box-drawing glyph of its code.
TEST(CodePages, the_letters_a_variant_adds_have_codes_of_their_own_and_drawn_glyphs)
{
    for (CodePage page : { CodePage::ukrainian, CodePage::kazakh }) {
        std::vector<std::uint8_t> codes;
        for (const AddedLetter& added : added_letters(page)) {
            SCOPED_TRACE(utf8(added.letter));
            EXPECT_TRUE(is_box_drawing(added.code));
            EXPECT_NE(added.code, 0xDB) << "the line editor's overwrite mark";
            EXPECT_NE(added.code, 0xDC) << "the line editor's insert mark";
            EXPECT_EQ(code_page_character(page, added.code), added.letter);
            EXPECT_EQ(code_page_code(page, added.letter), added.code);
            ASSERT_NE(added_glyph(added.letter), nullptr);
            EXPECT_EQ(&glyph_of(page, added.code), added_glyph(added.letter));
            EXPECT_NE(glyph_of(page, added.code), font_8x14()[added.code]);
            codes.push_back(added.code);
        }
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "two letters at one code";
    }
    EXPECT_EQ(added_letters(CodePage::kazakh).size(), 18u);
    EXPECT_EQ(added_letters(CodePage::ukrainian).size(), 2u);
}

// As the font draws its own letters: the rightmost column and the bottom row
// blank, so that letters side by side and rows one under the other keep apart;
// small letters (but for the ascenders of һ and і and the mark of ґ) below row 5.
TEST(CodePages, the_drawn_glyphs_keep_to_the_font_s_grid)
{
    const std::u32string rising_small = U"һіґ";
    for (CodePage page : { CodePage::ukrainian, CodePage::kazakh }) {
        for (const AddedLetter& added : added_letters(page)) {
            SCOPED_TRACE(utf8(added.letter));
            const Glyph& glyph = *added_glyph(added.letter);
            EXPECT_EQ(glyph[13], 0);
            for (std::uint8_t row : glyph)
                EXPECT_EQ(row & 1, 0) << "the rightmost column";
            bool small = added.code % 2 == 1;
            if (!small || rising_small.find(added.letter) != std::u32string::npos)
                continue;
            for (std::size_t row = 0; row < 5; ++row)
                EXPECT_EQ(glyph[row], 0) << "row " << row;
        }
    }
}

// The letters of each alphabet, capitals and small; і and І of Ukrainian and
// Belarusian are written Latin.
struct Alphabet {
    Language language;
    std::u32string letters;
};

std::u32string with_small(std::u32string capitals)
{
    std::u32string both = capitals;
    for (char32_t capital : capitals)
        both += capital == U'Ё'                  ? U'ё'
            : capital == U'Є'                    ? U'є'
            : capital == U'Ї'                    ? U'ї'
            : capital == U'Ў'                    ? U'ў'
            : capital == U'І'                    ? U'і'
            : capital == U'Ґ'                    ? U'ґ'
            : capital >= U'А' && capital <= U'Я' ? capital + 0x20
            : capital == U'Ә' || capital == U'Ғ' || capital == U'Қ' || capital == U'Ң' || capital == U'Ө'
                || capital == U'Ұ' || capital == U'Ү' || capital == U'Һ'
            ? capital + 1
            : capital;
    return both;
}

TEST(CodePages, each_table_writes_the_letters_of_its_own_alphabet)
{
    const std::array alphabets {
        Alphabet { Language::ru, with_small(U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ") },
        Alphabet { Language::en, U"" },
        Alphabet { Language::uk, with_small(U"АБВГҐДЕЄЖЗИЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ") },
        Alphabet { Language::be, with_small(U"АБВГДЕЁЖЗЙКЛМНОПРСТУЎФХЦЧШЫЬЭЮЯ") },
        Alphabet { Language::kk, with_small(U"АӘБВГҒДЕЁЖЗИЙКҚЛМНҢОӨПРСТУҰҮФХҺЦЧШЩЪЫІЬЭЮЯ") },
    };
    for (const Alphabet& alphabet : alphabets) {
        CodePage page = code_page_of(alphabet.language);
        for (std::string_view text : texts_of(lesson_texts(alphabet.language))) {
            SCOPED_TRACE(
                std::string(code_of(alphabet.language)) + " '" + code_page_to_utf8(page, std::string(text)) + "'");
            for (char byte : text) {
                char32_t character = code_page_character(page, static_cast<std::uint8_t>(byte));
                if (character >= 0x80) {
                    EXPECT_NE(alphabet.letters.find(character), std::u32string::npos) << utf8(character);
                }
            }
        }
    }
}

}
