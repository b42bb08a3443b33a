#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_script.h"
#include "support/screen_fixture.h"
#include "text/shown_text.h"

namespace {

StringDesc character(int code) { return StringDesc(1, static_cast<char>(code)); }
StringDesc extended(int scan) { return StringDesc { '\0', static_cast<char>(scan) }; }

struct NamedKeyCase {
    std::string script;
    StringDesc text; // what inkey returns for the key
};

void add_row_of_letters(std::vector<NamedKeyCase>& cases, std::string_view letters, int first_scan)
{
    for (char letter : letters)
        cases.push_back({ std::string("<Alt+") + letter + ">", extended(first_scan++) });
}

// Every key the script language names, and a few typed characters.
std::vector<NamedKeyCase> named_key_cases()
{
    std::vector<NamedKeyCase> cases {
        { "<Enter>", character(13) },
        { "<Esc>", character(27) },
        { "<Tab>", character(9) },
        { "<Backspace>", character(8) },
        { "<Ctrl+Enter>", character(10) },
        { "<lt>", "<" },
        { "<Up>", extended(72) },
        { "<Down>", extended(80) },
        { "<Left>", extended(75) },
        { "<Right>", extended(77) },
        { "<Home>", extended(71) },
        { "<End>", extended(79) },
        { "<PgUp>", extended(73) },
        { "<PgDn>", extended(81) },
        { "<Ins>", extended(82) },
        { "<Del>", extended(83) },
        { "<Ctrl+Left>", extended(115) },
        { "<Ctrl+Right>", extended(116) },
        { "<Ctrl+End>", extended(117) },
        { "<Ctrl+PgDn>", extended(118) },
        { "<Ctrl+Home>", extended(119) },
        { "<Ctrl+PgUp>", extended(132) },
        { "<Shift+Tab>", extended(15) },
        { "<Ctrl+Break>", "" }, // a key, but inkey passes over it
        { "<Ctrl+Backspace>", character(127) },
        { "<Ctrl+Esc>", character(27) },
        { "<Ctrl+Tab>", character(9) },
        { "<Ctrl+[>", character(27) },
        { "<Ctrl+\\>", character(28) },
        { "<Ctrl+]>", character(29) },
        { "<Ctrl+6>", character(30) },
        { "<Ctrl+->", character(31) },
        { "<Ctrl+2>", extended(3) },
        { "<Ctrl+PrtSc>", extended(114) },
        { "<Alt+->", extended(130) },
        { "<Alt+=>", extended(131) },
        { "<F11>", extended(133) },
        { "<F12>", extended(134) },
        { "<Shift+F11>", extended(135) },
        { "<Shift+F12>", extended(136) },
        { "<Ctrl+F11>", extended(137) },
        { "<Ctrl+F12>", extended(138) },
        { "<Alt+F11>", extended(139) },
        { "<Alt+F12>", extended(140) },
        { " ", " " },
        { "7", "7" },
        { "Y", "Y" },
        { "н", "\xAD" },
        { "т", "\xE2" },
        { "Ж", "\x86" },
    };
    for (int n = 1; n <= 10; ++n) {
        std::string number = std::to_string(n);
        cases.push_back({ "<F" + number + ">", extended(58 + n) });
        cases.push_back({ "<Shift+F" + number + ">", extended(83 + n) });
        cases.push_back({ "<Ctrl+F" + number + ">", extended(93 + n) });
        cases.push_back({ "<Alt+F" + number + ">", extended(103 + n) });
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cases.push_back({ std::string("<Ctrl+") + letter + ">", character(letter - 'A' + 1) });
    add_row_of_letters(cases, "QWERTYUIOP", 16);
    add_row_of_letters(cases, "ASDFGHJKL", 30);
    add_row_of_letters(cases, "ZXCVBNM", 44);
    std::string_view digits = "1234567890";
    for (std::size_t i = 0; i < digits.size(); ++i)
        cases.push_back({ std::string("<Alt+") + digits[i] + ">", extended(120 + static_cast<int>(i)) });
    return cases;
}

using KeyScriptTest = ScreenFixture;

TEST_F(KeyScriptTest, each_named_key_types_one_key_with_its_text)
{
    for (const NamedKeyCase& entry : named_key_cases()) {
        SCOPED_TRACE(entry.script);
        start(entry.script);
        EXPECT_EQ(screen->inkey(), entry.text);
        EXPECT_EQ(status_of([&] { screen->inkey(); }), script_exhausted_status) << "more than one key";
    }
}

TEST_F(KeyScriptTest, line_breaks_in_the_script_type_nothing)
{
    start("1\n\r2");
    EXPECT_EQ(screen->inkey(), "1");
    EXPECT_EQ(screen->inkey(), "2");
    EXPECT_EQ(status_of([&] { screen->inkey(); }), script_exhausted_status);
}

struct MalformedCase {
    std::string script;
    std::string position;
    std::string item;
};

TEST(KeyScriptErrors, name_the_position_and_the_item)
{
    const std::vector<MalformedCase> cases {
        { "<Foo>", "character 1", "'<Foo>'" }, { "12<enter>", "character 3", "'<enter>'" },
        { "<Ctrl+a>", "character 1", "'<Ctrl+a>'" }, { "<F13>", "character 1", "'<F13>'" },
        { "<PrtSc>", "character 1", "'<PrtSc>'" }, // no lesson key without Ctrl
        { "ab<Enter", "character 3", "'<Enter'" }, { "<idle x>", "character 1", "'<idle x>'" },
        { "1<idle -2>", "character 2", "'<idle -2>'" }, { "<shot a/b>", "character 1", "'<shot a/b>'" },
        { "<clock 25:00:00.00>", "character 1", "'<clock 25:00:00.00>'" },
        { "1<clock 12:00:00.00>", "character 2", "'<clock 12:00:00.00>'" },
        { "9\xE2\x82\xAC", "character 2", "'\xE2\x82\xAC'" }, // the euro sign has no key
    };
    for (const MalformedCase& entry : cases) {
        SCOPED_TRACE(entry.script);
        try {
            script::parse(entry.script);
            ADD_FAILURE() << "accepted";
        } catch (const script::Error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(entry.position), std::string::npos) << message;
            EXPECT_NE(message.find(entry.item), std::string::npos) << message;
        }
    }
}

struct MalformedUtf8Case {
    std::string before; // well-formed text ahead of the bytes
    std::string bytes;
    std::string after; // text that is no part of them
    std::string position;
};

// Bytes that are not UTF-8 are refused with the character and the byte they start
// at, however close they come to a character: an overlong "<" must not type "<".
// The item shown ends where the next character could start. The window's text
// input, which drops such bytes, types only the text around them.
TEST(KeyScriptErrors, malformed_utf8_is_refused_with_its_byte)
{
    const std::vector<MalformedUtf8Case> cases {
        { "", "\xC0\xBC", "", "character 1 (byte 1)" },          // "<" in two bytes
        { "a", "\xC1\xBF", "", "character 2 (byte 2)" },         // DEL in two bytes
        { "нт", "\xE0\x80\xBC", "", "character 3 (byte 5)" },    // "<" in three bytes
        { "", "\xE0\x9F\xBF", "", "character 1 (byte 1)" },      // U+07FF in three bytes
        { "7", "\xF0\x8F\xBF\xBF", "", "character 2 (byte 2)" }, // U+FFFF in four bytes
        { "", "\xED\xA0\x80", "", "character 1 (byte 1)" },      // a high surrogate
        { "Ж", "\xED\xBF\xBF", "", "character 2 (byte 3)" },     // a low surrogate
        { "", "\xF4\x90\x80\x80", "", "character 1 (byte 1)" },  // U+110000
        { "", "\xF5\x80\x80\x80", "", "character 1 (byte 1)" },
        { "", "\xF8\x88\x80\x80", "\x80", "character 1 (byte 1)" }, // the lead of a five-byte form
        { "y", "\xD0", "", "character 2 (byte 2)" },                // cut short at the end
        { "", "\xE2\x82", "A", "character 1 (byte 1)" },            // cut short by a character
        { "<Enter>", "\xF0\x9F\x98", "<Enter>", "character 8 (byte 8)" },
        { "", "\xE2", "\xE2\x82\xAC", "character 1 (byte 1)" }, // cut short by a lead byte
        { "", "\x80", "", "character 1 (byte 1)" },             // a continuation without a lead
        { "н", "\xBF\xBF", "", "character 2 (byte 3)" },
        { "x", "\xFF", "", "character 2 (byte 2)" },
    };
    for (const MalformedUtf8Case& entry : cases) {
        std::string item = shown_text(entry.bytes);
        SCOPED_TRACE(item);
        std::string text = entry.before + entry.bytes + entry.after;
        try {
            script::parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const script::Error& error) {
            EXPECT_EQ(std::string(error.what()), "key script: malformed UTF-8 at " + entry.position + ", item " + item);
        }
        EXPECT_EQ(script::typed_keys(text), script::typed_keys(entry.before + entry.after));
    }
}

}

namespace {

// The teacher's pauses, steps and slow-motion switches, alone or with the screen
// operations done before them; written back as the recorder writes them.
TEST(KeyScriptTimeItems, are_read_with_their_operation_counts_and_written_back)
{
    script::Script items = script::parse("<pause>1<step at 1234><slow at 0><pause at 4294967>");
    ASSERT_EQ(items.size(), 5u);
    using Kind = script::Item::Kind;
    EXPECT_EQ(items[0].kind, Kind::pause);
    EXPECT_EQ(items[0].value, 0u);
    EXPECT_EQ(items[1].kind, Kind::key);
    EXPECT_EQ(items[2].kind, Kind::step);
    EXPECT_EQ(items[2].value, 1234u);
    EXPECT_EQ(items[3].kind, Kind::slow);
    EXPECT_EQ(items[4].value, 4294967u);
    EXPECT_TRUE(script::is_time_item(items[3]));
    EXPECT_FALSE(script::is_time_item(items[1]));
    EXPECT_EQ(script::time_item(Kind::step, 1234), "<step at 1234>");
    EXPECT_EQ(script::parse(script::time_item(Kind::slow, 77))[0].value, 77u);
}

TEST(KeyScriptTimeItems, malformed_forms_are_refused_with_what_they_take)
{
    const std::vector<MalformedCase> cases {
        { "<pause 5>", "character 1", "'<pause 5>'" },
        { "1<step at>", "character 2", "'<step at>'" },
        { "<slow at -3>", "character 1", "'<slow at -3>'" },
        { "<pause at x>", "character 1", "'<pause at x>'" },
        { "<pause at 012>", "character 1", "'<pause at 012>'" },
        { "<step  at 1>", "character 1", "'<step  at 1>'" },
        { "<slow at 1 >", "character 1", "'<slow at 1 >'" },
    };
    for (const MalformedCase& entry : cases) {
        SCOPED_TRACE(entry.script);
        try {
            script::parse(entry.script);
            ADD_FAILURE() << "accepted";
        } catch (const script::Error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("stands alone or takes 'at N'"), std::string::npos) << message;
            EXPECT_NE(message.find(entry.position), std::string::npos) << message;
            EXPECT_NE(message.find(entry.item), std::string::npos) << message;
        }
    }
    // Other words are no time items at all.
    for (std::string script : { "<Pause>", "<pauses>", "<steps at 1>" }) {
        try {
            script::parse(script);
            ADD_FAILURE() << script << " accepted";
        } catch (const script::Error& error) {
            EXPECT_NE(std::string(error.what()).find("unknown item"), std::string::npos) << error.what();
        }
    }
}

// A window replays time items where they stand: at the read that reaches them, or
// between reads once the lesson has done their screen operations, never before the
// idle reads ahead of them.
TEST(KeyScriptTimeItems, a_player_hands_them_on_at_reads_and_when_their_operations_are_done)
{
    script::Player player(script::parse("<pause>a<step at 50><idle 2><slow at 80>b"));
    std::vector<script::Item::Kind> taken;
    auto no_shot = [](const std::string&) {};
    auto take_time = [&](const script::Item& item) { taken.push_back(item.kind); };
    KeyQueue queue;

    EXPECT_EQ(player.read(queue, no_shot, take_time), script::Player::Read::key);
    EXPECT_EQ(taken, std::vector { script::Item::Kind::pause });
    queue.clear();
    EXPECT_EQ(player.due_time_item(49), nullptr);
    const script::Item* step = player.due_time_item(50);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->kind, script::Item::Kind::step);
    player.pass_time_item();
    EXPECT_EQ(player.due_time_item(1000), nullptr) << "the idle reads come first";
    EXPECT_EQ(player.read(queue, no_shot, take_time), script::Player::Read::empty);
    EXPECT_EQ(player.due_time_item(1000), nullptr);
    EXPECT_EQ(player.read(queue, no_shot, take_time), script::Player::Read::empty);
    ASSERT_NE(player.due_time_item(80), nullptr);
    EXPECT_EQ(player.read(queue, no_shot, take_time), script::Player::Read::key);
    EXPECT_EQ(taken, (std::vector { script::Item::Kind::pause, script::Item::Kind::slow }));
}

}
