/*
 * Turns key script text into items and plays them back, and writes keys and time actions in the
 * same notation. parse walks the text once and fills a Script, whose items each carry one number,
 * while shot names lie together in one string beside them. A Player then takes over that Script
 * and gives out its items as keyboard reads ask for them. Words for pauses, steps and slow motion
 * come from one table in both directions. Malformed text ends in one of the refuse functions,
 * which throw Error with the place and the item.
 */
#include "platform/keys/key_script.h"

#include "platform/common/translation.h"
#include "screen/key_table.h"
#include "text/cp866.h"
#include "text/shown_text.h"
#include "text/utf8.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace script {

namespace {

// "<" opens an item, so the key that types it has a name of its own.
constexpr std::string_view less_than_name = "lt";
// named_key and key_item both test this key ahead of the key table, so "lt" works in both
// directions without a row there.
constexpr Key less_than = Key::character('<');

// The whole text must be the number: empty text, trailing characters and a value too large for int
// give nothing. A minus sign is accepted here, so callers test for negative values themselves.
std::optional<int> whole_number(std::string_view text)
{
    // A leading zero is refused, so "0" passes but "007" does not.
    if (text.size() > 1 && text[0] == '0')
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Positions are counted in characters of the UTF-8 text, not in bytes. The text
// before a position has been read, so it is well-formed.
std::size_t character_at(std::string_view text, std::size_t offset)
{
    std::size_t characters = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted. In "нa" the offset of "a" is
    // 2, one lead byte comes before it, and the result is character 2.
    for (std::size_t i = 0; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++characters;
    return characters + 1;
}

// The sentence, translated, names the place as {character} and the item as {item}.
[[noreturn]] void refuse_at(
    const std::string& sentence, std::string_view text, std::size_t offset, std::string_view item)
{
    throw Error(filled(
        sentence, { { "character", std::to_string(character_at(text, offset)) }, { "item", shown_text(item) } }));
}

// Takes a sentence not yet translated. Callers that must fill in a placeholder of their own
// translate first and use the std::string overload above.
[[noreturn]] void refuse_at(const char* sentence, std::string_view text, std::size_t offset, std::string_view item)
{
    refuse_at(translated(sentence), text, offset, item);
}

// Malformed bytes are no character, so their byte is named too; the item shown is
// the lead byte with the continuation bytes that follow it.
[[noreturn]] void refuse_malformed_utf8(std::string_view text, std::size_t offset)
{
    constexpr std::size_t longest_sequence = 4;
    auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    std::size_t end = offset + 1;
    // Stops at the end of the text, after four bytes, or at the first byte that is no
    // continuation, so the next character is not drawn into the message.
    while (end < text.size() && end - offset < longest_sequence && continues(end))
        ++end;
    // The byte's place is filled in here, 1-based like the character's; the other two placeholders
    // are left for refuse_at.
    refuse_at(filled(translated("key script: malformed UTF-8 at character {character} (byte {byte}), item {item}"),
                  { { "byte", std::to_string(offset + 1) } }),
        text, offset, text.substr(offset, end - offset));
}

// A name that is a file name of its own, in any folder, and prints on one line.
bool is_plain_file_name(std::string_view name)
{
    // The length is counted in bytes, not characters. "." and ".." name folders, so they cannot be
    // files.
    if (name.empty() || name.size() > longest_shot_name || name == "." || name == "..")
        return false;
    for (std::size_t at = 0; at < name.size();) {
        auto character = first_utf8_character(name.substr(at));
        if (!character || !is_printable(character->point) || character->point == '/' || character->point == '\\')
            return false;
        at += character->length;
    }
    return true;
}

}

std::vector<Key> typed_keys(std::string_view utf8)
{
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        auto character = first_utf8_character(utf8.substr(at));
        if (!character) {
            // Only one byte is skipped, so decoding picks up again at the next well-formed
            // character.
            ++at;
            continue;
        }
        auto code = unicode_to_cp866(character->point);
        // Code 0 counts as no key, as it does in parse.
        if (code && *code != 0)
            keys.push_back(Key::character(*code));
        at += character->length;
    }
    return keys;
}

std::optional<std::string> key_item(Key key)
{
    // Must come before the plain character case below: a bare "<" in the script would open an item
    // when read back.
    if (key == less_than)
        return std::string("<").append(less_than_name).append(">");
    if (const key_table::Row* row = key_table::row_of(key))
        return std::string("<").append(row->name).append(">");
    // Reached by keys without a name in the table. Control characters among them have no script
    // text, and neither has a key that is not a character.
    if (key.kind != Key::Kind::character || key.value < ' ')
        return std::nullopt;
    return cp866_to_utf8(std::string(1, static_cast<char>(key.value)));
}

namespace {

struct TimeItemName {
    Item::Kind kind;
    std::string_view name;
};

// Searched by word when reading and by kind when writing. A time item kind without a row here
// would be unknown to parse and written with an empty word.
constexpr TimeItemName time_item_names[] {
    { Item::Kind::pause, "pause" },
    { Item::Kind::step, "step" },
    { Item::Kind::slow, "slow" },
};

// "pause", "step" or "slow", alone or with "at N"; the word itself was read.
std::optional<Item::Kind> time_item_kind(std::string_view body)
{
    // The word must end the body or be followed by a space, so "pausex" is not a pause. "pause 5"
    // does match here and is refused later by time_item_operations.
    for (const TimeItemName& item : time_item_names)
        if (body == item.name || (body.starts_with(item.name) && body.substr(item.name.size()).starts_with(' ')))
            return item.kind;
    return std::nullopt;
}

// Gives an empty name for a kind that is not a time item.
std::string_view time_item_name(Item::Kind kind)
{
    for (const TimeItemName& item : time_item_names)
        if (item.kind == kind)
            return item.name;
    return {};
}

// The operations after the word: none, or " at N".
std::optional<std::uint32_t> time_item_operations(std::string_view after_name)
{
    // Without a count the item is due as soon as it is reached, which is what 0 means.
    if (after_name.empty())
        return 0;
    constexpr std::string_view at = " at ";
    if (!after_name.starts_with(at))
        return std::nullopt;
    // For "pause at 1234" the text after the name is " at 1234", and the digits left here give
    // 1234.
    auto operations = whole_number(after_name.substr(at.size()));
    if (!operations || *operations < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(*operations);
}

}

// Meant for time items: a kind other than step or slow comes out as pause.
TimeAction time_action(Item::Kind time_item)
{
    switch (time_item) {
    case Item::Kind::step:
        return TimeAction::step;
    case Item::Kind::slow:
        return TimeAction::slow;
    default:
        return TimeAction::pause;
    }
}

Item::Kind time_item_kind(TimeAction action)
{
    switch (action) {
    case TimeAction::pause:
        break;
    case TimeAction::step:
        return Item::Kind::step;
    case TimeAction::slow:
        return Item::Kind::slow;
    }
    return Item::Kind::pause;
}

std::string time_item(Item::Kind kind, std::uint64_t operations)
{
    // The count is written even when it is 0; "<pause at 0>" reads back the same as "<pause>".
    return "<" + std::string(time_item_name(kind)) + " at " + std::to_string(operations) + ">";
}

std::optional<Key> named_key(std::string_view name)
{
    if (name == less_than_name)
        return less_than;
    if (const key_table::Row* row = key_table::row_named(name))
        return row->key;
    return std::nullopt;
}

std::string format_clock(const ClockReading& time)
{
    // The usual form takes 11 characters and a NUL; snprintf cuts off longer output instead of
    // running past the array.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds, time.hundredths);
    return text;
}

std::optional<ClockReading> parse_clock(std::string_view text)
{
    // HH:MM:SS.hh
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    // Reads two digits, so "07" gives 7. The length test above keeps both indexes inside the text,
    // and the casts are needed because isdigit is undefined for negative char values.
    auto field = [&](std::size_t at) -> std::optional<int> {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))
            || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
            return std::nullopt;
        return (text[at] - '0') * 10 + (text[at + 1] - '0');
    };
    auto hours = field(0), minutes = field(3), seconds = field(6), hundredths = field(9);
    // Hundredths need no test, since two digits cannot exceed 99.
    if (!hours || !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return ClockReading { *hours, *minutes, *seconds, *hundredths };
}

Script parse(std::string_view text)
{
    Script items;
    std::size_t at = 0;
    while (at < text.size()) {
        char next = text[at];
        // Line breaks between items type nothing, so a script can be laid out in lines; the Enter
        // key has to be written as an item.
        if (next == '\n' || next == '\r') {
            ++at;
            continue;
        }
        if (next != '<') {
            auto character = first_utf8_character(text.substr(at));
            if (!character)
                refuse_malformed_utf8(text, at);
            auto code = unicode_to_cp866(character->point);
            if (!code || *code == 0)
                refuse_at(message_id("key script: no key types the character at character {character}, item {item}"),
                    text, at, text.substr(at, character->length));
            // A '>' outside an item arrives here too and is typed like other characters.
            items.add_key(Key::character(*code));
            at += character->length;
            continue;
        }
        // The first '>' closes the item, so a shot's name cannot contain one.
        std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            refuse_at(message_id("key script: '<' without '>' at character {character}, item {item}"), text, at,
                text.substr(at, 12));
        std::string_view item = text.substr(at, close - at + 1);
        // For "<idle 3>" the item is 8 bytes and the body is the 6 bytes "idle 3".
        std::string_view body = text.substr(at + 1, close - at - 1);
        // Key names are tried before the directives, so a body that is a key's name is that key.
        if (auto key = named_key(body)) {
            items.add_key(*key);
        } else if (body.starts_with("idle ")) {
            auto reads = whole_number(body.substr(5));
            // Zero is accepted; the Player passes over such an idle. The refuse functions do not
            // return, so the value is present below.
            if (!reads || *reads < 0)
                refuse_at(
                    message_id("key script: idle needs a whole number of reads at character {character}, item {item}"),
                    text, at, item);
            items.add_idle(static_cast<std::uint32_t>(*reads));
        } else if (body.starts_with("shot ")) {
            std::string_view name = body.substr(5);
            if (!is_plain_file_name(name))
                refuse_at(filled(translated("key script: a shot needs a plain file name (1 to {size} bytes of "
                                            "printable UTF-8, no / or \\) "
                                            "at character {character}, item {item}"),
                              { { "size", std::to_string(longest_shot_name) } }),
                    text, at, item);
            items.add_shot(name);
        } else if (body.starts_with("clock ")) {
            auto time = parse_clock(body.substr(6));
            if (!time)
                refuse_at(message_id("key script: clock needs HH:MM:SS.hh at character {character}, item {item}"), text,
                    at, item);
            // Line breaks before the clock do no harm, because they add no item.
            if (!items.empty())
                refuse_at(
                    message_id(
                        "key script: clock is allowed only as the first item at character {character}, item {item}"),
                    text, at, item);
            items.add_clock(*time);
        } else if (auto kind = time_item_kind(body)) {
            auto operations = time_item_operations(body.substr(time_item_name(*kind).size()));
            if (!operations)
                refuse_at(
                    filled(translated(
                               "key script: {name} stands alone or takes 'at N', the screen operations done before it, "
                               "at character {character}, item {item}"),
                        { { "name", std::string(time_item_name(*kind)) } }),
                    text, at, item);
            items.add_time(*kind, *operations);
        } else {
            refuse_at(message_id("key script: unknown item at character {character}, item {item}"), text, at, item);
        }
        at = close + 1;
    }
    items.shrink_to_fit();
    return items;
}

void Script::add_shot(std::string_view name)
{
    // The start must be taken before the name is appended. Shots "menu" and "end" start at 0 and
    // 5, since the first takes four bytes and a NUL.
    items_.push_back(Item { Item::Kind::shot, {}, static_cast<std::uint32_t>(names_.size()) });
    names_.append(name).push_back('\0');
}

void Script::add_clock(const ClockReading& time)
{
    // 01:02:03.04 becomes 372304; the largest time, 23:59:59.99, becomes 8639999. clock_time
    // undoes this.
    auto hundredths = ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
    items_.push_back(Item { Item::Kind::clock, {}, static_cast<std::uint32_t>(hundredths) });
}

void Script::shrink_to_fit()
{
    items_.shrink_to_fit();
    names_.shrink_to_fit();
}

// Only for a shot of this same script, since the value is an offset into its names. The view
// points into that string and is invalidated by adding another shot.
std::string_view Script::shot_name(const Item& shot) const
{
    std::string_view from = std::string_view(names_).substr(shot.value);
    return from.substr(0, from.find('\0'));
}

ClockReading Script::clock_time(const Item& clock)
{
    int hundredths = static_cast<int>(clock.value);
    // 372304 gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 4 hundredths.
    return ClockReading { hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100 };
}

Player::Player(Script script)
    : script_(std::move(script))
{
    // Looks at the member, because the parameter has been moved from. A clock at the head is
    // consumed here, and reading starts at the item after it.
    const auto& items = script_.items();
    if (!items.empty() && items.front().kind == Item::Kind::clock) {
        clock_ = Script::clock_time(items.front());
        next_item_ = 1;
    }
}

Player::Read Player::read(KeyQueue& queue, const std::function<void(const std::string& shot_name)>& take_shot,
    const std::function<void(const Item& time_item)>& take_time)
{
    // The rest of a running idle comes first; no item is looked at until it is used up.
    if (idle_reads_left_ > 0) {
        --idle_reads_left_;
        return Read::empty;
    }
    const auto& items = script_.items();
    while (next_item_ < items.size()) {
        // The position moves on before the item is handled, so an item whose callback throws is
        // not handled again.
        const Item& item = items[next_item_++];
        switch (item.kind) {
        case Item::Kind::key:
            queue.push(item.key);
            return Read::key;
        case Item::Kind::shot:
            take_shot(std::string(script_.shot_name(item)));
            continue;
        case Item::Kind::idle:
            // Without this test, subtracting 1 from 0 would wrap around to over four billion empty
            // reads.
            if (item.value == 0)
                continue;
            // This read is the first of the run: "<idle 3>" leaves 2 for the reads after it.
            idle_reads_left_ = item.value - 1;
            return Read::empty;
        case Item::Kind::clock:
            continue;
        case Item::Kind::pause:
        case Item::Kind::step:
        case Item::Kind::slow:
            // Calling an empty std::function would throw, so time items are dropped when no
            // handler is given.
            if (take_time)
                take_time(item);
            continue;
        }
    }
    // The position stays at the end, so later reads get the same answer.
    return Read::used_up;
}

// Does not move the position: the caller acts on the item and then calls pass_time_item. The
// pointer leads into the player's own script.
const Item* Player::due_time_item(std::uint64_t operations_done) const
{
    const auto& items = script_.items();
    if (idle_reads_left_ > 0 || next_item_ >= items.size())
        return nullptr;
    const Item& next = items[next_item_];
    // A key or shot still in front holds a later time item back until read has handled it.
    return is_time_item(next) && next.value <= operations_done ? &next : nullptr;
}

std::filesystem::path shot_file(const std::filesystem::path& folder, std::string_view name)
{
    // The ending is appended as text, so a dot in the name is kept: "a.b" gives "a.b.png".
    return folder / (std::string(name) + ".png");
}

}
