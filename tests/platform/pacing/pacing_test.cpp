// The paced clock: what a call costs, the speed, holding real time back, and the
// pace of the lesson's animations and pages as the shot lines of headless runs
// report it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "lesson/shot.h"
#include "platform/headless/headless_platform.h"
#include "platform/pacing/pacing.h"
#include "support/lesson_fixture.h"
#include "support/read_file.h"

namespace {

constexpr double one_frame = 1.0 / 60;

TEST(PacedClock, small_drawings_show_at_once_and_a_full_screen_costs_no_more_than_a_frame)
{
    PacedClock clock;
    double dot = clock.charge(DrawCost { 1, 0 });
    double cursor_mark = clock.charge(DrawCost { 0, 1 });
    double circle = clock.charge(DrawCost { 40, 0 });
    double cleared_screen = clock.charge(DrawCost { Canvas::width * Canvas::height, 0 });
    double full_row = clock.charge(DrawCost { 0, 80 });

    EXPECT_LT(dot, 0.001);
    EXPECT_LT(cursor_mark, 0.001);
    EXPECT_GT(circle, 10 * dot);
    EXPECT_LE(cleared_screen, one_frame);
    EXPECT_GT(full_row, cleared_screen);
    EXPECT_DOUBLE_EQ(clock.seconds(), dot + cursor_mark + circle + cleared_screen + full_row);
}

TEST(PacedClock, the_speed_divides_the_pace_and_zero_stops_the_clock)
{
    const DrawCost work { 300, 50 };
    PacedClock normal(1.0), double_speed(2.0), half_speed(0.5), stopped(0.0);
    for (int i = 0; i < 10; ++i) {
        normal.charge(work);
        double_speed.charge(work);
        half_speed.charge(work);
        stopped.charge(work);
    }
    EXPECT_GT(normal.seconds(), 0);
    EXPECT_DOUBLE_EQ(double_speed.seconds(), normal.seconds() / 2);
    EXPECT_DOUBLE_EQ(half_speed.seconds(), normal.seconds() * 2);
    EXPECT_EQ(stopped.seconds(), 0);
    EXPECT_FALSE(stopped.pacing());
}

TEST(PaceGate, waits_while_paced_time_runs_ahead_and_does_not_rush_after_a_pause)
{
    PaceGate gate;
    // Work done faster than its pace is held back until its paced end, less the
    // slack that real time may take back.
    EXPECT_DOUBLE_EQ(gate.wait_until(10.0, 0.15), 10.1);
    EXPECT_DOUBLE_EQ(gate.wait_until(10.1, 0.1), 10.2);
    // A wait that overslept a little is made up by the next work.
    EXPECT_DOUBLE_EQ(gate.wait_until(10.23, 0.1), 10.3);
    // A very short wait is put off and joined to the next one.
    EXPECT_DOUBLE_EQ(gate.wait_until(10.3, 0.001), 10.3);
    EXPECT_DOUBLE_EQ(gate.wait_until(10.3, 0.01), 10.311);
    // After a long pause (the lesson waited for a key) the next animation is not
    // run at full speed to catch up: only a little slack is given.
    double resumed = 100.0;
    EXPECT_DOUBLE_EQ(gate.wait_until(resumed, 0.1), resumed - PaceGate::catch_up_seconds + 0.1);
}

// A whole headless run of the lesson at the speed: its exit status and its
// shot lines.
struct HeadlessRun {
    int status;
    std::string shot_lines;
};

HeadlessRun run_headless(const std::string& keys, double speed = 1.0)
{
    std::ostringstream shot_log;
    HeadlessOptions options;
    options.script = script::parse(keys);
    options.out_dir = TEST_OUTPUT_DIR;
    options.clock = ClockReading { 12, 0, 0, 0 };
    options.speed = speed;
    HeadlessPlatform platform(std::move(options), shot_log);
    Screen screen(platform);
    auto lesson = std::make_unique<Lesson>(Lesson { screen });
    int status = exit_status_of([&] { run_lesson(*lesson, lesson_pages()); });
    return HeadlessRun { status, shot_log.str() };
}

// The paced time of each shot of a run at speed 1, by name.
std::map<std::string, double> shot_times(const std::string& keys)
{
    std::map<std::string, double> times;
    std::istringstream lines(run_headless(keys).shot_lines);
    std::string name;
    double seconds = 0;
    while (lines >> name >> seconds)
        times[name] = seconds;
    return times;
}

TEST(LessonPace, the_title_the_pages_and_the_keys_answers_at_speed_1)
{
    const int bursts = 40;
    auto at = shot_times("<shot slides_done><idle 40><shot bursts_done><Enter><shot menu_shown>"
                         "<Enter><shot statement_shown><Enter><shot menu_again><Down><shot frame_moved>"
                         "<Down><shot on_solution><Enter><shot solution_shown><Enter><Down><shot on_shot_task>"
                         "<Enter><shot shot_task_shown>4<shot echo_shown>");
    ASSERT_EQ(at.size(), 11u);
    auto between = [&](const char* from, const char* to) { return at[to] - at[from]; };

    EXPECT_GE(at["slides_done"], 1.5);
    EXPECT_LE(at["slides_done"], 3.0);
    double bursts_per_second = bursts / between("slides_done", "bursts_done");
    EXPECT_GE(bursts_per_second, 8);
    EXPECT_LE(bursts_per_second, 25);

    EXPECT_LE(between("menu_shown", "statement_shown"), 0.3);
    EXPECT_LE(between("statement_shown", "menu_again"), 0.3);
    EXPECT_LE(between("on_solution", "solution_shown"), 0.3);
    EXPECT_LE(between("on_shot_task", "shot_task_shown"), 0.3);

    EXPECT_LE(between("menu_again", "frame_moved"), one_frame);
    EXPECT_LE(between("shot_task_shown", "echo_shown"), one_frame);
}

// The paced time of an animation: the cost of every operation it reports,
// charged to a paced clock at speed 1 as a headless run charges it.
struct OutcomePaceTest : LessonFixture {
    void SetUp() override { start_page("n"); }

    template<typename Drawing>
    double seconds_of(Drawing drawing)
    {
        PacedClock clock;
        platform->on_frame = [&](const Frame&, const DrawCost& cost) { clock.charge(cost); };
        drawing();
        platform->on_frame = nullptr;
        return clock.seconds();
    }
};

TEST_F(OutcomePaceTest, a_shot_of_150_passes_takes_4_to_7_seconds)
{
    lesson->vars.angle_deg = 45;
    aim_gun(lesson->vars);
    const Flight flown = fly_shot(lesson->vars);
    double flight = seconds_of([&] { draw_flight(*lesson, flown); });
    EXPECT_GE(flight, 4.0);
    EXPECT_LE(flight, 7.0);
}

TEST_F(OutcomePaceTest, the_explosion_takes_1_5_to_3_seconds_and_the_rings_2_to_4)
{
    double explosion = seconds_of([&] { draw_explosion(*lesson); });
    EXPECT_GE(explosion, 1.5);
    EXPECT_LE(explosion, 3.0);

    double rings = seconds_of([&] { draw_ninety_rings(*lesson); });
    EXPECT_GE(rings, 2.0);
    EXPECT_LE(rings, 4.0);
}

TEST(LessonPace, speed_0_keeps_the_paced_clock_still)
{
    HeadlessRun run = run_headless("<idle 20><shot bursts>", 0);
    EXPECT_EQ(run.status, script_exhausted_status);
    EXPECT_EQ(run.shot_lines, "bursts 0.000\n");
}

// A teacher's pauses, steps and slow-motion switches cost a headless run nothing:
// the same pictures at the same paced times as the keys alone.
TEST(LessonPace, time_items_cost_a_headless_run_nothing)
{
    const std::string keys = "<Enter><idle 3><Down><Enter>33<Enter><shot flight_end>y<shot again>";
    const std::string with_time = "<Enter><pause at 900><step at 900><slow><idle 3><Down><step at 5000><Enter>33"
                                  "<Enter><pause at 9000><step at 9000><step at 9100><pause at 9200><slow at 9300>"
                                  "<shot flight_end>y<pause><shot again><pause>";
    HeadlessRun plain = run_headless(keys);
    std::string plain_pictures = read_file(std::string(TEST_OUTPUT_DIR) + "/flight_end.png")
        + read_file(std::string(TEST_OUTPUT_DIR) + "/again.png");
    HeadlessRun timed = run_headless(with_time);
    std::string timed_pictures = read_file(std::string(TEST_OUTPUT_DIR) + "/flight_end.png")
        + read_file(std::string(TEST_OUTPUT_DIR) + "/again.png");
    EXPECT_EQ(timed.status, plain.status);
    EXPECT_EQ(timed.shot_lines, plain.shot_lines);
    EXPECT_FALSE(plain_pictures.empty());
    EXPECT_EQ(timed_pictures, plain_pictures);
}

}
