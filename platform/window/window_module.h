#pragma once

// The window backend's face to the program. The backend is a module loaded only
// when a window is opened, so that headless runs never load SDL and the
// libraries it brings.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys/key_script.h"
#include "platform/pictures/written_picture.h"
#include "screen/language.h"
#include "screen/platform.h"

struct WindowOptions {
    bool fullscreen = false;
    // The pace of the animations; 0 draws as fast as the machine can.
    double speed = 1.0;
    // The seed time; without it, a <clock> at the head of the script, or the real clock.
    std::optional<ClockReading> clock;
    // Keys replayed before the keyboard takes over; their shots go to out_dir.
    script::Script script;
    std::string out_dir = ".";
    // Where the session's keys are written as a key script.
    std::optional<std::string> record;
    // Where what a screen reader is told is written, one announcement a line.
    std::optional<std::string> transcript;
    // Say it aloud through the desktop's speech service; without it, only when the
    // desktop's screen reader runs.
    bool speak = false;
    // The shape and colours of every picture written: the script's shots and PrtSc's.
    PngStyle png_style;
    // The language the lesson speaks: the window's title and notices, the voice.
    Language language = fallback_language;
};

// What the module exports under window_module_symbol.
struct WindowModule {
    // Opens the window; throws std::runtime_error when it cannot.
    std::unique_ptr<Platform> (*open)(WindowOptions options);
};

inline constexpr const char* window_module_symbol = "ballistika_window_module";
inline constexpr const char* window_module_file = "ballistika-window.so";

// The module also exports, under this name, a function of this type giving the
// layout number of its build (the hash of the headers whose types pass between
// it and the program). It is the one thing asked of a module before its number
// is known to be the program's own: a module of another build may have another
// WindowModule or another Platform, and calling into it would crash.
using WindowModuleLayout = unsigned long long (*)();
inline constexpr const char* window_module_layout_symbol = "ballistika_window_module_layout";

// Finds and loads the module beside the program (the build folder) or in the
// program's library folder (an installed program), never from the working folder
// or a path the environment names; throws std::runtime_error naming where it
// looked when it is missing or broken, and naming the module when it is of
// another build.
const WindowModule& load_window_module();
