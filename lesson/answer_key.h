#pragma once

// The answer key for teachers: how the shot at every whole angle from 0 to 90
// ends, worked out by the lesson's own flight without drawing it.

#include <iosfwd>
#include <string>
#include <vector>

enum class ShotEnd { hit, rings, miss };

struct ShotOutcome {
    int angle_deg = 0;
    ShotEnd end = ShotEnd::miss;
    // The passes flown; for a hit, the number of the pass that hit.
    int passes = 0;
    // The ground columns of the oil fountains drawn during the flight.
    std::vector<int> fountain_columns;
};

inline constexpr int smallest_key_angle = 0;
inline constexpr int largest_key_angle = 90;

class FlightWatcher;

// The shot at the angle, flown by the lesson's own flight; `also`, when given,
// watches every pass of it too.
ShotOutcome outcome_of_angle(int angle_deg, FlightWatcher* also = nullptr);

// One line: the angle and its outcome, e.g. "33 degrees: hit on pass 117".
std::string describe_outcome(const ShotOutcome& outcome);

// One line per whole angle from 0 to 90.
void print_answer_key(std::ostream& out);
