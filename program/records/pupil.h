#pragma once

// Who shot: the pupil whose rows a results file gets and the machine they sat at;
// and the pupil's own file in a class folder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Shooter {
    std::string pupil;
    std::string machine;
};

inline constexpr std::size_t longest_pupil_name = 100;
inline constexpr const char* pupil_variable = "BALLISTIKA_PUPIL";

// The pupil: the name of --pupil, else of the environment's BALLISTIKA_PUPIL (the
// value given), else the login name. Throws UsageError naming where the name came
// from when it is empty, longer than 100 bytes or not UTF-8.
std::string pupil_named(const std::optional<std::string>& option, const char* environment);

// This machine's host name; empty when it has none.
std::string machine_name();

// The pupil's file in a class folder: the name with every byte that could change
// the path, fail on another file system or hide the file written as %XX (a slash,
// a backslash, every dot, the characters Windows refuses, control and invisible
// characters, and % itself), then ".csv". Letters of any alphabet, digits, blanks
// and - _ , ( ) ' + stay. Two names never give one file name: a name whose escaped
// form would be too long for a file system keeps its start and ends in ~ and a
// 64-bit hash of the whole name (a ~ of the name itself is escaped).
std::string pupil_file_name(std::string_view pupil);
