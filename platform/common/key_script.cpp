/*
 * Turns the text of a key script into a list of items, plays that list back, and names keys the
 * way scripts spell them. parse reads plain characters and items in angle brackets into a Script;
 * a Player then owns the script and answers one keyboard read at a time with a key, an empty read
 * or the news that nothing is left. named_key and key_item search the same tables in opposite
 * directions, so a recorded key is spelled as parse expects it. Shots and clocks are kept in an
 * item's single number, which shot_name and clock_time turn back.
 */
#include "platform/common/key_script.h"

#include "platform/common/cp866.h"
#include "platform/common/shown_text.h"
#include "platform/common/utf8.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace script {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Searched before the general rules in both directions, so code 13 is written <Enter>, not
// <Ctrl+M>, though both names read as the same key. "lt" is needed because a bare '<' opens an
// item.
constexpr std::array plain_named_keys {
    NamedKey { "Enter", Key::character(13) },
    NamedKey { "Esc", Key::character(27) },
    NamedKey { "Tab", Key::character(9) },
    NamedKey { "Backspace", Key::character(8) },
    NamedKey { "Ctrl+Enter", Key::character(10) },
    NamedKey { "lt", Key::character('<') },
    NamedKey { "Up", Key::extended(72) },
    NamedKey { "Down", Key::extended(80) },
    NamedKey { "Left", Key::extended(75) },
    NamedKey { "Right", Key::extended(77) },
    NamedKey { "Home", Key::extended(71) },
    NamedKey { "End", Key::extended(79) },
    NamedKey { "PgUp", Key::extended(73) },
    NamedKey { "PgDn", Key::extended(81) },
    NamedKey { "Ins", Key::extended(82) },
    NamedKey { "Del", Key::extended(83) },
    NamedKey { "Ctrl+Left", Key::extended(115) },
    NamedKey { "Ctrl+Right", Key::extended(116) },
    NamedKey { "Ctrl+End", Key::extended(117) },
    NamedKey { "Ctrl+PgDn", Key::extended(118) },
    NamedKey { "Ctrl+Home", Key::extended(119) },
    NamedKey { "Ctrl+PgUp", Key::extended(132) },
    NamedKey { "Shift+Tab", Key::extended(15) },
    NamedKey { "Ctrl+Break", Key::break_key() },
};

// Scan codes of F1..F10 with each modifier; F11 and F12 have codes of their own.
struct FunctionKeyRow {
    std::string_view prefix;
    std::uint8_t f1_scan;
    std::uint8_t f11_scan;
};
constexpr std::array function_key_rows {
    FunctionKeyRow { "", 59, 133 },
    FunctionKeyRow { "Shift+", 84, 135 },
    FunctionKeyRow { "Ctrl+", 94, 137 },
    FunctionKeyRow { "Alt+", 104, 139 },
};

// The number has to be 1 to 12. In the Ctrl row F5 gives 94 + 5 - 1 = 98, and F12 gives 137 + 12 -
// 11 = 138.
std::uint8_t function_key_scan(const FunctionKeyRow& row, int number)
{
    return static_cast<std::uint8_t>(number <= 10 ? row.f1_scan + number - 1 : row.f11_scan + number - 11);
}

// The keyboard's scan codes of the letter keys, for Alt+letter.
constexpr std::array<std::uint8_t, 26> letter_scan_codes {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // N..Z
};

// Alt+1 .. Alt+9 and Alt+0 have the scan codes from 120 on, in this order.
constexpr std::string_view alt_digits = "1234567890";
constexpr std::uint8_t alt_digit_first_scan = 120;

std::optional<int> whole_number(std::string_view text)
{
    // Refuses leading zeros, as in "007", but lets "0" through. A minus sign is still accepted by
    // from_chars, so callers check the range themselves; a number too large for int gives nothing.
    if (text.size() > 1 && text[0] == '0')
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Key> function_key(std::string_view name)
{
    for (const auto& row : function_key_rows) {
        if (!name.starts_with(std::string(row.prefix) + "F"))
            continue;
        // "Alt+F" also begins like a function key, but nothing follows the F, so there is no
        // number and named_key goes on to read it as a letter with Alt.
        auto number = whole_number(name.substr(row.prefix.size() + 1));
        if (!number || *number < 1 || *number > 12)
            continue;
        return Key::extended(function_key_scan(row, *number));
    }
    return std::nullopt;
}

std::optional<Key> modified_letter_or_digit(std::string_view name)
{
    // The lengths of "Ctrl+A" and "Alt+A"; an empty name is turned away here too, before back() is
    // called on it.
    if (name.size() != 6 && name.size() != 5)
        return std::nullopt;
    char last = name.back();
    std::string_view modifier = name.substr(0, name.size() - 1);
    // Ctrl with a letter is the letter's place in the alphabet: Ctrl+C gives 3.
    if (modifier == "Ctrl+" && last >= 'A' && last <= 'Z')
        return Key::character(static_cast<std::uint8_t>(last - 'A' + 1));
    if (modifier == "Alt+" && last >= 'A' && last <= 'Z')
        return Key::extended(letter_scan_codes[last - 'A']);
    // The place in alt_digits is the offset of the scan code: '1' gives 120, and '0', which stands
    // last, gives 129.
    std::size_t digit = alt_digits.find(last);
    if (modifier == "Alt+" && digit != std::string_view::npos)
        return Key::extended(static_cast<std::uint8_t>(alt_digit_first_scan + digit));
    return std::nullopt;
}

// The name of a key without a character code that is not in the plain table.
std::optional<std::string> extended_key_item(Key key)
{
    if (key.kind != Key::Kind::extended)
        return std::nullopt;
    // The codes of function keys, letters and digits do not overlap, so the order of the three
    // searches does not change the result.
    for (const auto& row : function_key_rows) {
        for (int number = 1; number <= 12; ++number) {
            if (function_key_scan(row, number) == key.value)
                return std::string("<").append(row.prefix).append("F").append(std::to_string(number)).append(">");
        }
    }
    for (std::size_t letter = 0; letter < letter_scan_codes.size(); ++letter)
        if (letter_scan_codes[letter] == key.value)
            return std::string("<Alt+") + static_cast<char>('A' + letter) + ">";
    if (key.value >= alt_digit_first_scan && key.value < alt_digit_first_scan + alt_digits.size())
        return std::string("<Alt+") + alt_digits[key.value - alt_digit_first_scan] + ">";
    return std::nullopt;
}

// Decodes one UTF-8 character; returns its code point and length, or nothing.
std::optional<std::pair<char32_t, std::size_t>> decode_utf8(std::string_view text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty: the first byte is read without a check.
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return std::pair { char32_t(lead), std::size_t(1) };
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length)
        return std::nullopt;
    // The mask keeps the lead byte's own bits, 0x1F for a length of 2. The bytes D0 90 give 0x10,
    // then 0x10 << 6 | 0x10 = 0x410.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    return std::pair { point, length };
}

// Positions are counted in characters of the UTF-8 text, not in bytes.
std::string describe_position(std::string_view text, std::size_t offset, std::string_view item)
{
    std::size_t characters = 0;
    // Continuation bytes are not counted, so an item after one two-byte letter, at offset 2, is
    // reported at character 2.
    for (std::size_t i = 0; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++characters;
    return "at character " + std::to_string(characters + 1) + ", item " + shown_text(item);
}

// A name that is a file name of its own, in any folder, and prints on one line.
bool is_plain_file_name(std::string_view name)
{
    // "." and ".." name folders, not files. The limit counts bytes, not characters.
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

// More lenient than parse: a byte that does not decode is passed over alone, a character without a
// key is dropped, and '<' is an ordinary character.
std::vector<Key> typed_keys(std::string_view utf8)
{
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        auto decoded = decode_utf8(utf8.substr(at));
        if (!decoded) {
            ++at;
            continue;
        }
        auto code = unicode_to_cp866(decoded->first);
        if (code && *code != 0)
            keys.push_back(Key::character(*code));
        at += decoded->second;
    }
    return keys;
}

std::optional<std::string> key_item(Key key)
{
    for (const auto& entry : plain_named_keys)
        if (entry.key == key)
            return std::string("<").append(entry.name).append(">");
    if (key.kind == Key::Kind::character) {
        // Codes 8, 9, 10 and 13 never get here, as the table above has names for them.
        if (key.value >= 1 && key.value <= 26)
            return std::string("<Ctrl+") + static_cast<char>('A' + key.value - 1) + ">";
        // What is left below the space is 0 and 28 to 31, which have no spelling in a script; the
        // caller gets nothing.
        if (key.value < ' ')
            return std::nullopt;
        return cp866_to_utf8(std::string(1, static_cast<char>(key.value)));
    }
    return extended_key_item(key);
}

std::optional<Key> named_key(std::string_view name)
{
    for (const auto& entry : plain_named_keys)
        if (entry.name == name)
            return entry.key;
    if (auto key = function_key(name))
        return key;
    return modified_letter_or_digit(name);
}

std::string format_clock(const ClockReading& time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds, time.hundredths);
    return text;
}

std::optional<ClockReading> parse_clock(std::string_view text)
{
    // HH:MM:SS.hh
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    // The length test above keeps both indexes inside the text. The cast matters because isdigit
    // is undefined for negative values.
    auto field = [&](std::size_t at) -> std::optional<int> {
        if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
            return std::nullopt;
        return (text[at] - '0') * 10 + (text[at + 1] - '0');
    };
    auto hours = field(0), minutes = field(3), seconds = field(6), hundredths = field(9);
    // Hundredths need no limit, since two digits cannot exceed 99.
    if (!hours || !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return ClockReading { *hours, *minutes, *seconds, *hundredths };
}

// Stops at the first fault with an Error that tells where it is, so a caller never gets part of a
// script.
Script parse(std::string_view text)
{
    Script items;
    std::size_t at = 0;
    while (at < text.size()) {
        char next = text[at];
        // Line ends only lay the script out; the key itself has to be written <Enter>.
        if (next == '\n' || next == '\r') {
            ++at;
            continue;
        }
        if (next != '<') {
            auto decoded = decode_utf8(text.substr(at));
            if (!decoded)
                throw Error("key script: invalid UTF-8 " + describe_position(text, at, text.substr(at, 1)));
            auto code = unicode_to_cp866(decoded->first);
            if (!code || *code == 0)
                throw Error("key script: no key types the character " + describe_position(text, at, text.substr(at, decoded->second)));
            items.add_key(Key::character(*code));
            at += decoded->second;
            continue;
        }
        std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            throw Error("key script: '<' without '>' " + describe_position(text, at, text.substr(at, 12)));
        // The item keeps its brackets for messages, while the body without them is what gets
        // matched.
        std::string_view item = text.substr(at, close - at + 1);
        std::string_view body = text.substr(at + 1, close - at - 1);
        if (auto key = named_key(body)) {
            items.add_key(*key);
        } else if (body.starts_with("idle ")) {
            auto reads = whole_number(body.substr(5));
            if (!reads || *reads < 0)
                throw Error("key script: idle needs a whole number of reads " + describe_position(text, at, item));
            items.add_idle(static_cast<std::uint32_t>(*reads));
        } else if (body.starts_with("shot ")) {
            std::string_view name = body.substr(5);
            if (!is_plain_file_name(name))
                throw Error("key script: a shot needs a plain file name (1 to " + std::to_string(longest_shot_name)
                    + " bytes of printable UTF-8, no / or \\) " + describe_position(text, at, item));
            items.add_shot(name);
        } else if (body.starts_with("clock ")) {
            auto time = parse_clock(body.substr(6));
            if (!time)
                throw Error("key script: clock needs HH:MM:SS.hh " + describe_position(text, at, item));
            // Player looks for a clock only at the front of the script, so one placed later would
            // have no effect.
            if (!items.empty())
                throw Error("key script: clock is allowed only as the first item " + describe_position(text, at, item));
            items.add_clock(*time);
        } else {
            throw Error("key script: unknown item " + describe_position(text, at, item));
        }
        at = close + 1;
    }
    items.shrink_to_fit();
    return items;
}

void Script::add_shot(std::string_view name)
{
    // The shot's number is the offset at which its name is about to start, so it is taken before
    // the name is appended. After "a.png" and its closing zero, the next name starts at 6.
    items_.push_back(Item { Item::Kind::shot, {}, static_cast<std::uint32_t>(names_.size()) });
    names_.append(name).push_back('\0');
}

void Script::add_clock(const ClockReading& time)
{
    // The time as hundredths since midnight: 01:02:03.04 gives 3723 * 100 + 4 = 372304. The last
    // moment of a day, 8639999, fits easily.
    auto hundredths = ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
    items_.push_back(Item { Item::Kind::clock, {}, static_cast<std::uint32_t>(hundredths) });
}

void Script::shrink_to_fit()
{
    items_.shrink_to_fit();
    names_.shrink_to_fit();
}

// The result points into names_, so it holds only while the script lives and gets no further
// shots.
std::string_view Script::shot_name(const Item& shot) const
{
    std::string_view from = std::string_view(names_).substr(shot.value);
    return from.substr(0, from.find('\0'));
}

ClockReading Script::clock_time(const Item& clock)
{
    int hundredths = static_cast<int>(clock.value);
    // Undoes add_clock: 372304 gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 4
    // hundredths.
    return ClockReading { hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100 };
}

Player::Player(Script script)
    : script_(std::move(script))
{
    // Reads the member, as the parameter has been moved from. A leading clock is kept aside and
    // stepped over, so read starts at the item after it.
    const auto& items = script_.items();
    if (!items.empty() && items.front().kind == Item::Kind::clock) {
        clock_ = Script::clock_time(items.front());
        next_item_ = 1;
    }
}

// Each call stands for one keyboard read and puts at most one key into the queue. Once the items
// run out, every further call returns used_up again.
Player::Read Player::read(KeyQueue& queue, const std::function<void(const std::string& shot_name)>& take_shot)
{
    if (idle_reads_left_ > 0) {
        --idle_reads_left_;
        return Read::empty;
    }
    const auto& items = script_.items();
    while (next_item_ < items.size()) {
        const Item& item = items[next_item_++];
        switch (item.kind) {
        case Item::Kind::key:
            queue.push(item.key);
            return Read::key;
        case Item::Kind::shot:
            // A shot uses up no read: it is taken before the item after it is handled, so a
            // following key is not yet in the queue.
            take_shot(std::string(script_.shot_name(item)));
            continue;
        case Item::Kind::idle:
            // An idle of 0 asks for no empty read; without this test the subtraction below would
            // start from 0.
            if (item.value == 0)
                continue;
            // This call is itself the first empty read: <idle 3> returns empty now and leaves 2
            // for the next calls.
            idle_reads_left_ = item.value - 1;
            return Read::empty;
        case Item::Kind::clock:
            continue;
        }
    }
    return Read::used_up;
}

}
