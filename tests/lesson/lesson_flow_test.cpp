// Whole runs of the lesson's own pages: thousands of returns to the menu with
// memory and call depth unchanged, the frame back on the first item after every
// page, the quit item, and the pages as the built program writes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lesson/pages.h"
#include "support/allocation_counter.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

// What the pages see on each entry of the menu; reserved ahead so that noting
// it allocates nothing.
struct MenuEntries {
    std::vector<HeldMemory> held;
    std::vector<std::uintptr_t> depth;
    int title_visits = 0;
};
MenuEntries entries;

ScreenId watched_title(Lesson& lesson)
{
    ++entries.title_visits;
    return title_page(lesson);
}

ScreenId watched_menu(Lesson& lesson)
{
    int marker = 0;
    entries.depth.push_back(reinterpret_cast<std::uintptr_t>(&marker));
    entries.held.push_back(held_memory());
    return menu_page(lesson);
}

PageTable watched_pages()
{
    PageTable pages = lesson_pages();
    pages.title = watched_title;
    pages.menu = watched_menu;
    return pages;
}

using LessonFlowTest = LessonFixture;

TEST_F(LessonFlowTest, two_thousand_returns_to_the_menu_keep_memory_and_call_depth)
{
    constexpr int rounds = 1000;
    std::string keys = "<Enter>";
    for (int round = 0; round < rounds; ++round)
        keys += round % 100 == 0 ? "<Enter><Enter><Down><Down><Enter><Enter><Down><Enter>33<Enter>n"
                                 : "<Enter><Enter><Down><Down><Enter><Enter>";
    keys += "<Down><Down><Down><Enter>";
    entries = MenuEntries {};
    entries.held.reserve(4 * rounds);
    entries.depth.reserve(4 * rounds);

    EXPECT_EQ(run_pages(keys, watched_pages()), 0);

    EXPECT_EQ(entries.title_visits, 1);
    ASSERT_EQ(entries.held.size(), 2u * rounds + rounds / 100 + 1);
    for (std::size_t entry = 1; entry < entries.held.size(); ++entry) {
        ASSERT_EQ(entries.depth[entry], entries.depth[0]) << "entry " << entry;
        ASSERT_EQ(entries.held[entry].blocks, entries.held[0].blocks) << "entry " << entry;
        ASSERT_EQ(entries.held[entry].bytes, entries.held[0].bytes) << "entry " << entry;
    }
}

TEST_F(LessonFlowTest, every_return_to_the_menu_puts_the_frame_on_the_first_item)
{
    constexpr const char* routes[] {
        "<Enter><Enter><Enter>",
        "<Enter><Down><Down><Enter><Enter>",
        "<Enter><Down><Enter>45<Enter>n",
        "<Enter><Down><Down><Down><Up><Enter><Enter>",
    };
    for (const char* keys : routes) {
        SCOPED_TRACE(keys);
        // The keys run out while the menu waits.
        EXPECT_EQ(run_pages(keys), script_exhausted_status);
        EXPECT_EQ(lesson->vars.menu_frame_y, 106.0f);
        EXPECT_EQ(canvas().at(150, 106), 10);
        for (int other_item_top : { 136, 166, 196 })
            EXPECT_EQ(canvas().at(150, other_item_top), 0);
    }
}

TEST_F(LessonFlowTest, the_last_item_clears_the_screen_and_ends_the_program_at_once)
{
    EXPECT_EQ(run_pages("<Enter><Down><Down><Down><Enter>"), 0);
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
}

// The pages the built program writes are those the lesson's pages draw here.
TEST_F(LessonFlowTest, the_built_program_writes_the_pages_it_is_taken_through)
{
    std::string folder = fresh_folder("lesson_pages");
    const std::string keys = "<idle 30><shot title><Enter><shot menu><Enter><shot statement><Enter>"
                             "<Down><Down><Enter><shot solution><Enter><Down><Down><Down><Enter>";
    ProgramRun program = run_program({ "--headless", "--clock", "12:00:00.00", "--keys", keys, "--out", "." }, folder);
    EXPECT_EQ(program.status, 0) << program.err;

    struct Shot {
        const char* name;
        const char* keys;
    };
    constexpr Shot shots[] {
        { "menu", "<Enter>" },
        { "statement", "<Enter><Enter>" },
        { "solution", "<Enter><Down><Down><Enter>" },
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        EXPECT_EQ(run_pages(shot.keys), script_exhausted_status);
        IndexedImage image = read_indexed_png(folder + "/" + shot.name + ".png");
        EXPECT_CANVAS_EQ(image.canvas, canvas());
        EXPECT_EQ(image.palette[0], colour_number_to_rgb(1));
    }
    IndexedImage title = read_indexed_png(folder + "/title.png");
    EXPECT_EQ(title.palette[0], colour_number_to_rgb(0));
}

}
