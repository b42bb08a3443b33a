#include "program/workbooks/trail_workbook.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "lesson/flight.h"
#include "lesson/physics.h"
#include "platform/common/translation.h"
#include "program/records/flight_table.h"
#include "text/shown_text.h"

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
    sheet.name = translated("Flight");
    sheet.headings = { translated("Shot, No."), translated("Angle, °"), translated("Time t, s"), translated("Shell: x, m"),
        translated("Shell: y, m"), translated("Body: x, m"), translated("Body: height, m"), translated("Shell above the body by, m") };
    return sheet;
}

// The chart of a shot, its title with {shot} and {angle}: the shell's path, the
// body's, and where the shell crosses the body's line.
WorkbookChart paths_chart()
{
    WorkbookChart chart;
    chart.title = translated("Shot {shot}: {angle}° (g = 9.8 m/s²)");
    chart.x_axis = translated("x, m");
    chart.y_axis = translated("height, m");
    chart.series.push_back({ translated("shell"), shell_x_column, shell_y_column, 0, 0, false });
    chart.series.push_back({ translated("body"), body_x_column, body_height_column, 0, 0, false });
    chart.series.push_back({ translated("shell on the body's line"), shell_x_column, shell_y_column, 0, 0, true });
    return chart;
}

// The shot's rows run from first to last; the last is where the shell's flight
// ends, on the body's line or on the ground.
WorkbookChart shot_chart(WorkbookChart chart, int shot, int angle_deg, int first, int last, bool reaches_the_line)
{
    chart.title = filled(chart.title, { { "shot", std::to_string(shot) }, { "angle", std::to_string(angle_deg) } });
    for (ChartSeries& series : chart.series) {
        series.first_row = series.markers_only ? last : first;
        series.last_row = last;
    }
    if (!reaches_the_line)
        chart.series.pop_back();
    return chart;
}

}

TrailWorkbook::TrailWorkbook(std::filesystem::path path, Language language)
    : path_(std::move(path))
{
    {
        MessagesIn in_language(language);
        book_.sheets.push_back(flight_sheet());
        chart_ = paths_chart();
    }
    // The workbook takes its name by a rename, which would put a file in place
    // of a pipe or a device rather than write to it.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error(filled(translated("the trail workbook {path} is not a regular file"), { { "path", shown_text(path_.string()) } }));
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
    sheet.charts.push_back(shot_chart(chart_, shot, angle_deg, first, last, reaches));
    write_workbook(path_, book_);
}
