// The results file: one row per answered shot, naming who shot and whether the
// solution had been read, appended under one header, on the disk as it is
// written, whole and on a line of its own, to the file that has the name at the
// time; a file of the older four columns keeps getting rows of four; a file that
// cannot be written or is not ours is refused at start, and a row lost during the
// run is reported at once and ends the run with status 1.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/flight.h"
#include "program/records/results_file.h"
#include "support/calendar_time.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

const std::string header_line = std::string(results_header) + "\n";
const std::string older_header_line = std::string(shots_only_header) + "\n";
const std::string not_our_header
    = ", not with the header '" + std::string(results_header) + "' (or the older '" + shots_only_header + "')";

// The pupil of the runs here, and the columns after a shot's that name who shot.
const std::string pupil = "Иванова Анна";

std::string host_name()
{
    char name[256] = "";
    gethostname(name, sizeof name - 1);
    return name;
}

std::string who(bool solution_read = false)
{
    return "," + pupil + "," + host_name() + (solution_read ? ",yes" : ",no");
}

void write_file(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// From the title to the shot task, the given answers each followed by the replay
// prompt's "yes" but the last, then the menu's last item.
std::string session_keys(const std::vector<std::string>& answers)
{
    std::string keys = "<Enter><Down><Enter>";
    for (std::size_t i = 0; i < answers.size(); ++i)
        keys += answers[i] + "<Enter>" + (i + 1 < answers.size() ? "y" : "n");
    return keys + "<Down><Down><Down><Enter>";
}

// A row starts with the local date and time: "2026-12-24 10:15:03,".
constexpr std::string_view timed_form = "0000-00-00 00:00:00,";

bool starts_with_a_time(std::string_view line)
{
    bool timed = line.size() >= timed_form.size();
    for (std::size_t i = 0; timed && i < timed_form.size(); ++i)
        timed
            = timed_form[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == timed_form[i];
    return timed;
}

// The rest of a row after its time, or "?" and the line when the line does not
// start with a local date and time.
std::string after_the_time(const std::string& line)
{
    return starts_with_a_time(line) ? line.substr(timed_form.size()) : "?" + line;
}

// The text with the time of each row written as "T", so that rows written now
// can be compared.
std::string times_masked(const std::string& text)
{
    std::string masked;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        std::string_view line = std::string_view(text).substr(start, end - start);
        masked += starts_with_a_time(line) ? "T," + std::string(line.substr(timed_form.size())) : std::string(line);
        start = end;
    }
    return masked;
}

// A run under a bound on the size of the files it writes: past it, writes fail
// (EFBIG) while the files still open.
ProgramRun run_with_file_size_limit(
    rlim_t size_limit, const std::vector<std::string>& arguments, const std::string& folder)
{
    rlimit unlimited {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limited = unlimited;
    limited.rlim_cur = size_limit;
    auto earlier_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    ProgramRun run = run_program(arguments, folder);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, earlier_handler);
    return run;
}

TEST(ResultsFile, a_row_holds_the_time_the_angle_as_typed_the_outcome_the_pass_of_a_hit_and_who_shot)
{
    struct Case {
        std::string typed;
        int angle;
        Shooter shooter;
        bool solution_read;
        std::string row;
        std::string older_row; // of a file of the older four columns
    };
    const Shooter anna { "Иванова Анна", "room-12" };
    const Case cases[] = {
        { "45", 45, anna, false, "2026-03-09 08:05:07,45,miss,,Иванова Анна,room-12,no",
            "2026-03-09 08:05:07,45,miss," },
        { "33", 33, anna, true, "2026-03-09 08:05:07,33,hit,117,Иванова Анна,room-12,yes",
            "2026-03-09 08:05:07,33,hit,117" },
        { "033", 33, anna, false, "2026-03-09 08:05:07,033,hit,117,Иванова Анна,room-12,no",
            "2026-03-09 08:05:07,033,hit,117" },
        { "0", 0, anna, false, "2026-03-09 08:05:07,0,oil fountain,,Иванова Анна,room-12,no",
            "2026-03-09 08:05:07,0,oil fountain," },
        { "", 0, anna, false, "2026-03-09 08:05:07,,oil fountain,,Иванова Анна,room-12,no",
            "2026-03-09 08:05:07,,oil fountain," },
        { "90", 90, { "Petrov, \"Pete\"", "" }, false, "2026-03-09 08:05:07,90,rings,,\"Petrov, \"\"Pete\"\"\",,no",
            "2026-03-09 08:05:07,90,rings," },
        { "45", 45, { "two\nlines", "a,b" }, true, "2026-03-09 08:05:07,45,miss,,\"two\nlines\",\"a,b\",yes",
            "2026-03-09 08:05:07,45,miss," },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "', pupil '" + c.shooter.pupil + "'");
        ShotRow row { calendar_time(2026, 3, 9, 8, 5, 7), report_shot(c.typed, flight_at_angle(c.angle)), c.shooter,
            c.solution_read };
        EXPECT_EQ(results_row(row), c.row);
        EXPECT_EQ(results_row(row, ResultsColumns::shots_only), c.older_row);
    }
}

TEST(ResultsFile, two_runs_append_their_rows_to_one_file_under_one_header)
{
    std::string folder = fresh_folder("results_two_runs");
    ProgramRun first = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil, "--keys",
                                       session_keys({ "45", "33" }) },
        folder);
    ASSERT_EQ(first.status, 0) << first.err;
    ProgramRun second = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil,
                                        "--keys", session_keys({ "", "90" }) },
        folder);
    ASSERT_EQ(second.status, 0) << second.err;

    const std::vector<std::string> expected
        = { "45,miss," + who(), "33,hit,117" + who(), ",oil fountain," + who(), "90,rings," + who() };
    std::vector<std::string> lines = lines_of(read_file(folder + "/pupil.csv"));
    ASSERT_EQ(lines.size(), expected.size() + 1) << read_file(folder + "/pupil.csv");
    EXPECT_EQ(lines[0], results_header);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(after_the_time(lines[i + 1]), expected[i]);
}

// The first shot before the solution, the second after it: the menu, the
// solution, back to the menu and the shot task again.
TEST(ResultsFile, a_row_says_whether_the_solution_had_been_shown_before_its_shot)
{
    std::string folder = fresh_folder("results_solution_read");
    ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil, "--keys",
                                     "<Enter><Down><Enter>45<Enter>n<Down><Down><Enter><Enter><Down><Enter>33<Enter>n<"
                                     "Down><Down><Down><Enter>" },
        folder);
    ASSERT_EQ(run.status, 0) << run.err;

    EXPECT_EQ(times_masked(read_file(folder + "/pupil.csv")),
        header_line + "T,45,miss," + who(false) + "\nT,33,hit,117" + who(true) + "\n");
}

// Without --pupil the environment's BALLISTIKA_PUPIL names the pupil, and
// without either the login name; the machine is always the host's name.
TEST(ResultsFile, the_pupil_is_the_one_named_else_the_environments_else_the_login_name)
{
    const passwd* login = getpwuid(getuid());
    ASSERT_NE(login, nullptr);
    struct Case {
        const char* what;
        std::vector<std::string> more;
        const char* environment;
        std::string pupil;
    };
    const Case cases[] = {
        { "--pupil", { "--pupil", "Пётр" }, nullptr, "Пётр" },
        { "--pupil over the environment", { "--pupil", "Пётр" }, "Анна", "Пётр" },
        { "the environment", {}, "Анна", "Анна" },
        { "the login name", {}, nullptr, login->pw_name },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = fresh_folder("results_pupil");
        std::vector<std::string> arguments
            = { "--headless", "--speed", "0", "--results", "pupil.csv", "--keys", session_keys({ "45" }) };
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        if (c.environment)
            setenv(pupil_variable, c.environment, 1);
        ProgramRun run = run_program(arguments, folder);
        unsetenv(pupil_variable);

        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(times_masked(read_file(folder + "/pupil.csv")),
            header_line + "T,45,miss,," + c.pupil + "," + host_name() + ",no\n");
    }
}

TEST(ResultsFile, a_pupils_name_that_is_empty_too_long_or_not_utf8_is_refused_with_status_2)
{
    struct Case {
        const char* what;
        std::string name;
        bool from_environment;
        std::string problem;
    };
    const std::string hundred(100, 'a');
    std::string fifty_one_letters;
    for (int i = 0; i < 51; ++i)
        fifty_one_letters += "ж";
    const Case cases[] = {
        { "an empty --pupil", "", false, "--pupil is empty; a pupil needs a name" },
        { "an empty BALLISTIKA_PUPIL", "", true, "BALLISTIKA_PUPIL is empty; a pupil needs a name" },
        { "101 bytes", hundred + "b", false, "--pupil '" + hundred + "b' is longer than 100 bytes" },
        { "51 Russian letters, 102 bytes", fifty_one_letters, true, "is longer than 100 bytes" },
        { "a byte that is not UTF-8", "Ann\xE9", false, "--pupil 'Ann\\xE9' is not UTF-8" },
        { "an overlong form", "\xC0\xAF", true, "BALLISTIKA_PUPIL '\\xC0\\xAF' is not UTF-8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = fresh_folder("results_bad_pupil");
        std::vector<std::string> arguments
            = { "--headless", "--screenshot", "end.png", "--results", "pupil.csv", "--keys", "<Enter>" };
        if (c.from_environment)
            setenv(pupil_variable, c.name.c_str(), 1);
        else
            arguments.insert(arguments.end(), { "--pupil", c.name });
        ProgramRun run = run_program(arguments, folder);
        unsetenv(pupil_variable);

        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(c.problem), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder + "/pupil.csv"));
        EXPECT_FALSE(fs::exists(folder + "/end.png"));
    }
    // A name of exactly 100 bytes is a name.
    std::string folder = fresh_folder("results_long_pupil");
    ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", hundred, "--keys",
                                     session_keys({ "45" }) },
        folder);
    EXPECT_EQ(run.status, 0) << run.err;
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
        { "a missing folder", "missing/pupil.csv", {},
            "cannot open the results file 'missing/pupil.csv': No such file" },
        { "a device", "/dev/full", {}, "the results file '/dev/full' is not a regular file" },
        { "a pipe nobody reads", "pipe", {}, "the results file 'pipe' is not a regular file" },
        { "the key script", "./keys", { "--keys-file", "keys" },
            "--results './keys' is the key file (--keys-file 'keys')" },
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
// (EFBIG) while the file opens and the lesson runs as usual; the run ends with 1
// however the lesson ended.
TEST(ResultsFile, a_row_that_cannot_be_written_is_reported_at_once_and_the_run_ends_with_status_1)
{
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        { "a session to its end (status 0 otherwise)", session_keys({ "45", "33" }) },
        { "a script used up (status 3 otherwise)", "<Enter><Down><Enter>45<Enter>y33<Enter>" },
    };
    constexpr rlim_t size_limit = 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = fresh_folder("results_lost_row");
        std::string earlier = header_line + std::string(size_limit - 24, '#') + "\n";
        earlier.resize(size_limit, '#');
        write_file(folder + "/pupil.csv", earlier);
        ProgramRun run = run_with_file_size_limit(size_limit,
            { "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil, "--keys", c.keys }, folder);

        EXPECT_EQ(run.status, 1);
        const std::string lost
            = "ballistika: cannot write to the results file 'pupil.csv': File too large; this row is lost: '";
        std::vector<std::string> rows;
        for (std::size_t at = run.err.find(lost); at != std::string::npos; at = run.err.find(lost, at + 1)) {
            std::size_t start = at + lost.size();
            rows.push_back(after_the_time(run.err.substr(start, run.err.find("'\n", start) - start)));
        }
        EXPECT_EQ(rows, (std::vector<std::string> { "45,miss," + who(), "33,hit,117" + who() })) << run.err;
        EXPECT_NE(run.err.find("2 rows of this session could not be written to the results file 'pupil.csv'"),
            std::string::npos)
            << run.err;
        EXPECT_EQ(read_file(folder + "/pupil.csv"), earlier);
    }
}

// The trail's file cannot take the first shot's flight; the results file, written
// after the trail, still gets the row of that shot and of the next.
TEST(ResultsFile, a_record_that_fails_loses_no_row_of_the_results_file_and_the_run_ends_with_status_1)
{
    std::string folder = fresh_folder("results_trail_fails");
    ProgramRun run = run_with_file_size_limit(4096,
        { "--headless", "--speed", "0", "--trail", "flight.csv", "--results", "pupil.csv", "--pupil", pupil, "--keys",
            session_keys({ "45", "33" }) },
        folder);

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ballistika: cannot write the trail file 'flight.csv'"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("results file"), std::string::npos) << run.err;
    EXPECT_EQ(times_masked(read_file(folder + "/pupil.csv")),
        header_line + "T,45,miss," + who() + "\nT,33,hit,117" + who() + "\n");
}

TEST(ResultsFile, a_new_row_starts_a_line_of_its_own_in_a_file_of_ours_however_it_was_saved)
{
    struct Case {
        const char* what;
        std::string earlier;
        std::string after; // the times of rows as "T"
    };
    const std::string crlf_header = std::string(results_header) + "\r\n";
    const std::string older_crlf_header = std::string(shots_only_header) + "\r\n";
    const std::string row = "T,45,miss," + who() + "\n";
    const std::string earlier_row = "2026-03-09 08:05:07,33,hit,117,Петров Пётр,room-3,no";
    const Case cases[] = {
        { "an empty file", "", header_line + row },
        { "a last row without a newline", header_line + earlier_row,
            header_line + "T,33,hit,117,Петров Пётр,room-3,no\n" + row },
        { "the header alone without a newline", results_header, header_line + row },
        { "lines ending in CR LF", crlf_header + earlier_row + "\r\n",
            crlf_header + "T,33,hit,117,Петров Пётр,room-3,no\r\n" + row },
        { "a byte order mark before the header", "\xEF\xBB\xBF" + crlf_header, "\xEF\xBB\xBF" + crlf_header + row },
        // A file begun by an earlier version keeps its four columns.
        { "the older header", older_header_line + "2026-03-09 08:05:07,33,hit,117\n",
            older_header_line + "T,33,hit,117\nT,45,miss,\n" },
        { "the older header alone without a newline", shots_only_header, older_header_line + "T,45,miss,\n" },
        { "the older header in CR LF after a byte order mark",
            "\xEF\xBB\xBF" + older_crlf_header + "2026-03-09 08:05:07,90,rings,",
            "\xEF\xBB\xBF" + older_crlf_header + "T,90,rings,\nT,45,miss,\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = fresh_folder("results_saved_elsewhere");
        write_file(folder + "/pupil.csv", c.earlier);
        ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil,
                                         "--keys", session_keys({ "45" }) },
            folder);

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(times_masked(read_file(folder + "/pupil.csv")), c.after);
    }
}

TEST(ResultsFile, a_file_that_starts_with_another_header_is_refused_at_start_naming_what_it_starts_with)
{
    struct Case {
        const char* what;
        std::string content;
        std::string shown;
    };
    std::string cyrillic;
    for (int i = 0; i < 100; ++i)
        cyrillic += "\u0416";
    const Case cases[] = {
        { "another table", "Name,Score\nAnna,5\n", "'Name,Score'" },
        { "our header cut short", "time,angle", "'time,angle'" },
        { "our header in capitals", "Time,Angle,Outcome,Pass\n", "'Time,Angle,Outcome,Pass'" },
        { "an empty first line", "\n" + header_line, "''" },
        { "a picture", "\x89PNG\r\n\x1A\n", "'\\x89PNG\\r'" },
        { "a terminal escape", "\x1B[2J" + header_line, "'\\x1B[2J" + std::string(results_header) + "'" },
        { "the older header with a column added", "time,angle,outcome,pass,note\n", "'time,angle,outcome,pass,note'" },
        // 128 bytes are read: the letter and 63 two-byte ones, and half of the next, left out.
        { "a long line", "a" + cyrillic + "\n", "'a" + cyrillic.substr(0, 126) + "' (cut short)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = fresh_folder("results_foreign");
        write_file(folder + "/pupil.csv", c.content);
        ProgramRun run = run_program({ "--headless", "--screenshot", "end.png", "--results", "pupil.csv", "--pupil",
                                         pupil, "--keys", "<Enter>" },
            folder);

        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "ballistika: the results file 'pupil.csv' starts with " + c.shown + not_our_header);
        EXPECT_EQ(read_file(folder + "/pupil.csv"), c.content);
        EXPECT_FALSE(fs::exists(folder + "/end.png"));
    }
}

// Between two rows the file is changed under its name, as an editor, a
// spreadsheet or the teacher does: the second row goes to the file that has the
// name then, or is lost, and said to be, when that file is not ours. The first
// file, kept under a second name, never gets it.
TEST(ResultsFile, each_row_goes_to_the_file_that_has_the_name_when_the_row_is_written)
{
    const std::string first = header_line + "T,45,miss," + who() + "\n";
    const std::string rings = "T,90,rings," + who(), hit = "T,33,hit,117" + who() + "\n";
    auto replaced_with = [](const std::string& content) {
        return [content](const fs::path& file) {
            write_file(file.string() + ".new", content);
            fs::rename(file.string() + ".new", file);
        };
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        std::string after; // the file with the name, the times of rows as "T"
        std::string lost;  // what the lost row's message starts with, or nothing
    };
    const Case cases[] = {
        { "saved by rename with a row added", replaced_with(first + rings + "\n"), first + rings + "\n" + hit, "" },
        { "saved by rename without the last newline", replaced_with(header_line + rings),
            header_line + rings + "\n" + hit, "" },
        { "deleted", [](const fs::path& file) { fs::remove(file); }, header_line + hit, "" },
        { "replaced by a file of the older columns", replaced_with(older_header_line + "T,90,rings,\n"),
            older_header_line + "T,90,rings,\nT,33,hit,117\n", "" },
        { "replaced by another table", replaced_with("Name,Score\n"), "Name,Score\n",
            "starts with 'Name,Score'" + not_our_header },
        { "replaced by a folder", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); },
            "(not a file)", "cannot open the results file" },
        { "replaced by a pipe", [](const fs::path& file) { fs::remove(file), mkfifo(file.c_str(), 0644); },
            "(not a file)", "is not a regular file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = fresh_folder("results_renamed");
        fs::path file = folder / "pupil.csv", kept = folder / "kept.csv";
        std::ostringstream errors;
        ResultsFile results(file.string(), { pupil, host_name() }, errors);
        results.shot_answered(StringDesc("45"), flight_at_angle(45));
        fs::create_hard_link(file, kept);
        std::string kept_before = read_file(kept);
        c.change(file);
        results.shot_answered(StringDesc("33"), flight_at_angle(33));

        EXPECT_EQ(fs::is_regular_file(file) ? times_masked(read_file(file)) : "(not a file)", c.after);
        EXPECT_EQ(times_masked(kept_before), first);
        EXPECT_EQ(read_file(kept), kept_before);
        EXPECT_EQ(results.rows_lost(), c.lost.empty() ? 0 : 1);
        EXPECT_EQ(errors.str().empty(), c.lost.empty()) << errors.str();
        EXPECT_NE(errors.str().find(c.lost), std::string::npos) << errors.str();
        EXPECT_EQ(errors.str().find("; this row is lost: ") != std::string::npos, !c.lost.empty()) << errors.str();
    }
}

class ResultsOnASmallDisk : public SmallDisk {
protected:
    ResultsOnASmallDisk()
        : SmallDisk("results_small_disk")
    {
    }
};

// The file ends a few bytes short of a disk page and the disk is full, so the
// row's first bytes fit and the rest do not: it is cut off again. Once there is
// room, the next row starts a line of its own.
TEST_F(ResultsOnASmallDisk, a_row_that_does_not_fit_is_cut_off_again_and_the_next_starts_a_line_of_its_own)
{
    struct Case {
        const char* what;
        std::string last_line_end;
        std::string lead_in;
    };
    const Case cases[] = {
        { "a last line with its newline", "\n", "" },
        { "a last line without one", "", "\n" },
    };
    constexpr std::size_t room_in_the_page = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty_filler();
        fs::path file = disk_ / "pupil.csv";
        fs::remove(file);
        struct statvfs space { };
        ASSERT_EQ(statvfs(disk_.c_str(), &space), 0);
        std::size_t page = space.f_frsize;
        std::string earlier = header_line
            + std::string(page - room_in_the_page - header_line.size() - c.last_line_end.size(), '#') + c.last_line_end;
        write_file(file, earlier);
        std::ostringstream errors;
        ResultsFile results(file.string(), { pupil, host_name() }, errors);
        fill_leaving(0);
        results.shot_answered(StringDesc("45"), flight_at_angle(45));

        EXPECT_EQ(read_file(file), earlier);
        EXPECT_EQ(results.rows_lost(), 1);
        EXPECT_NE(errors.str().find("No space left on device; this row is lost: "), std::string::npos) << errors.str();
        empty_filler();
        results.shot_answered(StringDesc("33"), flight_at_angle(33));
        EXPECT_EQ(times_masked(read_file(file)), earlier + c.lead_in + "T,33,hit,117" + who() + "\n");
        EXPECT_EQ(results.rows_lost(), 1);
    }
}

// Copies of the program started at the same instant on a file that is not there
// yet, each answering one shot: one header, and every row whole on a line of its
// own. Each copy waits at a gate (a pipe) that opens for all at once.
TEST(ResultsFile, copies_started_at_once_on_a_new_file_write_one_header_and_every_row_whole)
{
    constexpr int copies = 8, rounds = 30;
    int rounds_gone_wrong = 0;
    std::string first_wrong;
    for (int round = 0; round < rounds; ++round) {
        std::string folder = fresh_folder("results_copies");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < copies; ++copy) {
            pid_t child = fork();
            if (child == 0) {
                close(gate[1]);
                char opened = 0;
                while (read(gate[0], &opened, 1) < 0 && errno == EINTR) { }
                close(gate[0]);
                ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "pupil.csv", "--pupil", pupil,
                                                 "--keys", session_keys({ "45" }) },
                    folder);
                _exit(run.status);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t child : children) {
            int status = -1;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ended with " << status;
        }
        std::string written = times_masked(read_file(folder + "/pupil.csv"));
        std::string expected = header_line;
        for (int copy = 0; copy < copies; ++copy)
            expected += "T,45,miss," + who() + "\n";
        if (written != expected && rounds_gone_wrong++ == 0)
            first_wrong = written;
    }
    EXPECT_EQ(rounds_gone_wrong, 0) << "of " << rounds << " rounds; the first:\n" << first_wrong;
}

}
