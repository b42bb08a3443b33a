/*
 * Works out a shot in closed form, with no time steps: shell_flight turns an angle into the moment
 * and place where the shell's flight ends and sets the falling body's height at that moment beside
 * it. It first asks whether the shell reaches the body's line before landing, and otherwise takes
 * the landing; ended_at fills the result in both cases. Angles stay in degrees until just before
 * sin and cos.
 */
#include "lesson/physics.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace physics {

namespace {

double radians(double angle_deg) { return angle_deg * std::numbers::pi / 180; }

double fallen_m(double time_s) { return gravity_m_s2 * time_s * time_s / 2; }

// 2 Vo sin(alpha) / g; 0 for a shot along the ground.
double shell_landing_time_s(double angle_deg) { return 2 * shell_speed_m_s * std::sin(radians(angle_deg)) / gravity_m_s2; }

// S / (Vo cos(alpha)), when the shell gets there before it is back on the ground;
// never at 90 degrees, where it does not move across.
std::optional<double> time_at_distance_line_s(double angle_deg)
{
    if (angle_deg >= 90)
        return std::nullopt;
    double time_s = distance_m / (shell_speed_m_s * std::cos(radians(angle_deg)));
    // At 14 degrees the line would take 5.15 s, but the shell lands after 4.94 s, so it falls
    // short.
    if (time_s > shell_landing_time_s(angle_deg))
        return std::nullopt;
    return time_s;
}

ShellFlight ended_at(double angle_deg, ShellEnd end, double time_s, double x_m, double y_m)
{
    double body_m = body_height_m(time_s);
    return ShellFlight { angle_deg, end, time_s, x_m, y_m, body_m, y_m - body_m };
}

}

double shell_x_m(double angle_deg, double time_s) { return shell_speed_m_s * std::cos(radians(angle_deg)) * time_s; }

double shell_y_m(double angle_deg, double time_s)
{
    return shell_speed_m_s * std::sin(radians(angle_deg)) * time_s - fallen_m(time_s);
}

double shell_top_m(double angle_deg)
{
    double climb_m_s = shell_speed_m_s * std::sin(radians(angle_deg));
    return climb_m_s * climb_m_s / (2 * gravity_m_s2);
}

double body_height_m(double time_s) { return time_s < body_landing_time_s() ? height_m - fallen_m(time_s) : 0; }

double body_landing_time_s() { return std::sqrt(2 * height_m / gravity_m_s2); }

double exact_angle_deg() { return std::atan(height_m / distance_m) * 180 / std::numbers::pi; }

ShellFlight shell_flight(double angle_deg)
{
    if (std::optional<double> time_s = time_at_distance_line_s(angle_deg))
        return ended_at(angle_deg, ShellEnd::reaches_distance, *time_s, distance_m, shell_y_m(angle_deg, *time_s));
    double landing_s = shell_landing_time_s(angle_deg);
    // The cosine of 90 degrees comes out tiny in double, not 0, so x is set to exactly 0.
    double x_m = angle_deg >= 90 ? 0 : shell_x_m(angle_deg, landing_s);
    return ended_at(angle_deg, ShellEnd::lands_short, landing_s, x_m, 0);
}

// Equal times count as landed, matching body_height_m, which is 0 from that moment on. At 60
// degrees: 10 s against 8.14 s, so true.
bool body_landed_first(const ShellFlight& flight) { return flight.end_time_s >= body_landing_time_s(); }

}
