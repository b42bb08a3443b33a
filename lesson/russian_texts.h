/*
 * Holds the lesson's Russian wording as one compile-time table, in which nearly every text carries
 * the row and column it is written at. The pages reach such a table through lesson.texts and hand
 * its entries to print_at. They also count on its shape: the title's slides and the solution's
 * reading pick entries by index, while alphas, braces and frames are drawn at fixed places that
 * these cells have to match. The word for alpha and the reader texts carry no cell; solution_page
 * builds the reading of its page from the first of these, the diagram sentence and the sought
 * line.
 */
#pragma once

// The lesson in Russian, as it has always been. The Latin letters among the
// Russian ones (ИНФOPМАТИКЕ, cвoбодно, Vo, the formulas' letters) are Latin in the
// literals too. The body's index in the formulas is т, of тело.

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"

// The initialisers have to keep the member order of LessonTexts. The second title line slides by
// counter and ends at row 20 - 12 = 8, column 6 + 12 = 18, the cell given here; second_slide_erase
// has to span its 41 characters, or a tail stays behind. The third line's trailing blank wipes its
// trail, so it must not be trimmed. The double blanks in the formulas leave room for a drawn
// alpha: in row 17 "cos" ends at column 33 and the alpha belongs to column 35, the second blank.
// Captions 0-1 and 2-3 are read joined, ahead of formulas 0-3 and 4-7.
inline constexpr LessonTexts russian_texts {
    .language = Language::ru,
    .title = {
        .lines = {
            PlacedText { 5, 21, u8"ПРОГРАММА ПО  ИНФOPМАТИКЕ  И  ФИЗИКЕ"_cp866 },
            PlacedText { 8, 18, u8"УЧЕНИКА 8 'Г' КЛАССА - ЛУГОВСКОГО ДМИТРИЯ"_cp866 },
            PlacedText { 11, 25, u8"Г И М Н А З И Я   N  4093 "_cp866 },
            PlacedText { 20, 30, u8"НАЖМИТЕ ВВОД"_cp866 },
        },
        .first_slide_erase = "                    ",
        .second_slide_erase = "                                         ",
    },
    .menu = {
        .items = {
            PlacedText { 9, 25, u8"П о л н о е   у с л о в и е"_cp866 },
            PlacedText { 11, 25, u8"Краткое условие и ввод ответа"_cp866 },
            PlacedText { 13, 25, u8"Р е ш е н и е   з а д а ч и"_cp866 },
            PlacedText { 15, 25, u8"В  ы  х  о  д"_cp866 },
        },
        .help_lines = {
            PlacedText { 2, 10, u8"С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх' ПЕРЕДВИГАЙСЯ ПО РАМКЕ."_cp866 },
            PlacedText { 4, 18, u8"ПЕРЕХОРД К ПОДПУНКТАМ ОСУЩЕСТВЛЯЙ 'вводом'."_cp866 },
        },
    },
    .statement = {
        .lines = {
            PlacedText { 5, 17, u8"Тело начинает cвoбодно падать с высоты Н=325 м,"_cp866 },
            PlacedText { 7, 17, u8"в момент начала падения тела  по нему стреляют "_cp866 },
            PlacedText { 9, 17, u8"из орудия, находящегося на расстоянии 500 м от"_cp866 },
            PlacedText { 11, 17, u8"места  предполагаемого  падения  тела.  Снаряд "_cp866 },
            PlacedText { 13, 17, u8"вылетает со  скоростью  Vo=100  м/с. Под каким"_cp866 },
            PlacedText { 15, 17, u8"углом  нужно произвести выстрел, чтобы попасть"_cp866 },
            PlacedText { 17, 17, u8"в падающее тело ?"_cp866 },
        },
        .data_lines = {
            PlacedText { 1, 3, u8"Vo = 100 м/c"_cp866 },
            PlacedText { 2, 3, u8"S = 500 м"_cp866 },
            PlacedText { 3, 3, u8"H = 325 м"_cp866 },
        },
        .sought_angle_line = { 4, 5, " -  ?" },
        .footer_line = { 23, 25, u8"ДЛЯ ВЫХОДА В МЕНЮ НАЖМИТЕ ВВОД"_cp866 },
    },
    .battlefield = {
        .instruction_line = { 2, 20, u8"Введи целое значение угла"_cp866 },
        .answer_prompt = { 6, 5, "= " },
    },
    .outcome = {
        .hit_message = { 10, 20, u8"Вы выполнили свою миссию. Россия благодарит Вас ! ! !"_cp866 },
        .miss_message = { 10, 35, u8"М   И   М   О   !"_cp866 },
        .oil_message = { 15, 20, u8"О-О-О ! Вы нашли новое месторождение нефти"_cp866 },
        .rings_message = { 15, 20, u8"ПРИВЕТ  С А М О У Б И Й Ц А М  ! ! !"_cp866 },
        .replay_prompt = { 5, 25, u8"ХОЧЕШЬ ЕЩЕ РАЗ СТРЕЛЬНУТЬ ?  Y/N"_cp866 },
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
            PlacedText { 11, 15, u8"Yт = Yo - ( g * t^2 / 2 )"_cp866 },
            PlacedText { 12, 15, u8"Xт = S"_cp866 },
            PlacedText { 14, 15, u8"Xc = Xт"_cp866 },
            PlacedText { 15, 15, u8"Yc = Yт"_cp866 },
            PlacedText { 17, 15, u8"Xoc + Voc * t * cos  = S"_cp866 },
            PlacedText { 18, 15, u8"Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoт - ( g * t^2 / 2 )"_cp866 },
            PlacedText { 21, 20, u8"tg  = ( Yoт - Yoc ) / ( S - Xoc )"_cp866 },
        },
        .captions = {
            PlacedText { 9, 2, u8"Уравнения"_cp866 },
            PlacedText { 11, 2, u8"движений"_cp866 },
            PlacedText { 15, 2, u8"Условия"_cp866 },
            PlacedText { 17, 2, u8"попадания"_cp866 },
            PlacedText { 20, 18, u8"Р е ш а я   с и с т е м у ,  п о л у ч и м"_cp866 },
        },
    },
    .alpha_words = u8"альфа"_cp866,
    .reader = {
        .diagram = u8"Чертёж: орудие в начале координат стреляет под углом альфа со скоростью вэ нулевое, тело падает с высоты аш над точкой эс оси икс."_cp866,
        .sought = u8"Найти угол альфа."_cp866,
        .refused_angle = u8"угол должен быть целым числом от 0 до 90"_cp866,
    },
};
