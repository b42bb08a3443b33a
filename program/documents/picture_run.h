#pragma once

// The screens a key script reaches, kept in memory: a run of the lesson that
// shows nothing, writes nothing and ends where the script does.

#include <map>
#include <string>
#include <string_view>

#include "screen/language.h"
#include "screen/platform.h"

struct ScreenPicture {
    Canvas canvas {};
    Palette palette {};

    Frame frame() const { return Frame { canvas, palette }; }
};

// The picture at each <shot NAME> of the script, by name, the random generator
// seeded with the clock given, the lesson in the language given. Throws
// std::runtime_error when the script is malformed or the lesson fails.
std::map<std::string, ScreenPicture> pictures_of_run(
    std::string_view script, ClockReading clock, Language language = fallback_language);
