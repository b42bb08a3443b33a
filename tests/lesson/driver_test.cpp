// The page driver: start-up, transitions named by the pages, the quit path.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "lesson/pages.h"
#include "platform/headless/headless_platform.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/png_reader.h"

namespace {

// The test's own pages: each records its visit and names the next page from a list.
struct PageScript {
    // The page handed back by each visit, in order, so a route needs one entry per visit and ends
    // with quit.
    std::vector<ScreenId> next;
    std::size_t position = 0;
    std::vector<ScreenId> visits;
    // The address of a local variable in each visit, compared as a measure of how deep the call
    // stack was.
    std::vector<std::uintptr_t> stack_depths;
    std::uint32_t generator_at_title = 0;
    bool title_saw_cleared_mode_nine = false;
};
// The page functions receive nothing but the Lesson, so their records live at file scope; SetUp
// replaces them before each test.
PageScript page_script;

// Called by the test pages as their last step: it notes the visit, then takes the next entry of
// the route as the page's answer to the driver. A route that is too short makes at() throw instead
// of reading past its end.
ScreenId visit(ScreenId self)
{
    int marker = 0;
    page_script.visits.push_back(self);
    page_script.stack_depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
    return page_script.next.at(page_script.position++);
}

ScreenId test_title(Lesson& lesson)
{
    // The state is read here because the title is the first page to run, so what it sees is what
    // start-up left.
    const ScreenState& state = lesson.screen.state();
    page_script.generator_at_title = state.generator;
    page_script.title_saw_cleared_mode_nine
        = state.canvas == Canvas {} && state.palette == default_palette && state.foreground == 15;
    return visit(ScreenId::title);
}
ScreenId test_menu(Lesson&) { return visit(ScreenId::menu); }
ScreenId test_statement(Lesson& lesson)
{
    // Leaves pixels on the canvas; without them a blank canvas after quit would prove nothing.
    lesson.screen.draw_line(Coord(0), Coord(0), Coord(10), Coord(10), 12, LineMode::filled_box);
    return visit(ScreenId::full_statement);
}
ScreenId test_shot_task(Lesson&) { return visit(ScreenId::shot_task); }
ScreenId test_solution(Lesson&) { return visit(ScreenId::solution); }

// Filled by position, so the order has to follow the members of PageTable.
constexpr PageTable test_pages { test_title, test_menu, test_statement, test_shot_task, test_solution };

struct DriverTest : LessonFixture {
    void SetUp() override
    {
        LessonFixture::SetUp();
        page_script = PageScript {};
    }

    int run(std::vector<ScreenId> next)
    {
        page_script.next = std::move(next);
        return status_of([&] { run_lesson(*lesson, test_pages); });
    }
};

TEST_F(DriverTest, start_up_clears_selects_mode_nine_and_seeds_from_the_clock)
{
    // Colours and a pixel that start-up has to undo; on an untouched screen the title's check
    // could pass without any clearing.
    screen->set_colors(3, 5);
    canvas().set(1, 1, 9);
    EXPECT_EQ(run({ ScreenId::quit }), 0);

    EXPECT_TRUE(page_script.title_saw_cleared_mode_nine);
    // The fixture's clock reads 12:00:00.00: 43200 seconds, widened to a double.
    auto pattern = std::bit_cast<std::uint64_t>(43200.0);
    // 43200.0 has the bit pattern 0x40E5180000000000, so the top two 16-bit words give 0x40E5 ^
    // 0x1800 = 0x58E5, and the expected generator is 0x58E500.
    std::uint32_t folded = ((pattern >> 48) ^ (pattern >> 32)) & 0xFFFF;
    EXPECT_EQ(page_script.generator_at_title, folded << 8);
}

TEST_F(DriverTest, every_named_page_runs_next_and_quit_clears_the_screen)
{
    // The shot task appears twice running to cover a page that names itself.
    std::vector<ScreenId> route {
        ScreenId::menu,
        ScreenId::full_statement,
        ScreenId::menu,
        ScreenId::shot_task,
        ScreenId::shot_task,
        ScreenId::menu,
        ScreenId::solution,
        ScreenId::menu,
        ScreenId::quit,
    };
    EXPECT_EQ(run(route), 0);

    std::vector<ScreenId> expected_visits { ScreenId::title };
    // The title runs without being named, and the closing quit is dropped because it leads to no
    // page.
    expected_visits.insert(expected_visits.end(), route.begin(), route.end() - 1);
    EXPECT_EQ(page_script.visits, expected_visits);
    // The statement page drew a box; quit cleared it before the end.
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
}

TEST_F(DriverTest, the_screenshot_holds_the_screen_as_handed_back)
{
    std::string screenshot = std::string(TEST_OUTPUT_DIR) + "/driver_quit.png";
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    // A picture left by an earlier run must not satisfy the read below.
    std::filesystem::remove(screenshot);
    HeadlessOptions options;
    options.screenshot = screenshot;
    std::ostringstream shot_log;
    HeadlessPlatform quiet(std::move(options), shot_log);
    Screen own_screen(quiet);
    Lesson lesson { own_screen };
    page_script.next = { ScreenId::full_statement, ScreenId::quit };
    own_screen.set_colors(14, 1);

    try {
        run_lesson(lesson, test_pages);
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    // The platform is still alive here, so the picture must have been written by the time
    // ProgramEnd was caught, not on destruction.
    IndexedImage image = read_indexed_png(screenshot);
    EXPECT_CANVAS_EQ(image.canvas, Canvas {});
}

TEST_F(DriverTest, returning_to_the_menu_two_thousand_times_keeps_the_call_depth)
{
    // If the driver called pages from within pages, the recorded addresses would move further with
    // each visit. The route has 2001 entries, matching the title plus 2000 named pages.
    std::vector<ScreenId> route;
    for (int i = 0; i < 1000; ++i) {
        route.push_back(ScreenId::menu);
        route.push_back(i % 2 ? ScreenId::solution : ScreenId::full_statement);
    }
    route.push_back(ScreenId::quit);
    EXPECT_EQ(run(route), 0);

    // Every visit of a page starts at the same depth as its first visit.
    ASSERT_EQ(page_script.stack_depths.size(), route.size());
    // Kept per page, since different page functions may have stack frames of different sizes;
    // try_emplace stores the first address and ignores later ones.
    std::map<ScreenId, std::uintptr_t> first_depth;
    for (std::size_t i = 0; i < route.size(); ++i) {
        ScreenId page = page_script.visits[i];
        first_depth.try_emplace(page, page_script.stack_depths[i]);
        ASSERT_EQ(page_script.stack_depths[i], first_depth[page]) << "visit " << i;
    }
}

}
