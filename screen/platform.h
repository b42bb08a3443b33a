#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen/canvas.h"
#include "screen/key.h"
#include "screen/types.h"

// The time of day as the clock gives it.
struct ClockReading {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// The work of one screen operation: the pixels it set and the characters it wrote,
// and the rows it may have drawn in (every row, unless the operation tells fewer),
// so that a display need look at no others for what changed.
struct DrawCost {
    long pixels = 0;
    long characters = 0;
    DrawnRows rows {};
};

// The text cell where a text starts: row 1..25, column 1..80 (81 when the text
// before it filled its row).
struct TextPlace {
    int row = 1;
    int column = 1;
    bool operator==(const TextPlace&) const = default;
};

// What a text the console writes is, to someone who hears the screen.
enum class TextKind {
    // A text of the page: print_text, the console's own messages.
    shown,
    // The line editor's prompt: a line is asked for.
    prompt,
    // The line being edited, after a key changed it.
    edited,
    // The line as Enter ended it.
    entered,
};

// What stands in for the display, keyboard, clock and bell. The screen services
// are its only caller.
class Platform {
public:
    virtual ~Platform() = default;

    // The program reads the keyboard (an inkey call, or a wait of the line editor).
    // Keys that have arrived go into the queue; a full queue drops the key and rings.
    virtual void read_keyboard(KeyQueue& queue, const Frame& frame) = 0;

    // A screen operation has finished and may have changed the frame; a window shows
    // it when a frame is due. The cost tells how much drawing the call did, so that a
    // window can pace the lesson's animations.
    virtual void frame_changed(const Frame& frame, const DrawCost& cost) = 0;

    // The console has written a text at the place. A display may pass it on to a
    // screen reader; the three calls here draw nothing.
    virtual void text_written(const StringDesc&, TextPlace, TextKind) { }
    // A picture drawn at the text cell stands for a character the code page does not
    // have; the words say what it reads as.
    virtual void picture_described(const StringDesc&, TextPlace) { }
    // The highlight of a list of choices is on this item, the position-th of count.
    virtual void choice_marked(const StringDesc&, int, int) { }
    // The screen was cleared (clear_screen, set_screen_mode): no text is left on
    // it, and what is written next belongs to a new page. Told before the frame
    // that shows the cleared screen.
    virtual void page_began() { }
    // The page drawn so far is read as these lines, in this order, rather than
    // its texts from the top down.
    virtual void page_read_as(const std::vector<ReadLine>&) { }
    // Words for a screen reader alone: what only the page's logic knows (an answer
    // refused).
    virtual void said(const StringDesc&) { }
    // The line editor's cursor stands before the position-th character of the
    // line (at its end after the last), in insert or overwrite mode: after each
    // key that changed the line, moved the cursor or switched the mode.
    virtual void line_cursor(const StringDesc&, std::size_t, bool) { }

    virtual ClockReading clock() = 0;
    virtual void bell() = 0;

    // The short pause of the break path before the last key is awaited.
    virtual void pause() = 0;

    // The program ends: the display as it stands is handed back.
    virtual void hand_back(const Frame& frame) = 0;
};

// Thrown to end the run with an exit status; the program's run catches it. A fatal
// error carries its message ("Illegal function call in draw_line") for the person
// who started the program; a plain end carries none.
struct ProgramEnd {
    int status;
    std::string message {};
};
