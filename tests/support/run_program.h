#pragma once

#include <string>
#include <vector>

// The outcome of one run of the built program.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built program (or the one the BALLISTIKA environment variable names) with the arguments
// (each passed as one word, no shell interpretation), in the folder given, or in
// the test output folder. The standard output goes to the file given (out is then
// empty), or is captured.
ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder = "",
    const std::string& standard_output = "");

// The folder for a test's own files, created empty.
std::string fresh_folder(const std::string& name);
