#pragma once

// The steps of the shot task's page (shot_task.cpp runs them in turn): the scene
// and the question for the angle, the flight drawn pass by pass from the flight
// flown beforehand, its outcome and the replay prompt.

#include "lesson/flight.h"
#include "lesson/pages.h"

// ---- The scene and the question -----------------------------------------------------

// The page up to the question: the data header, the instruction, the ground, the
// body at its start and the battlefield with the barrel at 30 degrees.
void draw_shot_scene(Lesson& lesson);

// Asks for the angle until a whole number of degrees from 0 to 90 is typed;
// answer_text holds the answer as typed, angle_deg its angle.
void accept_angle(Lesson& lesson);

// Covers the strip over the data header and the instruction line once the angle
// is in.
void cover_question(Screen& screen);

// ---- The flight drawn ---------------------------------------------------------------

// Each pass as it was flown: the body's flash down its column, the shell's dot,
// and the oil fountain where the shell lands short.
void draw_flight(Lesson& lesson, const Flight& flight);

// ---- Outcomes ------------------------------------------------------------------------

void draw_explosion(Lesson& lesson);
void show_hit_message(Lesson& lesson);
// The fountain below the shell at fountain_x, and its message.
void draw_oil_fountain(Lesson& lesson);
void draw_ninety_rings(Lesson& lesson);
void show_miss_message(Lesson& lesson);

// After the flight: the explosion and the hit message, the rings, or the body on
// the ground with the miss message.
void draw_outcome(Lesson& lesson, const ShotOutcome& outcome);

// Polls until one of "y", "Y", "н" (shot_task) or "n", "N", "т" (menu) is read,
// writing the prompt before every poll.
ScreenId ask_replay(Lesson& lesson);
