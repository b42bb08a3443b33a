// Random key scripts, well-formed and not: each is refused with one clean line
// naming its position, or runs the whole headless lesson to an end of its own.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "lesson/pages.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys/key_script.h"
#include "program/run.h"
#include "support/run_program.h"
#include "text/utf8.h"

namespace {

constexpr unsigned fuzz_seed = 20261224;
constexpr int scripts_per_run = 2000;

// Scripts mostly made of the items a lesson answers to, so that runs get past the
// title into the menu, the pages and the shot; now and then loose bytes, bad names
// and malformed items, so that the reader's refusals get exercised too.
class ScriptGenerator {
public:
    explicit ScriptGenerator(unsigned seed)
        : random_(seed)
    {
    }

    std::string next() { return chance(8) ? loose_bytes() : items(); }

private:
    bool chance(int one_in) { return pick(one_in) == 0; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template<typename Table>
    auto any_of(const Table& table)
    {
        return table[static_cast<std::size_t>(pick(static_cast<int>(table.size())))];
    }

    std::string loose_bytes()
    {
        std::string text;
        for (int length = pick(40); length > 0; --length)
            text += chance(4) ? any_of(std::string_view("<>/ \n")) : static_cast<char>(pick(256));
        return text;
    }

    std::string items()
    {
        static constexpr std::array<std::string_view, 25> keys {
            "<Enter>",
            "<Enter>",
            "<Down>",
            "<Up>",
            "<Esc>",
            "<Backspace>",
            "<Left>",
            "<Right>",
            "<Home>",
            "<End>",
            "<Ins>",
            "<Del>",
            "<Ctrl+C>",
            "<Ctrl+Break>",
            "<F1>",
            "<Alt+X>",
            "<Tab>",
            "y",
            "n",
            "н",
            "т",
            " ",
            "<pause>",
            "<step at 40>",
            "<slow at 9>",
        };
        static constexpr std::array<std::string_view, 9> malformed {
            "<",
            "<idle x>",
            "<Foo>",
            "<idle -1>",
            "<shot >",
            "<clock 1>",
            "<clock 12:00:00.00>",
            "\xFF",
            "<pause 3>",
        };
        std::string text = chance(4) ? "<clock " + clock_text() + ">" : "";
        // From the title by the menu to the shot at an angle: each flight costs more
        // than the rest of a run, so only some runs start with one.
        if (chance(5))
            text += "<Enter><Down><Enter>" + std::to_string(pick(100)) + "<Enter>";
        int count = pick(30);
        int fault_at = chance(3) ? pick(count + 1) : -1;
        for (int item = 0; item <= count; ++item) {
            if (item == fault_at)
                text += chance(2) ? std::string(any_of(malformed)) : "<shot " + random_bytes(8) + ">";
            // A shot writes a file and syncs it to the disk: a few per run are enough.
            int kind = pick(60);
            if (kind < 33)
                text += any_of(keys);
            else if (kind < 46)
                text += static_cast<char>('0' + pick(10));
            else if (kind < 59)
                text += "<idle " + std::to_string(pick(6)) + ">";
            else
                text += std::string("<shot ") + any_of(std::string_view("abc")) + ">";
        }
        return text;
    }

    std::string random_bytes(int most)
    {
        std::string bytes;
        for (int length = pick(most); length > 0; --length)
            bytes += static_cast<char>(pick(256));
        return bytes;
    }

    std::string clock_text()
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", pick(26), pick(61), pick(61), pick(100));
        return text;
    }

    std::mt19937 random_;
};

bool prints_on_one_line(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        auto character = first_utf8_character(std::string_view(text).substr(at));
        if (!character || !is_printable(character->point))
            return false;
        at += character->length;
    }
    return true;
}

// Each line the shots printed: a name the script gave (which may hold blanks) and
// the paced seconds.
void expect_shot_lines(const std::string& log, const std::string& script)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::size_t blank = line.rfind(' ');
        ASSERT_NE(blank, std::string::npos) << "shot line '" << line << "' of " << script;
        std::string name = line.substr(0, blank);
        double seconds = std::stod(line.substr(blank + 1));
        EXPECT_NE(script.find("<shot " + name + ">"), std::string::npos) << "shot '" << name << "' of " << script;
        EXPECT_TRUE(seconds >= 0 && seconds < 1e6) << seconds << " seconds in " << script;
    }
}

// Counts the shots the lesson fires, to tell that the runs reach the flight.
struct ShotCount final : LessonRecord {
    int shots = 0;
    void shot_answered(const StringDesc&, const Flight&) override { ++shots; }
    void solution_read() override { }
};

TEST(KeyScriptFuzz, every_script_is_refused_cleanly_or_runs_the_lesson_to_an_end)
{
    std::string folder = fresh_folder("key_script_fuzz");
    ScriptGenerator generator(fuzz_seed);
    int refused = 0;
    int lessons_ended = 0;
    ShotCount fired;
    for (int run = 0; run < scripts_per_run; ++run) {
        std::string text = generator.next();
        SCOPED_TRACE(testing::Message() << "script " << run << ": " << text);
        script::Script parsed;
        try {
            parsed = script::parse(text);
        } catch (const script::Error& error) {
            ++refused;
            std::string message = error.what();
            ASSERT_EQ(message.rfind("key script: ", 0), 0u) << message;
            ASSERT_NE(message.find(" at character "), std::string::npos) << message;
            ASSERT_TRUE(prints_on_one_line(message)) << message;
            continue;
        }
        HeadlessOptions options;
        options.script = std::move(parsed);
        options.out_dir = folder;
        if (options.script.empty() || options.script.items().front().kind != script::Item::Kind::clock)
            options.clock = ClockReading { 12, 0, 0, 0 };
        std::ostringstream shots;
        HeadlessPlatform platform(std::move(options), shots);
        int status = run_lesson_on(platform, &fired);
        ASSERT_TRUE(status == 0 || status == script_exhausted_status) << "status " << status;
        lessons_ended += status == 0 ? 1 : 0;
        expect_shot_lines(shots.str(), text);
    }
    // Both outcomes are common, many runs fly shots and some get as far as the
    // lesson's own end.
    EXPECT_GT(refused, scripts_per_run / 10);
    EXPECT_LT(refused, scripts_per_run * 9 / 10);
    EXPECT_GT(fired.shots, scripts_per_run / 10);
    EXPECT_GT(lessons_ended, 0);
}

}
