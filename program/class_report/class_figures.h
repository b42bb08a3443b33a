#pragma once

// What the teacher's report says of each pupil and of the class, worked out from
// the shots read back: one set of figures for the page and the workbook alike.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/class_report/class_results.h"

inline constexpr int angles_tried = 91; // 0 to 90 degrees
// A pause between two shots longer than this is a break, not time on the task.
inline constexpr long longest_pause_s = 20 * 60;

struct PupilFigures {
    const PupilShots* pupil = nullptr;
    std::optional<int> hit_shot; // the number of the first shot that hit, from 1
    // From the first shot to the first hit (or to the last shot, without a hit),
    // breaks left out.
    long seconds_on_task = 0;
    // Whether the solution had been shown before the hit (without a hit: before
    // any shot); unknown when the rows do not say.
    std::optional<bool> solution_read_first;
    std::string machines; // the machines the pupil shot at, in order, ", " between them
};

// A wrong angle many pupils tried, and the reasoning that leads to it when it is
// a known one.
struct WrongAnswer {
    int angle = 0;
    int pupils = 0;
    int shots = 0;
    std::string_view reason; // empty when no reasoning is known to give it
};

struct ClassFigures {
    std::vector<PupilFigures> pupils;
    std::vector<int> right_angles; // the angles that hit: 33
    int hits = 0; // pupils who hit
    int read_solution_first = 0; // of them, those who had read the solution before
    std::optional<double> median_shots_to_hit;
    std::array<int, angles_tried> shots_at_angle {}; // every shot of the class, by its angle
    std::array<int, angles_tried> pupils_at_angle {}; // the pupils who tried each angle
    std::vector<WrongAnswer> common_wrong_answers; // most pupils first
};

// Wrong answers named: at most this many, each tried by at least two pupils (by
// the one, in a class of one).
inline constexpr std::size_t most_wrong_answers_named = 5;

// The figures point into the results, which are to outlive them.
ClassFigures class_figures(const ClassResults& results);

// The reasoning known to lead to the angle, in Russian, or empty: 45 degrees, the
// aim of the farthest shot, for one.
std::string_view known_reason(int angle);

// The seconds from the first time to the second, both "YYYY-MM-DD HH:MM:SS".
long seconds_between(std::string_view from, std::string_view to);
