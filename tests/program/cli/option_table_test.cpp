// The option table: every row is in the usage line, in --help and in the manual
// page; every mode refuses each option it does not take; and a control character
// in any option's value is shown escaped, never raw.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program/cli/option_table.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

// Checks the program against its own option table, walking the rows that option_table() gives, so
// that a new row is tested without being listed here by hand. The helpers build a command line for
// a mode, add a foreign option with a plausible value, and list what a run left in its folder. The
// tests then compare the table with the help, the usage text and the manual page, and check the
// wording of refusals and the escaping of quoted values. Options that take a value need a case in
// the last test, or it fails.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The files of a folder, but for the captured output of the runs.
std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    // The walk goes into subfolders and lists folders as well as files, so a stray empty folder is
    // noticed too. Names are kept relative to the folder, and the set makes the comparison
    // independent of the order in which the file system lists them.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.path().filename().string().starts_with(".run-"))
            names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// The least each mode needs to run.
std::vector<std::string> start_of(Mode mode)
{
    // The switch has no default, which lets a compiler warn when a mode is added without its
    // arguments here.
    switch (mode) {
    case Mode::window:
        return {};
    case Mode::headless:
        return { "--headless", "--keys", "<Enter>" };
    case Mode::worksheet:
        return { "--worksheet", "sheet.html" };
    case Mode::report:
        // A report without --out would be refused for that reason, hiding the refusal under test.
        return { "--report", "class", "--out", "report.html" };
    case Mode::answer_key:
        return { "--answer-key" };
    case Mode::help:
        return { "--help" };
    case Mode::version:
        return { "--version" };
    }
    // Reached only by a value that is none of the modes above.
    return {};
}

// A value each option would take, were it in a mode that takes it.
const std::map<std::string, std::string> usable_values {
    { "--keys", "<Enter>" },
    { "--keys-file", "session.keys" },
    { "--out", "pictures" },
    { "--screenshot", "end.png" },
    { "--speed", "2" },
    { "--clock", "12:00:00.00" },
    { "--record", "session.record" },
    { "--results", "pupil.csv" },
    { "--pupil", "Анна" },
    { "--report", "class" },
    { "--trail", "flight.csv" },
    { "--trail-pixels", "passes.csv" },
    { "--transcript", "said.txt" },
    { "--palette", "paper" },
    { "--shape", "4:3" },
    { "--worksheet", "other.html" },
};

std::vector<std::string> option_given(const OptionRow& row)
{
    if (!row.takes_value())
        return { std::string(row.name) };
    // An option missing from the map still gets an empty second word, so it counts as given with a
    // value and is not refused for lacking one. The map is const, hence find and not the index
    // operator.
    auto value = usable_values.find(std::string(row.name));
    return { std::string(row.name), value == usable_values.end() ? "" : value->second };
}

}

TEST(OptionTable, every_row_is_in_the_usage_line_in_help_and_in_the_manual_page)
{
    ProgramRun help = run_program({ "--help" }, fresh_folder("option_table_help"));
    // The rest reads this output, so a failed run stops the test here.
    ASSERT_EQ(help.status, 0) << help.err;
    std::vector<std::string> lines = lines_of(help.out);
    std::string usage, options;
    // The help spreads its usage over several lines, the first opening with "Usage: " and the
    // others with "  or:  "; they are joined so that a row may be found on whichever line has it.
    for (const std::string& line : lines)
        if (line.starts_with("Usage: ") || line.starts_with("  or:  "))
            usage += line + "\n";
    auto heading = std::find(lines.begin(), lines.end(), "Options:");
    ASSERT_NE(heading, lines.end()) << help.out;
    // The block of options ends at the first empty line or at the end of the text.
    for (auto line = heading + 1; line != lines.end() && !line->empty(); ++line)
        options += *line + "\n";

    std::string manual = read_file(MANUAL_PAGE);
    for (const OptionRow& row : option_table()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_NE(usage.find(option_with_value(row)), std::string::npos) << usage;
        // The two spaces on each side tie the match to a whole entry of the list, so an option
        // cannot pass by being the front part of a longer one.
        EXPECT_NE(options.find("  " + option_with_value(row) + "  "), std::string::npos) << options;
        EXPECT_NE(options.find(row.help), std::string::npos) << options;
        // Roff source writes a literal hyphen as a backslash and a hyphen, so --keys-file has to
        // be looked for as \-\-keys\-file.
        std::string in_roff;
        for (char c : std::string(row.name))
            in_roff += c == '-' ? std::string("\\-") : std::string(1, c);
        if (!manual.empty()) {
            EXPECT_NE(manual.find(in_roff), std::string::npos) << "the manual page " << MANUAL_PAGE;
        }
    }
    // The skip stands after the loop, so the usage and the help are checked even where the manual
    // page is not there; placed earlier, it would end the test before them.
    if (manual.empty())
        GTEST_SKIP() << "no manual page at " << MANUAL_PAGE << " (built only with help2man)";
}

// The usage line as the error messages print it, one line a mode and the three
// modes without options of their own on the last; --lang, which every mode
// takes, ends each line.
TEST(OptionTable, the_usage_shows_each_mode_with_the_options_it_takes)
{
    std::vector<std::string> lines = lines_of(usage_text());
    // An assertion and not an expectation, because the lines are indexed from 0 to 4 below.
    ASSERT_EQ(lines.size(), 5u) << usage_text();
    // The two longest lines are checked by their start, the other three in full.
    EXPECT_TRUE(lines[0].starts_with("usage: ballistika [--keys SCRIPT | --keys-file FILE] [--out DIR]")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(
        "       ballistika --headless (--keys SCRIPT | --keys-file FILE) [--out DIR] [--screenshot FILE]"))
        << lines[1];
    EXPECT_EQ(lines[2],
        "       ballistika --worksheet FILE.html [--clock HH:MM:SS.hh] [--with-solution] [--answer-key] [--lang L]");
    EXPECT_EQ(lines[3], "       ballistika --report PATH... --out REPORT.html|REPORT.xlsx [--lang L]");
    EXPECT_EQ(lines[4], "       ballistika --answer-key | --help | --version [--lang L]");
    for (const std::string& line : lines)
        EXPECT_TRUE(line.ends_with(" [--lang L]")) << line;
    // An option in the wrong mode's line would slip past the checks of the line's start, so a few
    // foreign ones are looked for by name.
    for (const char* not_in_window : { "--screenshot", "--headless", "--worksheet" })
        EXPECT_EQ(lines[0].find(not_in_window), std::string::npos) << not_in_window;
    for (const char* not_headless : { "--record", "--speak", "--fullscreen", "--worksheet" })
        EXPECT_EQ(lines[1].find(not_headless), std::string::npos) << not_headless;
}

// Each mode, given an option of another, refuses it with the usage status and one
// line naming both, before anything is written: a worksheet given --results makes
// neither the page nor a results file.
TEST(OptionTable, every_mode_refuses_each_option_it_does_not_take)
{
    // Counts the refusals tried, so that the test cannot pass by skipping nearly all pairs.
    int refusals = 0;
    for (Mode mode : all_modes) {
        for (const OptionRow& row : option_table()) {
            if (row.modes.has(mode))
                continue;
            // An option that starts a mode of its own starts it instead, where the
            // two go together (--answer-key and then --worksheet).
            const OptionRow* start = option_starting(mode);
            // The window has no starting option, so start is null and each option that starts a
            // mode is left out there: alone on the line it would start its mode and be refused
            // nothing. Under --headless, --worksheet stays in, since the two do not go together.
            if (row.starts && (!start || start->modes.has(*row.starts)))
                continue;
            std::vector<std::string> arguments = start_of(mode);
            std::vector<std::string> given = option_given(row);
            arguments.insert(arguments.end(), given.begin(), given.end());
            SCOPED_TRACE(std::string(mode_name(mode)) + " given " + std::string(row.name));
            fs::path folder = fresh_folder("option_table_modes");
            // Gives --keys-file a file that can be read, so a refusal cannot be blamed on a
            // missing one. It is also the one name expected in the folder afterwards.
            std::ofstream(folder / "session.keys") << "<Enter>";
            ProgramRun run = run_program(arguments, folder.string());

            EXPECT_EQ(run.status, 2) << run.err;
            std::string line = first_line(run.err);
            EXPECT_TRUE(line.starts_with("ballistika: --")) << line;
            EXPECT_NE(line.find(row.name), std::string::npos) << line;
            EXPECT_NE(line.find(mode_name(mode)), std::string::npos) << line;
            // There are two wordings: an ordinary option is told where it belongs, "goes with ...,
            // not with ...", while one that starts a mode "does not go with" the other.
            EXPECT_TRUE(
                line.find(", not with ") != std::string::npos || line.find(" does not go with ") != std::string::npos)
                << line;
            EXPECT_NE(run.err.find("\nusage: ballistika"), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(names_in(folder), std::set<std::string> { "session.keys" });
            ++refusals;
        }
    }
    // A floor and not an exact count, so new options or modes do not break it.
    EXPECT_GE(refusals, 50);
}

TEST(OptionTable, the_refusals_name_the_modes_an_option_goes_with)
{
    // The refusal is the whole first line without the leading program name, compared for equality.
    struct Case {
        std::vector<std::string> arguments;
        std::string refusal;
    };
    // Besides options in the wrong mode, the rows cover clashes inside one mode, such as --keys
    // with --keys-file, and options that need a partner, such as --pupil without a results option.
    const Case cases[] = {
        { { "--worksheet", "sheet.html", "--results", "pupil.csv" },
            "--results goes with the window and --headless, not with --worksheet" },
        { { "--worksheet", "sheet.html", "--transcript", "said.txt" },
            "--transcript goes with the window and --headless, not with --worksheet" },
        { { "--worksheet", "sheet.html", "--speak" }, "--speak goes with the window, not with --worksheet" },
        { { "--worksheet", "sheet.html", "--palette", "paper" },
            "--palette goes with the window and --headless, not with --worksheet" },
        { { "--worksheet", "sheet.html", "--shape", "4:3" },
            "--shape goes with the window and --headless, not with --worksheet" },
        { { "--keys", "a", "--screenshot", "end.png" }, "--screenshot goes with --headless, not with the window" },
        { { "--headless", "--keys", "a", "--record", "r.keys" }, "--record goes with the window, not with --headless" },
        { { "--headless", "--keys", "a", "--answer-key" },
            "--answer-key goes alone or with --worksheet, not with --headless" },
        { { "--answer-key", "--clock", "12:00:00.00" },
            "--clock goes with the window, --headless and --worksheet, not with --answer-key" },
        { { "--help", "--version" }, "--version does not go with --help" },
        { { "--with-solution" }, "--with-solution goes with --worksheet, not with the window" },
        { { "--answer-key", "--with-solution" }, "--with-solution goes with --worksheet, not with --answer-key" },
        { { "--worksheet", "sheet.html", "--trail-pixels", "passes.csv" },
            "--trail-pixels goes with the window and --headless, not with --worksheet" },
        { { "--keys", "a", "--keys-file", "k" }, "--keys and --keys-file cannot go together" },
        { { "--headless" }, "--headless needs exactly one of --keys and --keys-file" },
        { { "--report", "class" }, "--report needs --out REPORT.html|REPORT.xlsx" },
        { { "--report", "class", "--out", "r.html", "--speed", "2" },
            "--speed goes with the window and --headless, not with --report" },
        { { "--headless", "--keys", "a", "--report", "class" }, "--report does not go with --headless" },
        { { "--pupil", "Анна" }, "--pupil goes with --results or --class-results" },
        { { "--results", "a.csv", "--class-results" }, "--results and --class-results cannot go together" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        fs::path folder = fresh_folder("option_table_refusals");
        ProgramRun run = run_program(c.arguments, folder.string());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(first_line(run.err), "ballistika: " + c.refusal);
        // Nothing is put in this folder beforehand, so even a single new name is a failure.
        EXPECT_TRUE(names_in(folder).empty());
    }
}

// Every value that a message quotes goes through the one escaping of outside text.
TEST(OptionTable, a_control_character_in_any_value_is_shown_escaped)
{
    // The option names the value under test and feeds the check for completeness at the end; it is
    // not read from the arguments, so the two must be kept in step.
    struct Case {
        std::string option;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // The two trail cases need a script that gets as far as writing a trail; the others fail on a
    // plain "a" or earlier.
    const std::string shot = "<Enter><Down><Enter>33<Enter>";
    // A hex escape in a C++ literal takes in all the hex digits that follow, so the character
    // after \x1b must not be one: '.', '/', '[' and 'r' are fine, but a name going on with 'e'
    // would change the byte. The doubled backslash in the messages stands for the visible text
    // \x1B.
    const Case cases[] = {
        { "--keys", { "--headless", "--keys", "<\x1b>" }, 2, "unknown item at character 1, item '<\\x1B>'" },
        { "--keys-file", { "--headless", "--keys-file", "no\x1b.keys" }, 2, "cannot read key file 'no\\x1B.keys'" },
        { "--out", { "--headless", "--keys", "a", "--out", "plain\x1b" }, 2, "--out 'plain\\x1B' is not a folder" },
        { "--screenshot", { "--headless", "--keys", "a", "--screenshot", "no\x1b/end.png" }, 2,
            "--screenshot 'no\\x1B/end.png': the folder 'no\\x1B' does not exist" },
        { "--speed", { "--headless", "--keys", "a", "--speed", "1\x1b" }, 2,
            "--speed needs 0 or a number from 0.01 to 100, not '1\\x1B'" },
        { "--clock", { "--headless", "--keys", "a", "--clock", "12\x1b" }, 2,
            "--clock needs a time of day as HH:MM:SS.hh, not '12\\x1B'" },
        { "--record", { "--record", "no\x1b/session.keys" }, 2,
            "--record 'no\\x1B/session.keys': the folder 'no\\x1B' does not exist" },
        { "--results", { "--headless", "--keys", "a", "--results", "no\x1b/pupil.csv" }, 2,
            "cannot open the results file 'no\\x1B/pupil.csv': No such file or directory" },
        // The writer's own message: the device takes the file's opening, not its header.
        { "--trail", { "--headless", "--keys", shot, "--trail", "full\x1b" }, 2,
            "cannot write the trail file 'full\\x1B'" },
        { "--trail-pixels", { "--headless", "--keys", shot, "--trail-pixels", "full\x1b" }, 2,
            "cannot write the pixel trail file 'full\\x1B'" },
        { "--transcript", { "--headless", "--keys", "a", "--transcript", "no\x1b/said.txt" }, 2,
            "--transcript 'no\\x1B/said.txt': the folder 'no\\x1B' does not exist" },
        { "--palette", { "--headless", "--keys", "a", "--palette", "\x1b[2J" }, 2,
            "--palette needs screen or paper, not '\\x1B[2J'" },
        { "--shape", { "--headless", "--keys", "a", "--shape", "\x1b[2J" }, 2,
            "--shape needs canvas or 4:3, not '\\x1B[2J'" },
        { "--worksheet", { "--worksheet", "no\x1b/sheet.html" }, 2,
            "--worksheet 'no\\x1B/sheet.html': the folder 'no\\x1B' does not exist" },
        { "--pupil", { "--headless", "--keys", "a", "--results", "pupil.csv", "--pupil", "\x1b\xff" }, 2,
            "--pupil '\\x1B\\xFF' is not UTF-8" },
        { "--report", { "--report", "no\x1b.csv", "--out", "report.html" }, 2,
            "--report: 'no\\x1B.csv' is neither a results file nor a folder" },
        { "--lang", { "--headless", "--keys", "a", "--lang", "\x1bru" }, 2,
            "--lang needs one of ru, en, uk, be, kk, not '\\x1Bru'" },
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        covered.insert(c.option);
        fs::path folder = fresh_folder("option_table_escaped");
        // A plain file where --out wants a folder; its name carries the control character into the
        // message.
        std::ofstream(folder / "plain\x1b") << "a file";
        // /dev/full can be opened but refuses what is written to it for want of space. The link
        // gives it a name with an escape character, so the message about the failed write has one
        // to quote.
        fs::create_symlink("/dev/full", folder / "full\x1b");
        ProgramRun run = run_program(c.arguments, folder.string());

        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(first_line(run.err).find(c.message), std::string::npos) << run.err;
        // Looks through the whole error output, since a raw character after the first line would
        // be just as wrong.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
    for (const OptionRow& row : option_table())
        if (row.takes_value()) {
            // Ties the cases to the table: a new option with a value fails here until it has a
            // case above.
            EXPECT_TRUE(covered.contains(std::string(row.name))) << row.name << " has no case";
        }
}
