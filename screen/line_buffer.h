#pragma once

// The line being edited: its codes, the edit position and the overwrite or
// insert mode, changed by the editing actions.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "screen/edit_keys.h"
#include "screen/types.h"

class LineBuffer {
public:
    static constexpr std::size_t max_length = 255;

    struct Change {
        std::optional<std::size_t> first_changed; // nothing when the text is the same
        bool bell = false;
    };

    // Applies one editing action; code is the key's character for enter_character.
    // end_line, break_program and drop are the caller's and change nothing here.
    Change apply(EditAction action, std::uint8_t code);

    const StringDesc& text() const { return text_; }
    std::size_t position() const { return position_; }
    bool insert_mode() const { return insert_mode_; }

private:
    Change enter(std::uint8_t code);
    Change backspace();
    Change delete_under();
    Change right();
    Change tab();
    Change delete_to_end();
    Change delete_line();
    Change move_to(std::size_t position);
    std::size_t previous_word_start() const;
    std::size_t next_word_start() const;

    StringDesc text_;
    std::size_t position_ = 0;
    bool insert_mode_ = false;
};
