#include "program/run.h"

#include <cstdio>
#include <exception>

#include "lesson/pages.h"

int run_lesson_on(Platform& platform)
{
    try {
        Screen screen(platform);
        Lesson lesson { screen };
        run_lesson(lesson, lesson_pages());
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ballistika: %s\n", error.what());
        return 1;
    }
}
