#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lesson/pages.h"
#include "support/screen_fixture.h"

// A lesson on the fixture's screen: its pages, steps and variables driven by the
// keys the fake platform types.
struct LessonFixture : ScreenFixture {
    std::unique_ptr<Lesson> lesson;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        lesson = std::make_unique<Lesson>(Lesson { *screen });
    }

    // Starts over: a new screen typing the keys, and a new lesson on it.
    template<typename Keys>
    void start_lesson(const Keys& keys)
    {
        start(keys);
        lesson = std::make_unique<Lesson>(Lesson { *screen });
    }

    // The same, on a screen in the colours the menu leaves to the pages it opens:
    // 14 on 1.
    template<typename Keys>
    void start_page(const Keys& keys)
    {
        start_lesson(keys);
        screen->set_colors(14, 1);
    }

    // Runs the pages from start-up with a new screen and lesson until the program
    // ends; returns the exit status.
    int run_pages(const std::string& keys, const PageTable& pages = lesson_pages())
    {
        start_lesson(keys);
        return status_of([&] { run_lesson(*lesson, pages); });
    }
};
