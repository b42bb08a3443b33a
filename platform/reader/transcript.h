#pragma once

// A file of what a screen reader was told, for a test or for reading later.

#include <string>
#include <vector>

#include "platform/files/whole_file.h"

// Every announcement as a line of UTF-8, written at once, so that the file holds
// everything said however the run ends, and never half a line (see WholeFile).
class Transcript {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    explicit Transcript(const std::string& path);

    void write(const std::vector<std::string>& announcements);

private:
    WholeFile file_;
};
