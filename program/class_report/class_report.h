#pragma once

// The teacher's report of --report: the results files and class folders named,
// read and written as one page (REPORT.html) or one workbook (REPORT.xlsx).

#include <iosfwd>
#include <string>
#include <vector>

// Throws UsageError for an output whose name ends in neither .html (.htm) nor
// .xlsx, or an input that cannot be read (see read_class_results), and
// std::runtime_error when the report cannot be written. Rows left out are named on
// notes.
void write_class_report(const std::vector<std::string>& inputs, const std::string& output, std::ostream& notes);
