#pragma once

// What the window shows in words of its own, in the lesson's language (whatever
// the language of the program's messages): its title, and the notice of where a
// picture of the screen went or why it could not go.

#include <string>
#include <utility>
#include <vector>

#include "screen/language.h"

struct WindowWords {
    std::string title;
    // With {path}.
    std::string picture_saved;
    // With {folder} and {reason}.
    std::string picture_not_saved;
    // Why a picture could not be saved, by the error number, in the words a
    // teacher would use.
    std::vector<std::pair<int, std::string>> reasons;
};

WindowWords window_words(Language language);
