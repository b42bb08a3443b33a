#pragma once

// The one reader of the screen that every backend shares. It hears the screen's
// text events (the texts written, the pictures that stand for characters, the
// highlighted choice, the line editor's cursor, words only a reader hears, a page
// read in an order of its own, a page begun) and, when the backend announces (at each
// keyboard read and at the end), hands the lines a screen reader is to say to
// whoever listens: a transcript, the desktop's speech, the page's live region.
// A backend forwards the events and says where the lines go; with nobody
// listening the reader hears nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/reader/spoken_text.h"
#include "screen/language.h"
#include "screen/platform.h"

class ScreenReader {
public:
    // Says what it says in the lesson's language.
    explicit ScreenReader(Language language = fallback_language)
        : spoken_(language)
    {
    }

    // Hears the lines of each announcement, in order, each a line of UTF-8 words.
    using Listener = std::function<void(const std::vector<std::string>& lines)>;

    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    bool heard() const { return !listeners_.empty(); }

    // The screen's events, as the platform hears them.
    void text_written(const StringDesc& text, TextPlace place, TextKind kind);
    void picture_described(const StringDesc& words, TextPlace place);
    void choice_marked(const StringDesc& item, int position, int count);
    void page_read_as(const std::vector<ReadLine>& lines);
    void said(const StringDesc& words);
    void line_cursor(const StringDesc& line, std::size_t position, bool insert_mode);
    void page_began();

    // Tells every listener what is due since the last announcement; nothing when
    // nothing has changed.
    void announce();
    // Words of the backend's own (the teacher's time keys), told at once without
    // taking the screen's lines out of their turn.
    void say_at_once(const std::string& words);

private:
    void tell(const std::vector<std::string>& lines);

    SpokenText spoken_;
    std::vector<Listener> listeners_;
};

// A display whose texts a screen reader hears: the screen's text events go to its
// reader as they come, and the backend only says where the lines go (listen) and
// when they are due (announce).
class HeardPlatform : public Platform {
public:
    explicit HeardPlatform(Language language)
        : reader_(language)
    {
    }

    void text_written(const StringDesc& text, TextPlace place, TextKind kind) override
    {
        reader_.text_written(text, place, kind);
    }
    void picture_described(const StringDesc& words, TextPlace place) override
    {
        reader_.picture_described(words, place);
    }
    void choice_marked(const StringDesc& item, int position, int count) override
    {
        reader_.choice_marked(item, position, count);
    }
    void page_read_as(const std::vector<ReadLine>& lines) override { reader_.page_read_as(lines); }
    void said(const StringDesc& words) override { reader_.said(words); }
    void line_cursor(const StringDesc& line, std::size_t position, bool insert_mode) override
    {
        reader_.line_cursor(line, position, insert_mode);
    }
    void page_began() override { reader_.page_began(); }

protected:
    ScreenReader reader_;
};
