/*
 * Forwards the lesson's events to the page's ballistikaScorm object through EM_JS functions,
 * carrying one flag from the solution's reading to later shots.
 */
#include "apps/web/page_record.h"

#include <emscripten.h>

#include "program/records/shot_report.h"

// The page's functions are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, js_record_shot, (int angle_deg, const char* outcome, int solution_read), {
    ballistikaScorm.shotAnswered(angle_deg, UTF8ToString(outcome), solution_read !== 0);
});
EM_JS(void, js_record_solution_read, (), { ballistikaScorm.solutionRead(); });
EM_JS(void, js_record_lesson_ended, (), { ballistikaScorm.lessonEnded(); });
// clang-format on

void PageRecord::shot_answered(const StringDesc& typed, const Flight& flight)
{
    ShotReport shot = report_shot(typed, flight);
    js_record_shot(shot.outcome.angle_deg, outcome_name(shot.outcome), solution_read_ ? 1 : 0);
}

void PageRecord::solution_read()
{
    // Nothing here clears the flag, so shots answered before the first reading send 0 and each one
    // after it sends 1.
    solution_read_ = true;
    js_record_solution_read();
}

void PageRecord::lesson_ended() { js_record_lesson_ended(); }
