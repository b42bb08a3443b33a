#include "program/run.h"

#include <cstdio>
#include <exception>

int run_lesson_on(Platform& platform, LessonRecord* record)
{
    try {
        Screen screen(platform);
        Lesson lesson { screen, {}, record };
        run_lesson(lesson, lesson_pages());
    } catch (const ProgramEnd& end) {
        if (!end.message.empty())
            std::fprintf(stderr, "ballistika: %s\n", end.message.c_str());
        return end.status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ballistika: %s\n", error.what());
        return 1;
    }
}
