// The class folder: each pupil's rows in a file of their own, named safely after
// the pupil; copies of the program for several pupils writing into one folder at
// once; the folder set once by the teacher in settings.ini.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "program/records/pupil.h"
#include "program/records/results_file.h"
#include "program/records/settings.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// Replaces any earlier content. Binary mode keeps CR LF and other bytes as given, and the unnamed
// stream is closed on return, so a run started next sees the whole file.
void write_file(const fs::path& path, const std::string& content)
{
    // An ofstream makes no folders, and without them it would fail to open without a word.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// From the title to the shot task, the answers each followed by "yes" but the
// last, then the menu's last item.
std::string session_keys(const std::vector<std::string>& answers)
{
    // For { "45", "57" } the script is
    // "<Enter><Down><Enter>45<Enter>y57<Enter>n<Down><Down><Down><Enter>".
    std::string keys = "<Enter><Down><Enter>";
    for (std::size_t i = 0; i < answers.size(); ++i)
        keys += answers[i] + "<Enter>" + (i + 1 < answers.size() ? "y" : "n");
    return keys + "<Down><Down><Down><Enter>";
}

// The rows of a results file, each without its time.
std::vector<std::string> rows_without_times(const fs::path& file)
{
    std::vector<std::string> rows;
    // A time such as "2026-12-24 10:15:03," takes 20 characters, and the '-' at index 4 tells it
    // from other lines. The header is kept whole, so the tests can compare it as the first row.
    for (const std::string& line : lines_of(read_file(file)))
        rows.push_back(line.size() > 20 && line[4] == '-' ? line.substr(20) : line);
    return rows;
}

// Lists everything in the folder, hidden entries and subfolders included, so a stray lock or
// temporary file makes an exact comparison fail.
std::vector<std::string> files_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// Looks for the ASCII control characters, 00 to 1F and 7F. Without the cast, the bytes of Cyrillic
// letters would be negative where char is signed and would count as below 0x20.
bool has_control_character(const std::string& name)
{
    return std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

TEST(PupilFileName, a_name_keeps_its_letters_and_every_byte_that_could_change_the_path_is_escaped)
{
    struct Case {
        std::string pupil;
        std::string file;
    };
    // An escape is '%' and two capital hex digits for each byte, so U+202E, three bytes long,
    // becomes "%E2%80%AE". Dots of the name are escaped wherever they stand, which leaves the one
    // before "csv" as the only plain dot. '%' itself becomes "%25", or a typed "a%2Fb" would share
    // a file with "a/b".
    const Case cases[] = {
        { "Иванова Анна", "Иванова Анна.csv" },
        { "O'Brien-Smith (7б), 2+", "O'Brien-Smith (7б), 2+.csv" },
        { "a/b", "a%2Fb.csv" },
        { "..", "%2E%2E.csv" },
        { "../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.csv" },
        { ".hidden", "%2Ehidden.csv" },
        { "И. И. Петров", "И%2E И%2E Петров.csv" },
        { "tab\there\n", "tab%09here%0A.csv" },
        { "100%", "100%25.csv" },
        { "~anna", "%7Eanna.csv" },
        { "C:\\pupils\\*?\"<>|", "C%3A%5Cpupils%5C%2A%3F%22%3C%3E%7C.csv" },
        { "\u202Egpj.exe", "%E2%80%AEgpj%2Eexe.csv" },
        { "\xC2\x85next line", "%C2%85next line.csv" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupil);
        EXPECT_EQ(pupil_file_name(c.pupil), c.file);
    }
}

// Names a careless mapping would give one file: a slash and its escape, a
// character and its replacement, long names that differ only at their ends.
TEST(PupilFileName, two_names_never_give_one_file_and_no_file_name_is_unsafe_or_too_long)
{
    // Names and their own escapes side by side: "a/b" gives "a%2Fb.csv", so the typed "a%2Fb" has
    // to give something else, "a%252Fb.csv".
    std::vector<std::string> names = { "a/b", "a_b", "a%2Fb", "a\\b", "a:b", "a.b", "a%2Eb", "a b", "~", "%7E", "a~b" };
    // Escaped in full, a hundred slashes would take 300 bytes, so such a name has to be shortened.
    // The next name shares its first 99 characters and differs in the last one, which a plain cut
    // would lose.
    std::string hundred_slashes(100, '/');
    names.push_back(hundred_slashes);
    names.push_back(hundred_slashes.substr(0, 99) + "x");
    names.push_back(std::string(99, '.') + "y");
    std::string russian;
    // Fifty letters of two bytes are 100 bytes, and as none is escaped the name is kept whole.
    for (int i = 0; i < 50; ++i)
        russian += "ж";
    names.push_back(russian);
    // Sixty '?' take 180 bytes as escapes; with 38 bytes of letters (19 whole ones) and the last
    // character that is 219, over the bound. The two names differ only in that last character.
    for (char last : { 'a', 'b' })
        names.push_back(std::string(60, '?') + russian.substr(0, 38) + last);

    std::set<std::string> files;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string file = pupil_file_name(name);
        files.insert(file);
        // 200 bytes for the name and 4 for ".csv".
        EXPECT_LE(file.size(), 204u);
        EXPECT_EQ(file.find('/'), std::string::npos);
        // Along with the check for '/', this keeps a name from leading out of the class folder.
        EXPECT_EQ(file.find(".."), std::string::npos);
        EXPECT_NE(file.front(), '.');
        EXPECT_FALSE(has_control_character(file));
        EXPECT_TRUE(file.ends_with(".csv"));
    }
    // The set drops repeats, so equal sizes mean that no two names met in one file. The names in
    // the list must themselves differ, or this fails for no fault of the mapping.
    EXPECT_EQ(files.size(), names.size());
    EXPECT_EQ(pupil_file_name(russian), russian + ".csv");
}

// Three pupils, each in a copy of the program of their own, shoot at the same
// moment into one folder: each file is whole, with one header and the pupil's own
// rows alone. Each copy waits at a gate (a pipe) that opens for all at once.
TEST(ClassFolder, three_pupils_writing_to_one_folder_at_once_get_a_whole_file_each)
{
    // Two of the names need escaping, "Петров%2FПётр.csv" and "%2EСидоров.csv", while the rows
    // inside must carry the name as it was given.
    const std::vector<std::string> pupils = { "Иванова Анна", "Петров/Пётр", ".Сидоров" };
    const std::vector<std::string> answers = { "45", "57", "33" };
    // How the copies overlap differs from run to run, so one good round says little.
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Emptied for each round, since rows are appended and those of the last round would be
        // counted again.
        fs::path work = fresh_folder("class_folder_at_once");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (const std::string& pupil : pupils) {
            pid_t child = fork();
            if (child == 0) {
                // A read ends only when no process holds the write end any more; a child that kept
                // its own copy would wait for ever.
                close(gate[1]);
                char opened = 0;
                // Nothing is ever written to the pipe: read returns 0 at its end, and the loop
                // repeats only when a signal interrupts it.
                while (read(gate[0], &opened, 1) < 0 && errno == EINTR) { }
                close(gate[0]);
                ProgramRun run = run_program({ "--headless", "--speed", "0", "--results", "class/", "--pupil", pupil,
                                                 "--keys", session_keys(answers) },
                    work.string());
                // Leaves without the exit handlers and stream buffers inherited from the test
                // process, which would otherwise run and be written a second time.
                _exit(run.status);
            }
            children.push_back(child);
        }
        close(gate[0]);
        // Opens the gate. A child forked later also holds a write end until it closes it, so no
        // copy starts before all of them have got that far.
        close(gate[1]);
        for (pid_t child : children) {
            // Should waitpid fail, the -1 stays, and WIFEXITED does not take it for a normal end.
            int status = -1;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ended with " << status;
        }

        std::vector<std::string> expected_files;
        expected_files.reserve(pupils.size());
        for (const std::string& pupil : pupils)
            expected_files.push_back(pupil_file_name(pupil));
        std::sort(expected_files.begin(), expected_files.end());
        // The exact list also shows that nothing else is left in the folder. The loop below reads
        // these files, so a wrong list stops the test here.
        ASSERT_EQ(files_in(work / "class"), expected_files);
        for (const std::string& pupil : pupils) {
            // Starts with a comma because it follows the pass column, which is empty for a miss:
            // "45,miss," and this give "45,miss,,Иванова Анна,...".
            std::string who = "," + pupil + "," + machine_name() + ",no";
            EXPECT_EQ(rows_without_times(work / "class" / pupil_file_name(pupil)),
                (std::vector<std::string> { results_header, "45,miss," + who, "57,miss," + who, "33,hit,117" + who }));
        }
    }
}

// Gives each test a work folder of its own, named after the test, with the settings file, the
// class folders and the runs under it. The program finds the settings through XDG_CONFIG_HOME, so
// a test only writes the file and calls run.
class ClassSettings : public ::testing::Test {
protected:
    ClassSettings()
        : work_(fresh_folder(
            std::string("class_settings_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Set for the whole test process before the test body starts, and so before any run; it
        // keeps the settings of whoever runs the tests out of play.
        setenv("XDG_CONFIG_HOME", (work_ / "config").c_str(), 1);
    }
    ~ClassSettings() override { unsetenv("XDG_CONFIG_HOME"); }

    // Writes the whole file anew, so the text must bring its own [results] line.
    void set_folder(const std::string& lines) { write_file(work_ / "config/ballistika/settings.ini", lines); }

    // Every run is for the pupil Анна, and relative names in the further arguments fall under
    // work_/run.
    ProgramRun run(const std::vector<std::string>& more)
    {
        std::vector<std::string> arguments = { "--headless", "--speed", "0", "--pupil", "Анна" };
        arguments.insert(arguments.end(), more.begin(), more.end());
        return run_program(arguments, (work_ / "run").string());
    }

    fs::path work_;
};

TEST_F(ClassSettings, the_class_folder_of_the_settings_gets_the_pupils_file_and_is_made_when_missing)
{
    // Decoys surround the right line: a note, and a folder of the same key in another section. The
    // right one has another case, blanks at both ends and quotes, and none of these may reach the
    // path.
    set_folder("# set by the teacher\n[lesson]\nfolder = /elsewhere\n\n[Results]\n  Folder = \""
        + (work_ / "share/7b").string() + "\"  \n");
    // Two levels, share and 7b, are missing at this point. The second run finds them there and
    // must add its row to the same file under the one header.
    ProgramRun made = run({ "--class-results", "--keys", session_keys({ "45" }) });
    ASSERT_EQ(made.status, 0) << made.err;
    ProgramRun again = run({ "--class-results", "--keys", session_keys({ "33" }) });
    ASSERT_EQ(again.status, 0) << again.err;

    std::string who = ",Анна," + machine_name() + ",no";
    EXPECT_EQ(rows_without_times(work_ / "share/7b/Анна.csv"),
        (std::vector<std::string> { results_header, "45,miss," + who, "33,hit,117" + who }));
    EXPECT_EQ(files_in(work_ / "share/7b"), (std::vector<std::string> { "Анна.csv" }));
}

TEST_F(ClassSettings, a_folder_from_the_home_folder_is_taken_from_home)
{
    // Copied into a string, since setenv may make the pointer from getenv invalid.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", work_.c_str(), 1);
    set_folder("[results]\nfolder=~/share/\n");
    ProgramRun run_from_home = run({ "--class-results", "--keys", session_keys({ "45" }) });
    // Put back before the first ASSERT, which would leave the test at once and the later ones with
    // the wrong home.
    setenv("HOME", home.c_str(), 1);

    ASSERT_EQ(run_from_home.status, 0) << run_from_home.err;
    EXPECT_TRUE(fs::is_regular_file(work_ / "share/Анна.csv"));
}

TEST_F(ClassSettings, without_a_usable_class_folder_the_lesson_does_not_start_and_says_why)
{
    struct Case {
        const char* what;
        std::string settings; // none: no file
        std::vector<std::string> arguments;
        std::string problem;
    };
    // The file is named as every path in a message is, so a deep work folder is cut the same way.
    const std::string user_file = shown_text((work_ / "config/ballistika/settings.ini").string());
    // The first two rows need a machine whose /etc/ballistika/settings.ini sets no class folder,
    // because the program looks there after the user's file. Some problems are whole messages and
    // some only the telling part, as they are searched for within the first line.
    const Case cases[] = {
        { "no settings file", "", { "--class-results" },
            "--class-results: no class folder is set; write 'folder = DIR' under '[results]' in " + user_file
                + " or '/etc/ballistika/settings.ini'" },
        { "no folder in it", "[results]\n# folder = /srv\n", { "--class-results" }, "no class folder is set" },
        { "a relative folder", "[results]\nfolder = share\n", { "--class-results" },
            "--class-results: the class folder 'share' of " + user_file + " is not a full path (from / or ~/)" },
        { "a file for a folder", "[results]\nfolder = " + (work_ / "taken").string() + "\n", { "--class-results" },
            "--class-results " + shown_text((work_ / "taken").string()) + " is not a folder" },
        { "a file given as --results DIR/", "", { "--results", (work_ / "taken").string() + "/" },
            "cannot make the folder" },
        { "with --results", "", { "--class-results", "--results", "x.csv" },
            "--results and --class-results cannot go together" },
        { "--pupil alone", "", {}, "--pupil goes with --results or --class-results" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the case before, so that a case with empty settings truly has
        // none.
        fs::remove_all(work_ / "config");
        if (!c.settings.empty())
            set_folder(c.settings);
        // A regular file where two of the cases ask for a folder.
        write_file(work_ / "taken", "a file\n");
        std::vector<std::string> arguments = c.arguments;
        // The picture serves as a trace of a lesson that ran: it must not be there after a
        // refusal.
        arguments.insert(arguments.end(), { "--screenshot", "end.png", "--keys", "<Enter>" });
        ProgramRun refused = run(arguments);

        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.substr(0, refused.err.find('\n')).find(c.problem), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(work_ / "run/end.png"));
    }
}

TEST(Settings, a_value_is_read_from_its_section_whatever_the_case_blanks_quotes_and_notes_around_it)
{
    struct Case {
        const char* what;
        std::string text;
        // No value means that the section does not have the key; an empty string means that the
        // key stands there with nothing after it.
        std::optional<std::string> folder;
    };
    // Quotes are taken off but the blanks inside them stay, the later of two lines wins, and only
    // the first '=' divides key from value, so "/srv/a=b" comes through whole.
    const Case cases[] = {
        { "plain", "[results]\nfolder = /srv/7b\n", "/srv/7b" },
        { "no blanks, CR LF", "[results]\r\nfolder=/srv/7b\r\n", "/srv/7b" },
        { "other case", "[ RESULTS ]\nFOLDER = /srv/7b\n", "/srv/7b" },
        { "quoted with blanks inside", "[results]\nfolder = \" /srv/7 b \"\n", " /srv/7 b " },
        { "the last of two", "[results]\nfolder = /a\nfolder = /b\n", "/b" },
        { "in another section", "[lesson]\nfolder = /a\n[results]\n", std::nullopt },
        { "before any section", "folder = /a\n[results]\n", std::nullopt },
        { "a note", "[results]\n# folder = /a\n; folder = /b\n", std::nullopt },
        { "an empty value", "[results]\nfolder =\n", "" },
        { "an equals sign in the value", "[results]\nfolder = /srv/a=b\n", "/srv/a=b" },
        { "no newline at the end", "[results]\nfolder = /srv/7b", "/srv/7b" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ini_value(c.text, "results", "folder"), c.folder);
    }
}

TEST(Settings, the_users_file_comes_before_the_systems)
{
    // Stands in for the real environment: HOME gets one value and any other name the other. The
    // inner function captures by copy, so it does not depend on the arguments of this call.
    auto environment = [](const std::optional<std::string>& config, const std::optional<std::string>& home) {
        return
            [=](const char* name) -> std::optional<std::string> { return std::string(name) == "HOME" ? home : config; };
    };
    EXPECT_EQ(settings_files(environment("/cfg", "/home/t")),
        (std::vector<fs::path> { "/cfg/ballistika/settings.ini", "/etc/ballistika/settings.ini" }));
    EXPECT_EQ(settings_files(environment(std::nullopt, "/home/t")),
        (std::vector<fs::path> { "/home/t/.config/ballistika/settings.ini", "/etc/ballistika/settings.ini" }));
    // A relative XDG_CONFIG_HOME counts as not set, and the home folder's .config is used instead.
    EXPECT_EQ(settings_files(environment("relative", "/home/t")),
        (std::vector<fs::path> { "/home/t/.config/ballistika/settings.ini", "/etc/ballistika/settings.ini" }));
    // With neither variable there is no user's file to name, and only the system's is left.
    EXPECT_EQ(settings_files(environment(std::nullopt, std::nullopt)),
        (std::vector<fs::path> { "/etc/ballistika/settings.ini" }));

    fs::path work = fresh_folder("settings_order");
    fs::path user = work / "user.ini", system = work / "system.ini", missing = work / "missing.ini";
    write_file(system, "[results]\nfolder = /system\n");
    // Gives the value together with the file it came from, so that a right value from the wrong
    // file would show.
    auto folder = [&](const std::vector<fs::path>& files) {
        std::optional<Setting> found = setting_in(files, "results", "folder");
        return found ? found->value + " from " + found->file.filename().string() : "none";
    };
    EXPECT_EQ(folder({ missing, system }), "/system from system.ini");
    write_file(user, "[lesson]\nspeed = 2\n");
    // The user's file is there but lacks the key, so the search goes on: the order is by key, not
    // by the first file that exists.
    EXPECT_EQ(folder({ user, system }), "/system from system.ini");
    write_file(user, "[results]\nfolder = /user\n");
    EXPECT_EQ(folder({ user, system }), "/user from user.ini");
    EXPECT_EQ(folder({ missing }), "none");
    fs::create_directory(work / "folder.ini");
    // Only a missing file is passed over. One that is there but cannot be read, here a folder, is
    // an error, even though the system's file after it has the value.
    EXPECT_THROW(folder({ work / "folder.ini", system }), std::runtime_error);
}

}
