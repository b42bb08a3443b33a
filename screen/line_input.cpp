/*
 * Asks for a line at the console and returns its one item, prompting again while take_item refuses
 * the answer. edit_line ties the parts together: a key becomes an action, LineBuffer applies it,
 * LineDisplay redraws from the first changed position, and the platform is told of the text, the
 * cursor and the cells drawn. The mark is on the screen just while a key is awaited, so drawing
 * and scrolling don't meet it.
 */
#include "screen/screen.h"

#include "screen/platform.h"
#include "screen/console.h"
#include "screen/edit_keys.h"
#include "screen/line_buffer.h"
#include "screen/line_display.h"
#include "screen/line_item.h"

namespace {

const StringDesc question_prompt = "? ";
const StringDesc redo_message = "Redo from start";
const StringDesc break_message = "*Break*";
const StringDesc return_message = "Hit any key to return to system";

void report_change(Screen& screen, long characters)
{
    screen.platform().frame_changed(screen.frame(), DrawCost { 0, characters });
}

Key wait_for_key(Screen& screen)
{
    for (;;) {
        screen.platform().read_keyboard(screen.state().keys, screen.frame());
        if (auto key = screen.state().keys.pop())
            return *key;
    }
}

// Keys the keyboard does not know are passed over.
Key wait_for_editing_key(Screen& screen)
{
    for (;;) {
        Key key = wait_for_key(screen);
        if (edit_action(key) != EditAction::drop)
            return key;
    }
}

// "*Break*" after the end of the line, the way back on the next row, one key not
// echoed, and the end of the program.
[[noreturn]] void break_program(Screen& screen, LineDisplay& display, const LineBuffer& buffer)
{
    ScreenState& state = screen.state();
    state.keys.clear();
    // May add a row, and so scroll, when the text exactly fills its last row; the cursor is set
    // from the result.
    CellPlace line_end = display.place_of(buffer.text().size());
    state.text_cursor = TextCursor { line_end.row, line_end.column };
    long written = write_text(state, break_message);
    new_line(state);
    TextPlace return_place { state.text_cursor.row, state.text_cursor.column };
    written += write_text(state, return_message);
    screen.platform().text_written(break_message, TextPlace { line_end.row, line_end.column }, TextKind::shown);
    screen.platform().text_written(return_message, return_place, TextKind::shown);
    report_change(screen, written);
    screen.platform().pause();
    // Drops keys that came in up to the end of the pause, so that the wait below takes a fresh
    // one.
    state.keys.clear();
    wait_for_key(screen);
    // edit_line has no path for coming back from here, so this call must not return.
    screen.end_program(0);
}

// Edits one line from the text cursor until Enter; the cursor is then in column 1
// of the row below the edit position.
StringDesc edit_line(Screen& screen)
{
    ScreenState& state = screen.state();
    // Taken before editing, because adding rows to the display moves the text cursor.
    TextPlace start { state.text_cursor.row, state.text_cursor.column };
    LineBuffer buffer;
    LineDisplay display(state);
    for (;;) {
        display.show_mark(buffer.position(), buffer.insert_mode());
        report_change(screen, 1);
        Key key = wait_for_editing_key(screen);
        display.hide_mark();
        EditAction action = edit_action(key);
        if (action == EditAction::break_program)
            break_program(screen, display, buffer);
        if (action == EditAction::end_line) {
            // The edit position counts here, not the end of the text: Enter in the middle of a
            // wrapped line continues below the row being edited.
            CellPlace place = display.place_of(buffer.position());
            state.text_cursor = TextCursor { place.row, place.column };
            new_line(state);
            report_change(screen, 1);
            screen.platform().text_written(buffer.text(), start, TextKind::entered);
            return buffer.text();
        }
        // Change tells of text and bell alone, so the old position and mode are kept to notice a
        // mere move or a switch of mode.
        std::size_t position = buffer.position();
        bool insert_mode = buffer.insert_mode();
        LineBuffer::Change change = buffer.apply(action, key.value);
        if (change.bell)
            screen.platform().bell();
        // Checked apart from the bell, as a tab that fills the line brings both.
        if (change.first_changed) {
            report_change(screen, display.redraw(buffer.text(), *change.first_changed));
            screen.platform().text_written(buffer.text(), start, TextKind::edited);
        }
        if (change.first_changed || buffer.position() != position || buffer.insert_mode() != insert_mode)
            screen.platform().line_cursor(buffer.text(), buffer.position(), buffer.insert_mode());
    }
}

}

StringDesc Screen::input_line(const StringDesc& prompt, bool question_mark)
{
    for (;;) {
        // Read before the prompt is written, since writing moves the cursor.
        TextPlace place { state_.text_cursor.row, state_.text_cursor.column };
        long written = write_text(state_, prompt);
        if (question_mark)
            written += write_text(state_, question_prompt);
        platform_.text_written(question_mark ? prompt + question_prompt : prompt, place, TextKind::prompt);
        platform_.frame_changed(frame(), DrawCost { 0, written });
        StringDesc line = edit_line(*this);
        // Tests whether there is an item, not whether it has characters: an empty line is accepted
        // as an empty text.
        if (auto item = take_item(line))
            return *item;
        new_line(state_);
        print_text(redo_message);
    }
}
