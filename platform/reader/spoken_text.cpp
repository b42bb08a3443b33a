/*
 * Turns console writes into the lines a voice should say, by keeping a queue of entries due and a
 * record of the texts standing on the screen. Event handlers append to the queue, and a newly
 * printed text first drops what it overlaps from both, so an unsaid text that is painted over is
 * not said. take_announcements drains the queue: it gives lone pictures an entry, sorts a new
 * page, composes the words and moves the texts to the record. Entries ahead of due_before_page_
 * hold only words, since page_began removes the texts before it takes the count.
 */
#include "platform/reader/spoken_text.h"

#include <algorithm>

#include "platform/reader/spoken_language.h"
#include "platform/reader/spoken_words.h"

namespace {

constexpr int columns = 80;
// A new line on these rows scrolls the text window, so a text there may stand
// where an earlier one stood and still be new.
constexpr int first_scrolling_row = 24;
// A picture this many cells before or after a text, or inside it, is read with it.
constexpr int picture_reach = 2;

// Columns count from 1 and the result is inclusive: five characters from column 10 end at 14. An
// empty text ends one before its start, so covers() finds no cell in it.
int last_column(TextPlace place, const StringDesc& text) { return place.column + static_cast<int>(text.size()) - 1; }

bool covers(TextPlace place, const StringDesc& text, TextPlace cell)
{
    return cell.row == place.row && cell.column >= place.column && cell.column <= last_column(place, text);
}

bool overlap(TextPlace a, const StringDesc& a_text, TextPlace b, const StringDesc& b_text)
{
    return a.row == b.row && a.column <= last_column(b, b_text) && b.column <= last_column(a, a_text);
}

bool beside(TextPlace place, const StringDesc& text, TextPlace cell)
{
    return cell.row == place.row && cell.column >= place.column - picture_reach
        && cell.column <= last_column(place, text) + picture_reach;
}

// What the change of the edited line typed or rubbed out.
std::string edit_echo(const StringDesc& before, const StringDesc& after, Language language)
{
    std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // The suffix may use only what the prefix left. From "aa" to "aaa" the prefix is 2 and the
    // suffix 0, so "a" was typed; without the cap the same characters would count twice and the
    // lengths below would wrap round.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    StringDesc typed = after.substr(prefix, after.size() - prefix - suffix);
    StringDesc removed = before.substr(prefix, before.size() - prefix - suffix);
    // A replaced stretch is told by what was typed alone. An unchanged line gives no words, and
    // take_announcements skips such an entry.
    if (!typed.empty())
        return spoken_characters(typed, language);
    if (!removed.empty())
        return std::string(spoken_language(language).deleted) + " " + spoken_characters(removed, language);
    return {};
}

}

void SpokenText::written(const StringDesc& text, TextPlace place, TextKind kind)
{
    // The console goes on in column 1 of the next row after column 80.
    std::vector<Placed> pieces;
    // An empty text still makes one piece. Ten characters at column 75 split into six, for columns
    // 75 to 80, and four on the next row.
    for (std::size_t at = 0; at < text.size() || pieces.empty();) {
        std::size_t room = static_cast<std::size_t>(std::max(columns - place.column + 1, 1));
        pieces.push_back(Placed { place, text.substr(at, room) });
        at += room;
        place = TextPlace { place.row + 1, 1 };
    }
    switch (kind) {
    case TextKind::shown:
        for (const Placed& piece : pieces)
            shown(piece);
        return;
    case TextKind::prompt:
        edited_line_.clear();
        cursor_ = 0;
        insert_mode_ = false;
        for (const Placed& piece : pieces)
            asked(piece);
        return;
    case TextKind::edited:
        due_.push_back(Due { std::nullopt, edit_echo(edited_line_, text, language_) });
        edited_line_ = text;
        cursor_follows_edit_ = true;
        return;
    case TextKind::entered:
        edited_line_.clear();
        due_.push_back(Due { std::nullopt, spoken_words(text, language_) });
        // The line goes straight into the record, since its words are already due; printing it
        // again there is no news above the scrolling rows.
        for (const Placed& piece : pieces) {
            erase_covered(piece);
            shown_.push_back(piece);
        }
        return;
    }
}

void SpokenText::picture_described(const StringDesc& words, TextPlace place)
{
    std::erase_if(pictures_, [&](const Picture& picture) { return picture.place == place; });
    pictures_.push_back(Picture { place, words });
}

void SpokenText::choice_marked(const StringDesc& item, int position, int count)
{
    // The language's phrase must hold all three placeholders: replace() throws std::out_of_range
    // when find() returns npos.
    std::string said(spoken_language(language_).choice);
    auto fill
        = [&](std::string_view name, const std::string& value) { said.replace(said.find(name), name.size(), value); };
    fill("{item}", spoken_words(item, language_));
    fill("{position}", std::to_string(position));
    fill("{count}", std::to_string(count));
    due_.push_back(Due { std::nullopt, said });
}

void SpokenText::page_read_as(const std::vector<ReadLine>& lines)
{
    // The page's texts count as shown without being said, so a reprint of them stays silent above
    // the scrolling rows. Entries that hold ready words stay, ahead of the lines.
    auto page = due_.begin() + static_cast<std::ptrdiff_t>(due_before_page_);
    for (auto due = page; due != due_.end(); ++due)
        if (due->text)
            shown_.push_back(*due->text);
    due_.erase(std::remove_if(page, due_.end(), [](const Due& due) { return due.text.has_value(); }), due_.end());
    for (Picture& picture : pictures_)
        picture.announced = true;
    for (const ReadLine& line : lines)
        due_.push_back(Due {
            std::nullopt, line.formula ? spoken_formula(line.text, language_) : spoken_words(line.text, language_) });
    // Left set, it would let the next sort put later texts ahead of these lines, which are queued
    // as words.
    new_page_ = false;
}

void SpokenText::said(const StringDesc& words) { due_.push_back(Due { std::nullopt, spoken_words(words, language_) }); }

void SpokenText::line_cursor(const StringDesc& line, std::size_t position, bool insert_mode)
{
    const SpokenLanguage& spoken = spoken_language(language_);
    std::vector<std::string> told;
    if (!cursor_follows_edit_ && insert_mode != insert_mode_)
        told.emplace_back(insert_mode ? spoken.insert_mode : spoken.overwrite_mode);
    if (!cursor_follows_edit_ && position != cursor_)
        told.push_back(position < line.size() ? spoken_characters(line.substr(position, 1), language_)
                                              : std::string(spoken.end_of_line));
    if (!told.empty())
        due_.push_back(Due { std::nullopt, told.size() == 1 ? told[0] : told[0] + ", " + told[1] });
    // Position and mode are stored even when nothing was told, so the next move is compared with
    // where the edit left the cursor.
    cursor_follows_edit_ = false;
    cursor_ = position;
    insert_mode_ = insert_mode;
}

void SpokenText::page_began()
{
    shown_.clear();
    pictures_.clear();
    std::erase_if(due_, [](const Due& due) { return due.text.has_value(); });
    due_before_page_ = due_.size();
    new_page_ = true;
}

// A text printed again where it stands is no news.
void SpokenText::shown(const Placed& piece)
{
    auto same = [&](const Placed& known) { return known.place == piece.place && known.text == piece.text; };
    // shown_ does not hold texts still due: a repeat of one drops the old entry in erase_covered
    // and queues a new one, so it is said once.
    bool standing = piece.place.row < first_scrolling_row && std::any_of(shown_.begin(), shown_.end(), same);
    if (standing)
        return;
    // Done even for blanks or line drawing, which say nothing but still wipe what they overwrite.
    erase_covered(piece);
    if (!spoken_words(piece.text, language_).empty())
        due_.push_back(Due { piece, {} });
}

// A prompt is said each time it asks, though it stands where it stood.
void SpokenText::asked(const Placed& piece)
{
    erase_covered(piece);
    due_.push_back(Due { piece, {} });
}

// Printing repaints every cell it writes, texts and pictures alike.
void SpokenText::erase_covered(const Placed& piece)
{
    auto covered = [&](const Placed& other) { return overlap(piece.place, piece.text, other.place, other.text); };
    std::erase_if(shown_, covered);
    std::erase_if(due_, [&](const Due& due) { return due.text && covered(*due.text); });
    std::erase_if(pictures_, [&](const Picture& picture) { return covers(piece.place, piece.text, picture.place); });
}

std::vector<std::string> SpokenText::take_announcements()
{
    bool pictures_due = std::any_of(pictures_.begin(), pictures_.end(), [](const Picture& p) { return !p.announced; });
    if (due_.empty() && !pictures_due)
        return {};

    // A picture with no text beside it is said on its own, where it stands.
    for (Picture& picture : pictures_) {
        bool read_with_a_text = std::any_of(due_.begin(), due_.end(),
            [&](const Due& due) { return due.text && beside(due.text->place, due.text->text, picture.place); });
        if (picture.announced || read_with_a_text)
            continue;
        // Marked here so that said_with_pictures does not add the picture to its own words.
        picture.announced = true;
        due_.push_back(Due { Placed { picture.place, picture.words }, {} });
    }
    bool page_texts_due = std::any_of(due_.begin(), due_.end(), [](const Due& due) { return due.text.has_value(); });
    // With only words due the flag stays set, so the page's texts are still sorted when they come.
    if (new_page_ && page_texts_due) {
        order_new_page();
        new_page_ = false;
    }

    std::vector<std::string> said;
    // The sort has to come before this loop: a picture within reach of two texts is read with the
    // first one composed, which marks it announced.
    for (const Due& due : due_) {
        std::string words = due.text ? said_with_pictures(*due.text) : due.words;
        if (!words.empty())
            said.push_back(words);
        if (due.text)
            shown_.push_back(*due.text);
    }
    due_.clear();
    // The count must not outlast the entries it refers to, or order_new_page would start its sort
    // past them.
    due_before_page_ = 0;
    return said;
}

// A new page is read from the top down, each row from the left; what was due
// before the page came first, and the events on the page after its texts.
void SpokenText::order_new_page()
{
    auto page = due_.begin() + static_cast<std::ptrdiff_t>(due_before_page_);
    // Stability matters because two word entries compare equal and must keep the order of their
    // events. Texts on rows 5 and 2 with words between them come out as row 2, row 5, words.
    std::stable_sort(page, due_.end(), [](const Due& a, const Due& b) {
        if (a.text.has_value() != b.text.has_value())
            return a.text.has_value();
        if (!a.text)
            return false;
        if (a.text->place.row != b.text->place.row)
            return a.text->place.row < b.text->place.row;
        return a.text->place.column < b.text->place.column;
    });
}

// The text with the words of the pictures beside it, each where it stands.
std::string SpokenText::said_with_pictures(const Placed& placed)
{
    std::vector<Picture*> near;
    for (Picture& picture : pictures_)
        if (!picture.announced && beside(placed.place, placed.text, picture.place))
            near.push_back(&picture);
    if (near.empty())
        return spoken_words(placed.text, language_);
    auto leftwards = [](const Picture* a, const Picture* b) { return a->place.column < b->place.column; };
    std::sort(near.begin(), near.end(), leftwards);

    // Composed in the code page, so that spoken_words decodes and spaces the whole in one go. With
    // "abc" at column 10 and pictures at 9 and 11, it holds the first picture's words, "a", the
    // second's words and "c": a picture replaces the character in its cell.
    StringDesc composed;
    int first = placed.place.column;
    int last = last_column(placed.place, placed.text);
    auto picture_at = [&](int column) {
        auto in_column = [column](const Picture* p) { return p->place.column == column; };
        auto found = std::find_if(near.begin(), near.end(), in_column);
        return found == near.end() ? nullptr : *found;
    };
    for (const Picture* picture : near)
        if (picture->place.column < first)
            composed += picture->words + " ";
    for (int column = first; column <= last; ++column) {
        const Picture* picture = picture_at(column);
        composed += picture ? " " + picture->words + " " : StringDesc(1, placed.text[column - first]);
    }
    for (const Picture* picture : near)
        if (picture->place.column > last)
            composed += " " + picture->words;
    for (Picture* picture : near)
        picture->announced = true;
    return spoken_words(composed, language_);
}
