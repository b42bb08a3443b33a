#pragma once

// The steps of one shot after the angle is accepted: aiming, the flight, its
// outcome and the replay prompt. The arithmetic works on the lesson's variables
// alone, so that the answer key can fly every angle without a screen.

#include "lesson/pages.h"

// ---- Aiming --------------------------------------------------------------------

// The simulation constants, angle_rad and the muzzle point for angle_deg.
void aim_gun(LessonVariables& vars);

// ---- The flight ------------------------------------------------------------------

// What a flight shows as it goes; the answer key watches without drawing.
class FlightWatcher {
public:
    virtual ~FlightWatcher() = default;
    // target_height holds the height of this pass.
    virtual void target_moved(const LessonVariables& vars) = 0;
    // shell_x and shell_height hold the shell of this pass.
    virtual void shell_moved(const LessonVariables& vars) = 0;
    // The shell is on the ground short of the target's column; fountain_x is set.
    virtual void landed_short(LessonVariables& vars) = 0;
};

enum class FlightEnd { hit, time_out };

// The time loop: from flight_time 0 while it is not beyond 7.5, one pass per
// step of 0.05; ends at the first hit or when the time is up. The variables keep
// the figures of the last pass flown.
FlightEnd fly_shell(LessonVariables& vars, FlightWatcher& watcher);

// The shell is on the ground line or below it, short of the target's column: it
// has come down before the body, whether or not a fountain springs there.
bool shell_down_short(const LessonVariables& vars);

// The lesson's flight: the target's flash, the shell's trail and the fountain
// drawn on the screen, then the outcome and the replay prompt.
ScreenId shot_simulation(Lesson& lesson);

// ---- Outcomes --------------------------------------------------------------------

// Only the shot at 90 degrees gives exactly the stored 1.57.
bool is_vertical_shot(const LessonVariables& vars);

// The ground column at which the fountain of fountain_x springs.
Single fountain_column_of(Single fountain_x);

void draw_explosion(Lesson& lesson);
void show_hit_message(Lesson& lesson);
void draw_oil_fountain(Lesson& lesson);
void draw_ninety_rings(Lesson& lesson);
void show_miss_message(Lesson& lesson);

// After a flight without a hit: the rings or the target on the ground with the
// miss message, then the replay prompt.
ScreenId after_flight(Lesson& lesson);

// Polls until one of "y", "Y", "н" (shot_task) or "n", "N", "т" (menu) is read,
// writing the prompt before every poll.
ScreenId ask_replay(Lesson& lesson);
