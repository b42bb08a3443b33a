#include "program/workbooks/trail_workbook.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "lesson/flight.h"
#include "lesson/physics.h"
#include "platform/common/filled_text.h"
#include "platform/common/shown_text.h"
#include "program/flight_table.h"
#include "program/program_words.h"

namespace {

enum Column {
    shot_column,
    angle_column,
    time_column,
    shell_x_column,
    shell_y_column,
    body_x_column,
    body_height_column,
    gap_column,
};

WorkbookSheet flight_sheet()
{
    WorkbookSheet sheet;
    sheet.name = program_words::flight_sheet;
    sheet.headings = { std::string(program_words::shot_number), std::string(program_words::angle_degrees),
        std::string(program_words::time_heading), std::string(program_words::shell_x_heading),
        std::string(program_words::shell_y_heading), std::string(program_words::body_x_heading),
        std::string(program_words::body_height_heading), std::string(program_words::gap_heading) };
    return sheet;
}

// The shot's rows run from first to last; the last is where the shell's flight
// ends, on the body's line or on the ground.
WorkbookChart paths_chart(int shot, int angle_deg, int first, int last, bool reaches_the_line)
{
    WorkbookChart chart;
    chart.title = filled(program_words::paths_chart, { std::to_string(shot), std::to_string(angle_deg) });
    chart.x_axis = program_words::x_axis;
    chart.y_axis = program_words::height_axis;
    chart.series.push_back(
        { std::string(program_words::shell_series), shell_x_column, shell_y_column, first, last, false });
    chart.series.push_back(
        { std::string(program_words::body_series), body_x_column, body_height_column, first, last, false });
    if (reaches_the_line)
        chart.series.push_back(
            { std::string(program_words::meeting_series), shell_x_column, shell_y_column, last, last, true });
    return chart;
}

}

TrailWorkbook::TrailWorkbook(std::filesystem::path path)
    : path_(std::move(path))
    , book_ { { flight_sheet() } }
{
    // The workbook takes its name by a rename, which would put a file in place
    // of a pipe or a device rather than write to it.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error(filled(program_words::trail_workbook_not_regular, { shown_text(path_.string()) }));
    write_workbook(path_, book_);
}

void TrailWorkbook::shot_answered(const StringDesc&, const Flight& flight)
{
    const int angle_deg = flight.outcome.angle_deg;
    WorkbookSheet& sheet = book_.sheets.front();
    int shot = static_cast<int>(sheet.charts.size()) + 1;
    int first = static_cast<int>(sheet.rows.size());
    for (const FlightRow& row : flight_table(angle_deg))
        sheet.rows.push_back({ static_cast<double>(shot), static_cast<double>(angle_deg), row.time_s, row.shell_x_m,
            row.shell_y_m, physics::distance_m, row.body_height_m, row.gap_m });
    int last = static_cast<int>(sheet.rows.size()) - 1;
    bool reaches = physics::shell_flight(angle_deg).end == physics::ShellEnd::reaches_distance;
    sheet.charts.push_back(paths_chart(shot, angle_deg, first, last, reaches));
    write_workbook(path_, book_);
}
