// Replaying the shot many times in one run keeps the memory in use and the call
// depth as they were: every allocation of the process is counted here.

#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "lesson/pages.h"
#include "support/screen_fixture.h"

namespace {

std::size_t live_bytes = 0;
std::size_t live_blocks = 0;

void* counted_allocation(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    live_bytes += malloc_usable_size(block);
    ++live_blocks;
    return block;
}

void counted_release(void* block) noexcept
{
    if (block == nullptr)
        return;
    live_bytes -= malloc_usable_size(block);
    --live_blocks;
    std::free(block);
}

}

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* block) noexcept { counted_release(block); }
void operator delete[](void* block) noexcept { counted_release(block); }
void operator delete(void* block, std::size_t) noexcept { counted_release(block); }
void operator delete[](void* block, std::size_t) noexcept { counted_release(block); }

namespace {

struct Visit {
    std::size_t bytes;
    std::size_t blocks;
    std::uintptr_t stack_depth;
};
std::vector<Visit> visits;

ScreenId straight_to_the_shot(Lesson&) { return ScreenId::shot_task; }
ScreenId quit(Lesson&) { return ScreenId::quit; }

ScreenId measured_shot_task(Lesson& lesson)
{
    int marker = 0;
    visits.push_back({ live_bytes, live_blocks, reinterpret_cast<std::uintptr_t>(&marker) });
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

TEST_F(ScreenFixture, two_hundred_replayed_shots_keep_memory_and_call_depth_unchanged)
{
    constexpr int shots = 200;
    start(keys_for_shots(shots));
    visits.clear();
    visits.reserve(shots);
    auto lesson = std::make_unique<Lesson>(Lesson { *screen });
    EXPECT_EQ(status_of([&] { run_lesson(*lesson, replaying_pages); }), 0);

    ASSERT_EQ(visits.size(), static_cast<std::size_t>(shots));
    for (std::size_t shot = 1; shot < visits.size(); ++shot) {
        SCOPED_TRACE(testing::Message() << "shot " << shot + 1);
        ASSERT_EQ(visits[shot].bytes, visits[0].bytes);
        ASSERT_EQ(visits[shot].blocks, visits[0].blocks);
        ASSERT_EQ(visits[shot].stack_depth, visits[0].stack_depth);
    }
}

}
