#pragma once

#include <chrono>
#include <string>
#include <vector>

// The outcome of one run of the built program.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    // Killed for taking longer than its deadline.
    bool timed_out = false;
};

// Runs the built program (or the one the BALLISTIKA environment variable names) with the arguments
// (each passed as one word, no shell interpretation), in the folder given, or in
// the test output folder. The standard output goes to the file given (out is then
// empty), or is captured. The program sees no locale (so that it speaks Russian and
// writes its messages untranslated, whatever the locale of the tests), but for the
// variables given as NAME=VALUE.
ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder = "",
    const std::string& standard_output = "", const std::vector<std::string>& environment = {});

// As run_program, but the run is killed once it takes longer than the deadline, so
// that a run that hangs fails its test instead of holding the suite.
ProgramRun run_program_within(std::chrono::milliseconds deadline, const std::vector<std::string>& arguments,
    const std::string& folder = "");

// The folder for a test's own files, created empty.
std::string fresh_folder(const std::string& name);
