// Answer entry: asks for the launch angle until a whole number of degrees from 0
// to 90 is typed, and covers the question once it is in.

#include "lesson/lesson_texts.h"
#include "lesson/page_drawing.h"
#include "lesson/shot.h"

namespace {

constexpr AlphaGlyph answer_alpha { "c14 bm 20,70 ta10 g13 ta0 l2 h2 u2 e2 r2 f6 r3 e2", 6, 3 };

// The answer area below the header, wiped before every question.
constexpr int answer_area_left = 0;
constexpr int answer_area_top = 63;
constexpr int answer_area_right = 400;
constexpr int answer_area_bottom = 270;

// The strip over the header and the instruction line, covered once the angle is in.
constexpr int top_strip_left = 0;
constexpr int top_strip_top = 0;
constexpr int top_strip_right = 400;
constexpr int top_strip_bottom = 70;
constexpr int top_strip_colour = 1;

constexpr int code_of_digit_zero = 48;
constexpr int code_of_digit_nine = 57;
constexpr Single largest_angle = 90;
constexpr Single smallest_angle = 0;

constexpr Single counter_step = 1;

void ask_for_answer(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    screen.draw_line(answer_area_left, answer_area_top, answer_area_right, answer_area_bottom, 0, LineMode::filled_box);
    draw_alpha(lesson, answer_alpha);
    const PlacedText& prompt = lesson.texts.battlefield.answer_prompt;
    screen.locate(prompt.row, prompt.column);
    lesson.vars.answer_text = screen.input_line(StringDesc(prompt.text), true);
}

bool is_digit_code(int code) { return code >= code_of_digit_zero && code <= code_of_digit_nine; }

// The empty answer has no character to fail.
bool answer_is_all_digits(LessonVariables& vars)
{
    vars.answer_length = static_cast<Single>(vars.answer_text.size());
    for (vars.char_index = 1; vars.char_index <= vars.answer_length;
         vars.char_index = store_single(Working { vars.char_index } + counter_step)) {
        StringDesc character = character_at(vars.answer_text, round_int(vars.char_index));
        if (!is_digit_code(code_of(character)))
            return false;
    }
    return true;
}

// A value beyond the range of a Single is stored as an infinity, which the
// upper bound refuses like any angle above 90.
bool answer_is_in_range(LessonVariables& vars)
{
    vars.angle_deg = store_single(parse_number(vars.answer_text));
    if (vars.angle_deg > largest_angle)
        return false;
    if (vars.angle_deg < smallest_angle)
        return false;
    vars.angle_deg = store_single(floor_int(vars.angle_deg));
    return true;
}

}

void accept_angle(Lesson& lesson)
{
    for (;;) {
        ask_for_answer(lesson);
        if (answer_is_all_digits(lesson.vars) && answer_is_in_range(lesson.vars))
            return;
        lesson.screen.say(StringDesc(lesson.texts.reader.refused_angle));
    }
}

void cover_question(Screen& screen)
{
    screen.draw_line(
        top_strip_left, top_strip_top, top_strip_right, top_strip_bottom, top_strip_colour, LineMode::filled_box);
}
