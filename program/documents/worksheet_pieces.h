#pragma once

// Pieces of the worksheet's HTML that its pages share: the lesson's texts as its
// text table has them, its pictures on the paper palette at 4:3, the solution's
// placed lines, and figures as Russian writes them.

#include <string>
#include <string_view>

#include "lesson/lesson_texts.h"
#include "lesson/placed_text.h"
#include "lesson/russian_texts.h"
#include "platform/pictures/written_picture.h"
#include "program/documents/picture_run.h"

namespace worksheet {

inline constexpr PngStyle print_style { PrintPalette::paper, PictureShape::four_by_three };

// The solution page's first row of equations, where the placed lines start: the
// same row in every language's table.
inline constexpr int first_solution_row = russian_texts.solution.formula_lines.front().row;

// A text of the lesson's own table, as it stands there.
std::string lesson_text(const LessonTexts& texts, std::string_view text, std::string_view classes = "");
// The same in «quotes», in the screen's typeface.
std::string quoted_lesson_text(const LessonTexts& texts, std::string_view text);

// A text in the code page of the table's language, as UTF-8.
std::string utf8_of(const LessonTexts& texts, std::string_view text);

// The screen as a PNG on paper at 4:3.
std::string picture_of(const ScreenPicture& screen);

std::string figure(
    const std::string& png, std::string_view description, std::string_view classes = "", std::string_view caption = "");

// A line of the solution at its row and column, and the alpha glyphs the screen
// draws after its cos, sin and tg.
std::string placed(int row, int column, const std::string& inner);
std::string alphas_of(const PlacedText& line);

// A decimal as the language of the messages writes it: with a comma in Russian.
std::string decimal(double value, int places);

}
