// Replaying the shot many times in one run keeps the memory in use and the call
// depth as they were: every allocation of the process is counted.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/pages.h"
#include "support/allocation_counter.h"
#include "support/lesson_fixture.h"

namespace {

struct Visit {
    HeldMemory held;
    std::uintptr_t stack_depth;
};
std::vector<Visit> visits;

ScreenId straight_to_the_shot(Lesson&) { return ScreenId::shot_task; }
ScreenId quit(Lesson&) { return ScreenId::quit; }

ScreenId measured_shot_task(Lesson& lesson)
{
    int marker = 0;
    visits.push_back({ held_memory(), reinterpret_cast<std::uintptr_t>(&marker) });
    return shot_task_page(lesson);
}

constexpr PageTable replaying_pages { straight_to_the_shot, quit, quit, measured_shot_task, quit };

// A hit, a fountain, the rings and a plain miss, over and over; the last answer
// to the replay prompt leaves for the menu, which ends the run.
std::string keys_for_shots(int shots)
{
    const std::array<const char*, 4> answers { "33<Enter>", "0<Enter>", "90<Enter>", "45<Enter>" };
    std::string keys;
    for (int shot = 0; shot < shots; ++shot)
        keys += std::string(answers[shot % answers.size()]) + (shot + 1 < shots ? "y" : "n");
    return keys;
}

using ReplayMemoryTest = LessonFixture;

TEST_F(ReplayMemoryTest, two_hundred_replayed_shots_keep_memory_and_call_depth_unchanged)
{
    constexpr int shots = 200;
    visits.clear();
    visits.reserve(shots);
    EXPECT_EQ(run_pages(keys_for_shots(shots), replaying_pages), 0);

    ASSERT_EQ(visits.size(), static_cast<std::size_t>(shots));
    for (std::size_t shot = 1; shot < visits.size(); ++shot) {
        SCOPED_TRACE(testing::Message() << "shot " << shot + 1);
        ASSERT_EQ(visits[shot].held.bytes, visits[0].held.bytes);
        ASSERT_EQ(visits[shot].held.blocks, visits[0].held.blocks);
        ASSERT_EQ(visits[shot].stack_depth, visits[0].stack_depth);
    }
}

}
