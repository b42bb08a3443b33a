/*
 * Gathers written texts until take_announcement drops those in the last announcement, unless a key
 * came in between, and joins the rest.
 */
#include "platform/common/spoken_text.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}

void SpokenText::written(const std::string& utf8)
{
    bool blank = utf8.find_first_not_of(' ') == std::string::npos;
    if (blank || contains(gathered_, utf8))
        return;
    gathered_.push_back(utf8);
}

void SpokenText::screen_wiped()
{
    gathered_.clear();
    // Forgetting the last announcement lets the same text, drawn again after a wipe, be spoken
    // without a key.
    announced_.clear();
}

std::optional<std::string> SpokenText::take_announcement()
{
    std::vector<std::string> spoken;
    for (const std::string& text : gathered_)
        if (key_since_announcement_ || !contains(announced_, text))
            spoken.push_back(text);
    gathered_.clear();
    // Leaves the key flag set, so a key still counts when the next text comes.
    if (spoken.empty())
        return std::nullopt;

    std::string announcement;
    for (const std::string& text : spoken)
        announcement += (announcement.empty() ? "" : "\n") + text;
    announced_ = std::move(spoken);
    key_since_announcement_ = false;
    return announcement;
}
