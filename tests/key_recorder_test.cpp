// Recording a session's keys as a key script that replays it exactly.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/common/key_recorder.h"
#include "platform/common/key_script.h"
#include "screen/screen.h"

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
    // Ctrl+Break; every character but the four control codes without a name
    // (28..31); and the scan codes of the cursor and editing keys (17), the
    // function keys with each modifier (48), Alt with a letter (26) or a digit (10).
    EXPECT_EQ(named, 1 + 251 + 17 + 48 + 26 + 10);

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
    };
    for (const auto& [text, key] : examples)
        EXPECT_EQ(script::key_item(key), text);
}

// A keyboard on which keys are typed before given reads, several at once when
// they were typed while the program was busy; every read is recorded.
class TypingPlatform final : public Platform {
public:
    TypingPlatform(std::map<int, std::vector<Key>> typed, std::ostream& record)
        : typed_(std::move(typed))
        , recorder_(record, "the record")
    {
    }

    void read_keyboard(KeyQueue& queue, const Frame&) override
    {
        for (Key key : typed_[reads_++]) {
            if (queue.push(key))
                recorder_.key_arrived(key);
        }
        recorder_.keyboard_read(queue);
    }
    void frame_changed(const Frame&, const DrawCost&) override { }
    ClockReading clock() override
    {
        recorder_.clock_read(seed_time);
        return seed_time;
    }
    void bell() override { }
    void pause() override { }
    void hand_back(const Frame&) override { }

    static constexpr ClockReading seed_time { 9, 41, 7, 35 };

private:
    std::map<int, std::vector<Key>> typed_;
    KeyRecorder recorder_;
    int reads_ = 0;
};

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

TEST(KeyRecorder, a_recorded_session_replays_headless_read_for_read)
{
    std::ostringstream record;
    TypingPlatform keyboard(
        {
            { 3, { Key::character('a') } },
            { 4, { Key::extended(80), Key::character(13), Key::character(0xE2) } },
            { 30, { Key::character('<') } },
            { 31, { Key::extended(139) } },
        },
        record);
    PolledRun live = poll(keyboard, 40);

    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 3>a<Down><Enter>\nт<idle 23><lt><Alt+F11>");

    std::ostringstream shots;
    HeadlessOptions options;
    options.script = script::parse(record.str());
    HeadlessPlatform replay_keyboard(std::move(options), shots);
    PolledRun replay = poll(replay_keyboard, 40);

    EXPECT_EQ(replay.seed, live.seed);
    // The replay ends at the read after the last key: the live run after it read
    // nothing but empty texts.
    ASSERT_LE(replay.key_texts.size(), live.key_texts.size());
    live.key_texts.resize(replay.key_texts.size());
    EXPECT_EQ(replay.key_texts, live.key_texts);
    EXPECT_EQ(replay.key_texts.size(), 32u);
}

// A program killed while it acts on a key (a shot in flight reads no keys) must
// leave that key in the record: it is written before the read hands it out.
TEST(KeyRecorder, each_key_is_in_the_record_before_the_program_acts_on_it)
{
    std::ostringstream record;
    TypingPlatform keyboard({ { 1, { Key::character('3'), Key::character(13) } } }, record);
    Screen screen(keyboard);
    screen.time_of_day();

    EXPECT_EQ(screen.inkey(), "");
    EXPECT_EQ(screen.inkey(), "3");
    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 1>3");
    EXPECT_EQ(screen.inkey(), "\r");
    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 1>3<Enter>\n");
    EXPECT_EQ(screen.inkey(), "");
    EXPECT_EQ(record.str(), "<clock 09:41:07.35>\n<idle 1>3<Enter>\n");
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
