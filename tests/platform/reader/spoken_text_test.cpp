// What a screen reader is told as the lesson draws its pages, asks for a line and
// moves its menu's highlight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/cp866_text.h"
#include "platform/reader/spoken_text.h"

namespace {

using Lines = std::vector<std::string>;

StringDesc cp866(std::string_view text) { return StringDesc(text); }

void show(SpokenText& spoken, int row, int column, std::string_view text)
{
    spoken.written(StringDesc(text), TextPlace { row, column }, TextKind::shown);
}

TEST(SpokenText, a_page_is_read_once_in_reading_order_then_its_choice)
{
    SpokenText spoken;
    EXPECT_EQ(spoken.take_announcements(), Lines {});
    show(spoken, 9, 25, u8"П о л н о е   у с л о в и е"_cp866);
    show(spoken, 11, 25, u8"Краткое условие"_cp866);
    show(spoken, 4, 18, u8"ПЕРЕХОД"_cp866);
    show(spoken, 2, 10, u8"ВНИЗ"_cp866);
    show(spoken, 2, 3, u8"ВВЕРХ"_cp866);
    spoken.choice_marked(cp866(u8"П о л н о е   у с л о в и е"_cp866), 1, 4);
    EXPECT_EQ(spoken.take_announcements(),
        (Lines { "ВВЕРХ", "ВНИЗ", "ПЕРЕХОД", "Полное условие", "Краткое условие", "Полное условие, 1 из 4" }));

    // The page repaints its texts where they stand: nothing new.
    show(spoken, 2, 10, u8"ВНИЗ"_cp866);
    show(spoken, 11, 25, u8"Краткое условие"_cp866);
    EXPECT_EQ(spoken.take_announcements(), Lines {});

    // Afterwards texts come in the order they change, not in reading order.
    spoken.choice_marked(cp866(u8"Краткое условие"_cp866), 2, 4);
    show(spoken, 20, 1, u8"внизу"_cp866);
    show(spoken, 1, 1, u8"вверху"_cp866);
    show(spoken, 11, 25, u8"Другое условие"_cp866);
    show(spoken, 2, 30, u8"ВНИЗ"_cp866);
    EXPECT_EQ(spoken.take_announcements(),
        (Lines { "Краткое условие, 2 из 4", "внизу", "вверху", "Другое условие", "ВНИЗ" }));
}

TEST(SpokenText, a_sliding_text_is_read_where_it_comes_to_rest)
{
    SpokenText spoken;
    const std::string_view line = u8"ПРОГРАММА"_cp866;
    const std::string_view wipe = "     ";
    for (int column = 2; column <= 6; ++column) {
        show(spoken, 5, column, line);
        show(spoken, 5, 1, wipe);
    }
    show(spoken, 8, 10, u8"КЛАСС"_cp866);
    show(spoken, 9, 10, "     ");
    EXPECT_EQ(spoken.take_announcements(), (Lines { "ПРОГРАММА", "КЛАСС" }));

    // Blanks over a text that was read take it away: printed again, it is news.
    show(spoken, 8, 10, "     ");
    show(spoken, 8, 10, u8"КЛАСС"_cp866);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "КЛАСС" }));
}

TEST(SpokenText, a_line_is_asked_echoed_entered_refused_and_asked_again)
{
    SpokenText spoken;
    const StringDesc alpha = cp866(u8"альфа"_cp866);
    show(spoken, 2, 20, u8"Введи угол"_cp866);
    spoken.picture_described(alpha, TextPlace { 6, 3 });
    spoken.written("= ? ", TextPlace { 6, 5 }, TextKind::prompt);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "Введи угол", "альфа = ?" }));

    for (std::string_view line : { "4", "45", "4", "4x", "4 x" })
        spoken.written(StringDesc(line), TextPlace { 6, 9 }, TextKind::edited);
    spoken.written("4 x", TextPlace { 6, 9 }, TextKind::edited);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "4", "5", "удалено 5", "x", "пробел" }));

    spoken.written("4 x", TextPlace { 6, 9 }, TextKind::entered);
    show(spoken, 7, 1, "Redo from start");
    spoken.picture_described(alpha, TextPlace { 6, 3 });
    spoken.written("= ? ", TextPlace { 6, 5 }, TextKind::prompt);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "4 x", "Redo from start", "альфа = ?" }));

    spoken.written("", TextPlace { 6, 9 }, TextKind::entered);
    EXPECT_EQ(spoken.take_announcements(), Lines {});

    // At the bottom the window scrolls: the next refusal stands where the last did.
    for (int refusal = 0; refusal < 2; ++refusal) {
        spoken.written("1,2", TextPlace { 23, 5 }, TextKind::entered);
        show(spoken, 24, 1, "Redo from start");
        spoken.written("= ? ", TextPlace { 25, 1 }, TextKind::prompt);
        EXPECT_EQ(spoken.take_announcements(), (Lines { "1,2", "Redo from start", "= ?" }));
    }
}

TEST(SpokenText, pictures_are_read_with_the_text_beside_them_or_on_their_own)
{
    SpokenText spoken;
    const StringDesc alpha = cp866(u8"альфа"_cp866);
    show(spoken, 10, 15, "t * sin  - g");
    show(spoken, 9, 15, "t * cos");
    show(spoken, 21, 20, "tg  = S");
    show(spoken, 1, 22, "Y");
    spoken.picture_described(alpha, TextPlace { 10, 23 });
    spoken.picture_described(alpha, TextPlace { 9, 23 });
    spoken.picture_described(alpha, TextPlace { 21, 22 });
    spoken.picture_described(alpha, TextPlace { 5, 26 });
    EXPECT_EQ(
        spoken.take_announcements(), (Lines { "Y", "альфа", "t * cos альфа", "t * sin альфа - g", "tg альфа = S" }));

    // A picture drawn beside a text already read is said on its own; a text printed
    // over a picture takes it away.
    spoken.picture_described(alpha, TextPlace { 1, 23 });
    EXPECT_EQ(spoken.take_announcements(), (Lines { "альфа" }));
    spoken.picture_described(alpha, TextPlace { 3, 3 });
    show(spoken, 3, 1, "x = 1");
    EXPECT_EQ(spoken.take_announcements(), (Lines { "x = 1" }));
}

TEST(SpokenText, a_wiped_screen_starts_a_new_page_and_keeps_what_was_typed)
{
    SpokenText spoken;
    show(spoken, 3, 1, u8"старая"_cp866);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "старая" }));

    spoken.written("45", TextPlace { 6, 9 }, TextKind::entered);
    show(spoken, 4, 1, u8"исчезнет"_cp866);
    spoken.page_began();
    show(spoken, 12, 1, u8"вторая"_cp866);
    show(spoken, 3, 1, u8"старая"_cp866);
    spoken.choice_marked("x", 1, 2);
    show(spoken, 2, 1, u8"первая"_cp866);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "45", "первая", "старая", "вторая", "x, 1 из 2" }));
}

TEST(SpokenText, a_text_past_the_last_column_goes_on_in_the_next_row)
{
    SpokenText spoken;
    show(spoken, 3, 75, u8"длинная строка"_cp866);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "длинна", "я строка" }));
    show(spoken, 4, 1, u8"я строка"_cp866);
    EXPECT_EQ(spoken.take_announcements(), Lines {});
}

// The page so far read as the lines given, in their order, formulas in words; what
// the page shows afterwards (its footer) follows them.
TEST(SpokenText, a_page_read_as_given_lines_replaces_its_texts_and_pictures)
{
    SpokenText spoken;
    show(spoken, 9, 2, u8"Уравнения"_cp866);
    show(spoken, 9, 15, "Xc = S");
    show(spoken, 11, 2, u8"движений"_cp866);
    spoken.picture_described(cp866(u8"альфа"_cp866), TextPlace { 4, 4 });
    spoken.page_read_as({ { cp866(u8"Уравнения движений"_cp866), false }, { "Xc = S", true } });
    show(spoken, 23, 25, u8"ВВОД"_cp866);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "Уравнения движений", "икс цэ равно эс", "ВВОД" }));
    // The page's texts count as told: repainted, they are no news.
    show(spoken, 9, 15, "Xc = S");
    EXPECT_EQ(spoken.take_announcements(), Lines {});
}

// Words the screen does not show are said where they come.
TEST(SpokenText, words_for_the_reader_alone_are_said_in_turn)
{
    SpokenText spoken;
    spoken.written("= ", TextPlace { 6, 5 }, TextKind::prompt);
    spoken.written("200", TextPlace { 6, 7 }, TextKind::entered);
    spoken.said(cp866(u8"угол должен быть целым числом от 0 до 90"_cp866));
    EXPECT_EQ(spoken.take_announcements(), (Lines { "=", "200", "угол должен быть целым числом от 0 до 90" }));
    spoken.written("= ", TextPlace { 6, 5 }, TextKind::prompt);
    EXPECT_EQ(spoken.take_announcements(), Lines { "=" });
}

// A key that moves the cursor or switches Ins names where the cursor now stands
// or the mode; a key that edits says only its echo. A new line starts at its
// beginning in overwrite mode.
TEST(SpokenText, the_line_editor_s_cursor_and_mode_are_told)
{
    SpokenText spoken(Language::ru);
    spoken.written("= ", TextPlace { 6, 5 }, TextKind::prompt);
    auto edited = [&](const StringDesc& line, std::size_t cursor) {
        spoken.written(line, TextPlace { 6, 7 }, TextKind::edited);
        spoken.line_cursor(line, cursor, false);
    };
    edited("4", 1);
    edited("45", 2);
    spoken.line_cursor("45", 1, false);
    spoken.line_cursor("45", 1, true);
    spoken.line_cursor("45", 0, false);
    spoken.line_cursor("45", 2, false);
    spoken.line_cursor("45", 2, false);
    EXPECT_EQ(spoken.take_announcements(), (Lines { "=", "4", "5", "5", "вставка", "замена, 4", "конец строки" }));

    SpokenText english(Language::en);
    english.written("= ", TextPlace { 6, 5 }, TextKind::prompt);
    english.line_cursor("", 0, true);
    english.written("7", TextPlace { 6, 7 }, TextKind::edited);
    english.line_cursor("7", 1, true);
    english.line_cursor("7", 0, true);
    EXPECT_EQ(english.take_announcements(), (Lines { "=", "insert", "7", "7" }));
}

}
