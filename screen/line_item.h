#pragma once

// The one item an input line answers: a quoted text, or the text up to the end
// of the line.

#include <optional>

#include "screen/types.h"

// The item of the line, or nothing when the line is refused: a comma after an
// unquoted item, or anything but blanks after a closing quote. Leading blanks and
// an unquoted item's trailing blanks are not part of it.
std::optional<StringDesc> take_item(const StringDesc& line);
