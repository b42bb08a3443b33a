// The texts of the pages: every byte as code page 866, every length and place as
// the lesson gives them, the look-alike Latin letters kept Latin.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_texts.h"
#include "platform/common/cp866.h"

namespace {

struct Table {
    std::string_view name;
    std::span<const PlacedText> texts;
};

const std::vector<Table>& product_tables()
{
    static const std::vector<Table> tables {
        { "title", title_texts::lines },
        { "menu items", menu_texts::items },
        { "menu help", menu_texts::help_lines },
        { "statement", statement_texts::lines },
        { "data header", statement_texts::data_lines },
        { "sought angle", { &statement_texts::sought_angle_line, 1 } },
        { "footer", { &statement_texts::footer_line, 1 } },
        { "instruction", { &battlefield_texts::instruction_line, 1 } },
        { "solution line labels", solution_texts::line_labels },
        { "solution axis labels", solution_texts::axis_labels },
        { "solution formulas", solution_texts::formula_lines },
        { "solution captions", solution_texts::captions },
        { "hit", { &outcome_texts::hit_message, 1 } },
        { "miss", { &outcome_texts::miss_message, 1 } },
        { "oil", { &outcome_texts::oil_message, 1 } },
        { "rings", { &outcome_texts::rings_message, 1 } },
        { "replay", { &outcome_texts::replay_message, 1 } },
    };
    return tables;
}

// In the order each page prints them.
struct ExpectedText {
    std::string_view table;
    int row;
    int column;
    std::string_view utf8;
    std::size_t length;
};
constexpr ExpectedText expected_texts[] {
    { "title", 5, 21, "ПРОГРАММА ПО  ИНФOPМАТИКЕ  И  ФИЗИКЕ", 36 },
    { "title", 8, 18, "УЧЕНИКА 8 'Г' КЛАССА - ЛУГОВСКОГО ДМИТРИЯ", 41 },
    { "title", 11, 25, "Г И М Н А З И Я   N  4093 ", 26 },
    { "title", 20, 30, "НАЖМИТЕ ВВОД", 12 },
    { "menu items", 9, 25, "П о л н о е   у с л о в и е", 27 },
    { "menu items", 11, 25, "Краткое условие и ввод ответа", 29 },
    { "menu items", 13, 25, "Р е ш е н и е   з а д а ч и", 27 },
    { "menu items", 15, 25, "В  ы  х  о  д", 13 },
    { "menu help", 2, 10, "С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх' ПЕРЕДВИГАЙСЯ ПО РАМКЕ.", 56 },
    { "menu help", 4, 18, "ПЕРЕХОРД К ПОДПУНКТАМ ОСУЩЕСТВЛЯЙ 'вводом'.", 43 },
    { "statement", 5, 17, "Тело начинает cвoбодно падать с высоты Н=325 м,", 47 },
    { "statement", 7, 17, "в момент начала падения тела  по нему стреляют ", 47 },
    { "statement", 9, 17, "из орудия, находящегося на расстоянии 500 м от", 46 },
    { "statement", 11, 17, "места  предполагаемого  падения  тела.  Снаряд ", 47 },
    { "statement", 13, 17, "вылетает со  скоростью  Vo=100  м/с. Под каким", 46 },
    { "statement", 15, 17, "углом  нужно произвести выстрел, чтобы попасть", 46 },
    { "statement", 17, 17, "в падающее тело ?", 17 },
    { "data header", 1, 3, "Vo = 100 м/c", 12 },
    { "data header", 2, 3, "S = 500 м", 9 },
    { "data header", 3, 3, "H = 325 м", 9 },
    { "sought angle", 4, 5, " -  ?", 5 },
    { "footer", 23, 25, "ДЛЯ ВЫХОДА В МЕНЮ НАЖМИТЕ ВВОД", 30 },
    { "instruction", 2, 20, "Введи целое значение угла", 25 },
    { "solution line labels", 7, 38, "S", 1 },
    { "solution line labels", 4, 54, "H", 1 },
    { "solution axis labels", 1, 22, "Y", 1 },
    { "solution axis labels", 6, 57, "X", 1 },
    { "solution axis labels", 4, 24, "Vo", 2 },
    { "solution formulas", 9, 15, "Xc = Xoc + Voc * t * cos", 24 },
    { "solution formulas", 10, 15, "Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )", 43 },
    { "solution formulas", 11, 15, "Yт = Yo - ( g * t^2 / 2 )", 25 },
    { "solution formulas", 12, 15, "Xт = S", 6 },
    { "solution formulas", 14, 15, "Xc = Xт", 7 },
    { "solution formulas", 15, 15, "Yc = Yт", 7 },
    { "solution formulas", 17, 15, "Xoc + Voc * t * cos  = S", 24 },
    { "solution formulas", 18, 15, "Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoт - ( g * t^2 / 2 )", 62 },
    { "solution formulas", 21, 20, "tg  = ( Yoт - Yoc ) / ( S - Xoc )", 33 },
    { "solution captions", 9, 2, "Уравнения", 9 },
    { "solution captions", 11, 2, "движений", 8 },
    { "solution captions", 15, 2, "Условия", 7 },
    { "solution captions", 17, 2, "попадания", 9 },
    { "solution captions", 20, 18, "Р е ш а я   с и с т е м у ,  п о л у ч и м", 42 },
    { "hit", 10, 20, "Вы выполнили свою миссию. Россия благодарит Вас ! ! !", 53 },
    { "miss", 10, 35, "М   И   М   О   !", 17 },
    { "oil", 15, 20, "О-О-О ! Вы нашли новое месторождение нефти", 42 },
    { "rings", 15, 20, "ПРИВЕТ  С А М О У Б И Й Ц А М  ! ! !", 36 },
    { "replay", 5, 25, "ХОЧЕШЬ ЕЩЕ РАЗ СТРЕЛЬНУТЬ ?  Y/N", 32 },

};

const PlacedText& product_text(std::string_view table, std::size_t index)
{
    auto found = std::find_if(product_tables().begin(), product_tables().end(),
        [&](const Table& candidate) { return candidate.name == table; });
    return found->texts[index];
}

TEST(LessonTexts, every_text_has_its_place_bytes_and_length)
{
    std::vector<std::size_t> seen(product_tables().size());
    for (const ExpectedText& expected : expected_texts) {
        SCOPED_TRACE(std::string(expected.utf8));
        auto table = std::find_if(product_tables().begin(), product_tables().end(),
            [&](const Table& candidate) { return candidate.name == expected.table; });
        ASSERT_NE(table, product_tables().end());
        std::size_t& index = seen[table - product_tables().begin()];
        ASSERT_LT(index, table->texts.size());
        const PlacedText& text = table->texts[index++];
        EXPECT_EQ(text.row, expected.row);
        EXPECT_EQ(text.column, expected.column);
        EXPECT_EQ(text.text.size(), expected.length);
        EXPECT_EQ(cp866_to_utf8(std::string(text.text)), expected.utf8);
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], product_tables()[i].texts.size()) << product_tables()[i].name << " holds texts not listed";
}

TEST(LessonTexts, look_alike_letters_stay_latin)
{
    struct LatinLetter {
        std::string_view table;
        std::size_t index;
        std::size_t position;
        char letter;
    };
    constexpr std::array letters {
        LatinLetter { "title", 0, 17, 'O' },
        LatinLetter { "title", 0, 18, 'P' },
        LatinLetter { "title", 2, 18, 'N' },
        LatinLetter { "statement", 0, 14, 'c' },
        LatinLetter { "statement", 0, 16, 'o' },
        LatinLetter { "statement", 4, 24, 'V' },
        LatinLetter { "statement", 4, 25, 'o' },
        LatinLetter { "data header", 0, 0, 'V' },
        LatinLetter { "data header", 0, 1, 'o' },
        LatinLetter { "data header", 0, 11, 'c' },
        LatinLetter { "data header", 1, 0, 'S' },
        LatinLetter { "data header", 2, 0, 'H' },
    };
    for (const LatinLetter& latin : letters) {
        SCOPED_TRACE(std::string(latin.table) + " " + std::to_string(latin.index) + " at " + std::to_string(latin.position));
        const PlacedText& text = product_text(latin.table, latin.index);
        ASSERT_LT(latin.position, text.text.size());
        EXPECT_EQ(text.text[latin.position], latin.letter);
    }
}

TEST(LessonTexts, formulas_are_latin_but_for_the_cyrillic_te)
{
    constexpr unsigned char cyrillic_te = 0xE2;
    constexpr std::array te_counts { 0, 0, 1, 1, 1, 1, 0, 1, 1 };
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
