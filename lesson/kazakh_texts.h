/*
 * Holds the lesson's Kazakh wording as one constant, each text with the row and column where it
 * starts. The lesson reaches it through lesson_texts, which compares the language field with the
 * one asked for and hands back a reference, so a page can print these texts without naming this
 * table. Texts with Cyrillic letters carry the _kk866 suffix, which puts them in the code page,
 * one byte to a character cell; plain ASCII texts need no suffix, as their bytes are the same
 * there. Being inline, the constant is one object however many files include it.
 */
#pragma once

// The lesson in Kazakh, in the words of the school's physics textbooks (дене,
// зеңбірек, снаряд, жылдамдық, биіктік, қозғалыс теңдеулері, тию шарттары), in
// the Kazakh variant of code page 866. The vertical shot is met with the proverb
// of one who spits at the sky. The body's index in the formulas is д, of дене.

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"

// Fields must keep the order of LessonTexts, or the designated initialisers do not compile. A list
// shorter than its array does compile, with default entries at its end, so count the entries after
// an edit. The formulas show no alpha after cos, sin and tg: the code page lacks it, and it is
// drawn at a cell given outside this table, so a moved formula needs its glyph moved too. In the
// last formula the g * t^2 / 2 terms have cancelled; with the gun at the origin it gives 325 / 500
// = 0.65, about 33 degrees. The reader sentences spell symbols as spoken words.
inline constexpr LessonTexts kazakh_texts {
    .language = Language::kk,
    .title = {
        .lines = {
            PlacedText { 5, 21, u8"ИНФОРМАТИКА  ЖӘНЕ  ФИЗИКА  БОЙЫНША  БАҒДАРЛАМА"_kk866 },
            PlacedText { 8, 18, u8"8 'Г' СЫНЫП ОҚУШЫСЫ - ЛУГОВСКОЙ ДМИТРИЙ"_kk866 },
            PlacedText { 11, 25, u8"Г И М Н А З И Я   N  4093 "_kk866 },
            PlacedText { 20, 29, u8"ЕНГІЗУ ПЕРНЕСІН БАСЫҢЫЗ"_kk866 },
        },
        .first_slide_erase = "                    ",
        .second_slide_erase = "                                       ",
    },
    .menu = {
        .items = {
            PlacedText { 9, 25, u8"Т о л ы қ   ш а р т ы"_kk866 },
            PlacedText { 11, 25, u8"Қысқа шарт және жауап енгізу"_kk866 },
            PlacedText { 13, 25, u8"Е с е п т і ң   ш е ш у і"_kk866 },
            PlacedText { 15, 25, u8"Ш  ы  ғ  у"_kk866 },
        },
        .help_lines = {
            PlacedText { 2, 10, u8"'төмен' және 'жоғары' ПЕРНЕЛЕРІМЕН РАМКА БОЙЫНША ЖЫЛЖЫ."_kk866 },
            PlacedText { 4, 18, u8"ТАРМАҚТАРҒА 'енгізу' ПЕРНЕСІМЕН ӨТ."_kk866 },
        },
    },
    .statement = {
        .lines = {
            PlacedText { 5, 17, u8"Дене H=325 м биіктіктен еркін түсе"_kk866 },
            PlacedText { 7, 17, u8"бастайды. Түсе бастаған сәтте оған"_kk866 },
            PlacedText { 9, 17, u8"дененің түсуі күтілетін жерден 500 м"_kk866 },
            PlacedText { 11, 17, u8"қашықтықта тұрған зеңбіректен оқ атады."_kk866 },
            PlacedText { 13, 17, u8"Снаряд Vo=100 м/с жылдамдықпен ұшып"_kk866 },
            PlacedText { 15, 17, u8"шығады. Түсіп келе жатқан денеге тигізу"_kk866 },
            PlacedText { 17, 17, u8"үшін қандай бұрышпен ату керек?"_kk866 },
        },
        .data_lines = {
            PlacedText { 1, 3, u8"Vo = 100 м/с"_kk866 },
            PlacedText { 2, 3, u8"S = 500 м"_kk866 },
            PlacedText { 3, 3, u8"H = 325 м"_kk866 },
        },
        .sought_angle_line = { 4, 5, " -  ?" },
        .footer_line = { 23, 25, u8"МӘЗІРГЕ ШЫҒУ: ЕНГІЗУДІ БАСЫҢЫЗ"_kk866 },
    },
    .battlefield = {
        .instruction_line = { 2, 20, u8"Бұрыштың бүтін мәнін енгіз"_kk866 },
        .answer_prompt = { 6, 5, "= " },
    },
    .outcome = {
        .hit_message = { 10, 20, u8"Миссия орындалды. Қазақстан Сізге алғыс айтады ! ! !"_kk866 },
        .miss_message = { 10, 33, u8"Т   И   М   Е   Д   І   !"_kk866 },
        .oil_message = { 15, 20, u8"О-О-О ! Сіз жаңа мұнай кен орнын таптыңыз"_kk866 },
        .rings_message = { 15, 20, u8"АСПАНҒА ТҮКІРСЕҢ -  Б Е Т І Ң Е  ТҮСЕДІ ! ! !"_kk866 },
        .replay_prompt = { 5, 25, u8"ТАҒЫ АТҚЫҢ КЕЛЕ МЕ ?  Y/N"_kk866 },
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
            PlacedText { 9, 15, u8"Xc = Xoc + Voc * t * cos"_kk866 },
            PlacedText { 10, 15, u8"Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )"_kk866 },
            PlacedText { 11, 15, u8"Yд = Yo - ( g * t^2 / 2 )"_kk866 },
            PlacedText { 12, 15, u8"Xд = S"_kk866 },
            PlacedText { 14, 15, u8"Xc = Xд"_kk866 },
            PlacedText { 15, 15, u8"Yc = Yд"_kk866 },
            PlacedText { 17, 15, u8"Xoc + Voc * t * cos  = S"_kk866 },
            PlacedText { 18, 15, u8"Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoд - ( g * t^2 / 2 )"_kk866 },
            PlacedText { 21, 20, u8"tg  = ( Yoд - Yoc ) / ( S - Xoc )"_kk866 },
        },
        .captions = {
            PlacedText { 9, 2, u8"Қозғалыс"_kk866 },
            PlacedText { 11, 2, u8"теңдеулері"_kk866 },
            PlacedText { 15, 2, u8"Тию"_kk866 },
            PlacedText { 17, 2, u8"шарттары"_kk866 },
            PlacedText { 20, 18, u8"Ж ү й е н і   ш е ш е   о т ы р ы п ,  а л а м ы з"_kk866 },
        },
    },
    .alpha_words = u8"альфа"_kk866,
    .reader = {
        .diagram = u8"Сызба: координаталар басындағы зеңбірек альфа бұрышымен вэ нөлдік жылдамдықпен атады, дене икс осіндегі эс нүктесінің үстіндегі аш биіктіктен түседі."_kk866,
        .sought = u8"Альфа бұрышын табу керек."_kk866,
        .refused_angle = u8"бұрыш 0-ден 90-ға дейінгі бүтін сан болуы керек"_kk866,
    },
};
