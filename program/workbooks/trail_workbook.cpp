#include "program/workbooks/trail_workbook.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "lesson/flight.h"
#include "lesson/physics.h"
#include "platform/common/shown_text.h"
#include "program/flight_table.h"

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
    sheet.name = "Полёт";
    sheet.headings = { "Выстрел, №", "Угол, °", "Время t, с", "Снаряд: x, м", "Снаряд: y, м", "Тело: x, м",
        "Тело: высота, м", "Снаряд выше тела на, м" };
    return sheet;
}

// The shot's rows run from first to last; the last is where the shell's flight
// ends, on the body's line or on the ground.
WorkbookChart paths_chart(int shot, int angle_deg, int first, int last, bool reaches_the_line)
{
    WorkbookChart chart;
    chart.title = "Выстрел " + std::to_string(shot) + ": " + std::to_string(angle_deg) + "° (g = 9,8 м/с²)";
    chart.x_axis = "x, м";
    chart.y_axis = "высота, м";
    chart.series.push_back({ "снаряд", shell_x_column, shell_y_column, first, last, false });
    chart.series.push_back({ "тело", body_x_column, body_height_column, first, last, false });
    if (reaches_the_line)
        chart.series.push_back({ "снаряд на линии тела", shell_x_column, shell_y_column, last, last, true });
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
        throw std::runtime_error("the trail workbook " + shown_text(path_.string()) + " is not a regular file");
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
