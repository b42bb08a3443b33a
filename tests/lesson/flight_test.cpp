// The shot's arithmetic: aiming, the 150 passes of the flight and the outcome of
// every whole angle, and the answer key built from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/flight.h"
#include "lesson/pages.h"
#include "program/documents/answer_key_text.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

// A shot aimed and flown on variables of its own, which keep what the flight
// left in them.
struct FlownAt {
    // Owned through a unique_ptr, so a FlownAt can be moved but not copied.
    std::unique_ptr<LessonVariables> vars;
    Flight flight;

    // Pass numbers count from 1.
    const FlightPass& pass(std::size_t number) const { return flight.passes.at(number - 1); }
    const std::vector<FlightPass>& passes() const { return flight.passes; }
    bool hit() const { return flight.outcome.end == ShotEnd::hit; }
    // Gives the unrounded shell positions of the passes marked as landing short, in flight order;
    // the list is empty when no fountain rises.
    std::vector<Single> fountains_at() const
    {
        std::vector<Single> at;
        for (const FlightPass& pass : flight.passes)
            if (pass.lands_short)
                at.push_back(pass.shell_x);
        return at;
    }
};

// Starts from new variables, so no shot inherits anything from another. The angle has to be stored
// before aim_gun, which works out the radians and the muzzle from it.
std::unique_ptr<LessonVariables> aimed_at(Single angle_deg)
{
    auto vars = std::make_unique<LessonVariables>();
    vars->angle_deg = angle_deg;
    aim_gun(*vars);
    return vars;
}

// Aims first and then flies on the same variables, so a test can compare the recorded passes with
// what remains in vars afterwards.
FlownAt fly_at(Single angle_deg)
{
    FlownAt flown { aimed_at(angle_deg), {} };
    flown.flight = fly_shot(*flown.vars);
    return flown;
}

// The figures of the lesson are given to a number of decimals.
void expect_figure(Single actual, double printed, int decimals)
{
    // Allows half a unit of the last decimal given: a figure with 2 decimals may be off by 0.005.
    // With many decimals the tolerance falls below the spacing of single-precision values, and the
    // check becomes practically exact.
    EXPECT_NEAR(actual, printed, 0.5 * std::pow(10.0, -decimals)) << "expected " << printed;
}

TEST(Aiming, sets_the_constants_and_the_muzzle_at_zero_degrees)
{
    // The muzzle figures here and at 33 degrees fit a circle of radius 20 around (47, 15): at 0
    // degrees x is 47 + 20 = 67 and y stays 15.
    auto vars = aimed_at(0);
    EXPECT_EQ(vars->shell_speed, 220.0f);
    EXPECT_EQ(vars->shell_gravity, 60.0f);
    EXPECT_EQ(vars->target_start_height, 290.0f);
    EXPECT_EQ(vars->target_gravity, 10.0f);
    EXPECT_EQ(vars->angle_rad, 0.0f);
    EXPECT_EQ(vars->muzzle_x, 67.0f);
    EXPECT_EQ(vars->muzzle_y, 15.0f);
}

TEST(Aiming, turns_33_degrees_with_pi_taken_as_3_14)
{
    // 33 * 3.14 / 180 is 0.575667, while a full pi would give 0.575959, well outside the
    // tolerance.
    auto vars = aimed_at(33);
    expect_figure(vars->angle_rad, 0.5756666660, 10);
    expect_figure(vars->muzzle_x, 63.776592, 6);
    expect_figure(vars->muzzle_y, 25.887882, 6);
}

TEST(Aiming, only_90_degrees_gives_the_stored_1_57)
{
    // 90 * 3.14 / 180 is 1.57, and the comparison is exact, so the result must be the very
    // single-precision value of the literal. At 89 degrees the angle is about 1.5526, which must
    // not count as vertical.
    EXPECT_EQ(aimed_at(90)->angle_rad, 1.57f);
    EXPECT_TRUE(is_vertical_shot(*aimed_at(90)));
    EXPECT_FALSE(is_vertical_shot(*aimed_at(89)));
}

TEST(Flight, makes_150_passes_on_the_drifting_clock)
{
    FlownAt flight = fly_at(45);
    // A hit ends the flight early, so the count of 150 applies to shots that do not hit.
    ASSERT_FALSE(flight.hit());
    ASSERT_EQ(flight.passes().size(), 150u);
    const FlightPass& last = flight.pass(150);
    // Pass n flies at about (n - 1) * 0.05, so pass 150 would be at 7.45. Adding the step in
    // single precision drifts by about 0.00001, and the exact comparison pins that drift. The
    // target's height follows as 290 - 10 * 7.45001 * 7.45001 / 2, about 12.4867.
    EXPECT_EQ(last.flight_time, 7.450010299682617f);
    expect_figure(last.target_height, 12.486732, 6);
    EXPECT_EQ(flight.vars->flight_time, 7.5000105f) << "the value that ends the loop";
}

TEST(Flight, starts_at_the_muzzle_with_the_target_at_its_start_height)
{
    FlownAt flight = fly_at(0);
    // The first pass is taken at time 0, before anything has moved or fallen.
    const FlightPass& first = flight.pass(1);
    EXPECT_EQ(first.target_height, 290.0f);
    EXPECT_EQ(first.shell_x, 67.0f);
    EXPECT_EQ(first.shell_height, 15.0f);
}

// The falls of the lesson's own start height and gravities are worked out once and
// kept; a flight under other ones falls by its own.
TEST(Flight, falls_by_its_own_gravities_where_they_are_not_the_lesson_s)
{
    struct Case {
        const char* what;
        Single target_gravity;
        Single shell_gravity;
        Single target_height_at_pass_21; // at a flight time of 1.0000002
        Single shell_height_at_pass_21;  // floor(77.751 climbed + 29.137 at the muzzle - the fall)
    };
    // At a time of about 1 the body has fallen 10 / 2 = 5 from 290, or 10 with its gravity
    // doubled. The shell's unrounded height before its fall is 106.888; falls of 7.5 and 3.75
    // leave 99.388 and 103.138, which are floored to 99 and 103.
    const Case cases[] = {
        { "the lesson's", 10, 60, 284.999997f, 99 },
        { "the body's doubled", 20, 60, 279.999995f, 99 },
        { "the shell's halved", 10, 30, 284.999997f, 103 },
    };
    // The second round repeats the lesson's own case after flights under other gravities, so kept
    // falls that were overwritten or wrongly reused would show.
    for (int time = 1; time <= 2; ++time) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", flight " + std::to_string(time));
            FlownAt flown { aimed_at(45), {} };
            // Set after aiming, because aim_gun stores the lesson's own gravities and would
            // overwrite these; fly_at leaves no room for this step.
            flown.vars->target_gravity = c.target_gravity;
            flown.vars->shell_gravity = c.shell_gravity;
            flown.flight = fly_shot(*flown.vars);
            expect_figure(flown.pass(21).target_height, c.target_height_at_pass_21, 5);
            EXPECT_EQ(flown.pass(21).shell_height, c.shell_height_at_pass_21);
        }
    }
}

TEST(Flight, hits_at_33_degrees_on_pass_117)
{
    FlownAt flight = fly_at(33);
    ASSERT_TRUE(flight.hit());
    // The flight stops at the pass that hits, so the hit is also the last pass recorded.
    ASSERT_EQ(flight.passes().size(), 117u);
    const FlightPass& hit = flight.pass(117);
    expect_figure(hit.flight_time, 5.8000040, 7);
    expect_figure(hit.shell_x, 598.95020, 5);
    EXPECT_EQ(hit.shell_height, 120.0f);
    expect_figure(hit.target_height, 121.79977, 5);
    // The shell moves about 4.61 per pass here. Pass 116 is still left of 595, which makes pass
    // 117 the first one inside the target's column.
    expect_figure(flight.pass(116).shell_x, 594.34, 2);
}

// Collects pass numbers, counted from 1, with the shell strictly between the two bounds; a shell
// exactly at 595 or 605 is left out.
std::vector<std::size_t> passes_in_target_column(const FlownAt& flight)
{
    std::vector<std::size_t> numbers;
    for (std::size_t number = 1; number <= flight.passes().size(); ++number) {
        if (flight.pass(number).shell_x > 595.0f && flight.pass(number).shell_x < 605.0f)
            numbers.push_back(number);
    }
    return numbers;
}

// On the two passes where the shell is between x = 595 and 605: how far it is
// above (positive) or below (negative) the target.
TEST(Flight, misses_by_a_margin_at_32_and_34_degrees)
{
    struct Case {
        Single angle_deg;
        std::size_t pass;
        double shell_above_target;
        double tolerance;
    };
    // The entries come in pairs, two passes for one angle, and the loop below steps by two; a new
    // angle needs both of its entries side by side.
    const std::array cases {
        Case { 32, 115, -13.55, 0.005 },
        Case { 32, 116, -12.7, 0.05 },
        Case { 34, 118, 10.1, 0.05 },
        Case { 34, 119, 11.1, 0.05 },
    };
    for (std::size_t first = 0; first < cases.size(); first += 2) {
        const Case& c = cases[first];
        SCOPED_TRACE(testing::Message() << c.angle_deg << " degrees");
        FlownAt flight = fly_at(c.angle_deg);
        EXPECT_FALSE(flight.hit());
        // Comparing the whole list also shows that no third pass falls inside the column.
        EXPECT_EQ(passes_in_target_column(flight), (std::vector<std::size_t> { c.pass, cases[first + 1].pass }));
        for (const Case& on_pass : { cases[first], cases[first + 1] }) {
            const FlightPass& pass = flight.pass(on_pass.pass);
            // Both heights are widened before subtracting, so the subtraction adds no
            // single-precision rounding. At 32 degrees on pass 115 the shell is at 114 and the
            // target at 127.55, which gives -13.55.
            double above = double { pass.shell_height } - double { pass.target_height };
            EXPECT_NEAR(above, on_pass.shell_above_target, on_pass.tolerance) << "pass " << on_pass.pass;
        }
    }
}

TEST(Flight, lands_on_the_ground_at_column_220_at_0_degrees)
{
    FlownAt flight = fly_at(0);
    // Pass 29 is at a time of about 1.4: the shell has fallen 14.7 from the muzzle height of 15,
    // and the remaining 0.3 is floored to 0. That exact 0 short of the target is what raises the
    // fountain.
    EXPECT_EQ(flight.pass(29).shell_height, 0.0f);
    expect_figure(flight.pass(29).shell_x, 220.99997, 5);
    ASSERT_EQ(flight.fountains_at().size(), 1u);
    EXPECT_TRUE(flight.pass(29).lands_short);
    // The position 220.99997 becomes column 220, so the fraction is cut off; rounding to the
    // nearest would give 221.
    EXPECT_EQ(fountain_column_of(flight.fountains_at()[0]), 220.0f);
    EXPECT_EQ(flight.vars->fountain_x, flight.pass(29).shell_x) << "the variables keep the fountain";
    EXPECT_EQ(flight.flight.outcome.fountain_columns, std::vector<int> { 220 });
    EXPECT_EQ(flight.passes().size(), 150u) << "the flight goes on after the fountain";
}

TEST(Flight, comes_down_beyond_the_target_column_at_19_degrees)
{
    // The shell does stand at height 0 on one pass, but at x = 617.18, past the target, so
    // touching the ground line alone is not enough for a fountain.
    FlownAt flight = fly_at(19);
    std::vector<Single> on_ground_at;
    for (const FlightPass& pass : flight.passes()) {
        // Heights are floored to whole numbers, so comparing with exactly 0 is reliable.
        if (pass.shell_height == 0.0f)
            on_ground_at.push_back(pass.shell_x);
    }
    ASSERT_EQ(on_ground_at.size(), 1u);
    expect_figure(on_ground_at[0], 617.18, 2);
    EXPECT_TRUE(flight.fountains_at().empty());
}

// Between two passes the shell drops from height 1 straight to -1 short of the target.
TEST(Flight, steps_over_the_ground_line_short_of_the_target_at_some_angles)
{
    // These are the angles up to 18 degrees that have no entry in the fountain table of the answer
    // key test below.
    for (Single angle_deg : { 3.0f, 10.0f, 12.0f, 14.0f, 16.0f, 18.0f }) {
        SCOPED_TRACE(testing::Message() << angle_deg << " degrees");
        FlownAt flight = fly_at(angle_deg);
        bool stepped_over = false;
        // Starts at 2 because each pass is compared with the one before it.
        for (std::size_t number = 2; number <= flight.passes().size(); ++number) {
            const FlightPass& before = flight.pass(number - 1);
            const FlightPass& after = flight.pass(number);
            // The heights go from 1 to -1 with no pass at 0 between them, so no fountain rises
            // although the shell came down short of x = 600.
            if (before.shell_height == 1.0f && after.shell_height == -1.0f && after.shell_x < 600.0f)
                stepped_over = true;
        }
        EXPECT_TRUE(stepped_over);
        EXPECT_TRUE(flight.fountains_at().empty());
    }
}

TEST(Flight, climbs_straight_up_at_90_degrees)
{
    FlownAt flight = fly_at(90);
    ASSERT_EQ(flight.flight.outcome.end, ShotEnd::rings);
    Single peak = 0;
    // The stored 1.57 is slightly less than a right angle, so the shot leans a little to the
    // right: x starts near 47.016 and drifts to about 47.669 by the last pass.
    for (const FlightPass& pass : flight.passes()) {
        EXPECT_GT(pass.shell_x, 47.01f);
        EXPECT_LT(pass.shell_x, 47.67f);
        peak = std::max(peak, pass.shell_height);
    }
    // The highest point is about 438.33, reached near a time of 7.33, and flooring gives 438. The
    // last pass comes at 7.45, too soon for a noticeable descent.
    EXPECT_EQ(peak, 438.0f);
    EXPECT_GE(flight.pass(150).shell_height, 430.0f) << "still near its peak on the last pass";
}

// The outcome of every whole angle: one hit, thirteen fountains, the rings at 90;
// up to 18 degrees the shell comes down short of the body, with a fountain or
// stepping over the ground line.
TEST(AnswerKey, gives_every_whole_angle_its_outcome)
{
    // Maps an angle to the column of its one fountain; an angle missing here is expected to have
    // none.
    const std::map<int, int> fountain_columns { { 0, 220 }, { 1, 237 }, { 2, 253 }, { 4, 291 }, { 5, 313 }, { 6, 334 },
        { 7, 356 }, { 8, 377 }, { 9, 398 }, { 11, 444 }, { 13, 489 }, { 15, 533 }, { 17, 576 } };
    for (int angle_deg = 0; angle_deg <= 90; ++angle_deg) {
        SCOPED_TRACE(testing::Message() << angle_deg << " degrees");
        ShotOutcome outcome = outcome_of_angle(angle_deg);
        EXPECT_EQ(outcome.angle_deg, angle_deg);
        // A shot with a fountain still ends as a miss, because the flight goes on afterwards.
        ShotEnd expected_end = angle_deg == 33 ? ShotEnd::hit : angle_deg == 90 ? ShotEnd::rings : ShotEnd::miss;
        EXPECT_EQ(outcome.end, expected_end);
        EXPECT_EQ(outcome.passes, angle_deg == 33 ? 117 : 150);
        auto fountain = fountain_columns.find(angle_deg);
        std::vector<int> expected_columns;
        if (fountain != fountain_columns.end())
            expected_columns.push_back(fountain->second);
        EXPECT_EQ(outcome.fountain_columns, expected_columns);
        // Wider than having a fountain: it also holds for the angles at which the shell steps over
        // the ground line.
        EXPECT_EQ(outcome.came_down_short, angle_deg <= 18);
    }
}

// The animation's outcome as before, then the physics (lesson/physics.h, whose
// figures physics_test.cpp works by hand), and where the picture differs.
void expect_key_lines(const std::vector<std::string>& lines)
{
    // One line for each angle from 0 to 90, so the index is the angle. The count is asserted first
    // because the checks below index up to 90.
    ASSERT_EQ(lines.size(), 91u);
    EXPECT_EQ(lines[0],
        "0 degrees: oil fountain at column 220, then a miss; physics: lands on the gun at 0.000 s, never reaching 500 "
        "m");
    EXPECT_EQ(lines[14], "14 degrees: miss; physics: lands 479.1 m from the gun at 4.937 s, never reaching 500 m");
    EXPECT_EQ(lines[17],
        "17 degrees: oil fountain at column 576, then a miss; physics: reaches 500 m at 5.228 s, 172.1 m below "
        "the body; the picture differs: its shell comes down short of the body, by the physics it reaches 500 m");
    EXPECT_EQ(lines[18],
        "18 degrees: miss; physics: reaches 500 m at 5.257 s, 162.5 m below the body; the picture differs: its "
        "shell comes down short of the body, by the physics it reaches 500 m");
    EXPECT_EQ(lines[19], "19 degrees: miss; physics: reaches 500 m at 5.288 s, 152.8 m below the body");
    // Both fall alike in the physics, so the gap at 500 m is 500 * tan(angle) - 325: at 33 degrees
    // 324.7 - 325 = -0.3, and at 45 degrees 500 - 325 = 175.
    EXPECT_EQ(lines[33], "33 degrees: hit on pass 117; physics: reaches 500 m at 5.962 s, 0.3 m below the body");
    EXPECT_EQ(lines[45], "45 degrees: miss; physics: reaches 500 m at 7.071 s, 175.0 m above the body");
    EXPECT_EQ(lines[60],
        "60 degrees: miss; physics: reaches 500 m at 10.000 s, 376.0 m up, the body on the ground since 8.144 s");
    // 14 and 76 degrees add up to 90 and so share the range of 479.1 m; the steeper shot just
    // takes longer, 19.802 s against 4.937 s.
    EXPECT_EQ(lines[76], "76 degrees: miss; physics: lands 479.1 m from the gun at 19.802 s, never reaching 500 m");
    EXPECT_EQ(lines[90], "90 degrees: rings; physics: lands on the gun at 20.408 s, never reaching 500 m");
    std::vector<int> differing;
    for (int angle = 0; angle <= 90; ++angle)
        if (lines[static_cast<std::size_t>(angle)].find("the picture differs") != std::string::npos)
            differing.push_back(angle);
    // Up to 14 degrees both shells come down short. By the physics the shell reaches 500 m from 15
    // degrees on, while the picture's still comes down short up to 18.
    EXPECT_EQ(differing, (std::vector<int> { 15, 16, 17, 18 }));
}

// The picture differs from the physics where one reaches the body's line and the
// other does not: the picture's shell down short, or a hit, against the physics.
TEST(AnswerKey, the_picture_differs_where_it_and_the_physics_disagree_on_reaching_S)
{
    // By the physics the shell reaches the body's line at 33 degrees and lands before it at 10;
    // the outcomes below are written by hand so that they can be paired freely with either flight.
    physics::ShellFlight reaches = physics::shell_flight(33);
    physics::ShellFlight lands_short = physics::shell_flight(10);
    ShotOutcome down_short {
        .angle_deg = 10, .end = ShotEnd::miss, .passes = 150, .fountain_columns = {}, .came_down_short = true
    };
    ShotOutcome hit {
        .angle_deg = 33, .end = ShotEnd::hit, .passes = 117, .fountain_columns = {}, .came_down_short = false
    };
    ShotOutcome flies_on {
        .angle_deg = 80, .end = ShotEnd::miss, .passes = 150, .fountain_columns = {}, .came_down_short = false
    };
    struct Case {
        // References to the locals above, which therefore have to outlive the table of cases.
        const ShotOutcome& picture;
        const physics::ShellFlight& flight;
        PictureDifference difference;
    };
    // Crosses three pictures with two flights, including pairs that no whole angle produces, such
    // as a hit against a shell that lands short. Two of the six pairs count as a difference.
    const Case cases[] = {
        { down_short, reaches, PictureDifference::comes_down_short },
        { down_short, lands_short, PictureDifference::none },
        { hit, reaches, PictureDifference::none },
        { hit, lands_short, PictureDifference::hits_where_physics_lands_short },
        { flies_on, reaches, PictureDifference::none },
        { flies_on, lands_short, PictureDifference::none },
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture_difference(c.picture, c.flight), c.difference)
            << c.picture.angle_deg << " degrees against the physics at " << c.flight.angle_deg;
}

TEST(AnswerKey, prints_one_line_per_angle)
{
    // Checks the printing function directly; the next test sends the program's own output through
    // the same expectations, so a failure there alone points to the command line handling.
    std::ostringstream out;
    print_answer_key(out);
    expect_key_lines(lines_of(out.str()));
}

TEST(AnswerKey, is_printed_by_the_program_with_status_0)
{
    // The program's error output is added to the message if the status is not 0, and the lines are
    // read from its standard output alone.
    ProgramRun run = run_program({ "--answer-key" }, fresh_folder("answer_key"));
    EXPECT_EQ(run.status, 0) << run.err;
    expect_key_lines(lines_of(run.out));
}

}
