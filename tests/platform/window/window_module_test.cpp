// The window module beside the program is used only when it comes from the same
// build: one of another build is refused with a message and status 1 before any
// of it is called, where calling it crashed the program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace {

// The lesson's session that ends by the menu's last item.
const std::string whole_session
    = "<clock 12:00:00.00><Enter><Down><Down><Up><Enter>45<Enter>n<Down><Down><Down><Enter>";

// A copy of the program with the given module beside it, run in the window of
// SDL's invisible driver.
ProgramRun run_beside(const std::string& name, const std::string& module)
{
    std::string folder = fresh_folder("window_module/" + name);
    std::string program = folder + "/ballistika";
    std::filesystem::copy_file(BALLISTIKA_PROGRAM, program);
    std::filesystem::copy_file(module, folder + "/ballistika-window.so");
    const char* installed = std::getenv("BALLISTIKA");
    std::string kept = installed ? installed : "";
    setenv("BALLISTIKA", program.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ProgramRun run = run_program({ "--speed", "0", "--keys", whole_session }, folder);
    if (installed)
        setenv("BALLISTIKA", kept.c_str(), 1);
    else
        unsetenv("BALLISTIKA");
    return run;
}

TEST(WindowModule, only_a_module_of_the_programs_own_build_is_called)
{
    struct Case {
        const char* name;
        const char* module;
        int status;
        bool refused;
    };
    const Case cases[] = {
        { "another_layout_number", OTHER_LAYOUT_MODULE, 1, true },
        { "no_layout_number", NO_LAYOUT_MODULE, 1, true },
        { "this_build", THIS_BUILDS_MODULE, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = run_beside(c.name, c.module);
        std::string module = std::string(TEST_OUTPUT_DIR) + "/window_module/" + c.name + "/ballistika-window.so";
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.refused ? "ballistika: the window module '" + module + "' is from another version\n" : "");
    }
}

}
