#pragma once

// What each key does in the line editor.

#include "screen/key.h"

enum class EditAction {
    enter_character, // the key's code is entered at the edit position
    end_line,
    backspace,
    delete_under,
    left,
    right,
    home,
    end,
    word_left,
    word_right,
    delete_to_end,
    delete_line,
    tab,
    toggle_insert,
    line_feed,     // changes nothing but ends insert mode
    none,          // changes nothing
    bell,          // rings; the line does not change
    break_program,
    drop,          // a key the keyboard does not know: the editor goes on waiting
};

EditAction edit_action(Key key);

// The actions after which the editor is back in overwrite mode.
bool returns_to_overwrite(EditAction action);
