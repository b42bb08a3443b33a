#pragma once

// The worksheet's page of answers for the teacher: the problem's physics for the
// angle that hits and for a table of angles, with the g of the pupils' textbook,
// beside what the lesson's animation shows, and in plain words where the two
// differ. Every figure comes from the physics module or the lesson's own flight.

#include <string>

#include "lesson/lesson_texts.h"
#include "program/documents/picture_run.h"

// The page's section; `hit` is the screen at the end of the hit at 33 degrees.
std::string answer_page_html(const LessonTexts& texts, const ScreenPicture& hit);
