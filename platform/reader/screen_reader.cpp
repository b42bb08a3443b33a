/*
 * Passes the screen's events on to spoken_ while somebody listens, and hands the lines it makes of
 * them to the listeners when announce is called. An event that comes before the first listener is
 * dropped, so a listener must be added before the texts it should hear.
 */
#include "platform/reader/screen_reader.h"

void ScreenReader::text_written(const StringDesc& text, TextPlace place, TextKind kind)
{
    if (heard())
        spoken_.written(text, place, kind);
}

void ScreenReader::picture_described(const StringDesc& words, TextPlace place)
{
    if (heard())
        spoken_.picture_described(words, place);
}

void ScreenReader::choice_marked(const StringDesc& item, int position, int count)
{
    if (heard())
        spoken_.choice_marked(item, position, count);
}

void ScreenReader::page_read_as(const std::vector<ReadLine>& lines)
{
    if (heard())
        spoken_.page_read_as(lines);
}

void ScreenReader::said(const StringDesc& words)
{
    if (heard())
        spoken_.said(words);
}

void ScreenReader::line_cursor(const StringDesc& line, std::size_t position, bool insert_mode)
{
    if (heard())
        spoken_.line_cursor(line, position, insert_mode);
}

void ScreenReader::page_began()
{
    if (heard())
        spoken_.page_began();
}

void ScreenReader::announce()
{
    if (!heard())
        return;
    // Taken once for all listeners, so that each is told the same lines.
    std::vector<std::string> lines = spoken_.take_announcements();
    if (!lines.empty())
        tell(lines);
}

// Goes past spoken_, so the lines waiting there stay for the next announce; without listeners the
// loop in tell does nothing.
void ScreenReader::say_at_once(const std::string& words) { tell({ words }); }

void ScreenReader::tell(const std::vector<std::string>& lines)
{
    for (const Listener& listener : listeners_)
        listener(lines);
}
