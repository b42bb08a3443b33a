/*
 * Checks how inkey turns waiting keys into text, and how the key queue behind it behaves when
 * full, empty or wrapped. The fixture tests call start first and then, where keys are needed, push
 * them straight into state().keys, so that inkey reads a known sequence. A read with nothing to
 * give returns the empty text and does not wait. The KeyQueue tests use a queue of their own and
 * need no screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/screen_fixture.h"

namespace {

// A listed extended key reads as two characters, a NUL and then its scan code, so 80 gives the
// bytes 0 and 80. The text is built from single characters because a C string beginning with NUL
// would count as empty.
StringDesc extended(int scan) { return StringDesc { '\0', static_cast<char>(scan) }; }

using KeyboardTest = ScreenFixture;

TEST_F(KeyboardTest, empty_queue_gives_the_empty_text_at_once)
{
    start("<idle 3>");
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(screen->inkey(), "");
    EXPECT_EQ(platform->keyboard_reads, 3);
}

TEST_F(KeyboardTest, keys_typed_while_drawing_come_in_the_order_typed)
{
    start("<idle 1>");
    state().keys.push(Key::extended(80));
    state().keys.push(Key::character(13));
    state().keys.push(Key::character(0xAD));
    EXPECT_EQ(screen->inkey(), extended(80));
    EXPECT_EQ(screen->inkey(), "\r");
    EXPECT_EQ(screen->inkey(), "\xAD");
    EXPECT_EQ(screen->inkey(), "");
}

TEST_F(KeyboardTest, ctrl_break_is_passed_over)
{
    start("<idle 1>");
    state().keys.push(Key::break_key());
    state().keys.push(Key::break_key());
    state().keys.push(Key::character('x'));
    // This break has no key after it, so the second read must drop it and return the empty text;
    // the empty queue shows it was taken out.
    state().keys.push(Key::break_key());
    EXPECT_EQ(screen->inkey(), "x");
    EXPECT_EQ(screen->inkey(), "");
    EXPECT_TRUE(state().keys.empty());
}

// The listed scan codes no key-script name types, and the unlisted neighbours of
// every listed range.
TEST_F(KeyboardTest, only_listed_scan_codes_give_a_two_character_text)
{
    struct ScanCase {
        int scan;
        bool listed;
    };
    constexpr std::array cases {
        ScanCase { 3, true },   // Ctrl+2
        ScanCase { 114, true }, // Ctrl+PrtSc
        ScanCase { 130, true }, // Alt+minus
        ScanCase { 131, true }, // Alt+equals
        ScanCase { 0, false },
        ScanCase { 1, false },
        ScanCase { 2, false },
        ScanCase { 4, false },
        ScanCase { 14, false },
        ScanCase { 26, false },
        ScanCase { 29, false },
        ScanCase { 39, false },
        ScanCase { 43, false },
        ScanCase { 51, false },
        ScanCase { 58, false },
        ScanCase { 69, false },
        ScanCase { 70, false },
        ScanCase { 74, false },
        ScanCase { 76, false },
        ScanCase { 78, false },
        ScanCase { 141, false },
        ScanCase { 255, false },
    };
    for (const ScanCase& entry : cases) {
        SCOPED_TRACE(entry.scan);
        start("<idle 1>");
        state().keys.push(Key::extended(static_cast<std::uint8_t>(entry.scan)));
        state().keys.push(Key::character('z'));
        // An unlisted code uses up the read: its key is removed and the text is empty, so z comes
        // with the next read. Ctrl+Break differs, as the read goes on past it.
        EXPECT_EQ(screen->inkey(), entry.listed ? extended(entry.scan) : "");
        EXPECT_EQ(screen->inkey(), "z") << "the key after it was lost";
    }
}

TEST(KeyQueue, holds_at_least_256_keys_and_refuses_one_more)
{
    KeyQueue queue;
    ASSERT_GE(KeyQueue::capacity, 256u);
    // Codes run from 1 to 255 and start again at 1, so i = 254 gives 255 and i = 255 gives 1.
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i)
        EXPECT_TRUE(queue.push(Key::character(static_cast<std::uint8_t>(i % 255 + 1))));
    EXPECT_FALSE(queue.push(Key::character('!')));
    EXPECT_EQ(queue.size(), KeyQueue::capacity);
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i)
        EXPECT_EQ(queue.pop(), Key::character(static_cast<std::uint8_t>(i % 255 + 1)));
    EXPECT_FALSE(queue.pop());
}

TEST(KeyQueue, keeps_the_order_across_its_end)
{
    KeyQueue queue;
    // Filling and emptying all but one place brings a ring's positions near its end, so the three
    // keys that follow must cross it.
    for (std::size_t i = 0; i < KeyQueue::capacity - 1; ++i)
        queue.push(Key::character('a'));
    for (std::size_t i = 0; i < KeyQueue::capacity - 1; ++i)
        queue.pop();
    for (std::uint8_t code : { 'x', 'y', 'z' })
        EXPECT_TRUE(queue.push(Key::character(code)));
    for (std::uint8_t code : { 'x', 'y', 'z' })
        EXPECT_EQ(queue.pop(), Key::character(code));
    EXPECT_TRUE(queue.empty());
}

TEST_F(KeyboardTest, a_full_queue_loses_only_the_keys_that_did_not_fit)
{
    start("<idle 1>");
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i)
        state().keys.push(Key::character(static_cast<std::uint8_t>('0' + i % 10)));
    EXPECT_FALSE(state().keys.push(Key::character('!')));
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i)
        ASSERT_EQ(screen->inkey(), std::string(1, static_cast<char>('0' + i % 10))) << "key " << i;
    EXPECT_EQ(screen->inkey(), "");
}

}
