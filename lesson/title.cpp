// The title page: three lines slide into place, then star bursts are drawn one
// after another until Enter is read.

#include <string_view>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/random_point.h"
#include "lesson/scene.h"
#include "screen/key_table.h"

namespace {

constexpr int title_colour = 10;
constexpr std::string_view title_burst_head = "s2 c12 bm";

Single next_count(Single counter) { return store_single(Working { counter } + 1); }

// A sliding line's row and column are whole numbers worked out from the counter.
void print_sliding(Screen& screen, Working row, Working column, std::string_view text)
{
    print_at(screen, round_int(row), round_int(column), text);
}

// The first line comes out from behind column 21: the blanks wipe columns 1..20.
void first_slide(Screen& screen, const TitleTexts& texts)
{
    const PlacedText& line = texts.lines[0];
    for (Single v = 1; v <= 20; v = next_count(v)) {
        screen.set_colors(title_colour);
        print_sliding(screen, line.row, Working { v } + 1, line.text);
        print_at(screen, 5, 1, texts.first_slide_erase);
    }
}

// The second line climbs diagonally; the blanks wipe where it stood one pass before.
void second_slide(Screen& screen, const TitleTexts& texts)
{
    const std::string_view text = texts.lines[1].text;
    for (Single v = 1; v <= 12; v = next_count(v)) {
        screen.set_colors(title_colour);
        print_sliding(screen, 20 - Working { v }, 6 + Working { v }, text);
        print_sliding(screen, 21 - Working { v }, 5 + Working { v }, texts.second_slide_erase);
    }
}

// The third line moves left; its trailing blank wipes its own trail.
void third_slide(Screen& screen, const TitleTexts& texts)
{
    const PlacedText& line = texts.lines[2];
    for (Single v = 1; v <= 15; v = next_count(v)) {
        screen.set_colors(title_colour);
        print_sliding(screen, line.row, 40 - Working { v }, line.text);
    }
}

}

void draw_star_burst(Lesson& lesson, Single x, Single y, const StringDesc& head)
{
    Screen& screen = lesson.screen;
    // Built in one piece: the screen reads only its start, the rest it knows from
    // the burst before.
    constexpr std::size_t room_for_the_point = 16;
    StringDesc macro;
    macro.reserve(head.size() + room_for_the_point + scene::star_tail_macro.size());
    macro += head;
    macro += format_number(x);
    macro += ',';
    macro += format_number(y);
    macro += scene::star_tail_macro;
    screen.draw_macro(macro);
    screen.paint(Coord(x), Coord(store_single(Working { y } + scene::star_fill_rise)), scene::star_fill_colour,
        scene::star_outline_colour);
}

ScreenId title_page(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    const TitleTexts& texts = lesson.texts.title;
    first_slide(screen, texts);
    second_slide(screen, texts);
    third_slide(screen, texts);
    print_at(screen, texts.lines[TitleTexts::enter_request]);

    const StringDesc enter = inkey_text(key_table::key("Enter"));
    const StringDesc burst_head(title_burst_head);
    for (;;) {
        StringDesc key = screen.inkey();
        for (const PlacedText& line : texts.lines)
            print_at(screen, line);
        RandomPoint burst = random_screen_point(screen);
        draw_star_burst(lesson, burst.x, burst.y, burst_head);
        if (key == enter)
            return ScreenId::menu;
    }
}
