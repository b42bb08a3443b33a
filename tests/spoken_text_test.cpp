// What a screen reader is told of the lesson's texts.

#include <gtest/gtest.h>

#include "platform/common/spoken_text.h"

namespace {

TEST(SpokenText, gathered_texts_are_announced_once_in_the_order_written)
{
    // Nothing was written yet, so there is no announcement at all, which is distinct from an empty
    // one.
    SpokenText spoken;
    EXPECT_EQ(spoken.take_announcement(), std::nullopt);
    spoken.written("first");
    // Blanks alone add no line between the texts around them.
    spoken.written("   ");
    spoken.written("second");
    spoken.written("first");
    EXPECT_EQ(spoken.take_announcement(), "first\nsecond");
    EXPECT_EQ(spoken.take_announcement(), std::nullopt);
    // Taking an announcement empties what was gathered but not the memory of what was said.
    spoken.written("second");
    EXPECT_EQ(spoken.take_announcement(), std::nullopt);
    spoken.written("third");
    EXPECT_EQ(spoken.take_announcement(), "third");
}

TEST(SpokenText, a_text_is_announced_again_after_a_key_or_a_wiped_screen)
{
    SpokenText spoken;
    spoken.written("prompt");
    EXPECT_EQ(spoken.take_announcement(), "prompt");
    // A key clears that memory, and the next announcement fills it again.
    spoken.key_read();
    spoken.written("prompt");
    EXPECT_EQ(spoken.take_announcement(), "prompt");
    spoken.written("prompt");
    EXPECT_EQ(spoken.take_announcement(), std::nullopt);
    spoken.screen_wiped();
    spoken.written("prompt");
    EXPECT_EQ(spoken.take_announcement(), "prompt");
}

}
