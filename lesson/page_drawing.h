#pragma once

// What the pages draw with: their placed texts and their fixed picture macros.

#include <string_view>

#include "lesson/placed_text.h"
#include "screen/screen.h"

inline void draw_macro(Screen& screen, std::string_view macro) { screen.draw_macro(StringDesc(macro)); }
