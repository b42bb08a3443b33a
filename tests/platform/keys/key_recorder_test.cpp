// Recording a session's keys as a key script that replays it exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/keys/key_recorder.h"
#include "platform/keys/key_script.h"
#include "screen/screen.h"
#include "support/fake_platform.h"

namespace {

TEST(KeyItem, every_key_with_a_name_reads_back_as_itself)
{
    std::vector<Key> keys { Key::break_key() };
    for (int value = 1; value <= 255; ++value) {
        keys.push_back(Key::character(static_cast<std::uint8_t>(value)));
        keys.push_back(Key::extended(static_cast<std::uint8_t>(value)));
    }
    int named = 0;
    for (Key key : keys) {
        auto item = script::key_item(key);
        if (!item)
            continue;
        ++named;
        SCOPED_TRACE(*item);
        auto items = script::parse(*item).items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, script::Item::Kind::key);
        EXPECT_EQ(items[0].key, key);
    }
    // Ctrl+Break; every character; and the scan codes of the cursor and editing
    // keys (17), the function keys with each modifier (48), Alt with a letter (26),
    // a digit (10), minus or equals (2), Ctrl+PrtSc and Ctrl+2 (2).
    EXPECT_EQ(named, 1 + 255 + 17 + 48 + 26 + 10 + 2 + 2);

    const std::map<std::string, Key> examples {
        { "<Enter>", Key::character(13) },
        { "<lt>", Key::character('<') },
        { " ", Key::character(' ') },
        { "н", Key::character(0xAD) },
        { "<Ctrl+C>", Key::character(3) },
        { "<Up>", Key::extended(72) },
        { "<Alt+Q>", Key::extended(16) },
        { "<Alt+0>", Key::extended(129) },
        { "<Shift+F11>", Key::extended(135) },
        { "<Ctrl+Break>", Key::break_key() },
        { "<Ctrl+Backspace>", Key::character(127) },
        { "<Ctrl+\\>", Key::character(28) },
        { "<Ctrl+->", Key::character(31) },
        { "<Ctrl+2>", Key::extended(3) },
        { "<Alt+=>", Key::extended(131) },
    };
    for (const auto& [text, key] : examples)
        EXPECT_EQ(script::key_item(key), text);
}

struct PolledRun {
    Single seed = 0;
    std::vector<StringDesc> key_texts;
};

// What a loop polling inkey sees, until the keys run out.
PolledRun poll(Platform& platform, int reads)
{
    Screen screen(platform);
    PolledRun run { screen.time_of_day(), {} };
    try {
        for (int i = 0; i < reads; ++i)
            run.key_texts.push_back(screen.inkey());
    } catch (const ProgramEnd&) {
    }
    return run;
}

// A keyboard on which keys are typed at the given reads of those that find the
// queue empty (counted from 0), several at once when they were typed while the
// program was busy.
std::vector<FakePlatform::Read> typing(const std::map<std::size_t, std::vector<Key>>& typed)
{
    std::vector<FakePlatform::Read> reads(typed.rbegin()->first + 1);
    for (const auto& [read, keys] : typed)
        reads[read].keys = keys;
    return reads;
}

TEST(KeyRecorder, a_recorded_session_replays_headless_read_for_read)
{
    std::ostringstream record;
    KeyRecorder recorder(record);
    // The three keys typed together are taken at reads 4, 5 and 6; from read 7 on
    // the reads find the queue empty again, so that the last two keys come at
    // reads 30 and 31.
    FakePlatform keyboard(typing({
        { 3, { Key::character('a') } },
        { 4, { Key::extended(80), Key::character(13), Key::character(0xE2) } },
        { 28, { Key::character('<') } },
        { 29, { Key::extended(139) } },
    }));
    keyboard.time = ClockReading { 9, 41, 7, 35 };
    keyboard.recorder = &recorder;
    PolledRun live = poll(keyboard, 40);

    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 3>a<Down><Enter>\nт<idle 23><lt><Alt+F11>");

    std::ostringstream shots;
    HeadlessOptions options;
    options.script = script::parse(record.str());
    HeadlessPlatform replay_keyboard(std::move(options), shots);
    PolledRun replay = poll(replay_keyboard, 40);

    EXPECT_EQ(replay.seed, live.seed);
    // Both end at the read after the last key.
    EXPECT_EQ(replay.key_texts, live.key_texts);
    EXPECT_EQ(replay.key_texts.size(), 32u);
}

// A program killed while it acts on a key (a shot in flight reads no keys) must
// leave that key in the record: it is written before the read hands it out.
TEST(KeyRecorder, each_key_is_in_the_record_before_the_program_acts_on_it)
{
    std::ostringstream record;
    KeyRecorder recorder(record);
    FakePlatform keyboard(typing({ { 1, { Key::character('3'), Key::character(13) } } }));
    keyboard.time = ClockReading { 9, 41, 7, 35 };
    keyboard.recorder = &recorder;
    Screen screen(keyboard);
    screen.time_of_day();

    EXPECT_EQ(screen.inkey(), "");
    EXPECT_EQ(screen.inkey(), "3");
    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 1>3");
    EXPECT_EQ(screen.inkey(), "\r");
    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 1>3<Enter>\n");
}

// The teacher's pauses and steps stand between the reads where they came, with the
// screen operations the lesson had done; the empty reads are counted around them.
TEST(KeyRecorder, pauses_and_steps_are_written_where_they_came_between_the_reads)
{
    std::ostringstream record;
    KeyRecorder recorder(record);
    recorder.clock_read(ClockReading { 9, 41, 7, 35 });
    KeyQueue queue;
    for (int read = 0; read < 3; ++read)
        recorder.keyboard_read(queue);
    recorder.time_changed(script::Item::Kind::pause, 120);
    recorder.time_changed(script::Item::Kind::step, 120);
    recorder.keyboard_read(queue);
    recorder.keyboard_read(queue);
    recorder.time_changed(script::Item::Kind::pause, 131);
    recorder.time_changed(script::Item::Kind::slow, 131);
    queue.push(Key::character('a'));
    recorder.key_arrived(Key::character('a'));
    recorder.keyboard_read(queue);

    EXPECT_EQ(
        record.str(), "<clock 09:41:07.35>\n<idle 3><pause at 120><step at 120><idle 2><pause at 131><slow at 131>a");
    EXPECT_EQ(script::parse(record.str()).size(), 8u);
}

TEST(KeyRecorder, a_record_that_cannot_be_written_is_reported_at_once_and_then_left_alone)
{
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    KeyRecorder recorder(full, "the record file '/dev/full'");
    try {
        recorder.clock_read(ClockReading { 9, 0, 0, 0 });
        ADD_FAILURE() << "the failed write was not reported";
    } catch (const RecordError& error) {
        EXPECT_STREQ(error.what(), "cannot write the record file '/dev/full': No space left on device");
    }
    KeyQueue queue;
    queue.push(Key::character('a'));
    recorder.key_arrived(Key::character('a'));
    EXPECT_NO_THROW(recorder.keyboard_read(queue));
    EXPECT_NO_THROW(recorder.finish(queue));
}

}
