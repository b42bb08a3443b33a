// The one screen reader the backends share: every listener hears each
// announcement, the screen's lines when the backend announces and a backend's
// own words at once; and a cleared screen, told as a page begun, starts a page
// that is read from the top down again.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/reader/screen_reader.h"
#include "screen/screen.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ScreenReader, every_listener_hears_each_announcement_and_the_backends_own_words_at_once)
{
    ScreenReader reader;
    std::vector<Lines> first, second;
    reader.listen([&](const Lines& lines) { first.push_back(lines); });
    reader.listen([&](const Lines& lines) { second.push_back(lines); });

    reader.text_written("lower", TextPlace { 3, 1 }, TextKind::shown);
    reader.text_written("upper", TextPlace { 1, 1 }, TextKind::shown);
    reader.say_at_once("paused");
    reader.announce();
    reader.announce();
    reader.choice_marked("item", 2, 4);
    reader.announce();

    const std::vector<Lines> heard { { "paused" }, { "upper", "lower" }, { "item, 2 из 4" } };
    EXPECT_EQ(first, heard);
    EXPECT_EQ(second, heard) << "the same lines for every listener";
}

// On the headless backend: the first page is said, the screen is cleared, and
// the next page's texts are said from the top down, the one that stands where
// a text of the first page stood among them.
TEST(ScreenReader, a_cleared_screen_begins_a_page_read_again_from_the_top)
{
    std::filesystem::path folder = fresh_folder("screen_reader_page");
    HeadlessOptions options;
    options.script = script::parse("<idle 2>");
    options.out_dir = folder.string();
    options.transcript = (folder / "said.txt").string();
    std::ostringstream shot_log;
    HeadlessPlatform platform(std::move(options), shot_log);
    Screen screen(platform);
    auto print = [&](int row, const char* text) {
        screen.locate(row, 1);
        screen.print_text(text);
    };

    screen.set_screen_mode(9);
    print(1, "one");
    screen.inkey();
    screen.draw_line(0, 0, Canvas::width - 1, Canvas::height - 1, 1, LineMode::filled_box);
    print(1, "one");
    screen.inkey();
    screen.clear_screen();
    print(3, "three");
    print(1, "one");
    EXPECT_THROW(screen.inkey(), ProgramEnd);

    EXPECT_EQ(lines_of(read_file(folder / "said.txt")), (Lines { "one", "one", "three" }))
        << "a drawing over every pixel begins no page; a cleared screen does";
}

}
