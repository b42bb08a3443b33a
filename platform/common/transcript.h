#pragma once

// A file of what a screen reader was told, for a test or for reading later.

#include <fstream>
#include <string>
#include <vector>

// Every announcement as a line of UTF-8, written through at once, so that the
// file holds everything said however the run ends.
class Transcript {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    explicit Transcript(const std::string& path);

    void write(const std::vector<std::string>& announcements);

private:
    std::string path_;
    std::ofstream file_;
};
