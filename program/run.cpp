/*
 * Puts a screen and a lesson on the given platform, runs the pages, and turns the exception that
 * ends them into an exit status.
 */
#include "program/run.h"

#include <cstdio>
#include <exception>

int run_lesson_on(Platform& platform, LessonRecord* record, Language language)
{
    try {
        Screen screen(platform);
        screen.state().code_page = code_page_of(language);
        Lesson lesson { screen, {}, record, lesson_texts(language) };
        run_lesson(lesson, lesson_pages());
    } catch (const ProgramEnd& end) {
        // An ending without a message prints nothing, but its status still counts.
        if (!end.message.empty())
            std::fprintf(stderr, "ballistika: %s\n", end.message.c_str());
        return end.status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ballistika: %s\n", error.what());
        return 1;
    }
}
