/*
 * Keeps announcements in a bounded deque, add filling the back and take emptying the front, so
 * that a flood of new lines pushes out the oldest.
 */
#include "platform/window/speech_queue.h"

SpeechQueue::SpeechQueue(std::size_t most_lines)
    : most_lines_(most_lines)
{
}

void SpeechQueue::add(const std::vector<std::string>& announcements)
{
    bool first = true;
    for (const std::string& announcement : announcements) {
        lines_.push_back(Line { announcement, first });
        first = false;
    }
    while (lines_.size() > most_lines_) {
        // Given X, Y, Z with room for two, X goes and Y inherits its cut.
        bool cut = lines_.front().cuts_short;
        lines_.pop_front();
        if (!lines_.empty())
            lines_.front().cuts_short = lines_.front().cuts_short || cut;
    }
}

std::optional<SpeechQueue::Line> SpeechQueue::take()
{
    if (lines_.empty())
        return std::nullopt;
    Line line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}
