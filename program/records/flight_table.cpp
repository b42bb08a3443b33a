#include "program/records/flight_table.h"

namespace {

// A step this near the end would print as the end row twice.
constexpr double same_moment_s = 1e-9;

FlightRow row_at(int angle_deg, double time_s)
{
    double shell_y_m = physics::shell_y_m(angle_deg, time_s);
    double body_m = physics::body_height_m(time_s);
    return FlightRow { time_s, physics::shell_x_m(angle_deg, time_s), shell_y_m, body_m, shell_y_m - body_m };
}

// The end as the flight states it, so that the shell is at S or on the ground
// exactly rather than a rounding away from it.
FlightRow end_row(const physics::ShellFlight& flight)
{
    return FlightRow { flight.end_time_s, flight.shell_x_m, flight.shell_y_m, flight.body_height_m, flight.gap_m };
}

}

std::vector<FlightRow> flight_table(int angle_deg)
{
    physics::ShellFlight flight = physics::shell_flight(angle_deg);
    std::vector<FlightRow> rows;
    for (int step = 0; step * flight_table_step_s < flight.end_time_s - same_moment_s; ++step)
        rows.push_back(row_at(angle_deg, step * flight_table_step_s));
    rows.push_back(end_row(flight));
    return rows;
}
