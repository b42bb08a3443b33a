// The main menu: four items in a double frame, a highlight frame moved by the
// arrow keys, Enter opening the item under it.

#include <array>
#include <optional>

#include "lesson/lesson_texts.h"
#include "lesson/outer_border.h"
#include "lesson/pages.h"
#include "screen/key_table.h"

namespace {

constexpr int text_colour = 14;
constexpr int background_colour = 1;
constexpr int highlight_colour = 10;
// Drawing the frame again in 0 takes it off the screen; in mode 9 the background shows through
// colour 0.
constexpr int erased_colour = 0;

constexpr std::array inner_frame {
    BoxOutline { 120, 91, 470, 226 },
    BoxOutline { 123, 94, 467, 223 },
};

constexpr Single highlight_left = 150;
constexpr Single highlight_right = 450;
constexpr Single highlight_height = 20;
constexpr Single first_item_y = 106;
// Must equal the step between the frame_y values in choices, because the frame moves by this
// amount and its position is then looked up by equality.
constexpr Single item_spacing = 30;

// The clamp bounds lie between the end positions and one step beyond them, so a
// key at either end puts the frame back where it was.
constexpr Single below_last_item = 210;
constexpr Single above_first_item = 90;

struct MenuChoice {
    Single frame_y;
    ScreenId page;
};
// Whole numbers this small are exact in floating point, so they can be compared with ==. In mode 9
// a text row is 14 pixels high: row 9 covers y 112 to 125, inside the first frame's 106 to 126.
constexpr std::array choices {
    MenuChoice { 106, ScreenId::full_statement },
    MenuChoice { 136, ScreenId::shot_task },
    MenuChoice { 166, ScreenId::solution },
    MenuChoice { 196, ScreenId::quit },
};

void draw_highlight(Screen& screen, Single top, int colour)
{
    Single bottom = store_single(Working { top } + highlight_height);
    screen.draw_line(Coord(highlight_left), Coord(top), Coord(highlight_right), Coord(bottom), colour, LineMode::box);
}

void draw_menu(Screen& screen, const MenuTexts& texts)
{
    screen.clear_screen();
    screen.set_colors(text_colour, background_colour);
    for (const PlacedText& item : texts.items)
        print_at(screen, item);
    draw_outer_border(screen);
    screen.set_colors(text_colour, background_colour);
    for (const BoxOutline& box : inner_frame)
        draw_box_outline(screen, box, border_colour);
    for (const PlacedText& line : texts.help_lines)
        print_at(screen, line);
}

// Takes the position after a step and undoes that step if it left the list: Down from 196 gives
// 226, above 210, and returns 196; Up from 106 gives 76, below 90, and returns 106. It corrects
// one step, not more.
Single clamped(Single frame_y)
{
    if (frame_y > below_last_item)
        return store_single(Working { frame_y } - item_spacing);
    if (frame_y < above_first_item)
        return store_single(Working { frame_y } + item_spacing);
    return frame_y;
}

// Waits by polling until a key arrives.
StringDesc next_key(Screen& screen)
{
    StringDesc key = screen.inkey();
    while (key.empty())
        key = screen.inkey();
    return key;
}

std::optional<ScreenId> chosen_page(Single frame_y)
{
    for (const MenuChoice& choice : choices)
        if (frame_y == choice.frame_y)
            return choice.page;
    // Not reached from menu_page, which keeps frame_y on one of the four positions.
    return std::nullopt;
}

// mark_framed_item takes an item's text by the index of its choice, so both lists need the same
// length and order; only the length is checked here.
static_assert(choices.size() == std::tuple_size_v<decltype(MenuTexts::items)>);

// Tells a screen reader which item the frame is on.
void mark_framed_item(Screen& screen, const MenuTexts& texts, Single frame_y)
{
    int count = static_cast<int>(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (frame_y == choices[i].frame_y)
            screen.mark_choice(StringDesc(texts.items[i].text), static_cast<int>(i) + 1, count);
}

}

ScreenId menu_page(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    Single& frame_y = lesson.vars.menu_frame_y;
    const MenuTexts& texts = lesson.texts.menu;
    draw_menu(screen, texts);
    // Each visit starts at the first item, whatever position the last visit left in the variables.
    frame_y = first_item_y;
    draw_highlight(screen, frame_y, highlight_colour);
    mark_framed_item(screen, texts, frame_y);

    const StringDesc down = inkey_text(key_table::key("Down"));
    const StringDesc up = inkey_text(key_table::key("Up"));
    const StringDesc enter = inkey_text(key_table::key("Enter"));
    for (;;) {
        StringDesc key = next_key(screen);
        if (key == down || key == up) {
            Single previous = frame_y;
            Single step = key == down ? item_spacing : -item_spacing;
            frame_y = clamped(store_single(Working { frame_y } + step));
            // Erase before drawing: at either end previous equals frame_y, and the other order
            // would leave no frame on the screen.
            draw_highlight(screen, previous, erased_colour);
            draw_highlight(screen, frame_y, highlight_colour);
            mark_framed_item(screen, texts, frame_y);
            continue;
        }
        if (key != enter)
            continue;
        // Quit is returned like the other pages; the page loop is what ends the program.
        if (std::optional<ScreenId> page = chosen_page(frame_y))
            return *page;
    }
}
