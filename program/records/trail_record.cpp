/*
 * Writes CSV rows for each shot, with one record class serving two tables. A TrailTable pairs a
 * header with the function that builds the rows; TrailRecord passes the header to its file when
 * made, then numbers each shot and writes the text that function returns.
 */
#include "program/records/trail_record.h"

#include <stdexcept>

#include "lesson/decimal_text.h"
#include "lesson/flight.h"
#include "program/cli/options.h"
#include "program/records/flight_table.h"
#include "program/records/shot_report.h"

namespace {

// Nothing is quoted, so values must hold no commas, quotes or line breaks. The first value must
// not be empty, since an empty row gets no comma before the next one.
std::string fields(std::initializer_list<std::string> values)
{
    std::string row;
    for (const std::string& value : values)
        row += (row.empty() ? "" : ",") + value;
    return row + "\n";
}

std::string figure(double value) { return decimal_text(value, 3); }

std::string physics_rows(int shot, const Flight& flight)
{
    // The angle alone decides these rows; the animation's passes are not used.
    const int angle_deg = flight.outcome.angle_deg;
    std::string rows;
    for (const FlightRow& row : flight_table(angle_deg))
        rows += fields({ std::to_string(shot), std::to_string(angle_deg), figure(row.time_s), figure(row.shell_x_m),
            figure(row.shell_y_m), figure(row.body_height_m), figure(row.gap_m) });
    return rows;
}

std::string picture_rows(int shot, const Flight& flight)
{
    std::string rows;
    // Passes count from 1 again for each shot.
    int number = 0;
    // Comparing addresses finds the last pass even if two passes hold equal figures. Earlier rows
    // end in a comma with an empty outcome.
    for (const FlightPass& pass : flight.passes)
        rows += fields({ std::to_string(shot), std::to_string(flight.outcome.angle_deg), std::to_string(++number),
            figure(pass.flight_time), figure(pass.shell_x), figure(pass.shell_height), figure(pass.target_height),
            &pass == &flight.passes.back() ? outcome_name(flight.outcome) : "" });
    return rows;
}
}

const TrailTable physics_trail { "the trail file", "shot,angle_deg,time_s,shell_x_m,shell_y_m,body_height_m,gap_m",
    physics_rows };
const TrailTable picture_trail { "the pixel trail file",
    "shot,angle_deg,pass,flight_time,shell_column_px,shell_height_px,body_height_px,outcome", picture_rows };

// The table is held by reference, so it must outlive the record, as the two constants above do.
TrailRecord::TrailRecord(const std::string& path, const TrailTable& table)
    : table_(table)
    , file_(path, table.file_name, std::string(table.header) + "\n")
{
}

// Each shot is written whole as soon as it is fired, so the file holds it however
// the run ends, and never a part of it.
void TrailRecord::shot_answered(const StringDesc&, const Flight& flight) { file_.write(table_.rows(++shots_, flight)); }

std::unique_ptr<TrailRecord> open_trail_record(const std::optional<std::string>& path, const TrailTable& table)
{
    if (!path)
        return nullptr;
    try {
        return std::make_unique<TrailRecord>(*path, table);
    } catch (const std::runtime_error& error) {
        throw UsageError { error.what() };
    }
}
