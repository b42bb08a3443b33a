#pragma once

// A text of a words file with its values put in. The words files keep every text
// a user reads as plain data, one entry a text; where a value goes, the text
// holds its number in braces: "{1}" takes the first value, "{2}" the second. A
// text in another language may put the values in another order.

#include <initializer_list>
#include <string>
#include <string_view>

// The text with each "{N}" (N from 1 to 9) replaced by the Nth value; braces
// around anything else stay as they are.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);
