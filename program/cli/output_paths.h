#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys/key_script.h"
#include "program/cli/options.h"

// One file a run reads or writes.
struct RunFile {
    FileKind kind;
    std::filesystem::path path;
    // How a message names it: "--trail 'flight.csv'".
    std::string subject;
};

// Every file of a run, as the options and the key script name them: the key file,
// the file of each output option, the shot folder and each shot's picture; in the
// order of their kinds.
std::vector<RunFile> files_of_run(const Options& options, const script::Script& script);

// Throws UsageError naming both files of the first pair that are one file, the
// later one as being the earlier: "--trail 'f' is the results file (--results 'f')".
// Two shots are never one file: their names differ, in one folder.
void check_no_file_twice(const std::vector<RunFile>& files);

// Makes the folder and those above it, or refuses one that is a file or cannot be
// made, naming it by what (the option and its path).
void make_folder_for(const std::filesystem::path& folder, const std::string& what);

// Pipes found with a reader when the run was checked, held open for writing until
// the run ends: a reader sees the end of its input only when the last writer
// closes, and the run's own writer opens the pipe later.
class HeldPipes {
public:
    HeldPipes() = default;
    HeldPipes(HeldPipes&& other) noexcept;
    HeldPipes& operator=(HeldPipes&& other) noexcept;
    ~HeldPipes();

    void hold(int descriptor) { descriptors_.push_back(descriptor); }

private:
    void close_all();
    std::vector<int> descriptors_;
};

// The files of a run, checked before it starts, so that a bad one is refused
// before any work is done rather than at the first shot or the end: no two may be
// one file; the record, the flight tables, the transcript and the worksheet are
// written into the file as it stands, which may also be a device or a pipe with a
// reader (one without a reader is refused, not waited for); a picture must be a
// regular file, or none yet; each in a folder that can be written. The shot folder
// is made when missing, last; the results file is checked as it opens
// (results_file.h). Throws UsageError naming the option and the path.
[[nodiscard]] HeldPipes check_output_paths(const Options& options, const script::Script& script);

// Two names of one file: the same file once both exist (through links too), the
// same place while neither does.
bool same_file(const std::filesystem::path& first, const std::filesystem::path& second);
