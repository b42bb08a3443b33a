#pragma once

// The lines the lesson has given the speech service and the service has not yet
// been handed, oldest first.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class SpeechQueue {
public:
    struct Line {
        std::string text;
        // What the service is still saying is cut short before this line: it
        // starts the newest announcements.
        bool cuts_short = false;
    };

    explicit SpeechQueue(std::size_t most_lines);

    // The announcements, the first cutting short what was said before. Beyond
    // the most lines held, the oldest go unsaid, as the newer ones would cut them
    // short anyway; a cut of a line that goes passes to the one that is then oldest.
    void add(const std::vector<std::string>& announcements);
    std::optional<Line> take();
    void clear() { lines_.clear(); }
    bool empty() const { return lines_.empty(); }

private:
    std::size_t most_lines_;
    std::deque<Line> lines_;
};
