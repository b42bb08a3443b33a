#pragma once

// What a screen reader is told of the texts the lesson writes.

#include <optional>
#include <string>
#include <vector>

// The texts the lesson writes, gathered for a screen reader and announced when the
// lesson next reads the keyboard and finds no key: each text once, and a text that
// was just announced again only once a key has been read since.
class SpokenText {
public:
    void written(const std::string& utf8);
    void key_read() { key_since_announcement_ = true; }
    // A drawing that set every pixel leaves none of the earlier texts on the screen.
    void screen_wiped();
    // The texts to announce now, one a line, or nothing when none is new.
    std::optional<std::string> take_announcement();

private:
    std::vector<std::string> gathered_;
    std::vector<std::string> announced_;
    bool key_since_announcement_ = false;
};
