// --help: the usage and the table of options name the same options, every line
// but the usage fits 80 columns, and the keys, the exit statuses and the pointer
// to the manual page are there.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

// Every "--name" (lower-case letters and dashes after the two dashes).
std::set<std::string> options_in(const std::string& text)
{
    auto is_name_letter = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
    std::set<std::string> found;
    // Each search resumes two characters past the current position, so a lone "--" or a ruled line
    // of dashes is stepped over without adding a name.
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        if (end >= text.size() || text[end] < 'a' || text[end] > 'z')
            continue;
        // Dashes count as part of a name, so "--answer-key" is kept whole instead of ending at
        // "--answer".
        while (end < text.size() && is_name_letter(text[end]))
            ++end;
        found.insert(text.substr(at, end - at));
        // The loop's step adds 2, so the next search starts exactly at the end of this name: for
        // "--help" at 0, end is 6, at becomes 4 and the search resumes at 6.
        at = end - 2;
    }
    return found;
}

// The lines from the heading up to the next blank line.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<std::string> found;
    // The heading must equal the whole line; when it is absent the result is empty, which the
    // callers' checks then catch.
    auto line = std::find(lines.begin(), lines.end(), heading);
    if (line == lines.end())
        return found;
    for (++line; line != lines.end() && !line->empty(); ++line)
        found.push_back(*line);
    return found;
}

}

TEST(HelpText, usage_and_options_table_name_the_same_options)
{
    ProgramRun help = run_program({ "--help" }, fresh_folder("help_text_options"));
    ASSERT_EQ(help.status, 0) << help.err;
    std::vector<std::string> lines = lines_of(help.out);

    std::string usage;
    for (const std::string& line : lines)
        if (line.starts_with("Usage: ") || line.starts_with("  or:  "))
            usage += line + "\n";
    ASSERT_FALSE(usage.empty()) << help.out;

    std::set<std::string> described;
    for (const std::string& line : section(lines, "Options:")) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(line.starts_with("  --"));
        // The search for two spaces starts after the indent, so only the name column is read: "
        // --help  text" is cut at 8. An option mentioned in the description is therefore not
        // counted as described.
        described.insert(*options_in(line.substr(0, line.find("  ", 2))).begin());
    }
    EXPECT_EQ(options_in(usage), described);
    // Equality alone would also hold for two sets that are both empty or have shrunk together; the
    // minimum rules that out.
    EXPECT_GE(described.size(), 12u);
}

TEST(HelpText, keys_exit_statuses_and_the_manual_page_within_80_columns)
{
    ProgramRun help = run_program({ "--help" }, fresh_folder("help_text_sections"));
    std::vector<std::string> lines = lines_of(help.out);

    for (const std::string& line : lines) {
        bool usage = line.starts_with("Usage: ") || line.starts_with("  or:  ");
        EXPECT_TRUE(usage || line.size() <= 80) << line;
    }

    std::string keys;
    for (const std::string& line : section(lines, "Keys in the lesson:"))
        keys += line + "\n";
    for (const char* key : { "Up, Down, Enter", "0..9", "Backspace", "Y or N", "Ctrl+C" })
        EXPECT_NE(keys.find(key), std::string::npos) << key << " missing from\n" << keys;

    std::vector<std::string> statuses = section(lines, "Exit status:");
    // Fatal on purpose: the loop below indexes entries 0 to 3, and the rows must come in that
    // order.
    ASSERT_EQ(statuses.size(), 4u) << help.out;
    for (int status = 0; status < 4; ++status)
        EXPECT_TRUE(statuses[status].starts_with("  " + std::to_string(status) + "  ")) << statuses[status];

    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("man ballistika"), std::string::npos) << lines.back();
}
