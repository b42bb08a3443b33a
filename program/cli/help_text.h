#pragma once

#include <iosfwd>
#include <string_view>

// What --help prints: the usage (given as the error messages show it), one line
// for each row of the option table, the lesson's keys, the exit statuses and
// where to read more. The manual page is generated from it.
void print_help(std::ostream& out, std::string_view usage);
