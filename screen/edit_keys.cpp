#include "screen/edit_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "screen/scan_codes.h"

namespace {

using enum EditAction;

// What codes 0..31 do, by their control letter. The letters that are entered show
// the font's glyph for their code.
constexpr std::array<EditAction, 32> control_code_actions {
    drop,            // 0: never delivered as a character
    enter_character, // Ctrl+A
    word_left,       // Ctrl+B
    break_program,   // Ctrl+C
    enter_character, // Ctrl+D
    delete_to_end,   // Ctrl+E
    word_right,      // Ctrl+F
    bell,            // Ctrl+G
    backspace,       // Ctrl+H, Backspace
    tab,             // Ctrl+I, Tab
    line_feed,       // Ctrl+J, Ctrl+Enter
    home,            // Ctrl+K
    bell,            // Ctrl+L
    end_line,        // Ctrl+M, Enter
    end,             // Ctrl+N
    enter_character, // Ctrl+O
    enter_character, // Ctrl+P
    enter_character, // Ctrl+Q
    toggle_insert,   // Ctrl+R
    enter_character, // Ctrl+S
    none,            // Ctrl+T: the function-key label line is not shown
    delete_line,     // Ctrl+U
    enter_character, // Ctrl+V
    enter_character, // Ctrl+W
    enter_character, // Ctrl+X
    enter_character, // Ctrl+Y
    enter_character, // Ctrl+Z
    delete_line,     // Esc
    right,           // Ctrl+backslash
    left,            // Ctrl+]
    bell,            // Ctrl+^
    bell,            // Ctrl+_
};

struct ScanAction {
    scan::Range keys;
    EditAction action;
};

// Listed keys without a character code that are not named here ring the bell.
constexpr std::array scan_code_actions {
    ScanAction { { scan::del, scan::del }, delete_under },
    ScanAction { { scan::left, scan::left }, left },
    ScanAction { { scan::right, scan::right }, right },
    ScanAction { { scan::home, scan::home }, home },
    ScanAction { { scan::end, scan::end }, end },
    ScanAction { { scan::ctrl_left, scan::ctrl_left }, word_left },
    ScanAction { { scan::ctrl_right, scan::ctrl_right }, word_right },
    ScanAction { { scan::ctrl_end, scan::ctrl_end }, delete_to_end },
    ScanAction { { scan::insert, scan::insert }, toggle_insert },
    ScanAction { { scan::f1, scan::f10 }, none },
    ScanAction { { scan::f11, scan::f12 }, none },
};

constexpr std::array overwrite_again {
    end_line, left, right, home, end, word_left, word_right, delete_to_end, delete_line, line_feed,
};

EditAction scan_code_action(std::uint8_t code)
{
    if (!scan::is_listed(code))
        return drop;
    for (const ScanAction& entry : scan_code_actions)
        if (scan::in(entry.keys, code))
            return entry.action;
    return bell;
}

}

EditAction edit_action(Key key)
{
    switch (key.kind) {
    case Key::Kind::character:
        return key.value < control_code_actions.size() ? control_code_actions[key.value] : enter_character;
    case Key::Kind::extended:
        return scan_code_action(key.value);
    case Key::Kind::ctrl_break:
        return break_program;
    }
    return drop;
}

bool returns_to_overwrite(EditAction action)
{
    return std::ranges::find(overwrite_again, action) != overwrite_again.end();
}
