#pragma once

// Every key the lesson can receive from a PC keyboard other than a printable
// character typed through text input: its code, its name in key scripts, and the
// physical key and modifiers that give it. The key-script language, the window's
// and the page's keyboards, the keyboard's list of scan codes and the lesson's own
// keys are all read from this one table.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/key.h"

namespace key_table {

// The modifier states a row is given in. With several modifiers held the
// strongest decides: Alt over Ctrl over Shift.
namespace form {
inline constexpr std::uint8_t plain = 1;
inline constexpr std::uint8_t shift = 2;
inline constexpr std::uint8_t ctrl = 4;
inline constexpr std::uint8_t alt = 8;
inline constexpr std::uint8_t plain_or_shift = plain | shift;
}

struct Row {
    // In a key script the key is written <name>.
    std::string_view name;
    Key key;
    // The physical key, by the web's KeyboardEvent.code name.
    std::string_view code;
    std::uint8_t forms;
};

// Several rows may give the same key (Ctrl+[ is Esc, Ctrl+H is Backspace); the
// first of them names the key when a session is written back as a script.
inline constexpr std::array rows {
    Row { "Enter", Key::character(13), "Enter", form::plain_or_shift },
    Row { "Enter", Key::character(13), "NumpadEnter", form::plain_or_shift },
    Row { "Ctrl+Enter", Key::character(10), "Enter", form::ctrl },
    Row { "Ctrl+Enter", Key::character(10), "NumpadEnter", form::ctrl },
    Row { "Esc", Key::character(27), "Escape", form::plain_or_shift },
    Row { "Ctrl+Esc", Key::character(27), "Escape", form::ctrl },
    Row { "Tab", Key::character(9), "Tab", form::plain },
    Row { "Shift+Tab", Key::extended(15), "Tab", form::shift },
    Row { "Ctrl+Tab", Key::character(9), "Tab", form::ctrl },
    Row { "Backspace", Key::character(8), "Backspace", form::plain_or_shift },
    Row { "Ctrl+Backspace", Key::character(127), "Backspace", form::ctrl },
    Row { "Up", Key::extended(72), "ArrowUp", form::plain_or_shift },
    Row { "Down", Key::extended(80), "ArrowDown", form::plain_or_shift },
    Row { "Left", Key::extended(75), "ArrowLeft", form::plain_or_shift },
    Row { "Right", Key::extended(77), "ArrowRight", form::plain_or_shift },
    Row { "Home", Key::extended(71), "Home", form::plain_or_shift },
    Row { "End", Key::extended(79), "End", form::plain_or_shift },
    Row { "PgUp", Key::extended(73), "PageUp", form::plain_or_shift },
    Row { "PgDn", Key::extended(81), "PageDown", form::plain_or_shift },
    Row { "Ins", Key::extended(82), "Insert", form::plain_or_shift },
    Row { "Del", Key::extended(83), "Delete", form::plain_or_shift },
    Row { "Ctrl+Left", Key::extended(115), "ArrowLeft", form::ctrl },
    Row { "Ctrl+Right", Key::extended(116), "ArrowRight", form::ctrl },
    Row { "Ctrl+End", Key::extended(117), "End", form::ctrl },
    Row { "Ctrl+PgDn", Key::extended(118), "PageDown", form::ctrl },
    Row { "Ctrl+Home", Key::extended(119), "Home", form::ctrl },
    Row { "Ctrl+PgUp", Key::extended(132), "PageUp", form::ctrl },
    Row { "Ctrl+Break", Key::break_key(), "Pause", form::ctrl },
    Row { "Ctrl+PrtSc", Key::extended(114), "PrintScreen", form::ctrl },

    Row { "F1", Key::extended(59), "F1", form::plain },
    Row { "F2", Key::extended(60), "F2", form::plain },
    Row { "F3", Key::extended(61), "F3", form::plain },
    Row { "F4", Key::extended(62), "F4", form::plain },
    Row { "F5", Key::extended(63), "F5", form::plain },
    Row { "F6", Key::extended(64), "F6", form::plain },
    Row { "F7", Key::extended(65), "F7", form::plain },
    Row { "F8", Key::extended(66), "F8", form::plain },
    Row { "F9", Key::extended(67), "F9", form::plain },
    Row { "F10", Key::extended(68), "F10", form::plain },
    Row { "F11", Key::extended(133), "F11", form::plain },
    Row { "F12", Key::extended(134), "F12", form::plain },
    Row { "Shift+F1", Key::extended(84), "F1", form::shift },
    Row { "Shift+F2", Key::extended(85), "F2", form::shift },
    Row { "Shift+F3", Key::extended(86), "F3", form::shift },
    Row { "Shift+F4", Key::extended(87), "F4", form::shift },
    Row { "Shift+F5", Key::extended(88), "F5", form::shift },
    Row { "Shift+F6", Key::extended(89), "F6", form::shift },
    Row { "Shift+F7", Key::extended(90), "F7", form::shift },
    Row { "Shift+F8", Key::extended(91), "F8", form::shift },
    Row { "Shift+F9", Key::extended(92), "F9", form::shift },
    Row { "Shift+F10", Key::extended(93), "F10", form::shift },
    Row { "Shift+F11", Key::extended(135), "F11", form::shift },
    Row { "Shift+F12", Key::extended(136), "F12", form::shift },
    Row { "Ctrl+F1", Key::extended(94), "F1", form::ctrl },
    Row { "Ctrl+F2", Key::extended(95), "F2", form::ctrl },
    Row { "Ctrl+F3", Key::extended(96), "F3", form::ctrl },
    Row { "Ctrl+F4", Key::extended(97), "F4", form::ctrl },
    Row { "Ctrl+F5", Key::extended(98), "F5", form::ctrl },
    Row { "Ctrl+F6", Key::extended(99), "F6", form::ctrl },
    Row { "Ctrl+F7", Key::extended(100), "F7", form::ctrl },
    Row { "Ctrl+F8", Key::extended(101), "F8", form::ctrl },
    Row { "Ctrl+F9", Key::extended(102), "F9", form::ctrl },
    Row { "Ctrl+F10", Key::extended(103), "F10", form::ctrl },
    Row { "Ctrl+F11", Key::extended(137), "F11", form::ctrl },
    Row { "Ctrl+F12", Key::extended(138), "F12", form::ctrl },
    Row { "Alt+F1", Key::extended(104), "F1", form::alt },
    Row { "Alt+F2", Key::extended(105), "F2", form::alt },
    Row { "Alt+F3", Key::extended(106), "F3", form::alt },
    Row { "Alt+F4", Key::extended(107), "F4", form::alt },
    Row { "Alt+F5", Key::extended(108), "F5", form::alt },
    Row { "Alt+F6", Key::extended(109), "F6", form::alt },
    Row { "Alt+F7", Key::extended(110), "F7", form::alt },
    Row { "Alt+F8", Key::extended(111), "F8", form::alt },
    Row { "Alt+F9", Key::extended(112), "F9", form::alt },
    Row { "Alt+F10", Key::extended(113), "F10", form::alt },
    Row { "Alt+F11", Key::extended(139), "F11", form::alt },
    Row { "Alt+F12", Key::extended(140), "F12", form::alt },

    // Ctrl with a letter gives the control codes 1..26.
    Row { "Ctrl+A", Key::character(1), "KeyA", form::ctrl },
    Row { "Ctrl+B", Key::character(2), "KeyB", form::ctrl },
    Row { "Ctrl+C", Key::character(3), "KeyC", form::ctrl },
    Row { "Ctrl+D", Key::character(4), "KeyD", form::ctrl },
    Row { "Ctrl+E", Key::character(5), "KeyE", form::ctrl },
    Row { "Ctrl+F", Key::character(6), "KeyF", form::ctrl },
    Row { "Ctrl+G", Key::character(7), "KeyG", form::ctrl },
    Row { "Ctrl+H", Key::character(8), "KeyH", form::ctrl },
    Row { "Ctrl+I", Key::character(9), "KeyI", form::ctrl },
    Row { "Ctrl+J", Key::character(10), "KeyJ", form::ctrl },
    Row { "Ctrl+K", Key::character(11), "KeyK", form::ctrl },
    Row { "Ctrl+L", Key::character(12), "KeyL", form::ctrl },
    Row { "Ctrl+M", Key::character(13), "KeyM", form::ctrl },
    Row { "Ctrl+N", Key::character(14), "KeyN", form::ctrl },
    Row { "Ctrl+O", Key::character(15), "KeyO", form::ctrl },
    Row { "Ctrl+P", Key::character(16), "KeyP", form::ctrl },
    Row { "Ctrl+Q", Key::character(17), "KeyQ", form::ctrl },
    Row { "Ctrl+R", Key::character(18), "KeyR", form::ctrl },
    Row { "Ctrl+S", Key::character(19), "KeyS", form::ctrl },
    Row { "Ctrl+T", Key::character(20), "KeyT", form::ctrl },
    Row { "Ctrl+U", Key::character(21), "KeyU", form::ctrl },
    Row { "Ctrl+V", Key::character(22), "KeyV", form::ctrl },
    Row { "Ctrl+W", Key::character(23), "KeyW", form::ctrl },
    Row { "Ctrl+X", Key::character(24), "KeyX", form::ctrl },
    Row { "Ctrl+Y", Key::character(25), "KeyY", form::ctrl },
    Row { "Ctrl+Z", Key::character(26), "KeyZ", form::ctrl },
    // Ctrl with the keys beside them gives the codes 27..31; Ctrl+2 gives code 0,
    // which comes as a key without a character code.
    Row { "Ctrl+[", Key::character(27), "BracketLeft", form::ctrl },
    Row { "Ctrl+\\", Key::character(28), "Backslash", form::ctrl },
    Row { "Ctrl+]", Key::character(29), "BracketRight", form::ctrl },
    Row { "Ctrl+6", Key::character(30), "Digit6", form::ctrl },
    Row { "Ctrl+-", Key::character(31), "Minus", form::ctrl },
    Row { "Ctrl+2", Key::extended(3), "Digit2", form::ctrl },

    // Alt with a letter gives the letter key's scan code.
    Row { "Alt+Q", Key::extended(16), "KeyQ", form::alt },
    Row { "Alt+W", Key::extended(17), "KeyW", form::alt },
    Row { "Alt+E", Key::extended(18), "KeyE", form::alt },
    Row { "Alt+R", Key::extended(19), "KeyR", form::alt },
    Row { "Alt+T", Key::extended(20), "KeyT", form::alt },
    Row { "Alt+Y", Key::extended(21), "KeyY", form::alt },
    Row { "Alt+U", Key::extended(22), "KeyU", form::alt },
    Row { "Alt+I", Key::extended(23), "KeyI", form::alt },
    Row { "Alt+O", Key::extended(24), "KeyO", form::alt },
    Row { "Alt+P", Key::extended(25), "KeyP", form::alt },
    Row { "Alt+A", Key::extended(30), "KeyA", form::alt },
    Row { "Alt+S", Key::extended(31), "KeyS", form::alt },
    Row { "Alt+D", Key::extended(32), "KeyD", form::alt },
    Row { "Alt+F", Key::extended(33), "KeyF", form::alt },
    Row { "Alt+G", Key::extended(34), "KeyG", form::alt },
    Row { "Alt+H", Key::extended(35), "KeyH", form::alt },
    Row { "Alt+J", Key::extended(36), "KeyJ", form::alt },
    Row { "Alt+K", Key::extended(37), "KeyK", form::alt },
    Row { "Alt+L", Key::extended(38), "KeyL", form::alt },
    Row { "Alt+Z", Key::extended(44), "KeyZ", form::alt },
    Row { "Alt+X", Key::extended(45), "KeyX", form::alt },
    Row { "Alt+C", Key::extended(46), "KeyC", form::alt },
    Row { "Alt+V", Key::extended(47), "KeyV", form::alt },
    Row { "Alt+B", Key::extended(48), "KeyB", form::alt },
    Row { "Alt+N", Key::extended(49), "KeyN", form::alt },
    Row { "Alt+M", Key::extended(50), "KeyM", form::alt },
    // Alt with the keys of the digit row has the scan codes from 120 on.
    Row { "Alt+1", Key::extended(120), "Digit1", form::alt },
    Row { "Alt+2", Key::extended(121), "Digit2", form::alt },
    Row { "Alt+3", Key::extended(122), "Digit3", form::alt },
    Row { "Alt+4", Key::extended(123), "Digit4", form::alt },
    Row { "Alt+5", Key::extended(124), "Digit5", form::alt },
    Row { "Alt+6", Key::extended(125), "Digit6", form::alt },
    Row { "Alt+7", Key::extended(126), "Digit7", form::alt },
    Row { "Alt+8", Key::extended(127), "Digit8", form::alt },
    Row { "Alt+9", Key::extended(128), "Digit9", form::alt },
    Row { "Alt+0", Key::extended(129), "Digit0", form::alt },
    Row { "Alt+-", Key::extended(130), "Minus", form::alt },
    Row { "Alt+=", Key::extended(131), "Equal", form::alt },
};

// The modifiers held with a key press, as the front end tells them (AltGr counts
// as neither Ctrl nor Alt).
struct Held {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

constexpr std::uint8_t form_of(Held held)
{
    if (held.alt)
        return form::alt;
    if (held.ctrl)
        return form::ctrl;
    return held.shift ? form::shift : form::plain;
}

// The key of a name, for keys a program names in its own code: an unknown name
// does not compile.
consteval Key key(std::string_view name)
{
    for (const Row& row : rows)
        if (row.name == name)
            return row.key;
    throw "the key table has no key of this name";
}

// The row of a key-script name, or null.
const Row* row_named(std::string_view name);

// The row whose name a key is written with in a script (the first that gives the
// key), or null for a key outside the table.
const Row* row_of(Key key);

// The row a press of the physical key (a KeyboardEvent.code name) with these
// modifiers gives, or null when it gives no key of the table.
const Row* row_pressed(std::string_view code, Held held);

}
