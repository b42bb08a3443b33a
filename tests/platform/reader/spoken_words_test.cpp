// The words a voice says for the console's texts.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "lesson/cp866_text.h"
#include "platform/reader/spoken_words.h"

namespace {

// Checks how console strings in one-byte code pages become the UTF-8 words a voice says. This
// helper wraps bytes that are already encoded; the literal suffixes choose the code page, and
// glyphs that are not letters are written as hexadecimal escapes. The tables go through whole
// texts, the same in other languages, and formulas, while single typed characters are checked by
// separate calls. Expected texts are compared exactly, so spaces and commas count as much as
// words.
StringDesc cp866(std::string_view text) { return StringDesc(text); }

TEST(SpokenWords, console_texts_as_a_voice_says_them)
{
    // The name describes the rule a row stands for and labels its failures, since the texts
    // themselves can look alike: Latin and Cyrillic twins are different bytes with the same shape.
    struct Case {
        const char* name;
        StringDesc text;
        std::string said;
    };
    // A word printed with spaced letters is joined, and a wider gap marks the next word: one blank
    // between letters and three between words give "Полное условие". Rows that must stay as they
    // are guard against joining or replacing too much, such as "С ПОМОЩЬЮ", where two single
    // letters stand near each other but belong to different words. Some literals are split in two
    // because a hexadecimal escape takes in any hexadecimal digit that follows: "\xFB2" would be
    // read as one escape, not as the root sign and a 2.
    const std::array cases {
        Case {
            "letters spaced by one, words by three", cp866(u8"П о л н о е   у с л о в и е"_cp866), "Полное условие" },
        Case { "letters spaced by two", cp866(u8"В  ы  х  о  д"_cp866), "Выход" },
        Case { "letters spaced by three, a mark kept with its word", cp866(u8"М   И   М   О   !"_cp866), "МИМО!" },
        Case { "a spaced word after a plain one, marks run together",
            cp866(u8"ПРИВЕТ  С А М О У Б И Й Ц А М  ! ! !"_cp866), "ПРИВЕТ САМОУБИЙЦАМ!!!" },
        Case { "spaced words broken by a comma", cp866(u8"Р е ш а я   с и с т е м у ,  п о л у ч и м"_cp866),
            "Решая систему, получим" },
        Case { "a spaced word, then a single Latin letter and a number", cp866(u8"Г И М Н А З И Я   N  4093 "_cp866),
            "ГИМНАЗИЯ N 4093" },
        Case { "Latin O and P in a Russian word; a one-letter word kept",
            cp866(u8"ПРОГРАММА ПО  ИНФOPМАТИКЕ  И  ФИЗИКЕ"_cp866), "ПРОГРАММА ПО ИНФОРМАТИКЕ И ФИЗИКЕ" },
        Case { "small Latin c and o in a Russian word", cp866(u8"Тело начинает cвoбодно падать"_cp866),
            "Тело начинает свободно падать" },
        Case { "two single letters are not a spaced word", cp866(u8"С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх'"_cp866),
            "С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх'" },
        Case { "Latin words left alone, a Cyrillic letter in them too", cp866(u8"Yт = Yoт - Xc, Bаll"_cp866),
            "Yт = Yoт - Xc, Bаll" },
        Case { "a lone Latin letter beside a Russian one stays Latin", cp866(u8"Vo = 100 м/c"_cp866), "Vo = 100 м/c" },
        Case { "single Latin letters of a formula", cp866("Xc = Xoc + Voc * t * cos"), "Xc = Xoc + Voc * t * cos" },
        Case { "a mark spaced from its word", cp866(u8"в падающее тело ?"_cp866), "в падающее тело?" },
        Case { "a mark after a dash stays apart", cp866(" -  ?"), "- ?" },
        Case { "box drawing, blocks and shades dropped", "\xC9\xCD\xCD " + cp866(u8"Меню"_cp866) + " \xCD\xBB\xB0\xDB",
            "Меню" },
        Case { "arrows and the other control-code glyphs dropped", "\x18\x19\x1A\x1B\x01 " + cp866(u8"вверх"_cp866),
            "вверх" },
        Case { "the degree sign said as a word", "45\xF8", "45 градусов" },
        Case { "the root and number signs said as words",
            "\xFB"
            "2 \xFC"
            "5",
            "корень из 2 номер 5" },
        Case { "the dots, the square and the no-break space dropped",
            "a\xF9\xFA\xFE\xFF"
            "b",
            "a b" },
        Case { "blanks only", "     ", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No language is passed, and the expected words are Russian, so this table also fixes the
        // default.
        EXPECT_EQ(spoken_words(c.text), c.said);
    }
}

TEST(SpokenWords, a_typed_blank_is_named)
{
    // A blank typed alone has to be heard, whereas spoken_words turns a text of blanks into
    // nothing.
    EXPECT_EQ(spoken_characters(" "), "пробел");
    EXPECT_EQ(spoken_characters("4"), "4");
    // A shade glyph has no spoken form, so the result is empty and not a placeholder.
    EXPECT_EQ(spoken_characters("\xB0"), "");
}

// The other languages: their own letters, twins and words for the symbols. І і
// of Ukrainian and Belarusian are written with Latin I i, which their words read
// as their own, a word of them alone too; the Kazakh code page's letters read
// back as themselves; English keeps Latin letters Latin.
TEST(SpokenWords, each_language_reads_its_own_letters_and_symbols)
{
    // Carries the language beside the text, because the same bytes can be said differently:
    // "45\xF8" ends in "градусів" for Ukrainian and "degrees" for English.
    struct Case {
        Language language;
        const char* name;
        StringDesc text;
        std::string said;
    };
    // The literal suffix has to suit the row's language: Ukrainian letters use _uk866 and Kazakh
    // ones _kk866, while the Belarusian row uses _cp866. The English rows show that joining spaced
    // letters and closing up a mark do not depend on Cyrillic: "MISS !" becomes "MISS!".
    const std::array cases {
        Case { Language::uk, "і written Latin, in a word and alone",
            cp866(u8"ЗА ДОПОМОГОЮ КЛАВІШ 'вниз' і 'вгору'"_uk866), "ЗА ДОПОМОГОЮ КЛАВІШ 'вниз' і 'вгору'" },
        Case {
            Language::uk, "a spaced word with an apostrophe", cp866(u8"Р о з в ' я з а н н я"_uk866), "Розв'язання" },
        Case { Language::uk, "a formula's sin stays Latin", cp866("Yc = Yoc + Voc * t * sin"),
            "Yc = Yoc + Voc * t * sin" },
        Case { Language::uk, "the Ukrainian degrees", "45\xF8", "45 градусів" },
        Case { Language::be, "і and ў", cp866(u8"НАЦІСНІЦЕ ЎВОД"_cp866), "НАЦІСНІЦЕ ЎВОД" },
        Case { Language::kk, "the Kazakh letters", cp866(u8"ЕНГІЗУ ПЕРНЕСІН БАСЫҢЫЗ: әғқңөұүһі"_kk866),
            "ЕНГІЗУ ПЕРНЕСІН БАСЫҢЫЗ: әғқңөұүһі" },
        Case { Language::kk, "the box drawing the Kazakh page keeps is dropped", "\xC9\xCD " + cp866(u8"Шығу"_kk866),
            "Шығу" },
        Case { Language::en, "Latin look-alikes stay Latin", cp866("MISS ! Vo = 100 m/s"), "MISS! Vo = 100 m/s" },
        Case { Language::en, "a spaced word", cp866("W o r k e d   s o l u t i o n"), "Worked solution" },
        Case { Language::en, "the English degrees", "45\xF8", "45 degrees" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spoken_words(c.text, c.language), c.said);
    }
    // The name of the blank follows the language as well; the Russian one is checked above through
    // the default.
    EXPECT_EQ(spoken_characters(" ", Language::uk), "пробіл");
    EXPECT_EQ(spoken_characters(" ", Language::en), "space");
    EXPECT_EQ(spoken_characters(" ", Language::kk), "бос орын");
}

// Formulas read symbol by symbol: the quantity's letter and its indices by name,
// the operators, brackets and squares, the functions and the units in words.
TEST(SpokenWords, formulas_are_read_out_in_each_language_s_words)
{
    // Has no name field: the expected reading is distinct in each row and labels the failure
    // itself.
    struct Case {
        Language language;
        StringDesc formula;
        std::string said;
    };
    // A quantity is read letter first, then its indices in order: "Xoc" is X, then o as "нулевое",
    // then c as "цэ". The same c in "м/c" after a number belongs to a unit and gives "метров в
    // секунду". Russian puts a comma before "умноженное" and "делённое", even after a closing
    // bracket; English and Kazakh have none. Belarusian reads the indices c and ц as whole words,
    // "снарада" and "цела", where Russian names the letter. The unit's form follows the language
    // too: 100 takes "метров" in Russian, while 325 takes "метр" in Kazakh.
    const std::array cases {
        Case { Language::ru, cp866(u8"Xc = Xoc + Voc * t * cos альфа"_cp866),
            "икс цэ равно икс нулевое цэ плюс вэ нулевое цэ, умноженное на тэ, умноженное на косинус альфа" },
        Case { Language::ru, cp866(u8"Yт = Yo - ( g * t^2 / 2 )"_cp866),
            "игрек тэ равно игрек нулевое минус скобка открывается жэ, умноженное на тэ в квадрате, делённое на 2 "
            "скобка закрывается" },
        Case { Language::ru, cp866(u8"Vo = 100 м/c"_cp866), "вэ нулевое равно 100 метров в секунду" },
        Case { Language::ru, cp866(u8"tg альфа = ( Yoт - Yoc ) / ( S - Xoc )"_cp866),
            "тангенс альфа равно скобка открывается игрек нулевое тэ минус игрек нулевое цэ скобка закрывается, "
            "делённое на "
            "скобка открывается эс минус икс нулевое цэ скобка закрывается" },
        Case { Language::en, cp866("YB = Yo - ( g * t^2 / 2 )"),
            "y B equals y nought minus open bracket g times t squared divided by 2 close bracket" },
        Case { Language::en, cp866("Vo = 100 m/s"), "v nought equals 100 metres per second" },
        Case { Language::uk, cp866(u8"Xт = S"_uk866), "ікс те дорівнює ес" },
        Case { Language::be, cp866(u8"Yc = Yц"_cp866), "ігрэк снарада роўна ігрэк цела" },
        Case { Language::kk, cp866(u8"Xoc + Voc * t * cos альфа = S"_kk866),
            "икс нөлдік цэ қосу вэ нөлдік цэ көбейту тэ көбейту косинус альфа тең эс" },
        Case { Language::kk, cp866(u8"H = 325 м"_kk866), "аш тең 325 метр" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // Formulas have a function of their own: spoken_words leaves "Vo = 100 м/c" as it is
        // written, and this one turns the same text into words throughout, apart from the number.
        EXPECT_EQ(spoken_formula(c.formula, c.language), c.said);
    }
}

}
