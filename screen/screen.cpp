/*
 * Carries out the page, colour and text-console operations on the shared state_. An operation that
 * changes the picture finishes its change first and then reports it to the platform, so the frame
 * passed along already shows the result. Arguments out of range go to fail, which writes through
 * the same console and ends the run by throwing ProgramEnd.
 */
#include "screen/screen.h"

#include "screen/console.h"
#include "screen/macro_memory.h"
#include "screen/platform.h"

namespace {
constexpr int graphics_mode_640x350 = 9;
constexpr std::uint8_t default_foreground = 15;
}

Screen::Screen(Platform& platform)
    : platform_(platform)
    , macro_memory_(std::make_unique<MacroMemory>())
{
}

Screen::~Screen() = default;

void Screen::set_screen_mode(int mode)
{
    if (mode != graphics_mode_640x350)
        fail(Failure::illegal_function_call, "set_screen_mode");
    state_.canvas.fill(0);
    state_.palette = default_palette;
    state_.foreground = default_foreground;
    state_.text_cursor = TextCursor {};
    // Copies the foreground into the draw colour, so it has to follow the line that sets the
    // foreground.
    state_.reset_graphics();
    platform_.page_began();
    platform_.frame_changed(frame(), DrawCost { Canvas::width * Canvas::height, 0 });
}

void Screen::set_colors(int foreground)
{
    if (foreground < 0 || foreground > 15)
        fail(Failure::illegal_function_call, "set_colors");
    state_.foreground = static_cast<std::uint8_t>(foreground);
}

void Screen::set_colors(int foreground, int background)
{
    if (background < 0 || background > 63)
        fail(Failure::illegal_function_call, "set_colors");
    // Checks the foreground before storing it, so a bad value in either argument leaves both
    // colours as they were.
    set_colors(foreground);
    state_.palette[0] = static_cast<std::uint8_t>(background);
    platform_.frame_changed(frame(), DrawCost {});
}

void Screen::clear_screen()
{
    state_.canvas.fill(0);
    state_.text_cursor = TextCursor {};
    state_.reset_graphics();
    platform_.page_began();
    platform_.frame_changed(frame(), DrawCost { Canvas::width * Canvas::height, 0 });
}

void Screen::locate(int row, int column)
{
    if (row < 1 || row > text_rows || column < 1 || column > text_columns)
        fail(Failure::illegal_function_call, "locate");
    state_.text_cursor = TextCursor { row, column };
}

void Screen::print_text(const StringDesc& text)
{
    // Counts the cursor's own cell: column 78 of 80 leaves 3, so three characters stay on the row
    // and four move down.
    int room = text_columns - state_.text_cursor.column + 1;
    if (static_cast<int>(text.size()) > room && state_.text_cursor.column != 1)
        new_line(state_);
    // Taken after the possible line break and before write_text moves the cursor, so it names the
    // cell where the text begins.
    TextPlace place { state_.text_cursor.row, state_.text_cursor.column };
    write_text(state_, text);
    new_line(state_);
    platform_.text_written(text, place, TextKind::shown);
    platform_.frame_changed(frame(), DrawCost { 0, static_cast<long>(text.size()), text_rows_drawn(place.row) });
}

// The text rows from the first one written to the cursor's row after it: a text
// that comes down to the last rows of the text window may have scrolled it, and
// then every row may have changed.
DrawnRows Screen::text_rows_drawn(int first_row) const
{
    int last_row = state_.text_cursor.row;
    if (last_row >= text_window_rows || first_row > last_row)
        return DrawnRows {};
    // Text rows count from 1, pixel rows from 0: with cells 14 high, rows 3 to 4 give 28 to 55.
    return DrawnRows { (first_row - 1) * cell_height, last_row * cell_height - 1 };
}

void Screen::end_program(int status)
{
    platform_.hand_back(frame());
    throw ProgramEnd { status };
}

void Screen::fail(Failure failure, const char* where)
{
    // print_text breaks the line beforehand only for a text that does not fit, so a started row is
    // ended here.
    if (state_.text_cursor.column != 1)
        new_line(state_);
    print_text(failure_message(failure));
    print_text(where);
    platform_.hand_back(frame());
    throw ProgramEnd { 1, std::string(failure_message(failure)) + " in " + where };
}
