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
#include "platform/common/cp866.h"
#include "support/canvas_match.h"
#include "support/picture_builder.h"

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
        Known { "request for Enter", title_texts::lines[title_texts::enter_request].text,
            "8D 80 86 8C 88 92 85 20 82 82 8E 84" },
        Known { "quit item", menu_texts::items[3].text, "82 20 20 EB 20 20 E5 20 20 AE 20 20 A4" },
        Known { "instruction", battlefield_texts::instruction_line.text,
            "82 A2 A5 A4 A8 20 E6 A5 AB AE A5 20 A7 AD A0 E7 A5 AD A8 A5 20 E3 A3 AB A0" },
        Known { "target's x", solution_texts::formula_lines[3].text, "58 E2 20 3D 20 53" },
        Known { "replay prompt", outcome_texts::replay_prompt.text,
            "95 8E 97 85 98 9C 20 85 99 85 20 90 80 87 20 91 92 90 85 8B 9C 8D 93 92 9C 20 3F 20 20 59 2F 4E" },
    };
    for (const Known& text : known)
        EXPECT_EQ(hex_of(text.text), text.bytes) << text.name;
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
std::vector<Screenful> screenfuls()
{
    const auto data_header = joined({ statement_texts::data_lines, one(statement_texts::sought_angle_line) });
    auto after_shot = [](std::initializer_list<std::span<const PlacedText>> messages) {
        std::vector<PlacedText> texts = joined(messages);
        texts.push_back(battlefield_texts::answer_prompt);
        texts.push_back(outcome_texts::replay_prompt);
        return texts;
    };
    return {
        { "title", joined({ title_texts::lines }) },
        { "menu", joined({ menu_texts::items, menu_texts::help_lines }) },
        { "statement", joined({ statement_texts::lines, one(statement_texts::footer_line) }) },
        { "solution",
            joined({ data_header, solution_texts::line_labels, solution_texts::axis_labels,
                solution_texts::formula_lines, solution_texts::captions, one(statement_texts::footer_line) }) },
        { "question",
            joined({ data_header, one(battlefield_texts::instruction_line), one(battlefield_texts::answer_prompt) }) },
        { "hit", after_shot({ one(outcome_texts::hit_message) }) },
        { "fountain", after_shot({ one(outcome_texts::oil_message), one(outcome_texts::miss_message) }) },
        { "rings", after_shot({ one(outcome_texts::rings_message) }) },
    };
}

// A text longer than the room left would start on a new line, and one reaching
// column 81 would wrap: each must end where the page puts it.
TEST(LessonTexts, every_text_fits_its_row_and_none_covers_another_of_its_screen)
{
    for (const Screenful& screen : screenfuls()) {
        SCOPED_TRACE(screen.name);
        for (std::size_t i = 0; i < screen.texts.size(); ++i) {
            const PlacedText& text = screen.texts[i];
            int end = text.column + static_cast<int>(text.text.size()) - 1;
            EXPECT_TRUE(text.row >= 1 && text.row <= last_row && text.column >= 1 && end <= last_column)
                << cp866_to_utf8(std::string(text.text)) << " at " << text.row << ", " << text.column;
            for (std::size_t j = i + 1; j < screen.texts.size(); ++j) {
                const PlacedText& other = screen.texts[j];
                int other_end = other.column + static_cast<int>(other.text.size()) - 1;
                EXPECT_FALSE(other.row == text.row && other.column <= end && text.column <= other_end)
                    << cp866_to_utf8(std::string(text.text)) << " and " << cp866_to_utf8(std::string(other.text));
            }
        }
    }
}

// Where the text's glyphs set pixels when it is printed at its place.
Bounds glyph_bounds(const PlacedText& text)
{
    PictureBuilder picture;
    picture.text(text.row, text.column, text.text, 15);
    return bounds_of(picture.canvas(), [](int, int, int attribute) { return attribute != 0; });
}

// A text in a frame the page draws around it shows wholly inside, clear of the
// frame's lines: each menu item in the highlight frame as it stands on that item,
// the footer in its rectangle, the statement in the inner border, the data in the
// header's corner.
TEST(LessonTexts, framed_texts_lie_inside_their_frames)
{
    struct Framed {
        const char* name;
        PlacedText text;
        Bounds frame; // its lines
    };
    std::vector<Framed> cases;
    for (std::size_t item = 0; item < menu_texts::items.size(); ++item) {
        int frame_top = 106 + 30 * static_cast<int>(item);
        cases.push_back({ "menu item", menu_texts::items[item], { 150, frame_top, 450, frame_top + 20 } });
    }
    cases.push_back({ "footer", statement_texts::footer_line, { 188, 305, 438, 325 } });
    for (const PlacedText& line : statement_texts::lines)
        cases.push_back({ "statement line", line, { 5, 4, 625, 346 } });
    for (const PlacedText& line : statement_texts::data_lines)
        cases.push_back({ "data line", line, { -1, -1, 115, 42 } });

    for (const Framed& framed : cases) {
        Bounds glyphs = glyph_bounds(framed.text);
        EXPECT_TRUE(glyphs.left > framed.frame.left && glyphs.top > framed.frame.top
            && glyphs.right < framed.frame.right && glyphs.bottom < framed.frame.bottom)
            << framed.name << " " << cp866_to_utf8(std::string(framed.text.text)) << " shows in " << glyphs;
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
        LatinLetter { "title", title_texts::lines[0].text, 17, 'O' },
        LatinLetter { "title", title_texts::lines[0].text, 18, 'P' },
        LatinLetter { "title", title_texts::lines[2].text, 18, 'N' },
        LatinLetter { "statement", statement_texts::lines[0].text, 14, 'c' },
        LatinLetter { "statement", statement_texts::lines[0].text, 16, 'o' },
        LatinLetter { "statement", statement_texts::lines[4].text, 24, 'V' },
        LatinLetter { "statement", statement_texts::lines[4].text, 25, 'o' },
        LatinLetter { "data header", statement_texts::data_lines[0].text, 0, 'V' },
        LatinLetter { "data header", statement_texts::data_lines[0].text, 1, 'o' },
        LatinLetter { "data header", statement_texts::data_lines[0].text, 11, 'c' },
        LatinLetter { "data header", statement_texts::data_lines[1].text, 0, 'S' },
        LatinLetter { "data header", statement_texts::data_lines[2].text, 0, 'H' },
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
    ASSERT_EQ(solution_texts::formula_lines.size(), te_counts.size());
    for (std::size_t i = 0; i < solution_texts::formula_lines.size(); ++i) {
        std::string_view text = solution_texts::formula_lines[i].text;
        SCOPED_TRACE(cp866_to_utf8(std::string(text)));
        auto non_ascii = std::count_if(text.begin(), text.end(), [](char code) { return static_cast<unsigned char>(code) >= 0x80; });
        auto te = std::count(text.begin(), text.end(), static_cast<char>(cyrillic_te));
        EXPECT_EQ(te, te_counts[i]);
        EXPECT_EQ(non_ascii, te);
    }
}

TEST(LessonTexts, slide_erase_texts_are_blanks)
{
    auto all_blanks = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    EXPECT_EQ(title_texts::first_slide_erase.size(), 20u);
    EXPECT_TRUE(all_blanks(title_texts::first_slide_erase));
    EXPECT_EQ(title_texts::second_slide_erase.size(), 41u);
    EXPECT_TRUE(all_blanks(title_texts::second_slide_erase));
}

}
