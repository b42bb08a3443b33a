#pragma once

// The two ways a page draws what never changes: its placed texts with print_at,
// and its picture macros, kept as string_view constants, with draw_macro.

#include <string_view>

#include "lesson/placed_text.h"
#include "screen/screen.h"

inline void draw_macro(Screen& screen, std::string_view macro) { screen.draw_macro(StringDesc(macro)); }
