// Key presses of the window's keyboard as the lesson's keys. Characters come from
// text input, in the user's own layout; a press gives a key here when the key
// table has a row for its physical key with the modifiers held. Keys are known by
// their place on the keyboard, as the page knows them, so that Ctrl+C is Ctrl+C in
// a Russian layout too.

#include "platform/window/key_mapping.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "screen/key_table.h"

namespace {

struct Place {
    SDL_Scancode scancode;
    std::string_view code;
};

// The table's physical keys outside the runs of letters, digits and function keys.
constexpr std::array named_places {
    Place { SDL_SCANCODE_RETURN, "Enter" },
    Place { SDL_SCANCODE_RETURN2, "Enter" },
    Place { SDL_SCANCODE_KP_ENTER, "NumpadEnter" },
    Place { SDL_SCANCODE_ESCAPE, "Escape" },
    Place { SDL_SCANCODE_TAB, "Tab" },
    Place { SDL_SCANCODE_BACKSPACE, "Backspace" },
    Place { SDL_SCANCODE_UP, "ArrowUp" },
    Place { SDL_SCANCODE_DOWN, "ArrowDown" },
    Place { SDL_SCANCODE_LEFT, "ArrowLeft" },
    Place { SDL_SCANCODE_RIGHT, "ArrowRight" },
    Place { SDL_SCANCODE_HOME, "Home" },
    Place { SDL_SCANCODE_END, "End" },
    Place { SDL_SCANCODE_PAGEUP, "PageUp" },
    Place { SDL_SCANCODE_PAGEDOWN, "PageDown" },
    Place { SDL_SCANCODE_INSERT, "Insert" },
    Place { SDL_SCANCODE_DELETE, "Delete" },
    Place { SDL_SCANCODE_PAUSE, "Pause" },
    Place { SDL_SCANCODE_PRINTSCREEN, "PrintScreen" },
    Place { SDL_SCANCODE_MINUS, "Minus" },
    Place { SDL_SCANCODE_EQUALS, "Equal" },
    Place { SDL_SCANCODE_LEFTBRACKET, "BracketLeft" },
    Place { SDL_SCANCODE_RIGHTBRACKET, "BracketRight" },
    Place { SDL_SCANCODE_BACKSLASH, "Backslash" },
    // Keys of the teacher's time keys, which the table has no row for.
    Place { SDL_SCANCODE_SCROLLLOCK, "ScrollLock" },
    Place { SDL_SCANCODE_SPACE, "Space" },
    Place { SDL_SCANCODE_COMMA, "Comma" },
};

// The keypad's keys while Num Lock is off stand for the navigation keys; with it
// on they type digits.
constexpr std::array keypad_places {
    Place { SDL_SCANCODE_KP_8, "ArrowUp" },
    Place { SDL_SCANCODE_KP_2, "ArrowDown" },
    Place { SDL_SCANCODE_KP_4, "ArrowLeft" },
    Place { SDL_SCANCODE_KP_6, "ArrowRight" },
    Place { SDL_SCANCODE_KP_7, "Home" },
    Place { SDL_SCANCODE_KP_1, "End" },
    Place { SDL_SCANCODE_KP_9, "PageUp" },
    Place { SDL_SCANCODE_KP_3, "PageDown" },
    Place { SDL_SCANCODE_KP_0, "Insert" },
    Place { SDL_SCANCODE_KP_PERIOD, "Delete" },
};

// The physical key and the modifiers held with it, each of either side.
struct PictureKey {
    SDL_Scancode scancode;
    Uint16 held;
};
constexpr std::array picture_keys {
    PictureKey { SDL_SCANCODE_PRINTSCREEN, KMOD_NONE },
    PictureKey { SDL_SCANCODE_1, KMOD_CTRL },
};

// Right Alt is left alone: on many layouts it is AltGr and types characters.
bool alt_held(Uint16 mod) { return (mod & KMOD_LALT) != 0; }
bool ctrl_held(Uint16 mod) { return (mod & KMOD_CTRL) != 0; }
bool shift_held(Uint16 mod) { return (mod & KMOD_SHIFT) != 0; }

template<std::size_t size>
std::optional<std::string> code_in(const std::array<Place, size>& places, SDL_Scancode scancode)
{
    auto found = std::ranges::find(places, scancode, &Place::scancode);
    return found == places.end() ? std::nullopt : std::optional<std::string>(found->code);
}

std::string numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// The KeyboardEvent.code name of the pressed key, or nothing for a key outside
// the table.
std::optional<std::string> code_name(const SDL_Keysym& keysym)
{
    SDL_Scancode scancode = keysym.scancode;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::string("Key") + static_cast<char>('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return numbered("Digit", 1 + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0)
        return numbered("Digit", 0);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return numbered("F", 1 + (scancode - SDL_SCANCODE_F1));
    if (auto code = code_in(named_places, scancode))
        return code;
    if (keysym.mod & KMOD_NUM)
        return std::nullopt;
    return code_in(keypad_places, scancode);
}

}

bool toggles_fullscreen(const SDL_Keysym& keysym)
{
    bool plain_f11 = keysym.sym == SDLK_F11 && !(keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT));
    bool alt_enter = (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
    return plain_f11 || alt_enter;
}

bool saves_picture(const SDL_Keysym& keysym)
{
    Uint16 held = 0;
    for (Uint16 either_side : { KMOD_CTRL, KMOD_SHIFT, KMOD_ALT, KMOD_GUI })
        if (keysym.mod & either_side)
            held |= either_side;
    return std::ranges::any_of(picture_keys, [&](const PictureKey& key) {
        return key.scancode == keysym.scancode && key.held == held;
    });
}

bool types_no_text(Uint16 mod) { return ctrl_held(mod) || alt_held(mod); }

namespace {

key_table::Held held_with(const SDL_Keysym& keysym)
{
    return { shift_held(keysym.mod), ctrl_held(keysym.mod), alt_held(keysym.mod) };
}

}

std::optional<TimeAction> time_action_of_press(const SDL_Keysym& keysym)
{
    auto code = code_name(keysym);
    return code ? time_key_pressed(*code, held_with(keysym)) : std::nullopt;
}

std::optional<Key> key_of_press(const SDL_Keysym& keysym)
{
    auto code = code_name(keysym);
    if (!code)
        return std::nullopt;
    const key_table::Row* row = key_table::row_pressed(*code, held_with(keysym));
    return row ? std::optional<Key>(row->key) : std::nullopt;
}
