#pragma once

// The answer key for teachers, in the language of the program's messages: how the
// shot at every whole angle from 0 to 90 ends, by the lesson's own flight, beside
// the problem's physics for the same angle.

#include <iosfwd>
#include <string>

#include "lesson/answer_key.h"

// One line: the angle, its outcome in the animation, then the physics, e.g.
// "33 degrees: hit on pass 117; physics: reaches 500 m at 5.962 s, 0.3 m below
// the body".
std::string describe_outcome(const ShotOutcome& outcome);

// One line per whole angle from 0 to 90.
void print_answer_key(std::ostream& out);
