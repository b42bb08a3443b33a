// The lines waiting for a slow speech service: in order, each batch cutting
// short what came before it, and never more than the queue holds, the oldest
// going first and their cut passing on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/speech_queue.h"

namespace {

// A line as "text" or, when it cuts short what was said before, "/text".
std::vector<std::string> taken(SpeechQueue& queue)
{
    std::vector<std::string> lines;
    while (auto line = queue.take())
        lines.push_back((line->cuts_short ? "/" : "") + line->text);
    return lines;
}

TEST(SpeechQueue, keeps_the_newest_lines_and_where_they_cut_short)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> batches;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "within the bound", { { "a", "b" }, { "c" }, { "d" } }, { "/a", "b", "/c", "/d" } },
        { "the oldest go, their cut passes on", { { "a", "b", "c" }, { "d", "e", "f" } }, { "/c", "/d", "e", "f" } },
        { "the newest batch keeps its own cut", { { "a" }, { "b", "c", "d" }, { "e" } }, { "/b", "c", "d", "/e" } },
        { "one batch beyond the bound", { { "a", "b", "c", "d", "e", "f" } }, { "/c", "d", "e", "f" } },
        { "nothing said", { {} }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechQueue queue(4);
        for (const auto& batch : c.batches)
            queue.add(batch);
        EXPECT_EQ(taken(queue), c.lines);
        EXPECT_TRUE(queue.empty());
    }
}

}
