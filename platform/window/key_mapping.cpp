// Key presses of the window's keyboard as the lesson's keys. Characters come from
// text input, in the user's own layout; a press gives a key here only when it is
// a key without a character of its own, or is held with Ctrl or Alt.

#include "platform/window/key_mapping.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/common/key_script.h"

namespace {

// The keys without a character code, by the names key scripts give them. A
// missing name means the key with that modifier types nothing.
struct SpecialKey {
    SDL_Keycode sym;
    const char* plain;
    const char* shift;
    const char* ctrl;
    const char* alt;
};

constexpr std::array special_keys {
    SpecialKey { SDLK_RETURN, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_RETURN2, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_KP_ENTER, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_ESCAPE, "Esc", "Esc", nullptr, nullptr },
    SpecialKey { SDLK_BACKSPACE, "Backspace", "Backspace", nullptr, nullptr },
    SpecialKey { SDLK_TAB, "Tab", "Shift+Tab", nullptr, nullptr },
    SpecialKey { SDLK_UP, "Up", "Up", nullptr, nullptr },
    SpecialKey { SDLK_DOWN, "Down", "Down", nullptr, nullptr },
    SpecialKey { SDLK_LEFT, "Left", "Left", "Ctrl+Left", nullptr },
    SpecialKey { SDLK_RIGHT, "Right", "Right", "Ctrl+Right", nullptr },
    SpecialKey { SDLK_HOME, "Home", "Home", "Ctrl+Home", nullptr },
    SpecialKey { SDLK_END, "End", "End", "Ctrl+End", nullptr },
    SpecialKey { SDLK_PAGEUP, "PgUp", "PgUp", "Ctrl+PgUp", nullptr },
    SpecialKey { SDLK_PAGEDOWN, "PgDn", "PgDn", "Ctrl+PgDn", nullptr },
    SpecialKey { SDLK_INSERT, "Ins", "Ins", nullptr, nullptr },
    SpecialKey { SDLK_DELETE, "Del", "Del", nullptr, nullptr },
    SpecialKey { SDLK_PAUSE, nullptr, nullptr, "Ctrl+Break", nullptr },
    SpecialKey { SDLK_F1, "F1", "Shift+F1", "Ctrl+F1", "Alt+F1" },
    SpecialKey { SDLK_F2, "F2", "Shift+F2", "Ctrl+F2", "Alt+F2" },
    SpecialKey { SDLK_F3, "F3", "Shift+F3", "Ctrl+F3", "Alt+F3" },
    SpecialKey { SDLK_F4, "F4", "Shift+F4", "Ctrl+F4", "Alt+F4" },
    SpecialKey { SDLK_F5, "F5", "Shift+F5", "Ctrl+F5", "Alt+F5" },
    SpecialKey { SDLK_F6, "F6", "Shift+F6", "Ctrl+F6", "Alt+F6" },
    SpecialKey { SDLK_F7, "F7", "Shift+F7", "Ctrl+F7", "Alt+F7" },
    SpecialKey { SDLK_F8, "F8", "Shift+F8", "Ctrl+F8", "Alt+F8" },
    SpecialKey { SDLK_F9, "F9", "Shift+F9", "Ctrl+F9", "Alt+F9" },
    SpecialKey { SDLK_F10, "F10", "Shift+F10", "Ctrl+F10", "Alt+F10" },
    SpecialKey { SDLK_F11, nullptr, "Shift+F11", "Ctrl+F11", "Alt+F11" },
    SpecialKey { SDLK_F12, "F12", "Shift+F12", "Ctrl+F12", "Alt+F12" },
};

// The keypad's navigation keys, while Num Lock is off; with it on they type digits.
constexpr std::array keypad_keys {
    SpecialKey { SDLK_KP_8, "Up", "Up", nullptr, nullptr },
    SpecialKey { SDLK_KP_2, "Down", "Down", nullptr, nullptr },
    SpecialKey { SDLK_KP_4, "Left", "Left", "Ctrl+Left", nullptr },
    SpecialKey { SDLK_KP_6, "Right", "Right", "Ctrl+Right", nullptr },
    SpecialKey { SDLK_KP_7, "Home", "Home", "Ctrl+Home", nullptr },
    SpecialKey { SDLK_KP_1, "End", "End", "Ctrl+End", nullptr },
    SpecialKey { SDLK_KP_9, "PgUp", "PgUp", "Ctrl+PgUp", nullptr },
    SpecialKey { SDLK_KP_3, "PgDn", "PgDn", "Ctrl+PgDn", nullptr },
    SpecialKey { SDLK_KP_0, "Ins", "Ins", nullptr, nullptr },
    SpecialKey { SDLK_KP_PERIOD, "Del", "Del", nullptr, nullptr },
};

// Right Alt is left alone: on many layouts it is AltGr and types characters.
bool alt_held(Uint16 mod) { return (mod & KMOD_LALT) != 0; }
bool ctrl_held(Uint16 mod) { return (mod & KMOD_CTRL) != 0; }
bool shift_held(Uint16 mod) { return (mod & KMOD_SHIFT) != 0; }

const char* name_for_modifiers(const SpecialKey& key, Uint16 mod)
{
    if (alt_held(mod))
        return key.alt;
    if (ctrl_held(mod))
        return key.ctrl;
    if (shift_held(mod))
        return key.shift;
    return key.plain;
}

template<std::size_t size>
const SpecialKey* find_key(const std::array<SpecialKey, size>& table, SDL_Keycode sym)
{
    auto found = std::find_if(table.begin(), table.end(), [sym](const SpecialKey& key) { return key.sym == sym; });
    return found == table.end() ? nullptr : &*found;
}

// The Latin letter of a key: its symbol in a Latin layout, its place on the
// keyboard in any other, so that Ctrl+C works in a Russian layout too.
std::optional<char> letter_of(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
        return static_cast<char>('A' + (keysym.sym - SDLK_a));
    if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('A' + (keysym.scancode - SDL_SCANCODE_A));
    return std::nullopt;
}

std::optional<char> digit_of(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9)
        return static_cast<char>('0' + (keysym.sym - SDLK_0));
    if (keysym.scancode >= SDL_SCANCODE_1 && keysym.scancode <= SDL_SCANCODE_9)
        return static_cast<char>('1' + (keysym.scancode - SDL_SCANCODE_1));
    if (keysym.scancode == SDL_SCANCODE_0)
        return '0';
    return std::nullopt;
}

std::optional<std::string> key_name(const SDL_Keysym& keysym)
{
    Uint16 mod = keysym.mod;
    const SpecialKey* special = find_key(special_keys, keysym.sym);
    if (!special && !(mod & KMOD_NUM))
        special = find_key(keypad_keys, keysym.sym);
    if (special) {
        const char* name = name_for_modifiers(*special, mod);
        return name ? std::optional<std::string>(name) : std::nullopt;
    }
    if (alt_held(mod)) {
        if (auto letter = letter_of(keysym))
            return std::string("Alt+") + *letter;
        if (auto digit = digit_of(keysym))
            return std::string("Alt+") + *digit;
        return std::nullopt;
    }
    if (ctrl_held(mod)) {
        if (auto letter = letter_of(keysym))
            return std::string("Ctrl+") + *letter;
    }
    return std::nullopt;
}

}

bool toggles_fullscreen(const SDL_Keysym& keysym)
{
    bool plain_f11 = keysym.sym == SDLK_F11 && !(keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT));
    bool alt_enter = (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
    return plain_f11 || alt_enter;
}

bool types_no_text(Uint16 mod) { return ctrl_held(mod) || alt_held(mod); }

std::optional<Key> key_of_press(const SDL_Keysym& keysym)
{
    auto name = key_name(keysym);
    if (!name)
        return std::nullopt;
    return script::named_key(*name);
}
