#pragma once

// Everything the lesson may call: the display and text console, the keyboard and
// line input, numbers and strings, the graphics primitives and picture macros.
// Above each operation, its contract.

#include <memory>
#include <optional>
#include <vector>

#include "screen/numbers.h"
#include "screen/screen_state.h"
#include "screen/types.h"

class Platform;
class MacroMemory;

// A point coordinate: a whole number, or a Single rounded to the nearest whole
// number with exact halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
struct Coord {
    std::int16_t value;
    Coord(int whole)
        : value(static_cast<std::int16_t>(whole))
    {
    }
    Coord(Single single)
        : value(round_int(single))
    {
    }
};

// The text inkey gives for the key; the lesson compares what it reads with these.
StringDesc inkey_text(Key key);

enum class LineMode { line = 0, box = 1, filled_box = 2 };

// A colour argument of -1 means the foreground attribute; above 15 means 15.
inline constexpr int foreground_colour = -1;

class Screen {
public:
    explicit Screen(Platform& platform);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // ---- Display and text console -------------------------------------------

    // Mode 9: every pixel 0, default palette, foreground 15, text cursor (1, 1),
    // graphics cursor and macro state reset as by clear_screen; the platform is
    // told that a page began.
    void set_screen_mode(int mode);

    // Foreground (text and default drawing attribute) := foreground; pixels,
    // cursors, palette and draw colour are left alone.
    void set_colors(int foreground);
    // As above, and palette entry 0 := colour number background, which recolours
    // every attribute-0 pixel at once, old ones included.
    void set_colors(int foreground, int background);

    // Every pixel (row 25 included) := 0; text cursor (1, 1); graphics cursor
    // (320, 175) with remainders 128; draw colour := foreground; macro state reset.
    // Palette and foreground are kept. The platform is told that a page began.
    void clear_screen();

    // Text cursor := (row, column); nothing is drawn.
    void locate(int row, int column);

    // Writes the text from the cursor, cell by cell (glyph pixels in the foreground,
    // the rest of the cell 0); a text longer than the room left starts on a new line
    // unless the cursor is in column 1; wraps at column 81; ends with a new line.
    // A new line on row 24 or 25 scrolls rows 1..24 up by one row; row 25 stays.
    void print_text(const StringDesc& text);

    // Hands the display back and ends the process with the status (0 for the lesson).
    [[noreturn]] void end_program(int status = 0);

    // The fatal-error path: the message on a new line of the console, then where,
    // a new line, then the end of the program with status 1; the end carries
    // "<message> in <where>" for the program's run to report.
    [[noreturn]] void fail(Failure failure, const char* where);

    // ---- Keyboard and line input --------------------------------------------

    // Never waits. The empty text when no key is waiting; otherwise the first key:
    // its character (1..255), or code 0 followed by its scan code. Ctrl+Break is
    // passed over; a key the scan-code table does not list yields the empty text.
    StringDesc inkey();

    // Writes prompt (and "? " when question_mark), edits one line until Enter, makes
    // a new line and returns the one item of the line; a refused line is answered
    // with "Redo from start" and asked for again below. Ctrl+C / Ctrl+Break end the
    // program.
    StringDesc input_line(const StringDesc& prompt, bool question_mark);

    // ---- Numbers --------------------------------------------------------------

    // state := (state * 0xFD43FD + 0xC39EC3) mod 2^24; returns state / 2^24.
    Single rnd();
    // Bits 8..23 of the state := the XOR of the seed's two most significant 16-bit
    // words; bits 0..7 stay.
    void randomize(double seed);
    // Seconds since midnight, in hundredths, rounded to Single.
    Single time_of_day();

    // ---- Graphics primitives --------------------------------------------------

    // Mode line: the pixels of the line rule after clipping the end points to the
    // screen, every one of them (there are no dashed lines). Mode box: four such
    // lines. Mode filled_box: every on-screen pixel of the rectangle, edges
    // included. Cursor := (x2, y2); draw colour := the colour used.
    // A mode outside 0..2 fails with "Illegal function call".
    void draw_line(Coord x1, Coord y1, Coord x2, Coord y2, int colour, LineMode mode);

    // Sets the pixel when it lies on the screen; the cursor moves to the point even
    // when it does not. Draw colour := the colour used.
    void pset(Coord x, Coord y, int colour = foreground_colour);

    // The octant walk of radius round(radius), vertical offsets scaled by the aspect
    // fraction (187/256 by default), points off the screen skipped; with a start or
    // end angle only the points whose arc position lies in the range. Cursor := the
    // centre; draw colour := the colour used.
    void draw_circle(Coord cx, Coord cy, Single radius, int colour, std::optional<Single> start_angle = std::nullopt,
        std::optional<Single> end_angle = std::nullopt, std::optional<Single> aspect = std::nullopt);

    // Fills the 4-connected region around the start point that is bounded by the
    // border colour, run by run in first-in first-out order. Cursor := the point; draw
    // colour := fill (unchanged when the point is off the screen).
    void paint(Coord x, Coord y, int fill_colour, int border_colour);

    // ---- Picture macros -------------------------------------------------------

    // Interprets the macro text from left to right; strokes by the line rule in the
    // draw colour; scale, turn and pen persist to the next macro. A bad command fails
    // with "Illegal function call"; strokes before it stay drawn.
    void draw_macro(const StringDesc& macro);

    // ---- For a screen reader -----------------------------------------------------
    // Nothing is drawn: these tell the display what only the pictures show, for a
    // display that passes the screen on to a screen reader.

    // The picture drawn at the text cell (row, column) reads as the words.
    void describe_picture(int row, int column, const StringDesc& words);
    // The highlight of a list of choices is on the item, the position-th of count.
    void mark_choice(const StringDesc& item, int position, int count);
    // The page drawn so far reads as these lines, in this order.
    void read_page_as(const std::vector<ReadLine>& lines);
    // Words a screen reader is told that the screen does not show.
    void say(const StringDesc& words);

    // ---- For the program's own set-up and for tests ---------------------------

    ScreenState& state() { return state_; }
    const ScreenState& state() const { return state_; }
    Platform& platform() { return platform_; }
    Frame frame() const { return Frame { state_.canvas, state_.palette }; }

private:
    DrawnRows text_rows_drawn(int first_row) const;

    ScreenState state_;
    Platform& platform_;
    // The macros drawn last, read into their commands.
    std::unique_ptr<MacroMemory> macro_memory_;
};
