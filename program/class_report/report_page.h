#pragma once

// The teacher's report as one self-contained page in Russian, for the screen and
// for print: the class's figures, a chart of every angle tried with the right one
// marked and the common wrong answers named, and each pupil's shots.

#include <string>

#include "program/class_report/class_figures.h"

std::string report_page(const ClassResults& results, const ClassFigures& figures);

// The chart alone: an SVG bar for each angle from 0 to 90, as high as the shots
// at it; each bar carries its angle and count (data-angle, data-count).
std::string angles_chart(const ClassFigures& figures);

// "4 мин 05 с", "45 с", "1 ч 05 мин".
std::string duration_words(long seconds);
