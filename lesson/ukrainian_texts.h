/*
 * Supplies the lesson's wording in Ukrainian, in the same table type as russian_texts, so the
 * pages can draw either one with the same code. What the pages draw at fixed places does not move
 * with the language: the alphas beside the formulas, the braces around them and the footer's frame
 * stay put, so the formulas keep the cells they have in Russian and the footer has to fit between
 * x = 188 and x = 438. Free-standing lines may start elsewhere when their length differs. The
 * literals go through _uk866 here, not _cp866, and the entries keep the order in which the pages
 * index them.
 */
#pragma once

// The lesson in Ukrainian, in the words of the school's physics textbooks (тіло,
// гармата, снаряд, швидкість, рівняння руху, умови влучання). І і are written with
// the Latin I i, whose glyphs they share. The body's index in the formulas is т,
// of тіло, as in Russian.

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"

// The request for Enter starts at column 29 because its 14 characters then share the centre of the
// 12 Russian ones at column 30. The second title line has 37 characters, and second_slide_erase
// has to cover them all. with_alphas turns an alpha's column into an offset: in row 21, 23 - 20 =
// 3 falls between the two blanks after "tg"; in row 9, 40 - 15 = 25 is cut to the text's length,
// 24, so the word goes at the end. The statement and data_lines spell out 100, 500 and 325, so a
// change to the physics constants has to be repeated here.
inline constexpr LessonTexts ukrainian_texts {
    .language = Language::uk,
    .title = {
        .lines = {
            PlacedText { 5, 21, u8"ПРОГРАМА З  ІНФОРМАТИКИ  ТА  ФІЗИКИ"_uk866 },
            PlacedText { 8, 18, u8"УЧНЯ 8 'Г' КЛАСУ - ЛУГОВСЬКОГО ДМИТРА"_uk866 },
            PlacedText { 11, 25, u8"Г І М Н А З І Я   N  4093 "_uk866 },
            PlacedText { 20, 29, u8"НАТИСНІТЬ ВВІД"_uk866 },
        },
        .first_slide_erase = "                    ",
        .second_slide_erase = "                                     ",
    },
    .menu = {
        .items = {
            PlacedText { 9, 25, u8"П о в н а   у м о в а"_uk866 },
            PlacedText { 11, 25, u8"Коротка умова та відповідь"_uk866 },
            PlacedText { 13, 25, u8"Р о з в ' я з а н н я"_uk866 },
            PlacedText { 15, 25, u8"В  и  х  і  д"_uk866 },
        },
        .help_lines = {
            PlacedText { 2, 10, u8"ЗА ДОПОМОГОЮ КЛАВІШ 'вниз' і 'вгору' ПЕРЕСУВАЙСЯ ПО РАМЦІ."_uk866 },
            PlacedText { 4, 18, u8"ПЕРЕХІД ДО ПІДПУНКТІВ ЗДІЙСНЮЙ 'вводом'."_uk866 },
        },
    },
    .statement = {
        .lines = {
            PlacedText { 5, 17, u8"Тіло починає вільно падати з висоти H=325 м."_uk866 },
            PlacedText { 7, 17, u8"У момент початку падіння по ньому стріляють"_uk866 },
            PlacedText { 9, 17, u8"з гармати, що стоїть на відстані 500 м від"_uk866 },
            PlacedText { 11, 17, u8"місця, куди має впасти тіло. Снаряд вилітає"_uk866 },
            PlacedText { 13, 17, u8"зі швидкістю Vo=100 м/с. Під яким кутом"_uk866 },
            PlacedText { 15, 17, u8"треба вистрілити, щоб влучити в тіло,"_uk866 },
            PlacedText { 17, 17, u8"що падає?"_uk866 },
        },
        .data_lines = {
            PlacedText { 1, 3, u8"Vo = 100 м/с"_uk866 },
            PlacedText { 2, 3, u8"S = 500 м"_uk866 },
            PlacedText { 3, 3, u8"H = 325 м"_uk866 },
        },
        .sought_angle_line = { 4, 5, " -  ?" },
        .footer_line = { 23, 25, u8"ВИХІД У МЕНЮ - НАТИСНІТЬ ВВІД"_uk866 },
    },
    .battlefield = {
        .instruction_line = { 2, 20, u8"Введи ціле значення кута"_uk866 },
        .answer_prompt = { 6, 5, "= " },
    },
    .outcome = {
        .hit_message = { 10, 20, u8"Ви виконали свою місію. Україна дякує Вам ! ! !"_uk866 },
        .miss_message = { 10, 35, u8"П   О   В   З   !"_uk866 },
        .oil_message = { 15, 20, u8"О-О-О ! Ви знайшли нове родовище нафти"_uk866 },
        .rings_message = { 15, 20, u8"ПРИВІТ  С А М О Г У Б Ц Я М  ! ! !"_uk866 },
        .replay_prompt = { 5, 25, u8"ХОЧЕШ ЩЕ РАЗ СТРЕЛЬНУТИ ?  Y/N"_uk866 },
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
            PlacedText { 9, 15, u8"Xc = Xoc + Voc * t * cos"_uk866 },
            PlacedText { 10, 15, u8"Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )"_uk866 },
            PlacedText { 11, 15, u8"Yт = Yo - ( g * t^2 / 2 )"_uk866 },
            PlacedText { 12, 15, u8"Xт = S"_uk866 },
            PlacedText { 14, 15, u8"Xc = Xт"_uk866 },
            PlacedText { 15, 15, u8"Yc = Yт"_uk866 },
            PlacedText { 17, 15, u8"Xoc + Voc * t * cos  = S"_uk866 },
            PlacedText { 18, 15, u8"Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoт - ( g * t^2 / 2 )"_uk866 },
            PlacedText { 21, 20, u8"tg  = ( Yoт - Yoc ) / ( S - Xoc )"_uk866 },
        },
        .captions = {
            PlacedText { 9, 2, u8"Рівняння"_uk866 },
            PlacedText { 11, 2, u8"руху"_uk866 },
            PlacedText { 15, 2, u8"Умови"_uk866 },
            PlacedText { 17, 2, u8"влучання"_uk866 },
            PlacedText { 20, 18, u8"Р о з в ' я з у ю ч и   с и с т е м у ,  о т р и м а є м о"_uk866 },
        },
    },
    .alpha_words = u8"альфа"_uk866,
    .reader = {
        .diagram = u8"Креслення: гармата на початку координат стріляє під кутом альфа зі швидкістю ве нульове, тіло падає з висоти аш над точкою ес на осі ікс."_uk866,
        .sought = u8"Знайти кут альфа."_uk866,
        .refused_angle = u8"кут має бути цілим числом від 0 до 90"_uk866,
    },
};
