#pragma once

#include <string>
#include <string_view>

// A file the run writes as it goes (the trail, the transcript) or at once (the
// worksheet), which never holds part of a write: after each write it holds all
// that was written so far or, when that could not be written, what it held before.
//
// A regular file (or a name not taken yet) is replaced at each write, through the
// atomic file, by a new file holding everything written so far. So the file holds
// the run up to its last whole write, as it goes: a full disk leaves the last state
// that fitted, not the part of a row that did; a signal that ends the program
// leaves the last state written, and no temporary file; a crash or SIGKILL leaves
// the last state too (the new file being made may then stay beside it, hidden).
// Writing in place would leave half a row; taking the name only at the end of the
// run would lose the whole run to a signal or a crash. The price is a copy and a
// sync of the file so far at each write: a few kilobytes for a shot of the trail,
// less for a screen of the transcript.
//
// A pipe or a device cannot be replaced: it is written straight through.
class WholeFile {
public:
    // Opens the file, which messages name as what says ("the trail file") and its
    // path, and writes the first text into it: a regular file holds the first text
    // alone from then on. A pipe with no reader is refused rather than waited for.
    // Throws std::runtime_error naming the file and the cause.
    WholeFile(std::string path, std::string what, std::string_view first = "");
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Throws std::runtime_error naming the file and the cause.
    void write(std::string_view text);

private:
    void replace_with(const std::string& whole);
    void write_through(std::string_view text);
    [[noreturn]] void fail(int error);

    std::string path_;
    std::string what_;
    // The pipe or device written through; -1 for a file that is replaced.
    int stream_ = -1;
    // What a replaced file holds.
    std::string written_;
};
