// Values put into the words files' texts by number, in whatever order a text
// names them; any other brace is text.

#include <gtest/gtest.h>

#include <string>

#include "text/filled_text.h"

TEST(FilledText, each_numbered_place_takes_its_value_and_other_braces_stay)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        { "cannot write {1}: {2}", "cannot write 'a.csv': No space left on device" },
        { "{2} ← {1}", "No space left on device ← 'a.csv'" },
        { "{1}{1}", "'a.csv''a.csv'" },
        { "no values here", "no values here" },
        { "{3} is not given, {0} and {x} are no places, { 1} neither",
            "{3} is not given, {0} and {x} are no places, { 1} neither" },
        { "ends in {", "ends in {" },
        { "ends in {1", "ends in {1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(filled(c.text, { "'a.csv'", "No space left on device" }), c.expected) << c.text;
}
