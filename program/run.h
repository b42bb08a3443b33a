#pragma once

// One run of the lesson on a display, shared by the desktop's and the page's entry
// points.

#include "lesson/pages.h"
#include "screen/platform.h"

// Runs the lesson from start-up until it ends and returns the exit status: the
// status the lesson ended with, or 1 after a fatal error of the screen services or
// a failure of the display, whose message goes to standard error. The record, when
// given, hears what the pupil did. The lesson speaks the language given.
int run_lesson_on(Platform& platform, LessonRecord* record = nullptr, Language language = fallback_language);
