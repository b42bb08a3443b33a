#pragma once

// The problem's physics as a pupil works it: the shell and the body in metres and
// seconds from the moment of the shot, the gun at the origin, the body falling
// down the line x = S. Worked in double, apart from the animation, which flies in
// picture units with its own arithmetic and its own gravities.

namespace physics {

inline constexpr double shell_speed_m_s = 100; // Vo
inline constexpr double distance_m = 500;      // S, from the gun to the body's line
inline constexpr double height_m = 325;        // H, where the body starts
// The pupils' textbook rounds g to 9.8 m/s^2, so these figures agree with their
// working to the last digit shown.
inline constexpr double gravity_m_s2 = 9.8;

double shell_x_m(double angle_deg, double time_s);
double shell_y_m(double angle_deg, double time_s);
// The top of the shell's path, Vo^2 sin^2(alpha) / (2 g).
double shell_top_m(double angle_deg);
// H - g t^2 / 2 while the body falls, 0 once it lies on the ground.
double body_height_m(double time_s);
// sqrt(2 H / g): when the body reaches the ground.
double body_landing_time_s();
// atan(H / S): aimed at the body where it starts, the shell meets it, since both
// fall by the same g t^2 / 2.
double exact_angle_deg();

enum class ShellEnd { reaches_distance, lands_short };

// Where the shell's flight ends: on the body's line x = S, or on the ground
// before it (at 90 degrees, back on the gun).
struct ShellFlight {
    double angle_deg = 0;
    ShellEnd end = ShellEnd::lands_short;
    double end_time_s = 0;
    double shell_x_m = 0;
    double shell_y_m = 0;
    double body_height_m = 0;
    // The shell above (+) or below (-) the body at the end.
    double gap_m = 0;
};

ShellFlight shell_flight(double angle_deg);

// The body has come down before the shell's flight ends.
bool body_landed_first(const ShellFlight& flight);

}
