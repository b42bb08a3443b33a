/*
 * Supplies the lesson's wording in one language as a single constexpr table, grouped by the scene
 * that takes it. The drawing code reads such a table through lesson.texts, as draw_shot_scene does
 * for the instruction line and accept_angle for the refusal. A PlacedText carries a row and a
 * column with its bytes, so the layout is part of the translation. The _cp866 suffix turns each
 * Cyrillic literal into code page bytes while compiling, and a letter the page lacks stops the
 * build. Plain literals skip that step, so they hold ASCII alone.
 */
#pragma once

// The lesson in Belarusian, in the words of the school's physics textbooks (цела,
// гармата, снарад, хуткасць, ураўненні руху, умовы трапляння), with ў after a
// vowel as the spelling asks. І і are written with the Latin I i, whose glyphs
// they share. The body's index in the formulas is ц, of цела.

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"

// One byte stands for one character, so a string's length is its width in columns: the second
// title line and second_slide_erase are both 39 long and have to change together. The longest
// formula has 62 characters and, starting at column 15, ends at column 76. The figures 325, 500
// and 100 stand in both statement.lines and data_lines, so an edit must reach both. In the
// formulas g * t^2 / 2 cancels on the two sides of Yc = Yц, which leaves the last line; with the
// gun at the origin it gives 325 / 500 = 0.65, about 33 degrees.
inline constexpr LessonTexts belarusian_texts {
    .language = Language::be,
    .title = {
        .lines = {
            PlacedText { 5, 21, u8"ПРАГРАМА ПА  ІНФАРМАТЫЦЫ  І  ФІЗІЦЫ"_cp866 },
            PlacedText { 8, 18, u8"ВУЧНЯ 8 'Г' КЛАСА - ЛУГОЎСКАГА ДЗМІТРЫЯ"_cp866 },
            PlacedText { 11, 25, u8"Г І М Н А З І Я   N  4093 "_cp866 },
            PlacedText { 20, 29, u8"НАЦІСНІЦЕ ЎВОД"_cp866 },
        },
        .first_slide_erase = "                    ",
        .second_slide_erase = "                                       ",
    },
    .menu = {
        .items = {
            PlacedText { 9, 25, u8"П о ў н а я   у м о в а"_cp866 },
            PlacedText { 11, 25, u8"Кароткая ўмова і ўвод адказу"_cp866 },
            PlacedText { 13, 25, u8"Р а ш э н н е   з а д а ч ы"_cp866 },
            PlacedText { 15, 25, u8"В  ы  х  а  д"_cp866 },
        },
        .help_lines = {
            PlacedText { 2, 10, u8"КЛАВІШАМІ 'ўніз' і 'ўверх' ПЕРАМЯШЧАЙСЯ ПА РАМЦЫ."_cp866 },
            PlacedText { 4, 18, u8"ПЕРАХОД ДА ПАДПУНКТАЎ РАБІ 'ўводам'."_cp866 },
        },
    },
    .statement = {
        .lines = {
            PlacedText { 5, 17, u8"Цела пачынае свабодна падаць з вышыні H=325 м."_cp866 },
            PlacedText { 7, 17, u8"У момант пачатку падзення па ім страляюць"_cp866 },
            PlacedText { 9, 17, u8"з гарматы, якая стаіць на адлегласці 500 м ад"_cp866 },
            PlacedText { 11, 17, u8"месца, куды павінна ўпасці цела. Снарад"_cp866 },
            PlacedText { 13, 17, u8"вылятае з хуткасцю Vo=100 м/с. Пад якім"_cp866 },
            PlacedText { 15, 17, u8"вуглом трэба стрэліць, каб трапіць у цела,"_cp866 },
            PlacedText { 17, 17, u8"якое падае?"_cp866 },
        },
        .data_lines = {
            PlacedText { 1, 3, u8"Vo = 100 м/с"_cp866 },
            PlacedText { 2, 3, u8"S = 500 м"_cp866 },
            PlacedText { 3, 3, u8"H = 325 м"_cp866 },
        },
        .sought_angle_line = { 4, 5, " -  ?" },
        .footer_line = { 23, 25, u8"ВЫХАД У МЕНЮ - НАЦІСНІЦЕ ЎВОД"_cp866 },
    },
    .battlefield = {
        .instruction_line = { 2, 20, u8"Увядзі цэлае значэнне вугла"_cp866 },
        .answer_prompt = { 6, 5, "= " },
    },
    .outcome = {
        .hit_message = { 10, 20, u8"Вы выканалі сваю місію. Беларусь дзякуе Вам ! ! !"_cp866 },
        .miss_message = { 10, 35, u8"М   І   М   А   !"_cp866 },
        .oil_message = { 15, 20, u8"О-О-О ! Вы знайшлі новае радовішча нафты"_cp866 },
        .rings_message = { 15, 20, u8"ПРЫВІТАННЕ  С А М А З А Б О Й Ц А М  ! ! !"_cp866 },
        .replay_prompt = { 5, 25, u8"ХОЧАШ ЯШЧЭ РАЗ СТРЭЛЬНУЦЬ ?  Y/N"_cp866 },
    },
    .solution = {
        .line_labels = {
            PlacedText { 7, 38, "S" },
            PlacedText { 4, 54, "H" },
        },
        .axis_labels = {
            PlacedText { 1, 22, "Y" },
            PlacedText { 6, 57, "X" },
            PlacedText { 4, 24, "Vo" },
        },
        .formula_lines = {
            PlacedText { 9, 15, u8"Xc = Xoc + Voc * t * cos"_cp866 },
            PlacedText { 10, 15, u8"Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )"_cp866 },
            PlacedText { 11, 15, u8"Yц = Yo - ( g * t^2 / 2 )"_cp866 },
            PlacedText { 12, 15, u8"Xц = S"_cp866 },
            PlacedText { 14, 15, u8"Xc = Xц"_cp866 },
            PlacedText { 15, 15, u8"Yc = Yц"_cp866 },
            PlacedText { 17, 15, u8"Xoc + Voc * t * cos  = S"_cp866 },
            PlacedText { 18, 15, u8"Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoц - ( g * t^2 / 2 )"_cp866 },
            PlacedText { 21, 20, u8"tg  = ( Yoц - Yoc ) / ( S - Xoc )"_cp866 },
        },
        .captions = {
            PlacedText { 9, 2, u8"Ураўненні"_cp866 },
            PlacedText { 11, 2, u8"руху"_cp866 },
            PlacedText { 15, 2, u8"Умовы"_cp866 },
            PlacedText { 17, 2, u8"трапляння"_cp866 },
            PlacedText { 20, 18, u8"Р а з в я з в а ю ч ы   с і с т э м у ,  а т р ы м а е м"_cp866 },
        },
    },
    .alpha_words = u8"альфа"_cp866,
    .reader = {
        .diagram = u8"Чарцёж: гармата ў пачатку каардынат страляе пад вуглом альфа з хуткасцю вэ пачатковае, цела падае з вышыні аш над пунктам эс на восі ікс."_cp866,
        .sought = u8"Знайсці вугал альфа."_cp866,
        .refused_angle = u8"вугал павінен быць цэлым лікам ад 0 да 90"_cp866,
    },
};
