// The teacher's hand on time: pausing, single steps and slow motion, measured on
// the paced clock the window and the page wait by, and the keys that do them.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/pacing/time_control.h"
#include "screen/key_table.h"

namespace {

// The operations of an animation, as the flight and the bursts charge them: dots,
// short texts, larger shapes.
constexpr std::array lesson_operations {
    DrawCost { 1, 0 },
    DrawCost { 40, 0 },
    DrawCost { 0, 30 },
    DrawCost { 12, 0 },
    DrawCost { 200, 0 },
};

// Each operation is charged alone, and charge returns the paced seconds it cost. The largest
// serves as the tests' tolerance: the lesson asks whether it is held only between operations, so a
// step can run over by up to one of them.
double costliest_operation()
{
    PacedClock clock;
    double costliest = 0;
    for (const DrawCost& cost : lesson_operations)
        costliest = std::max(costliest, clock.charge(cost));
    return costliest;
}

// A lesson that draws until the control holds it (or the operations run out),
// with real time kept up with the pace. Returns the operations done.
struct Lesson {
    TimeControl& control;
    // Simulated real time in seconds, so no test sleeps.
    double now = 1000.0;
    // Kept between calls, so a lesson that was held goes on with the operation it had reached.
    std::size_t next = 0;

    // The control is asked before each operation, so a lesson already held does nothing and
    // returns 0. The limit ends the loop when the control never holds.
    int run_until_held(int most = 100000)
    {
        int done = 0;
        // charge returns the real time to wait for. Taking the later of the two keeps simulated
        // time from running backwards when that moment has already passed.
        for (; done < most && !control.holding(); ++done)
            now = std::max(now, control.charge(lesson_operations[next++ % lesson_operations.size()], now));
        return done;
    }
};

constexpr Key space = Key::character(' ');

TEST(TimeControl, three_spaces_while_paused_run_three_tenths_of_paced_time)
{
    TimeControl control(1.0);
    Lesson lesson { control };
    // 777 operations are 155 rounds of five and two more, so the pause falls inside a round and
    // the first step begins with the text operation.
    lesson.run_until_held(777);
    control.act(TimeAction::pause, lesson.now);
    ASSERT_TRUE(control.holding());
    double paused_at = control.clock().seconds();
    EXPECT_EQ(lesson.run_until_held(), 0);

    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(control.key_arrived(space, lesson.now), TimeAction::step);
        EXPECT_GT(lesson.run_until_held(), 0);
        EXPECT_TRUE(control.holding());
    }
    // The upper bound allows one operation for all three steps together, not one for each, so what
    // one step runs over must not pile up with the next.
    double advanced = control.clock().seconds() - paused_at;
    EXPECT_GE(advanced, 3 * TimeControl::step_seconds);
    EXPECT_LE(advanced, 3 * TimeControl::step_seconds + costliest_operation());
}

// Here the keys come before anything is drawn, so the second and third find the first step
// unfinished. One run must then cover all three tenths before the control holds again.
TEST(TimeControl, spaces_that_come_during_a_step_add_their_tenths)
{
    TimeControl control(1.0);
    Lesson lesson { control };
    control.act(TimeAction::pause, lesson.now);
    double paused_at = control.clock().seconds();
    control.key_arrived(space, lesson.now);
    control.key_arrived(space, lesson.now);
    control.key_arrived(space, lesson.now);
    lesson.run_until_held();
    double advanced = control.clock().seconds() - paused_at;
    EXPECT_GE(advanced, 3 * TimeControl::step_seconds);
    EXPECT_LE(advanced, 3 * TimeControl::step_seconds + costliest_operation());
}

TEST(TimeControl, while_paused_the_lesson_gets_no_key_and_any_other_key_resumes)
{
    // An empty answer means the key is the lesson's own. An action means the control took it, and
    // since pause is a toggle, a key that resumes is also reported as pause.
    TimeControl control(1.0);
    EXPECT_EQ(control.key_arrived(key_table::key("Enter"), 0), std::nullopt);
    EXPECT_EQ(control.key_arrived(space, 0), std::nullopt);

    control.act(TimeAction::pause, 0);
    EXPECT_TRUE(control.paused());
    EXPECT_EQ(control.key_arrived(Key::character('7'), 0), TimeAction::pause);
    EXPECT_FALSE(control.paused());

    control.act(TimeAction::pause, 0);
    // During a step the two questions part: paused() stays true because the lesson will stop
    // again, while holding() is false so that it can draw.
    EXPECT_EQ(control.key_arrived(space, 0), TimeAction::step);
    EXPECT_TRUE(control.paused());
    EXPECT_FALSE(control.holding());
    // A key during the step resumes too.
    EXPECT_EQ(control.key_arrived(key_table::key("Ctrl+Break"), 0), TimeAction::pause);
    EXPECT_FALSE(control.paused());
}

TEST(TimeControl, a_step_from_a_running_lesson_pauses_it_a_tenth_of_a_second_later)
{
    TimeControl control(1.0);
    Lesson lesson { control };
    lesson.run_until_held(100);
    double from = control.clock().seconds();
    control.act(TimeAction::step, lesson.now);
    lesson.run_until_held();
    EXPECT_TRUE(control.holding());
    // The hold comes at the first check after the tenth has been used up, so the distance is a
    // tenth give or take one operation.
    EXPECT_NEAR(control.clock().seconds() - from, TimeControl::step_seconds, costliest_operation());
}

TEST(TimeControl, resuming_goes_on_from_real_time_now_without_catching_up)
{
    TimeControl control(1.0);
    Lesson lesson { control };
    lesson.run_until_held(300);
    control.act(TimeAction::pause, lesson.now);
    double resumed_at = lesson.now + 120.0;
    control.act(TimeAction::pause, resumed_at);
    // The expected moment is the full cost after resuming, with no slack taken off, unlike the
    // gate's own answer after a long wait. The circle has to cost enough that its wait is not put
    // off and joined to the next.
    const DrawCost circle { 40, 0 };
    PacedClock reference;
    double cost = reference.charge(circle);
    EXPECT_DOUBLE_EQ(control.charge(circle, resumed_at), resumed_at + cost);
}

TEST(TimeControl, slow_motion_charges_four_times_the_paced_time_and_switches_back)
{
    struct Case {
        double chosen;
        double slowed;
    };
    // Slow motion is a quarter of whichever speed was chosen, not a fixed speed: 2.0 becomes 0.5,
    // and 0.5 becomes 0.125.
    for (Case pace : { Case { 1.0, 0.25 }, Case { 2.0, 0.5 }, Case { 0.5, 0.125 } }) {
        TimeControl control(pace.chosen);
        const DrawCost work { 300, 50 };
        control.act(TimeAction::slow, 0);
        EXPECT_DOUBLE_EQ(control.speed(), pace.slowed);
        control.charge(work, 0);
        PacedClock chosen(pace.chosen);
        // A fresh clock at the chosen speed gives the cost of the same work; at a quarter of that
        // speed it takes four times as long.
        EXPECT_DOUBLE_EQ(control.clock().seconds(), 4 * chosen.charge(work));
        control.act(TimeAction::slow, 0);
        EXPECT_DOUBLE_EQ(control.speed(), pace.chosen);
    }
}

// Speed 0 charges nothing, so a step measured at that speed would never end. The step therefore
// runs on a moving clock, which still reads 0 when it starts, and its reading is compared with a
// tenth directly. After resuming the speed is 0 again, and slow motion gives 0.25, a quarter of
// normal speed.
TEST(TimeControl, without_pacing_steps_and_slow_motion_take_the_lessons_own_pace)
{
    TimeControl control(0.0);
    Lesson lesson { control };
    lesson.run_until_held(500);
    EXPECT_EQ(control.clock().seconds(), 0);
    control.act(TimeAction::step, lesson.now);
    EXPECT_GT(lesson.run_until_held(), 0);
    EXPECT_TRUE(control.holding());
    EXPECT_NEAR(control.clock().seconds(), TimeControl::step_seconds, costliest_operation());
    control.act(TimeAction::pause, lesson.now);
    EXPECT_EQ(control.speed(), 0);
    control.act(TimeAction::slow, lesson.now);
    EXPECT_DOUBLE_EQ(control.speed(), 0.25);
}

// The status joins whatever is in force, and is empty at the usual pace. The announcement is asked
// for after the action, so the same action reads differently by the state it led to: pause gives
// one text on stopping and another on resuming.
TEST(TimeControl, the_status_says_paused_and_the_slowed_speed)
{
    TimeControl control(1.0);
    EXPECT_EQ(control.status(), "");
    control.act(TimeAction::pause, 0);
    EXPECT_EQ(control.status(), "пауза");
    EXPECT_EQ(control.announcement(TimeAction::pause), "Пауза");
    control.act(TimeAction::slow, 0);
    EXPECT_EQ(control.status(), "пауза, скорость 0,25");
    EXPECT_EQ(control.announcement(TimeAction::slow), "Замедление, скорость 0,25");
    control.act(TimeAction::pause, 0);
    EXPECT_EQ(control.status(), "скорость 0,25");
    EXPECT_EQ(control.announcement(TimeAction::pause), "Урок продолжается");
    control.act(TimeAction::slow, 0);
    EXPECT_EQ(control.status(), "");
    EXPECT_EQ(control.announcement(TimeAction::slow), "Обычная скорость");
}

// The keys of the teacher's reach the lesson as nothing: the key table has no row
// for them, and Ctrl+Pause stays the lesson's Ctrl+Break.
TEST(TimeKeys, have_no_row_in_the_key_table_and_leave_ctrl_break_to_the_lesson)
{
    // The three flags are shift, ctrl and alt, in that order.
    constexpr key_table::Held plain {}, shift { true, false, false }, ctrl { false, true, false },
        alt { false, false, true };
    for (const TimeKey& key : time_keys) {
        for (key_table::Held held : { plain, shift, ctrl, alt }) {
            // forms is a set of bits, one for each way of holding the modifiers. Only the forms a
            // time key claims must be missing from the key table; its other forms may have a row,
            // as Pause with Ctrl does.
            bool taken = (key.forms & key_table::form_of(held)) != 0;
            EXPECT_TRUE(!taken || key_table::row_pressed(key.code, held) == nullptr) << key.code;
        }
    }

    struct Case {
        std::string_view code;
        key_table::Held held;
        std::optional<TimeAction> action;
    };
    // Both sides of the choice are listed: the same code gives an action with one modifier and
    // nothing with another, as Space does with and without Ctrl.
    const Case cases[] {
        { "Pause", plain, TimeAction::pause },
        { "Pause", shift, TimeAction::pause },
        { "Pause", ctrl, std::nullopt },
        { "Space", ctrl, TimeAction::pause },
        { "Space", plain, std::nullopt },
        { "ScrollLock", plain, TimeAction::slow },
        { "Comma", ctrl, TimeAction::slow },
        { "Comma", alt, std::nullopt },
        { "KeyP", ctrl, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(time_key_pressed(c.code, c.held), c.action) << c.code;
    EXPECT_NE(key_table::row_pressed("Pause", ctrl), nullptr);
}

}
