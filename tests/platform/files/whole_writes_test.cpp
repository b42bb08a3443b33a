// Writes that are whole however the run ends: a pipe closed at the reader is a
// write error, reported, status 1; a signal in the middle of a write ends the run
// with the signal's status and leaves no temporary file, and the file holds what it
// held before or a whole state of the run; a full disk leaves the last whole state.
// The real program, real pipes, real signals and a small real disk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

const char* program_path()
{
    const char* program = std::getenv("BALLISTIKA");
    return program ? program : BALLISTIKA_PROGRAM;
}

// A descriptor the child keeps as the number given, across exec.
void place_descriptor(int descriptor, int number)
{
    if (descriptor < 0)
        return;
    if (descriptor == number)
        fcntl(descriptor, F_SETFD, 0);
    else
        dup2(descriptor, number);
}

// The program started in the folder, its standard error into err.txt there, its
// standard output on the descriptor given (else /dev/null) and the other one given
// as its descriptor 3. SIGINT, SIGTERM and SIGHUP are at their defaults and not
// held, whatever the test was started with: a background job ignores SIGINT.
pid_t start_program(
    const std::vector<std::string>& arguments, const fs::path& folder, int standard_output = -1, int descriptor_3 = -1)
{
    pid_t child = fork();
    if (child != 0)
        return child;
    int null = open("/dev/null", O_WRONLY);
    int errors = open((folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(folder.c_str()) != 0 || null < 0 || errors < 0)
        _exit(127);
    place_descriptor(standard_output >= 0 ? standard_output : null, STDOUT_FILENO);
    place_descriptor(errors, STDERR_FILENO);
    place_descriptor(descriptor_3, 3);
    for (int signal : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> argv { const_cast<char*>(program_path()) };
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The status as a shell reports it: 128 + the signal's number for a program
// that a signal ended.
int shell_status(int wait_status)
{
    if (WIFSIGNALED(wait_status))
        return 128 + WTERMSIG(wait_status);
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

int wait_for_end(pid_t child)
{
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    return shell_status(wait_status);
}

std::set<std::string> hidden_files_in(const fs::path& folder)
{
    std::set<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            hidden.insert(entry.path().filename().string());
    return hidden;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The sizes of the whole states of a trail: its header, then each shot's rows.
std::set<std::size_t> shot_ends(const std::string& trail)
{
    std::set<std::size_t> ends { trail.size() };
    std::string shot;
    for (std::size_t at = trail.find('\n'); at != std::string::npos && at + 1 < trail.size();
         at = trail.find('\n', at + 1)) {
        std::string row_shot = trail.substr(at + 1, trail.find(',', at + 1) - (at + 1));
        if (row_shot != shot)
            ends.insert(at + 1);
        shot = row_shot;
    }
    return ends;
}

bool whole_trail(const std::string& content, const std::string& finished)
{
    return finished.starts_with(content) && shot_ends(finished).contains(content.size());
}

bool whole_lines(const std::string& content, const std::string& finished)
{
    return finished.starts_with(content) && (content.empty() || content.ends_with("\n"));
}

// Forty shots at 33 degrees: a trail of some fifty rows a shot, a pixel trail of
// 117, a transcript of some lines.
const std::string many_shots = "<clock 12:00:00.00><Enter><Down><Enter>" + repeated("33<Enter>y", 40);

// ---- Pipes closed at the reader --------------------------------------------------------

TEST(ClosedPipe, standard_output_with_no_reader_ends_the_run_with_status_1_and_says_so)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] {
        { { "--headless", "--keys", "<idle 3><shot a>" },
            "ballistika: cannot write the line of the shot 'a' to the standard output: Broken pipe\n" },
        { { "--help" }, "ballistika: cannot write the standard output: Broken pipe\n" },
        { { "--version" }, "ballistika: cannot write the standard output: Broken pipe\n" },
        { { "--answer-key" }, "ballistika: cannot write the standard output: Broken pipe\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        fs::path folder = fresh_folder("whole_writes/closed_output");
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        close(ends[0]);
        pid_t child = start_program(c.arguments, folder, ends[1]);
        close(ends[1]);
        EXPECT_EQ(wait_for_end(child), 1);
        EXPECT_EQ(read_file(folder / "err.txt"), c.message);
    }
}

// The pipe holds one page; its reader takes the first byte written and leaves, with
// the rest of the run's rows still to come. (A trail that fails is reported and
// the lesson goes on without it; the transcript ends the lesson.)
TEST(ClosedPipe, a_transcript_or_trail_whose_reader_leaves_ends_the_run_with_status_1_and_says_so)
{
    struct Case {
        const char* option;
        std::string message;
    };
    const Case cases[] {
        { "--transcript", "ballistika: cannot write the transcript '/dev/fd/3': Broken pipe" },
        { "--trail", "ballistika: cannot write the trail file '/dev/fd/3': Broken pipe" },
        { "--trail-pixels", "ballistika: cannot write the pixel trail file '/dev/fd/3': Broken pipe" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        fs::path folder = fresh_folder("whole_writes/reader_leaves");
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        ASSERT_EQ(fcntl(ends[1], F_SETPIPE_SZ, 4096), 4096);
        pid_t child = start_program({ "--headless", "--keys", many_shots, c.option, "/dev/fd/3" }, folder, -1, ends[1]);
        close(ends[1]);
        char first = 0;
        EXPECT_EQ(read(ends[0], &first, 1), 1);
        close(ends[0]);
        EXPECT_EQ(wait_for_end(child), 1);
        std::string said = read_file(folder / "err.txt");
        EXPECT_TRUE(said.starts_with(c.message)) << said;
    }
}

// A transcript has nothing to write before the lesson speaks; its first line,
// at the first keyboard read, comes before any picture or shot line.
TEST(FirstWrite, a_transcript_on_a_full_device_ends_the_run_with_status_1_before_anything_is_written)
{
    fs::path folder = fresh_folder("whole_writes/transcript_full");
    ProgramRun run = run_program({ "--headless", "--keys", "<shot a>", "--transcript", "/dev/full" }, folder.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ballistika: cannot write the transcript '/dev/full': No space left on device\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder / "a.png"));
}

// ---- Signals in the middle of a write ----------------------------------------------------

// Watches a folder for the temporary file of a write to NAME, and stops the
// program while that file is there.
class WriteCatcher {
public:
    WriteCatcher(const fs::path& folder, std::string name)
        : folder_(folder)
        , prefix_("." + std::move(name) + ".")
    {
        watch_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        inotify_add_watch(watch_, folder.c_str(), IN_CREATE);
    }
    ~WriteCatcher() { close(watch_); }

    // Waits for the program to make the temporary file, and stops it there: true
    // when the program is stopped with the file in place, false when it ended
    // before that (its status is then in ended).
    bool stop_in_a_write(pid_t child, int& ended)
    {
        for (;;) {
            pollfd ready { watch_, POLLIN, 0 };
            poll(&ready, 1, 50);
            for (const std::string& name : created()) {
                if (name.rfind(prefix_, 0) != 0 || !name.ends_with(".tmp"))
                    continue;
                kill(child, SIGSTOP);
                int wait_status = 0;
                waitpid(child, &wait_status, WUNTRACED);
                if (!WIFSTOPPED(wait_status)) {
                    ended = shell_status(wait_status);
                    return false;
                }
                if (fs::exists(folder_ / name))
                    return true;
                kill(child, SIGCONT);
            }
            int wait_status = 0;
            if (waitpid(child, &wait_status, WNOHANG) == child) {
                ended = shell_status(wait_status);
                return false;
            }
        }
    }

private:
    std::vector<std::string> created()
    {
        std::vector<std::string> names;
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = read(watch_, events, sizeof events)) > 0;)
            for (char* at = events; at < events + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0)
                    names.emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return names;
    }

    fs::path folder_;
    std::string prefix_;
    int watch_ = -1;
};

bool is_png(const fs::path& path)
{
    try {
        read_png_file(path.string());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct Interrupted {
    const char* what;
    std::vector<std::string> arguments;
    std::string file;
    // Whether the file holds a state the run could have left whole.
    std::function<bool(const std::string& content, const fs::path& path, const std::string& finished)> whole;
};

const std::string earlier = "what the file held before the run\n";

const Interrupted interrupted_writes[] {
    { "a picture", { "--headless", "--shape", "4:3", "--keys", "<idle 3>" + repeated("<shot picture>", 150) },
        "picture.png",
        [](const std::string& content, const fs::path& path, const std::string&) {
            return content == earlier || is_png(path);
        } },
    { "the trail", { "--headless", "--keys", many_shots, "--trail", "flight.csv" }, "flight.csv",
        [](const std::string& content, const fs::path&, const std::string& finished) {
            return content == earlier || whole_trail(content, finished);
        } },
    { "the transcript", { "--headless", "--keys", many_shots, "--transcript", "said.txt" }, "said.txt",
        [](const std::string& content, const fs::path&, const std::string& finished) {
            return content == earlier || whole_lines(content, finished);
        } },
    { "the worksheet", { "--worksheet", "sheet.html", "--answer-key" }, "sheet.html",
        [](const std::string& content, const fs::path&, const std::string&) { return content == earlier; } },
};

// Each write is caught with its temporary file made: the program is stopped there,
// sent the signal and let go. A write that ends before it is stopped is let be, and
// the next one (or the next run) caught.
TEST(Interrupted, a_signal_in_a_write_ends_the_run_with_its_status_and_leaves_no_temporary_file)
{
    for (const Interrupted& write : interrupted_writes) {
        fs::path finished_folder = fresh_folder("whole_writes/finished");
        ProgramRun finished = run_program(write.arguments, finished_folder.string());
        ASSERT_TRUE(finished.status == 0 || finished.status == 3) << write.what << ": " << finished.err;
        std::string finished_content = read_file(finished_folder / write.file);
        for (int signal : { SIGINT, SIGTERM, SIGHUP }) {
            SCOPED_TRACE(testing::Message() << write.what << ", " << strsignal(signal));
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            bool caught = false;
            while (!caught && std::chrono::steady_clock::now() < deadline) {
                fs::path folder = fresh_folder("whole_writes/interrupted");
                std::ofstream(folder / write.file, std::ios::binary) << earlier;
                WriteCatcher catcher(folder, write.file);
                pid_t child = start_program(write.arguments, folder);
                int status = -1;
                caught = catcher.stop_in_a_write(child, status);
                if (!caught) {
                    ASSERT_TRUE(status == 0 || status == 3) << status << ": " << read_file(folder / "err.txt");
                    continue;
                }
                kill(child, signal);
                kill(child, SIGCONT);
                EXPECT_EQ(wait_for_end(child), 128 + signal) << read_file(folder / "err.txt");
                EXPECT_EQ(hidden_files_in(folder), std::set<std::string> {});
                fs::path path = folder / write.file;
                EXPECT_TRUE(write.whole(read_file(path), path, finished_content)) << read_file(path).substr(0, 2000);
            }
            EXPECT_TRUE(caught) << "no write was caught in progress within two minutes";
        }
    }
}

// ---- A full disk -------------------------------------------------------------------------

class FullDiskWrites : public SmallDisk {
protected:
    // A disk and a folder for each test, which CTest may run beside the others.
    FullDiskWrites()
        : SmallDisk(folder_of_this_test())
    {
    }
    static std::string folder_of_this_test()
    {
        return std::string("whole_writes/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Runs the program in a folder of its own, its files named on the small disk.
    ProgramRun run(const std::vector<std::string>& arguments)
    {
        return run_program(arguments, fresh_folder(folder_of_this_test() + "_run"));
    }
    std::string on_disk(const std::string& name) const { return (disk_ / name).string(); }
    // As a message names it: a long path is cut in the middle.
    std::string shown_on_disk(const std::string& name) const { return shown_text(on_disk(name)); }
    void empty_the_disk()
    {
        for (const auto& entry : fs::directory_iterator(disk_))
            fs::remove_all(entry.path());
    }
};

// A page that does not fit leaves the earlier one as it was (not its first part
// written over it), and no temporary file.
TEST_F(FullDiskWrites, a_worksheet_that_does_not_fit_leaves_the_earlier_one)
{
    std::ofstream(disk_ / "sheet.html", std::ios::binary) << earlier;
    // Room for half the page.
    fill_leaving(32 * 1024);
    ProgramRun sheet = run({ "--worksheet", on_disk("sheet.html"), "--answer-key" });
    EXPECT_EQ(sheet.status, 1);
    EXPECT_EQ(sheet.err,
        "ballistika: cannot write the worksheet " + shown_on_disk("sheet.html") + ": No space left on device\n");
    std::string kept = read_file(disk_ / "sheet.html");
    EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes: " << kept.substr(0, 100);
    EXPECT_EQ(hidden_files_in(disk_), std::set<std::string> {});
}

// A shot's rows or a line that no longer fit leave the file with the shots and
// lines before them, whole, and the run ends with status 1.
TEST_F(FullDiskWrites, a_trail_or_transcript_that_fills_the_disk_keeps_its_whole_rows_and_lines)
{
    struct Case {
        const char* option;
        std::string file;
        std::string message;
        std::function<bool(const std::string& content, const std::string& finished)> whole;
    };
    const Case cases[] {
        { "--trail", "flight.csv",
            "ballistika: cannot write the trail file " + shown_on_disk("flight.csv") + ": No space left on device",
            whole_trail },
        { "--trail-pixels", "passes.csv",
            "ballistika: cannot write the pixel trail file " + shown_on_disk("passes.csv")
                + ": No space left on device",
            whole_trail },
        { "--transcript", "said.txt",
            "ballistika: cannot write the transcript " + shown_on_disk("said.txt") + ": No space left on device",
            whole_lines },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        fs::path elsewhere = fresh_folder("whole_writes/full_disk_whole");
        ASSERT_EQ(run_program({ "--headless", "--keys", many_shots, c.option, c.file }, elsewhere.string()).status, 3);
        std::string finished = read_file(elsewhere / c.file);
        empty_the_disk();
        // Room for a few shots' rows, or a few screens' lines.
        fill_leaving(c.file == "said.txt" ? 8 * 1024 : 24 * 1024);

        ProgramRun run_to_full = run({ "--headless", "--keys", many_shots, c.option, on_disk(c.file) });
        EXPECT_EQ(run_to_full.status, 1);
        EXPECT_TRUE(first_line(run_to_full.err).starts_with(c.message)) << run_to_full.err;
        std::string kept = read_file(disk_ / c.file);
        EXPECT_GT(kept.size(), 100u);
        EXPECT_LT(kept.size(), finished.size());
        EXPECT_TRUE(c.whole(kept, finished)) << kept.substr(kept.size() - std::min<std::size_t>(kept.size(), 200));
        EXPECT_EQ(hidden_files_in(disk_), std::set<std::string> {});
    }
}

// The header is written at start: a disk with no room for it refuses the trail
// before the run, and the earlier trail stays as it was.
TEST_F(FullDiskWrites, a_trail_with_no_room_for_its_header_is_refused_at_start)
{
    std::ofstream(disk_ / "flight.csv", std::ios::binary) << earlier;
    fill_leaving(0);
    ProgramRun refused
        = run({ "--headless", "--keys", "<idle 3><shot a>", "--trail", on_disk("flight.csv"), "--out", on_disk(".") });
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(first_line(refused.err),
        "ballistika: cannot write the trail file " + shown_on_disk("flight.csv") + ": No space left on device");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(read_file(disk_ / "flight.csv"), earlier);
    EXPECT_EQ(hidden_files_in(disk_), std::set<std::string> {});
}

}
