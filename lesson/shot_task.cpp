// The shot task's page, step by step: the scene and the question, the shot flown
// once and without a screen, the records told of it before anything of it is
// drawn (so that a record is kept however the flight ends), then the flight and
// its outcome drawn from that same flight, and the replay prompt.

#include "lesson/shot.h"

ScreenId shot_task_page(Lesson& lesson)
{
    draw_shot_scene(lesson);
    accept_angle(lesson);
    aim_gun(lesson.vars);
    const Flight flight = fly_shot(lesson.vars);
    if (lesson.record)
        lesson.record->shot_answered(lesson.vars.answer_text, flight);
    cover_question(lesson.screen);
    draw_battlefield(lesson);
    draw_flight(lesson, flight);
    draw_outcome(lesson, flight.outcome);
    return ask_replay(lesson);
}
