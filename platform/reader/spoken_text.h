#pragma once

// What a screen reader is told of the screen: a page's texts once, in reading
// order, when the page has been drawn; afterwards only what changes.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/language.h"
#include "screen/platform.h"

// Hears what the console writes, and tells at each keyboard read what is to be
// said: the texts that are new on the screen, a prompt each time it asks, the
// echo of each change to the line being edited, the whole line on Enter, and the
// choice the highlight moved to. A text printed again where it already stands is
// not news, so a page that repaints its texts in a loop is announced once.
class SpokenText {
public:
    // Says what it says in the language.
    explicit SpokenText(Language language = fallback_language)
        : language_(language)
    {
    }

    void written(const StringDesc& text, TextPlace place, TextKind kind);
    void picture_described(const StringDesc& words, TextPlace place);
    void choice_marked(const StringDesc& item, int position, int count);
    // The page drawn so far is said as these lines instead of its texts and
    // pictures from the top down; what the page shows later follows them.
    void page_read_as(const std::vector<ReadLine>& lines);
    // Words the screen does not show.
    void said(const StringDesc& words);
    // The line editor's cursor moved, or its mode changed: the mode is named, and
    // the character the cursor now stands on (the line's end named). After an
    // edit, whose echo was said, it only follows the cursor.
    void line_cursor(const StringDesc& line, std::size_t position, bool insert_mode);
    // The screen was cleared: no text is left on it, and what follows is a new
    // page.
    void page_began();

    // The announcements due, in order, each a line of UTF-8 words; none when
    // nothing has changed since the last call.
    std::vector<std::string> take_announcements();

private:
    // A text of one row, from its place on.
    struct Placed {
        TextPlace place;
        StringDesc text;
    };
    struct Picture {
        TextPlace place;
        StringDesc words;
        bool announced = false;
    };
    // A text to be said as it then stands with the pictures beside it, or words
    // ready to be said.
    struct Due {
        std::optional<Placed> text;
        std::string words;
    };

    void shown(const Placed& piece);
    void asked(const Placed& piece);
    void erase_covered(const Placed& piece);
    std::string said_with_pictures(const Placed& placed);
    void order_new_page();

    std::vector<Placed> shown_;
    std::vector<Picture> pictures_;
    std::vector<Due> due_;
    // Due before the screen was wiped: said first, in the order they came.
    std::size_t due_before_page_ = 0;
    bool new_page_ = true;
    StringDesc edited_line_;
    // Where the line editor's cursor stands and its mode, as last told: a line is
    // asked for at its start, in overwrite mode.
    std::size_t cursor_ = 0;
    bool insert_mode_ = false;
    bool cursor_follows_edit_ = false;
    Language language_;
};
