#pragma once

// A spreadsheet workbook as data: sheets of headed columns whose cells are numbers
// or texts, and charts over their columns. Written as an Office Open XML file so a
// spreadsheet opens the numbers as numbers whatever its decimal separator.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

// An empty cell, a number or a UTF-8 text.
using WorkbookCell = std::variant<std::monostate, double, std::string>;

// One series of a chart: its values in `value_column` against `category_column`,
// over the data rows `first_row`..`last_row` (0 is the first row under the headings).
struct ChartSeries {
    std::string name;
    int category_column = 0;
    int value_column = 0;
    int first_row = 0;
    int last_row = 0;
    bool markers_only = false; // points, not a line: a marked place, a tried angle
};

struct WorkbookChart {
    enum class Kind { scatter, column, stacked_column }; // stacked: each category's values in one bar
    Kind kind = Kind::scatter;
    std::string title;
    std::string x_axis;
    std::string y_axis;
    std::vector<ChartSeries> series;
};

struct WorkbookSheet {
    std::string name; // at most 31 characters, none of []:*?/\ .
    std::vector<std::string> headings;
    std::vector<std::vector<WorkbookCell>> rows;
    std::vector<WorkbookChart> charts; // placed to the right of the columns, one under another
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;
};

// Writes the workbook whole or not at all: into a new file beside `path` that
// takes its name once complete and on the disk. Throws std::runtime_error naming
// the file when it cannot be written; the old file is then as it was.
void write_workbook(const std::filesystem::path& path, const Workbook& workbook);

// Whether a file name asks for a workbook rather than CSV: it ends in ".xlsx",
// in any case.
bool names_workbook(const std::filesystem::path& path);
