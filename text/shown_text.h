#pragma once

#include <string>
#include <string_view>

// A text from outside (an argument, a file name, an item of a key script) as a
// message shows it: in single quotes, on one line, with control characters and
// bytes that are not UTF-8 written as escapes (\n, \x1B, \u202E) and a backslash
// doubled; of a text of more than 160 characters only the first 100 and the last
// 50 are shown, and its length in bytes given.
std::string shown_text(std::string_view text);
