// Headless runs: lazy delivery of script keys, idle reads, shots, exit statuses, PNGs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "lesson/pages.h"
#include "platform/headless/headless_platform.h"
#include "platform/pictures/png_writer.h"
#include "support/canvas_match.h"
#include "support/png_reader.h"
#include "support/program_end.h"

namespace {

// Runs a Screen on the headless platform and compares what keyboard reads return, what shots save
// and how runs end with fixed expectations. The fixture's start builds the platform from a parsed
// key script and then a screen over it; the tests drive that screen, and its reads move the script
// forward. Pictures go to the test output folder, made on demand, and are read back from disk for
// comparison.
std::string output_file(const std::string& name)
{
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    return (std::filesystem::path(TEST_OUTPUT_DIR) / name).string();
}

// A screen in mode 9 on the headless platform, typing a key script with a clock
// of 12:00:00.00; its shot lines are kept.
struct HeadlessTest : ::testing::Test {
    // Declared before the platform that writes to it, so it is destroyed after it. A restart does
    // not empty it.
    std::ostringstream shot_log;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Screen> screen;

    void SetUp() override { start(""); }

    void start(const std::string& key_script)
    {
        HeadlessOptions options;
        options.script = script::parse(key_script);
        options.out_dir = TEST_OUTPUT_DIR;
        options.clock = ClockReading { 12, 0, 0, 0 };
        // The old screen refers to the old platform, so it must go before the next line destroys
        // that platform.
        screen.reset();
        platform = std::make_unique<HeadlessPlatform>(std::move(options), shot_log);
        screen = std::make_unique<Screen>(*platform);
        screen->set_screen_mode(9);
    }

    Canvas& canvas() { return screen->state().canvas; }
    ScreenState& state() { return screen->state(); }
};

TEST_F(HeadlessTest, keys_arrive_one_per_read_with_idle_reads_and_shots_between)
{
    // A picture left by an earlier run could otherwise pass for the one this test expects.
    std::filesystem::remove(output_file("after_a.png"));
    start("<idle 2>a<shot after_a>b");
    EXPECT_EQ(screen->inkey(), "");
    EXPECT_EQ(screen->inkey(), "");
    EXPECT_EQ(screen->inkey(), "a");
    // Drawn after "a" was read, yet expected in the picture: the shot waits for the next read,
    // which takes it and then returns "b".
    screen->pset(Coord(3), Coord(4), 12);
    EXPECT_EQ(screen->inkey(), "b");
    EXPECT_EQ(shot_log.str().rfind("after_a ", 0), 0u) << shot_log.str();

    IndexedImage shot = read_indexed_png(output_file("after_a.png"));
    Canvas expected {};
    expected.set(3, 4, 12);
    EXPECT_CANVAS_EQ(shot.canvas, expected);

    EXPECT_EQ(exit_status_of([&] { screen->inkey(); }), script_exhausted_status);
}

TEST_F(HeadlessTest, a_key_waiting_in_the_queue_is_read_before_the_script_goes_on)
{
    start("x<shot never>");
    state().keys.push(Key::character('q'));
    EXPECT_EQ(screen->inkey(), "q");
    // The second read is the first to take from the script. No third read follows, so the shot
    // after x is never reached.
    EXPECT_EQ(screen->inkey(), "x");
    EXPECT_EQ(shot_log.str(), "");
}

TEST_F(HeadlessTest, the_three_exit_statuses)
{
    struct Case {
        const char* name;
        Page title;
        int status;
    };
    static constexpr Page reads_forever = [](Lesson& lesson) {
        // Only inkey can end this page: with the script "abc", the fourth read finds nothing left.
        while (true)
            lesson.screen.inkey();
        return ScreenId::quit;
    };
    static constexpr Page quits = [](Lesson&) { return ScreenId::quit; };
    static constexpr Page fails = [](Lesson& lesson) {
        lesson.screen.draw_line(Coord(0), Coord(0), Coord(1), Coord(1), 1, static_cast<LineMode>(7));
        return ScreenId::quit;
    };
    const Case cases[] = {
        { "the lesson ends by itself", quits, 0 },
        { "a fatal error", fails, 1 },
        { "the script is used up", reads_forever, script_exhausted_status },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("abc");
        Lesson lesson { *screen };
        PageTable pages { c.title, quits, quits, quits, quits };
        EXPECT_EQ(exit_status_of([&] { run_lesson(lesson, pages); }), c.status);
    }
}

TEST_F(HeadlessTest, a_written_png_reads_back_with_the_same_attributes_and_palette)
{
    for (int attribute = 0; attribute < 16; ++attribute)
        for (int y = 0; y < Canvas::height; ++y)
            canvas().set(attribute * 40 + y % 40, y, static_cast<std::uint8_t>(attribute));
    screen->set_colors(14, 1);
    std::string path = output_file("round_trip.png");
    write_indexed_png(path, screen->frame());

    IndexedImage image = read_indexed_png(path);
    EXPECT_EQ(image.colour_type, 3); // indexed colour
    EXPECT_EQ(image.bit_depth, 8);
    // Stops the test here on a mismatch, since the loop below indexes 16 entries.
    ASSERT_EQ(image.palette_size, 16);
    for (int attribute = 0; attribute < 16; ++attribute)
        EXPECT_EQ(image.palette[attribute], colour_number_to_rgb(state().palette[attribute])) << attribute;
    // Background colour 1 as literal RGB, a check that does not lean on colour_number_to_rgb.
    EXPECT_EQ(image.palette[0], (Rgb { 0, 0, 170 }));
    EXPECT_CANVAS_EQ(image.canvas, canvas());
}

TEST_F(HeadlessTest, an_unwritable_png_is_reported)
{
    EXPECT_THROW(write_indexed_png("/nonexistent-folder/x.png", screen->frame()), std::runtime_error);
}

}
