// The problem's physics against figures worked by hand with the data of the
// problem: Vo = 100 m/s, S = 500 m, H = 325 m and the textbook's g = 9.8 m/s^2.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "lesson/physics.h"

namespace {

using physics::ShellEnd;

// 33 degrees, by hand: cos 33 = 0.838671, sin 33 = 0.544639.
// The shell reaches x = S at t = 500 / (100 * 0.838671) = 5.96182 s; it has
// fallen g t^2 / 2 = 4.9 * 35.5433 = 174.162 m below its straight line, whose
// height there is 500 * tan 33 = 324.704 m: it is at 150.54 m. The body, falling
// the same 174.162 m from 325 m, is at 150.84 m, 0.30 m above the shell.
TEST(Physics, at_33_degrees_the_shell_reaches_S_at_5_962_s_within_half_a_metre_of_the_body)
{
    physics::ShellFlight flight = physics::shell_flight(33);
    ASSERT_EQ(flight.end, ShellEnd::reaches_distance);
    EXPECT_NEAR(flight.end_time_s, 5.962, 0.0005);
    EXPECT_NEAR(flight.shell_x_m, 500, 1e-9);
    EXPECT_NEAR(flight.shell_y_m, 150.54, 0.005);
    EXPECT_NEAR(flight.body_height_m, 150.84, 0.005);
    EXPECT_LT(std::abs(flight.gap_m), 0.5);
    EXPECT_NEAR(flight.gap_m, -0.296, 0.0005);
    EXPECT_FALSE(physics::body_landed_first(flight));
}

// 45 degrees, by hand: cos 45 = sin 45 = 0.707107, so t = 500 / 70.7107 = 7.07107 s
// and t^2 = 50 exactly; both have fallen 4.9 * 50 = 245 m. The shell is at
// 500 - 245 = 255 m, the body at 325 - 245 = 80 m: a miss by 175 m, over the
// body. (Whatever the angle, the gap is S tan(alpha) - H = 500 - 325.)
TEST(Physics, at_45_degrees_the_shell_passes_175_m_over_the_body)
{
    physics::ShellFlight flight = physics::shell_flight(45);
    ASSERT_EQ(flight.end, ShellEnd::reaches_distance);
    EXPECT_NEAR(flight.end_time_s, 7.07107, 0.00001);
    EXPECT_NEAR(flight.shell_y_m, 255, 1e-9);
    EXPECT_NEAR(flight.body_height_m, 80, 1e-9);
    EXPECT_NEAR(flight.gap_m, 175, 1e-9);
}

// 90 degrees: cos 90 = 0, the shell never moves across. It climbs to
// Vo^2 / (2 g) = 10000 / 19.6 = 510.20 m and is back on the gun after
// 2 Vo / g = 20.408 s.
TEST(Physics, at_90_degrees_the_shell_never_reaches_S_and_falls_back_on_the_gun)
{
    physics::ShellFlight flight = physics::shell_flight(90);
    EXPECT_EQ(flight.end, ShellEnd::lands_short);
    EXPECT_EQ(flight.shell_x_m, 0);
    EXPECT_EQ(flight.shell_y_m, 0);
    EXPECT_NEAR(flight.end_time_s, 20.408, 0.0005);
    EXPECT_NEAR(physics::shell_top_m(90), 510.20, 0.005);
}

// A table of angles, each worked by hand as above. The shell lands before x = S
// unless Vo^2 sin(2 alpha) / g >= S, i.e. sin(2 alpha) >= 0.49: from 14.67 to
// 75.33 degrees. The body lands at sqrt(2 * 325 / 9.8) = 8.1441 s, before the
// shell reaches x = S from 52.1 degrees up (t = 500 / (100 cos alpha) > 8.1441).
TEST(Physics, a_table_of_angles_worked_by_hand)
{
    struct Case {
        double angle_deg;
        ShellEnd end;
        double time_s, x_m, shell_y_m, body_m;
    };
    const Case cases[] = {
        // At once: fired flat along the ground.
        { 0, ShellEnd::lands_short, 0, 0, 0, 325 },
        // t = 2 * 100 * sin 14 / 9.8 = 2 * 24.1922 / 9.8; x = 10000 sin 28 / 9.8 = 479.05;
        // the body is at 325 - 4.9 * 24.3759.
        { 14, ShellEnd::lands_short, 4.9372, 479.05, 0, 205.558 },
        // t = 500 / 96.5926; y = 500 tan 15 - 4.9 t^2 = 133.975 - 131.295.
        { 15, ShellEnd::reaches_distance, 5.1764, 500, 2.680, 193.705 },
        // t = 500 / 86.6025 = 5.7735, t^2 = 33.3333: y = 288.675 - 163.333, body 325 - 163.333.
        { 30, ShellEnd::reaches_distance, 5.7735, 500, 125.342, 161.667 },
        // t = 500 / 50 = 10 s: y = 866.025 - 490; the body has lain on the ground since 8.144 s.
        { 60, ShellEnd::reaches_distance, 10, 500, 376.025, 0 },
        // t = 500 / 25.8819 = 19.3185: y = 1866.03 - 4.9 * 373.205 = 37.32.
        { 75, ShellEnd::reaches_distance, 19.3185, 500, 37.32, 0 },
        // sin 152 = sin 28: the same landing point as at 14 degrees, at 2 * 97.0296 / 9.8.
        { 76, ShellEnd::lands_short, 19.8020, 479.05, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle_deg << " degrees");
        physics::ShellFlight flight = physics::shell_flight(c.angle_deg);
        EXPECT_EQ(flight.end, c.end);
        EXPECT_NEAR(flight.end_time_s, c.time_s, 0.0001);
        EXPECT_NEAR(flight.shell_x_m, c.x_m, 0.005);
        EXPECT_NEAR(flight.shell_y_m, c.shell_y_m, 0.005);
        EXPECT_NEAR(flight.body_height_m, c.body_m, 0.005);
        EXPECT_NEAR(flight.gap_m, flight.shell_y_m - flight.body_height_m, 1e-9);
    }
}

TEST(Physics, the_exact_angle_and_the_body_s_fall)
{
    EXPECT_NEAR(physics::exact_angle_deg(), 33.0239, 0.00005); // atan 0.65
    EXPECT_NEAR(physics::body_landing_time_s(), 8.1441, 0.00005);
    EXPECT_NEAR(physics::body_height_m(1), 320.1, 1e-9);
    EXPECT_EQ(physics::body_height_m(9), 0) << "on the ground, not below it";
    EXPECT_NEAR(physics::shell_x_m(33, 1), 83.8671, 0.00005);
    EXPECT_NEAR(physics::shell_y_m(33, 1), 54.4639 - 4.9, 0.00005);
}

// Aimed at the body where it starts, the shell meets it exactly, whatever the
// data: the gap at x = S is S tan(alpha) - H, and both fall by the same g t^2 / 2.
TEST(Physics, aimed_at_the_exact_angle_the_shell_meets_the_body)
{
    physics::ShellFlight flight = physics::shell_flight(physics::exact_angle_deg());
    ASSERT_EQ(flight.end, ShellEnd::reaches_distance);
    EXPECT_NEAR(flight.gap_m, 0, 1e-9);
}

}
