/*
 * Edits a line in memory: apply runs the handler for an action, and the returned Change says where
 * the text first differs and whether to ring the bell. Typing, right at the end of the text and
 * tab all go through enter, so they share its length limit and overwrite rule. The handlers keep
 * position_ between 0 and text_.size(), which keeps the indexing and erasing in range. A mere move
 * returns an empty Change, so the caller compares positions itself.
 */
#include "screen/line_buffer.h"

namespace {

constexpr char blank = ' ';
constexpr std::size_t tab_width = 8;

bool is_word_character(char code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}

LineBuffer::Change LineBuffer::apply(EditAction action, std::uint8_t code)
{
    // Cleared before the handler runs, so that enter already sees overwrite mode.
    if (returns_to_overwrite(action))
        insert_mode_ = false;
    switch (action) {
    case EditAction::enter_character:
        return enter(code);
    case EditAction::backspace:
        return backspace();
    case EditAction::delete_under:
        return delete_under();
    case EditAction::left:
        return move_to(position_ > 0 ? position_ - 1 : 0);
    case EditAction::right:
        return right();
    case EditAction::home:
        return move_to(0);
    case EditAction::end:
        return move_to(text_.size());
    case EditAction::word_left:
        return move_to(previous_word_start());
    case EditAction::word_right:
        return move_to(next_word_start());
    case EditAction::delete_to_end:
        return delete_to_end();
    case EditAction::delete_line:
        return delete_line();
    case EditAction::tab:
        return tab();
    case EditAction::toggle_insert:
        insert_mode_ = !insert_mode_;
        return {};
    case EditAction::bell:
        return Change { std::nullopt, true };
    case EditAction::line_feed:
    case EditAction::none:
    case EditAction::end_line:
    case EditAction::break_program:
    case EditAction::drop:
        break;
    }
    return {};
}

LineBuffer::Change LineBuffer::enter(std::uint8_t code)
{
    char character = static_cast<char>(code);
    // At the end of the text there is nothing to replace, so overwrite mode inserts there too. A
    // full line can still be overwritten; growing it rings the bell.
    bool replaces = !insert_mode_ && position_ < text_.size();
    if (!replaces && text_.size() == max_length)
        return Change { std::nullopt, true };
    if (replaces)
        text_[position_] = character;
    else
        text_.insert(position_, 1, character);
    std::size_t changed = position_++;
    return Change { changed };
}

LineBuffer::Change LineBuffer::backspace()
{
    if (text_.empty())
        return {};
    // At position 0 there is no step back and the first character goes: "abc" becomes "bc".
    if (position_ > 0)
        --position_;
    text_.erase(position_, 1);
    return Change { position_ };
}

LineBuffer::Change LineBuffer::delete_under()
{
    if (position_ == text_.size())
        return {};
    text_.erase(position_, 1);
    return Change { position_ };
}

LineBuffer::Change LineBuffer::right()
{
    if (position_ < text_.size())
        return move_to(position_ + 1);
    return enter(blank);
}

LineBuffer::Change LineBuffer::tab()
{
    Change change {};
    // The distance to the next multiple of 8: position 3 takes 5 blanks, position 8 takes 8.
    for (std::size_t blanks = tab_width - position_ % tab_width; blanks > 0; --blanks) {
        Change entered = enter(blank);
        if (entered.bell)
            return Change { change.first_changed, true };
        if (!change.first_changed)
            change.first_changed = entered.first_changed;
    }
    return change;
}

LineBuffer::Change LineBuffer::delete_to_end()
{
    if (position_ == text_.size())
        return {};
    text_.erase(position_);
    return Change { position_ };
}

LineBuffer::Change LineBuffer::delete_line()
{
    position_ = 0;
    if (text_.empty())
        return {};
    text_.clear();
    return Change { 0 };
}

LineBuffer::Change LineBuffer::move_to(std::size_t position)
{
    // Not range-checked: callers pass 0 to text_.size().
    position_ = position;
    return {};
}

std::size_t LineBuffer::previous_word_start() const
{
    std::size_t at = position_;
    // In "ab, cd" position 4 passes the blank, the comma and then the word, ending at 0.
    while (at > 0 && !is_word_character(text_[at - 1]))
        --at;
    while (at > 0 && is_word_character(text_[at - 1]))
        --at;
    return at;
}

std::size_t LineBuffer::next_word_start() const
{
    std::size_t at = position_;
    while (at < text_.size() && is_word_character(text_[at]))
        ++at;
    while (at < text_.size() && !is_word_character(text_[at]))
        ++at;
    return at;
}
