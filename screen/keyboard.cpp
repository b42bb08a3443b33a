#include "screen/screen.h"

#include "screen/platform.h"
#include "screen/scan_codes.h"

// A character key gives its code; a listed key without one gives code 0 and its
// scan code; any other key gives nothing.
StringDesc inkey_text(Key key)
{
    switch (key.kind) {
    case Key::Kind::character:
        return StringDesc(1, static_cast<char>(key.value));
    case Key::Kind::extended:
        if (!scan::is_listed(key.value))
            return {};
        return StringDesc { '\0', static_cast<char>(key.value) };
    case Key::Kind::ctrl_break:
        break;
    }
    return {};
}

StringDesc Screen::inkey()
{
    platform_.read_keyboard(state_.keys, frame());
    while (auto key = state_.keys.pop()) {
        if (key->kind != Key::Kind::ctrl_break)
            return inkey_text(*key);
    }
    return {};
}
