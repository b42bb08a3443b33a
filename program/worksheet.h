#pragma once

// A worksheet for the teacher to print: the problem, its data, the battlefield and
// the solution as the lesson shows them, and a line for the pupil's answer; and,
// when asked for, a page of answers. One self-contained HTML page in Russian.

#include <optional>
#include <string>

#include "screen/platform.h"

// The seed time of the battlefield's stars when none is given.
inline constexpr ClockReading worksheet_seed_time { 12, 0, 0, 0 };

// The page's HTML. Its pictures come from a run of the lesson seeded with the
// clock; its texts from the lesson's own text tables.
std::string worksheet_html(bool with_answer_key, ClockReading clock = worksheet_seed_time);

// Writes the page; throws std::runtime_error naming the file when it cannot.
void write_worksheet(const std::string& path, bool with_answer_key, std::optional<ClockReading> clock);
