// The results file: one row per answered shot, appended under one header, on the
// disk as it is written; a file that cannot be written is refused at start, and a
// row lost during the run is reported at once and ends the run with status 1.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/results_file.h"
#include "support/calendar_time.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

// From the title to the shot task, the given answers each followed by the replay
// prompt's "yes" but the last, then the menu's last item.
std::string session_keys(const std::vector<std::string>& answers)
{
    std::string keys = "<Enter><Down><Enter>";
    for (std::size_t i = 0; i < answers.size(); ++i)
        keys += answers[i] + "<Enter>" + (i + 1 < answers.size() ? "y" : "n");
    return keys + "<Down><Down><Down><Enter>";
}

// "2026-12-24 10:15:03," and then the rest: the rest, or "?" and the line when the
// line does not start with a local date and time.
std::string after_the_time(const std::string& line)
{
    const std::string form = "0000-00-00 00:00:00,";
    bool timed = line.size() >= form.size();
    for (std::size_t i = 0; timed && i < form.size(); ++i)
        timed = form[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == form[i];
    return timed ? line.substr(form.size()) : "?" + line;
}

TEST(ResultsFile, a_row_holds_the_time_the_angle_as_typed_the_outcome_and_the_pass_of_a_hit)
{
    struct Case {
        std::string typed;
        int angle;
        std::string row;
    };
    const Case cases[] = {
        { "45", 45, "2026-03-09 08:05:07,45,miss," },
        { "33", 33, "2026-03-09 08:05:07,33,hit,117" },
        { "033", 33, "2026-03-09 08:05:07,033,hit,117" },
        { "0", 0, "2026-03-09 08:05:07,0,oil fountain," },
        { "", 0, "2026-03-09 08:05:07,,oil fountain," },
        { "90", 90, "2026-03-09 08:05:07,90,rings," },
    };
    const std::tm when = calendar_time(2026, 3, 9, 8, 5, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        EXPECT_EQ(results_row(when, report_shot(c.typed, c.angle)), c.row);
    }
}

TEST(ResultsFile, two_runs_append_their_rows_to_one_file_under_one_header)
{
    std::string folder = fresh_folder("results_two_runs");
    ProgramRun first = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--keys", session_keys({ "45", "33" }) }, folder);
    ASSERT_EQ(first.status, 0) << first.err;
    ProgramRun second = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--keys", session_keys({ "", "90" }) }, folder);
    ASSERT_EQ(second.status, 0) << second.err;

    const std::vector<std::string> expected = { "45,miss,", "33,hit,117", ",oil fountain,", "90,rings," };
    std::vector<std::string> lines = lines_of(read_file(folder + "/pupil.csv"));
    ASSERT_EQ(lines.size(), expected.size() + 1) << read_file(folder + "/pupil.csv");
    EXPECT_EQ(lines[0], results_header);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(after_the_time(lines[i + 1]), expected[i]);
}

TEST(ResultsFile, a_file_that_cannot_be_written_is_refused_at_start_with_status_2_and_nothing_runs)
{
    struct Case {
        std::string name;
        std::string path;
        std::vector<std::string> more;
        std::string problem;
    };
    const Case cases[] = {
        { "a folder", ".", {}, "cannot open the results file '.': Is a directory" },
        { "a missing folder", "missing/pupil.csv", {}, "cannot open the results file 'missing/pupil.csv': No such file" },
        { "a device", "/dev/full", {}, "the results file '/dev/full' is not a regular file" },
        { "a pipe nobody reads", "pipe", {}, "the results file 'pipe' is not a regular file" },
        { "the key script", "./keys", { "--keys-file", "keys" }, "--results cannot write to the file of --keys-file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = fresh_folder("results_refused");
        std::ofstream(folder + "/keys") << "<Enter>";
        ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0644), 0);
        std::vector<std::string> arguments = { "--headless", "--screenshot", "end.png", "--results", c.path };
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        if (c.more.empty())
            arguments.insert(arguments.end(), { "--keys", "<Enter>" });
        ProgramRun run = run_program(arguments, folder);

        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("ballistika: " + c.problem, 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder + "/end.png"));
        EXPECT_EQ(read_file(folder + "/keys"), "<Enter>");
    }
}

// The file is already as large as the process may write, so every row fails
// (EFBIG) while the file opens and the lesson runs as usual.
TEST(ResultsFile, a_row_that_cannot_be_written_is_reported_at_once_and_the_run_ends_with_status_1)
{
    constexpr rlim_t size_limit = 4096;
    std::string folder = fresh_folder("results_lost_row");
    std::string earlier = std::string(results_header) + "\n" + std::string(size_limit - 24, '#') + "\n";
    earlier.resize(size_limit, '#');
    std::ofstream(folder + "/pupil.csv", std::ios::binary) << earlier;

    rlimit unlimited {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit limited = unlimited;
    limited.rlim_cur = size_limit;
    auto earlier_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--keys", session_keys({ "45", "33" }) }, folder);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, earlier_handler);

    EXPECT_EQ(run.status, 1);
    const std::string lost = "ballistika: cannot write to the results file 'pupil.csv': File too large; this row is lost: ";
    std::vector<std::string> rows;
    for (std::size_t at = run.err.find(lost); at != std::string::npos; at = run.err.find(lost, at + 1)) {
        std::size_t start = at + lost.size();
        rows.push_back(after_the_time(run.err.substr(start, run.err.find('\n', start) - start)));
    }
    EXPECT_EQ(rows, (std::vector<std::string> { "45,miss,", "33,hit,117" })) << run.err;
    EXPECT_NE(run.err.find("2 rows of this session could not be written to the results file 'pupil.csv'"), std::string::npos) << run.err;
    EXPECT_EQ(read_file(folder + "/pupil.csv"), earlier);
}

}
