#pragma once

// A worksheet for the teacher to print, one self-contained HTML page in the
// lesson's language:
// the pupil's sheet (the problem, its data, the battlefield, room to work and a
// line for the answer); when asked for, the worked solution as the lesson shows
// it, and a page of answers.

#include <optional>
#include <string>

#include "screen/language.h"
#include "screen/platform.h"

// The seed time of the battlefield's stars when none is given.
inline constexpr ClockReading worksheet_seed_time { 12, 0, 0, 0 };

// What follows the pupil's sheet, each on pages of its own.
struct WorksheetParts {
    bool solution = false;
    bool answer_key = false;
};

// The page's HTML. Its pictures come from a run of the lesson seeded with the
// clock; its texts from the lesson's own text tables.
std::string worksheet_html(
    WorksheetParts parts, ClockReading clock = worksheet_seed_time, Language language = fallback_language);

// Writes the page; throws std::runtime_error naming the file when it cannot.
void write_worksheet(const std::string& path, WorksheetParts parts, std::optional<ClockReading> clock,
    Language language = fallback_language);
