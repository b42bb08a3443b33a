/*
 * Runs the lesson as a chain of pages: each page function gets the lesson and returns the id of
 * the screen to show next, until an id without a page ends the program.
 */
#include "lesson/pages.h"

namespace {

constexpr int graphics_mode = 9;

Page page_for(const PageTable& pages, ScreenId id)
{
    switch (id) {
    case ScreenId::title:
        return pages.title;
    case ScreenId::menu:
        return pages.menu;
    case ScreenId::full_statement:
        return pages.full_statement;
    case ScreenId::shot_task:
        return pages.shot_task;
    case ScreenId::solution:
        return pages.solution;
    case ScreenId::quit:
        break;
    }
    // ScreenId::quit breaks out to here, and the null page stops the loop in run_lesson.
    return nullptr;
}

}

void run_lesson(Lesson& lesson, const PageTable& pages)
{
    Screen& screen = lesson.screen;
    screen.clear_screen();
    screen.set_screen_mode(graphics_mode);
    screen.randomize(screen.time_of_day());

    ScreenId current = ScreenId::title;
    while (Page page = page_for(pages, current))
        current = page(lesson);

    screen.clear_screen();
    screen.end_program(0);
}
