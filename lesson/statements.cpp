// The full statement of the problem, the data header of the shot task and the
// solution, and the footer that leads back to the menu.

#include <string_view>

#include "lesson/lesson_texts.h"
#include "lesson/outer_border.h"
#include "lesson/page_drawing.h"
#include "lesson/pages.h"
#include "screen/key_table.h"

namespace {

constexpr int text_colour = 14;
constexpr int background_colour = 1;

// The sought angle's alpha, in the colour the screen's clear left (no colour command).
constexpr AlphaGlyph header_alpha { " bm 27,42 ta10 g13 ta0 l2 h2 u2 e2 r2 f6 r3 e2", 4, 4 };

// The column at x = 115 and the rows at y = 42 and 57 that close off the data
// block; the rows run 120 steps left, past the screen's edge.
constexpr std::string_view header_frame_macro = "c10 bm 115,0 d42 nl120 d15 l120";

// The footer's rectangle; it relies on the turn being 0.
constexpr std::string_view footer_frame_macro = "c10 bm188,305 r250 d20 l250 u20";

}

ScreenId full_statement_page(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    screen.clear_screen();
    screen.set_colors(text_colour, background_colour);
    draw_outer_border(screen);
    for (const PlacedText& line : lesson.texts.statement.lines)
        print_at(screen, line);
    return menu_return_footer(lesson);
}

void draw_data_header(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    const StatementTexts& texts = lesson.texts.statement;
    for (const PlacedText& line : texts.data_lines)
        print_at(screen, line);
    draw_alpha(lesson, header_alpha);
    print_at(screen, texts.sought_angle_line);
    draw_macro(screen, header_frame_macro);
}

ScreenId menu_return_footer(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    draw_macro(screen, footer_frame_macro);
    print_at(screen, lesson.texts.statement.footer_line);
    const StringDesc enter = inkey_text(key_table::key("Enter"));
    for (;;) {
        if (screen.inkey() == enter)
            return ScreenId::menu;
    }
}
