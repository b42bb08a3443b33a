// The program's run on a display: the exit status it ends with, and the report of
// a fatal error on standard error.

#include <gtest/gtest.h>

#include <cstdlib>

#include "program/run.h"
#include "support/fake_platform.h"

namespace {

TEST(ProgramRun, returns_the_status_the_run_ended_with)
{
    FakePlatform quitting(FakePlatform::reads_of("<Enter><Down><Down><Down><Enter>"));
    EXPECT_EQ(run_lesson_on(quitting), 0);
    EXPECT_EQ(quitting.hand_backs, 1);

    FakePlatform used_up(FakePlatform::reads_of("<Enter>"));
    EXPECT_EQ(run_lesson_on(used_up), script_exhausted_status);
}

// The fatal error meets the run where the display is asked for a key.
TEST(ProgramRun, reports_a_fatal_error_on_standard_error_and_ends_with_status_1)
{
    auto failing_run = [] {
        FakePlatform platform({ FakePlatform::Read { {}, [] { throw ProgramEnd { 1, "Overflow in draw_circle" }; } } });
        std::exit(run_lesson_on(platform));
    };
    EXPECT_EXIT(failing_run(), ::testing::ExitedWithCode(1), "^ballistika: Overflow in draw_circle\n$");

    auto quiet_end = [] {
        FakePlatform platform;
        std::exit(run_lesson_on(platform));
    };
    EXPECT_EXIT(quiet_end(), ::testing::ExitedWithCode(script_exhausted_status), "^$");
}

}
