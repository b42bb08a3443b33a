#pragma once

// The teacher's report as a workbook: the class's figures, each pupil, every
// shot, and the angles tried with a chart of them, the right angle in a colour of
// its own; the common wrong answers with the reasoning behind them.

#include "program/class_report/class_figures.h"
#include "program/workbooks/workbook.h"

Workbook report_workbook(const ClassResults& results, const ClassFigures& figures);
