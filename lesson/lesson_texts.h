#pragma once

// Every text the lesson prints, with the cell where it starts: a table per page,
// and one for the messages that end a shot and the prompt to shoot again. The
// Latin letters among the Russian ones (ИНФOPМАТИКЕ, cвoбодно, Vo, the formulas'
// letters) are Latin in the literals too.

#include <array>
#include <cstddef>
#include <string_view>

#include "lesson/cp866_text.h"
#include "lesson/placed_text.h"

namespace title_texts {

// The three sliding lines at their final places, then the request for Enter.
inline constexpr std::array lines {
    PlacedText { 5, 21, u8"ПРОГРАММА ПО  ИНФOPМАТИКЕ  И  ФИЗИКЕ"_cp866 },
    PlacedText { 8, 18, u8"УЧЕНИКА 8 'Г' КЛАССА - ЛУГОВСКОГО ДМИТРИЯ"_cp866 },
    PlacedText { 11, 25, u8"Г И М Н А З И Я   N  4093 "_cp866 },
    PlacedText { 20, 30, u8"НАЖМИТЕ ВВОД"_cp866 },
};
inline constexpr std::size_t enter_request = 3;

// What wipes the trail of the first and of the second sliding line.
inline constexpr std::string_view first_slide_erase = "                    ";
inline constexpr std::string_view second_slide_erase = "                                         ";

}

namespace menu_texts {

// The four items, top to bottom.
inline constexpr std::array items {
    PlacedText { 9, 25, u8"П о л н о е   у с л о в и е"_cp866 },
    PlacedText { 11, 25, u8"Краткое условие и ввод ответа"_cp866 },
    PlacedText { 13, 25, u8"Р е ш е н и е   з а д а ч и"_cp866 },
    PlacedText { 15, 25, u8"В  ы  х  о  д"_cp866 },
};

inline constexpr std::array help_lines {
    PlacedText { 2, 10, u8"С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх' ПЕРЕДВИГАЙСЯ ПО РАМКЕ."_cp866 },
    PlacedText { 4, 18, u8"ПЕРЕХОРД К ПОДПУНКТАМ ОСУЩЕСТВЛЯЙ 'вводом'."_cp866 },
};

}

namespace statement_texts {

// The full statement, top to bottom.
inline constexpr std::array lines {
    PlacedText { 5, 17, u8"Тело начинает cвoбодно падать с высоты Н=325 м,"_cp866 },
    PlacedText { 7, 17, u8"в момент начала падения тела  по нему стреляют "_cp866 },
    PlacedText { 9, 17, u8"из орудия, находящегося на расстоянии 500 м от"_cp866 },
    PlacedText { 11, 17, u8"места  предполагаемого  падения  тела.  Снаряд "_cp866 },
    PlacedText { 13, 17, u8"вылетает со  скоростью  Vo=100  м/с. Под каким"_cp866 },
    PlacedText { 15, 17, u8"углом  нужно произвести выстрел, чтобы попасть"_cp866 },
    PlacedText { 17, 17, u8"в падающее тело ?"_cp866 },
};

// The given data of the header, then the line that asks for the angle; the
// alpha glyph is drawn in front of it.
inline constexpr std::array data_lines {
    PlacedText { 1, 3, u8"Vo = 100 м/c"_cp866 },
    PlacedText { 2, 3, u8"S = 500 м"_cp866 },
    PlacedText { 3, 3, u8"H = 325 м"_cp866 },
};
inline constexpr PlacedText sought_angle_line { 4, 5, " -  ?" };

inline constexpr PlacedText footer_line { 23, 25, u8"ДЛЯ ВЫХОДА В МЕНЮ НАЖМИТЕ ВВОД"_cp866 };

}

namespace battlefield_texts {

inline constexpr PlacedText instruction_line { 2, 20, u8"Введи целое значение угла"_cp866 };
// Where the line editor asks for the angle, and its prompt.
inline constexpr PlacedText answer_prompt { 6, 5, "= " };

}

namespace outcome_texts {

inline constexpr PlacedText hit_message { 10, 20, u8"Вы выполнили свою миссию. Россия благодарит Вас ! ! !"_cp866 };
inline constexpr PlacedText miss_message { 10, 35, u8"М   И   М   О   !"_cp866 };
inline constexpr PlacedText oil_message { 15, 20, u8"О-О-О ! Вы нашли новое месторождение нефти"_cp866 };
inline constexpr PlacedText rings_message { 15, 20, u8"ПРИВЕТ  С А М О У Б И Й Ц А М  ! ! !"_cp866 };
inline constexpr PlacedText replay_prompt { 5, 25, u8"ХОЧЕШЬ ЕЩЕ РАЗ СТРЕЛЬНУТЬ ?  Y/N"_cp866 };

}

namespace solution_texts {

// The labels of the distance and height lines, then those of the axes and the arrow.
inline constexpr std::array line_labels {
    PlacedText { 7, 38, u8"S"_cp866 },
    PlacedText { 4, 54, u8"H"_cp866 },
};
inline constexpr std::array axis_labels {
    PlacedText { 1, 22, u8"Y"_cp866 },
    PlacedText { 6, 57, u8"X"_cp866 },
    PlacedText { 4, 24, u8"Vo"_cp866 },
};

// The equations block; only the т of Yт, Xт and Yoт is Cyrillic.
inline constexpr std::array formula_lines {
    PlacedText { 9, 15, u8"Xc = Xoc + Voc * t * cos"_cp866 },
    PlacedText { 10, 15, u8"Yc = Yoc + Voc * t * sin  - ( g * t^2 / 2 )"_cp866 },
    PlacedText { 11, 15, u8"Yт = Yo - ( g * t^2 / 2 )"_cp866 },
    PlacedText { 12, 15, u8"Xт = S"_cp866 },
    PlacedText { 14, 15, u8"Xc = Xт"_cp866 },
    PlacedText { 15, 15, u8"Yc = Yт"_cp866 },
    PlacedText { 17, 15, u8"Xoc + Voc * t * cos  = S"_cp866 },
    PlacedText { 18, 15, u8"Yoc + Voc * t * sin  - ( g * t^2 / 2 ) = Yoт - ( g * t^2 / 2 )"_cp866 },
    PlacedText { 21, 20, u8"tg  = ( Yoт - Yoc ) / ( S - Xoc )"_cp866 },
};

inline constexpr std::array captions {
    PlacedText { 9, 2, u8"Уравнения"_cp866 },
    PlacedText { 11, 2, u8"движений"_cp866 },
    PlacedText { 15, 2, u8"Условия"_cp866 },
    PlacedText { 17, 2, u8"попадания"_cp866 },
    PlacedText { 20, 18, u8"Р е ш а я   с и с т е м у ,  п о л у ч и м"_cp866 },
};

}
