/*
 * Runs the program under test as a child process and collects its exit status and output. Both
 * public run functions go through run_with, which forks, redirects the child's streams to files,
 * waits, then reads those files back and removes them. Files, unlike pipes, cannot fill up and
 * block the child while the parent is only waiting.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "support/read_file.h"

std::string fresh_folder(const std::string& name)
{
    // Emptied first, so that files left by an earlier run cannot satisfy a test.
    auto folder = std::filesystem::path(TEST_OUTPUT_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

namespace {

// Waits for the child, killing it at the deadline; true when it had to be killed.
bool waited_for(pid_t child, int& wait_status, std::optional<std::chrono::milliseconds> deadline)
{
    if (!deadline) {
        waitpid(child, &wait_status, 0);
        return false;
    }
    auto end = std::chrono::steady_clock::now() + *deadline;
    // With WNOHANG, waitpid gives 0 while the child still runs. Polling every 10 ms lets a run
    // overshoot its deadline slightly. After a kill the second wait reaps the child and fills in
    // wait_status.
    while (waitpid(child, &wait_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(child, SIGKILL);
            waitpid(child, &wait_status, 0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

ProgramRun run_with(const std::vector<std::string>& arguments, const std::string& given_folder, const std::string& standard_output,
    std::optional<std::chrono::milliseconds> deadline, const std::vector<std::string>& environment)
{
    std::string folder = given_folder.empty() ? std::string(TEST_OUTPUT_DIR) : given_folder;
    std::filesystem::create_directories(folder);
    const char* program = std::getenv("BALLISTIKA");
    if (!program)
        program = BALLISTIKA_PROGRAM;
    // Tests run in parallel: each run's captured output has files of its own.
    static int run_count = 0;
    // The process id separates test processes running side by side, the counter separates runs
    // within one process.
    std::string stem = folder + "/.run-" + std::to_string(getpid()) + "-" + std::to_string(++run_count);
    std::string out_path = standard_output.empty() ? stem + ".out" : standard_output, err_path = stem + ".err";

    pid_t child = fork();
    if (child == 0) {
        // The folder is entered first, so a relative standard_output path lands in it. _exit
        // leaves without flushing stdio buffers copied from the parent.
        if (chdir(folder.c_str()) != 0 || !freopen(out_path.c_str(), "w", stdout) || !freopen(err_path.c_str(), "w", stderr))
            _exit(127);
        // Cleared before the given variables are set, so a test can still choose a locale.
        for (const char* locale : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            unsetenv(locale);
        for (const std::string& variable : environment)
            putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv { const_cast<char*>(program) };
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int wait_status = 0;
    ProgramRun run;
    run.timed_out = waited_for(child, wait_status, deadline);
    // A child ended by a signal, as at the deadline, has no exit status and gives -1.
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    run.err = read_file(err_path);
    std::filesystem::remove(err_path);
    if (standard_output.empty()) {
        run.out = read_file(out_path);
        std::filesystem::remove(out_path);
    }
    return run;
}

}

ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder, const std::string& standard_output,
    const std::vector<std::string>& environment)
{
    return run_with(arguments, folder, standard_output, std::nullopt, environment);
}

ProgramRun run_program_within(std::chrono::milliseconds deadline, const std::vector<std::string>& arguments, const std::string& folder)
{
    return run_with(arguments, folder, "", deadline, {});
}
