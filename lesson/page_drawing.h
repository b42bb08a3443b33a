#pragma once

// The two ways a page draws what never changes: its placed texts with print_at,
// and its picture macros, kept as string_view constants, with draw_macro.

#include <string_view>

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/placed_text.h"
#include "screen/screen.h"

inline void draw_macro(Screen& screen, std::string_view macro) { screen.draw_macro(StringDesc(macro)); }

// The alpha of the angle, which the code page lacks, is drawn by a macro; a
// screen reader is told the text cell it stands in.
struct AlphaGlyph {
    std::string_view macro;
    int row;
    int column;
};

inline void draw_alpha(Lesson& lesson, const AlphaGlyph& alpha)
{
    draw_macro(lesson.screen, alpha.macro);
    lesson.screen.describe_picture(alpha.row, alpha.column, StringDesc(lesson.texts.alpha_words));
}
