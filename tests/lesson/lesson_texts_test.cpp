// The texts of the lesson: the code page 866 bytes of a few of them as known
// from the code page itself, every text within its row and clear of the other
// texts on its screen, the glyphs of the framed texts inside their frames, the
// look-alike Latin letters kept Latin.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_texts.h"
#include "lesson/russian_texts.h"
#include "screen/language.h"
#include "support/canvas_match.h"
#include "support/picture_builder.h"
#include "text/cp866.h"

namespace {

constexpr int last_column = 80;
constexpr int last_row = 25;

std::string hex_of(std::string_view text)
{
    std::ostringstream hex;
    for (char code : text)
        hex << (hex.tellp() > 0 ? " " : "") << std::uppercase << std::hex << int(static_cast<std::uint8_t>(code));
    return hex.str();
}

// Capitals (0x80..0x9F), both runs of small letters (0xA0..0xAF, 0xE0..0xEF),
// the Cyrillic te among Latin letters, and ASCII after Cyrillic.
TEST(LessonTexts, a_few_texts_have_their_known_code_page_866_bytes)
{
    struct Known {
        const char* name;
        std::string_view text;
        const char* bytes;
    };
    const std::array known {
        Known { "request for Enter", russian_texts.title.lines[TitleTexts::enter_request].text,
            "8D 80 86 8C 88 92 85 20 82 82 8E 84" },
        Known { "quit item", russian_texts.menu.items[3].text, "82 20 20 EB 20 20 E5 20 20 AE 20 20 A4" },
        Known { "instruction", russian_texts.battlefield.instruction_line.text,
            "82 A2 A5 A4 A8 20 E6 A5 AB AE A5 20 A7 AD A0 E7 A5 AD A8 A5 20 E3 A3 AB A0" },
        Known { "target's x", russian_texts.solution.formula_lines[3].text, "58 E2 20 3D 20 53" },
        Known { "replay prompt", russian_texts.outcome.replay_prompt.text,
            "95 8E 97 85 98 9C 20 85 99 85 20 90 80 87 20 91 92 90 85 8B 9C 8D 93 92 9C 20 3F 20 20 59 2F 4E" },
    };
    for (const Known& text : known)
        EXPECT_EQ(hex_of(text.text), text.bytes) << text.name;
}

// Every language's table, for the checks that hold for them all.
std::vector<const LessonTexts*> every_table()
{
    std::vector<const LessonTexts*> tables;
    for (const LanguageName& name : language_names)
        tables.push_back(&lesson_texts(name.language));
    return tables;
}

std::string shown(const LessonTexts& texts, std::string_view text)
{
    return std::string(code_of(texts.language)) + " '"
        + code_page_to_utf8(code_page_of(texts.language), std::string(text)) + "'";
}

TEST(LessonTexts, each_language_has_a_table_of_its_own)
{
    for (const LanguageName& name : language_names) {
        SCOPED_TRACE(name.code);
        EXPECT_EQ(lesson_texts(name.language).language, name.language);
    }
}

// The texts one screen shows at once.
struct Screenful {
    const char* name;
    std::vector<PlacedText> texts;
};

std::vector<PlacedText> joined(std::initializer_list<std::span<const PlacedText>> tables)
{
    std::vector<PlacedText> texts;
    for (std::span<const PlacedText> table : tables)
        texts.insert(texts.end(), table.begin(), table.end());
    return texts;
}

std::span<const PlacedText> one(const PlacedText& text) { return { &text, 1 }; }

// The data header heads the shot task and the solution; once the angle is in, a
// strip covers it and the instruction, and the shot's messages follow.
std::vector<Screenful> screenfuls(const LessonTexts& texts)
{
    const StatementTexts& statement = texts.statement;
    const OutcomeTexts& outcome = texts.outcome;
    const auto data_header = joined({ statement.data_lines, one(statement.sought_angle_line) });
    auto after_shot = [&](std::initializer_list<std::span<const PlacedText>> messages) {
        std::vector<PlacedText> shown = joined(messages);
        shown.push_back(texts.battlefield.answer_prompt);
        shown.push_back(outcome.replay_prompt);
        return shown;
    };
    return {
        { "title", joined({ texts.title.lines }) },
        { "menu", joined({ texts.menu.items, texts.menu.help_lines }) },
        { "statement", joined({ statement.lines, one(statement.footer_line) }) },
        { "solution",
            joined({ data_header, texts.solution.line_labels, texts.solution.axis_labels, texts.solution.formula_lines,
                texts.solution.captions, one(statement.footer_line) }) },
        { "question",
            joined({ data_header, one(texts.battlefield.instruction_line), one(texts.battlefield.answer_prompt) }) },
        { "hit", after_shot({ one(outcome.hit_message) }) },
        { "fountain", after_shot({ one(outcome.oil_message), one(outcome.miss_message) }) },
        { "rings", after_shot({ one(outcome.rings_message) }) },
    };
}

int last_column_of(const PlacedText& text) { return text.column + static_cast<int>(text.text.size()) - 1; }

// A text longer than the room left would start on a new line, and one reaching
// column 81 would wrap: each must end where the page puts it.
TEST(LessonTexts, every_text_fits_its_row_and_none_covers_another_of_its_screen)
{
    for (const LessonTexts* table : every_table()) {
        for (const Screenful& screen : screenfuls(*table)) {
            SCOPED_TRACE(std::string(code_of(table->language)) + " " + screen.name);
            for (std::size_t i = 0; i < screen.texts.size(); ++i) {
                const PlacedText& text = screen.texts[i];
                int end = last_column_of(text);
                EXPECT_TRUE(text.row >= 1 && text.row <= last_row && text.column >= 1 && end <= last_column)
                    << shown(*table, text.text) << " at " << text.row << ", " << text.column;
                for (std::size_t j = i + 1; j < screen.texts.size(); ++j) {
                    const PlacedText& other = screen.texts[j];
                    EXPECT_FALSE(other.row == text.row && other.column <= end && text.column <= last_column_of(other))
                        << shown(*table, text.text) << " and " << shown(*table, other.text);
                }
            }
        }
    }
}

// Where the text's glyphs set pixels when it is printed at its place.
Bounds glyph_bounds(const LessonTexts& texts, const PlacedText& text)
{
    PictureBuilder picture;
    picture.screen().state().code_page = code_page_of(texts.language);
    picture.text(text.row, text.column, text.text, 15);
    return bounds_of(picture.canvas(), [](int, int, int attribute) { return attribute != 0; });
}

// A text in a frame the page draws around it shows wholly inside, clear of the
// frame's lines: each menu item in the highlight frame as it stands on that item,
// the menu's help in the double border, the footer in its rectangle, the
// statement in the inner border, the data in the header's corner. The
// instruction lies under the strip that covers the header once the angle is in;
// the replay prompt keeps left of the moon; the captions keep left of the braces.
TEST(LessonTexts, framed_texts_lie_inside_their_frames)
{
    struct Framed {
        const char* name;
        PlacedText text;
        Bounds frame; // its lines
    };
    for (const LessonTexts* table : every_table()) {
        const LessonTexts& texts = *table;
        std::vector<Framed> cases;
        for (std::size_t item = 0; item < texts.menu.items.size(); ++item) {
            int frame_top = 106 + 30 * static_cast<int>(item);
            cases.push_back({ "menu item", texts.menu.items[item], { 150, frame_top, 450, frame_top + 20 } });
        }
        for (const PlacedText& line : texts.menu.help_lines)
            cases.push_back({ "menu help", line, { 5, 4, 625, 91 } });
        cases.push_back({ "footer", texts.statement.footer_line, { 188, 305, 438, 325 } });
        for (const PlacedText& line : texts.statement.lines)
            cases.push_back({ "statement line", line, { 5, 4, 625, 346 } });
        for (const PlacedText& line : texts.statement.data_lines)
            cases.push_back({ "data line", line, { -1, -1, 115, 42 } });
        cases.push_back({ "instruction", texts.battlefield.instruction_line, { 115, -1, 401, 71 } });
        cases.push_back({ "replay prompt", texts.outcome.replay_prompt, { -1, 42, 466, 71 } });
        for (std::size_t caption = 0; caption < 4; ++caption)
            cases.push_back({ "caption", texts.solution.captions[caption], { -1, 98, 104, 270 } });

        for (const Framed& framed : cases) {
            Bounds glyphs = glyph_bounds(texts, framed.text);
            EXPECT_TRUE(glyphs.left > framed.frame.left && glyphs.top > framed.frame.top
                && glyphs.right < framed.frame.right && glyphs.bottom < framed.frame.bottom)
                << framed.name << " " << shown(texts, framed.text.text) << " shows in " << glyphs;
        }
    }
}

// The first line slides in over the columns left of its place, the blanks wiping
// them; the second climbs from row 19, column 7, its blanks one row down and one
// column left; the third slides left from column 39, wiping its trail with its
// last blank. Each must fit its row at every place of its slide.
TEST(LessonTexts, the_title_lines_slide_within_their_rows_and_wipe_their_trails)
{
    auto all_blanks = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    for (const LessonTexts* table : every_table()) {
        const TitleTexts& title = table->title;
        SCOPED_TRACE(code_of(table->language));
        EXPECT_EQ(title.first_slide_erase.size(), 20u);
        EXPECT_TRUE(all_blanks(title.first_slide_erase));
        EXPECT_TRUE(all_blanks(title.second_slide_erase));
        EXPECT_GE(title.second_slide_erase.size(), title.lines[1].text.size());
        EXPECT_LE(17 + static_cast<int>(title.second_slide_erase.size()) - 1, last_column);
        EXPECT_LE(7 + static_cast<int>(title.lines[1].text.size()) - 1, last_column);
        EXPECT_EQ(title.lines[0].column, 21);
        EXPECT_EQ(title.lines[1].row, 8);
        EXPECT_EQ(title.lines[1].column, 18);
        EXPECT_EQ(title.lines[2].column, 25);
        EXPECT_LE(39 + static_cast<int>(title.lines[2].text.size()) - 1, last_column);
        EXPECT_TRUE(title.lines[2].text.ends_with(' '));
    }
}

TEST(LessonTexts, look_alike_letters_stay_latin)
{
    struct LatinLetter {
        const char* name;
        std::string_view text;
        std::size_t position;
        char letter;
    };
    const std::array letters {
        LatinLetter { "title", russian_texts.title.lines[0].text, 17, 'O' },
        LatinLetter { "title", russian_texts.title.lines[0].text, 18, 'P' },
        LatinLetter { "title", russian_texts.title.lines[2].text, 18, 'N' },
        LatinLetter { "statement", russian_texts.statement.lines[0].text, 14, 'c' },
        LatinLetter { "statement", russian_texts.statement.lines[0].text, 16, 'o' },
        LatinLetter { "statement", russian_texts.statement.lines[4].text, 24, 'V' },
        LatinLetter { "statement", russian_texts.statement.lines[4].text, 25, 'o' },
        LatinLetter { "data header", russian_texts.statement.data_lines[0].text, 0, 'V' },
        LatinLetter { "data header", russian_texts.statement.data_lines[0].text, 1, 'o' },
        LatinLetter { "data header", russian_texts.statement.data_lines[0].text, 11, 'c' },
        LatinLetter { "data header", russian_texts.statement.data_lines[1].text, 0, 'S' },
        LatinLetter { "data header", russian_texts.statement.data_lines[2].text, 0, 'H' },
    };
    for (const LatinLetter& latin : letters) {
        SCOPED_TRACE(std::string(latin.name) + " at " + std::to_string(latin.position));
        ASSERT_LT(latin.position, latin.text.size());
        EXPECT_EQ(latin.text[latin.position], latin.letter);
    }
}

TEST(LessonTexts, formulas_are_latin_but_for_the_cyrillic_te)
{
    constexpr unsigned char cyrillic_te = 0xE2;
    constexpr std::array te_counts { 0, 0, 1, 1, 1, 1, 0, 1, 1 };
    ASSERT_EQ(russian_texts.solution.formula_lines.size(), te_counts.size());
    for (std::size_t i = 0; i < russian_texts.solution.formula_lines.size(); ++i) {
        std::string_view text = russian_texts.solution.formula_lines[i].text;
        SCOPED_TRACE(cp866_to_utf8(std::string(text)));
        auto non_ascii = std::count_if(
            text.begin(), text.end(), [](char code) { return static_cast<unsigned char>(code) >= 0x80; });
        auto te = std::count(text.begin(), text.end(), static_cast<char>(cyrillic_te));
        EXPECT_EQ(te, te_counts[i]);
        EXPECT_EQ(non_ascii, te);
    }
}

// The formulas keep their letters and places in every language (the alphas are
// drawn after them at fixed places): only the body's index is the language's own,
// one letter standing where the Russian т stands.
TEST(LessonTexts, the_formulas_of_every_language_are_the_russian_ones_with_their_own_index)
{
    constexpr char russian_index = static_cast<char>(0xE2);
    for (const LessonTexts* table : every_table()) {
        SCOPED_TRACE(code_of(table->language));
        const auto& formulas = table->solution.formula_lines;
        const auto& russian = russian_texts.solution.formula_lines;
        char index = formulas[3].text[1];
        EXPECT_TRUE(index != 'c' && index != 'o' && index != 't') << shown(*table, formulas[3].text);
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            std::string expected(russian[i].text);
            std::replace(expected.begin(), expected.end(), russian_index, index);
            EXPECT_EQ(formulas[i].text, expected) << shown(*table, formulas[i].text);
            EXPECT_EQ(formulas[i].row, russian[i].row);
            EXPECT_EQ(formulas[i].column, russian[i].column);
        }
        for (std::size_t i = 0; i < table->solution.line_labels.size(); ++i)
            EXPECT_EQ(table->solution.line_labels[i].text, russian_texts.solution.line_labels[i].text);
        for (std::size_t i = 0; i < table->solution.axis_labels.size(); ++i)
            EXPECT_EQ(table->solution.axis_labels[i].text, russian_texts.solution.axis_labels[i].text);
    }
}

}
