// The temporary files of the writes in progress, removed by a signal that ends
// the program; each case in a child process of its own, which the signal ends.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files/temporary_files.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The handler of another module (the program, beside the window module) that
// was in place first.
constexpr int earlier_handler_status = 42;
void earlier_handler(int) { _exit(earlier_handler_status); }

enum class Before { default_action, ignored, handler };

struct Case {
    const char* what;
    Before before;
    // Whether the write is still in progress when the signal comes.
    bool in_progress;
    int signal;
    bool file_removed;
    // The status as a shell shows it: 128 + the signal's number when it ended the child.
    int status;
};

int shell_status(int wait_status)
{
    return WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : WEXITSTATUS(wait_status);
}

TEST(TemporaryFiles, a_signal_removes_the_files_of_the_writes_in_progress_and_ends_as_the_signal_would)
{
    const Case cases[] {
        { "SIGINT, nothing before", Before::default_action, true, SIGINT, true, 128 + SIGINT },
        { "SIGTERM, nothing before", Before::default_action, true, SIGTERM, true, 128 + SIGTERM },
        { "SIGHUP, nothing before", Before::default_action, true, SIGHUP, true, 128 + SIGHUP },
        { "a write already done", Before::default_action, false, SIGTERM, false, 128 + SIGTERM },
        { "ignored before (nohup)", Before::ignored, true, SIGHUP, false, 0 },
        { "another module's handler before", Before::handler, true, SIGHUP, true, earlier_handler_status },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = fs::path(fresh_folder("temporary_files")) / ".picture.png.0000abcd.tmp";
        std::ofstream(file) << "half a picture";
        pid_t child = fork();
        if (child == 0) {
            std::signal(c.signal,
                c.before == Before::ignored       ? SIG_IGN
                    : c.before == Before::handler ? earlier_handler
                                                  : SIG_DFL);
            remove_temporary_files_on({ SIGINT, SIGTERM, SIGHUP });
            std::optional<ListedTemporaryFile> listed;
            {
                HeldSignals held;
                listed.emplace(file.c_str());
            }
            if (!c.in_progress)
                listed.reset();
            raise(c.signal);
            _exit(0);
        }
        int wait_status = 0;
        ASSERT_EQ(waitpid(child, &wait_status, 0), child);
        EXPECT_EQ(shell_status(wait_status), c.status);
        EXPECT_EQ(fs::exists(file), !c.file_removed);
    }
}

// Held, a signal waits until the file is listed, and then removes it.
TEST(TemporaryFiles, a_signal_that_comes_while_a_file_is_being_listed_waits_for_it)
{
    fs::path file = fs::path(fresh_folder("temporary_files_held")) / ".flight.csv.0000abcd.tmp";
    pid_t child = fork();
    if (child == 0) {
        remove_temporary_files_on({ SIGTERM });
        std::optional<ListedTemporaryFile> listed;
        {
            HeldSignals held;
            raise(SIGTERM);
            std::ofstream(file) << "shot,angle_deg";
            listed.emplace(file.c_str());
        }
        _exit(0);
    }
    int wait_status = 0;
    ASSERT_EQ(waitpid(child, &wait_status, 0), child);
    EXPECT_EQ(shell_status(wait_status), 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(file));
}

}
