#pragma once

#include <cstddef>
#include <string>

// The most a key script may hold, in bytes: far more than any lesson needs, and
// little enough to keep in memory.
inline constexpr std::size_t longest_key_script = 4 * 1024 * 1024;

// The text of a key file. Only a regular file or a pipe is read, and no more than
// longest_key_script bytes of it: anything else, a longer text or a file that
// cannot be read throws UsageError naming the file.
std::string read_key_file(const std::string& path);
