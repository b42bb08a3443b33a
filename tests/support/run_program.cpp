#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/read_file.h"

std::string fresh_folder(const std::string& name)
{
    auto folder = std::filesystem::path(TEST_OUTPUT_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& given_folder,
    const std::string& standard_output)
{
    std::string folder = given_folder.empty() ? std::string(TEST_OUTPUT_DIR) : given_folder;
    std::filesystem::create_directories(folder);
    const char* program = std::getenv("BALLISTIKA");
    if (!program)
        program = BALLISTIKA_PROGRAM;
    // Tests run in parallel: each run's captured output has files of its own.
    static int run_count = 0;
    std::string stem = folder + "/.run-" + std::to_string(getpid()) + "-" + std::to_string(++run_count);
    std::string out_path = standard_output.empty() ? stem + ".out" : standard_output, err_path = stem + ".err";

    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || !freopen(out_path.c_str(), "w", stdout) || !freopen(err_path.c_str(), "w", stderr))
            _exit(127);
        std::vector<char*> argv { const_cast<char*>(program) };
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    ProgramRun run;
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    run.err = read_file(err_path);
    std::filesystem::remove(err_path);
    if (standard_output.empty()) {
        run.out = read_file(out_path);
        std::filesystem::remove(out_path);
    }
    return run;
}
