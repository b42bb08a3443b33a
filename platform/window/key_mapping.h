#pragma once

#include <SDL.h>

#include <optional>

#include "platform/pacing/time_control.h"
#include "screen/key.h"

// The lesson's key for a key press that is not a character typed through text
// input: the key table's row for the physical key with the modifiers held (the
// keypad's keys stand for the navigation keys while Num Lock is off); nothing for
// any other press.
std::optional<Key> key_of_press(const SDL_Keysym& keysym);

// The teacher's pause or slow-motion switch for a press of one of the time keys
// (Pause, Scroll Lock, Ctrl+Space, Ctrl+comma); nothing for any other press.
std::optional<TimeAction> time_action_of_press(const SDL_Keysym& keysym);

// Held with Ctrl or (left) Alt, a press types no character: its text event is
// dropped, so that no key counts twice.
bool types_no_text(Uint16 mod);

// F11 alone, or Alt+Enter.
bool toggles_fullscreen(const SDL_Keysym& keysym);

// The window's own keys for a picture of the screen, which the lesson never
// receives: PrtSc alone (Ctrl+PrtSc is a key of the lesson's), and Ctrl+1 for
// desktops that take PrtSc while the window is not full screen. Ctrl+1 gives no
// key of the key table and no desktop binds it.
bool saves_picture(const SDL_Keysym& keysym);
