/*
 * Settles whose name the results bear and turns that name into a file name. pupil_named() takes
 * the first source that is set and puts it through check_pupil_name(), which throws rather than
 * let the next source be tried. pupil_file_name() walks a name character by character, keeping or
 * escaping each, and shortens a long result with a hash of the unescaped name. It does not call
 * the check itself, so it copes with bytes that are not UTF-8 too.
 */
#include "program/records/pupil.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/common/translation.h"
#include "program/cli/options.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace {

// An escaped name is cut to this and a hash of the whole added, so that with
// ".csv" it stays well under the 255 bytes file systems allow a name.
constexpr std::size_t longest_escaped_name = 200;
constexpr std::size_t hash_digits = 16;
constexpr std::string_view hex_digits = "0123456789ABCDEF";
constexpr std::string_view kept_punctuation = " -_,()'+";

bool is_well_formed_utf8(std::string_view text)
{
    while (!text.empty()) {
        auto character = first_utf8_character(text);
        if (!character)
            return false;
        text.remove_prefix(character->length);
    }
    return true;
}

void check_pupil_name(const std::string& name, const std::string& source)
{
    if (name.empty())
        throw UsageError { filled(translated("{source} is empty; a pupil needs a name"), { { "source", source } }) };
    // Counted in bytes, not letters: a name in two-byte Cyrillic letters may have 50 of them.
    if (name.size() > longest_pupil_name)
        throw UsageError { filled(translated("{source} {name} is longer than {size} bytes"),
            { { "source", source }, { "name", shown_text(name) }, { "size", std::to_string(longest_pupil_name) } }) };
    if (!is_well_formed_utf8(name))
        throw UsageError { filled(
            translated("{source} {name} is not UTF-8"), { { "source", source }, { "name", shown_text(name) } }) };
}

std::string login_name()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    for (const char* variable : { "LOGNAME", "USER" })
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    return "uid " + std::to_string(::getuid());
}

bool kept_as_it_is(Utf8Character character)
{
    char32_t point = character.point;
    if (point >= 0x80)
        return is_printable(point);
    bool letter_or_digit
        = (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') || (point >= '0' && point <= '9');
    return letter_or_digit || kept_punctuation.find(static_cast<char>(point)) != std::string_view::npos;
}

void escape(std::string& out, std::string_view bytes)
{
    // Unsigned, so that a byte of 0x80 or more still gives indexes from 0 to 15; a slash, 0x2F,
    // becomes %2F.
    for (unsigned char byte : bytes) {
        out += '%';
        out += hex_digits[byte >> 4];
        out += hex_digits[byte & 0x0F];
    }
}

// FNV-1a, 64 bits: the same name gives the same file on every machine.
std::uint64_t name_hash(std::string_view name)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char byte : name)
        hash = (hash ^ byte) * 0x100000001b3u;
    return hash;
}

std::string hash_text(std::uint64_t hash)
{
    std::string text(hash_digits, '0');
    // Filled from the right, lowest four bits first, so a small hash keeps its leading zeros and
    // the text is 16 digits long.
    for (std::size_t i = hash_digits; i-- > 0; hash >>= 4)
        text[i] = hex_digits[hash & 0x0F];
    return text;
}

}

std::string pupil_named(const std::optional<std::string>& option, const char* environment)
{
    if (option) {
        check_pupil_name(*option, "--pupil");
        return *option;
    }
    // Set but empty counts as given: the check refuses it instead of falling back to the login
    // name.
    if (environment != nullptr) {
        check_pupil_name(environment, pupil_variable);
        return environment;
    }
    std::string login = login_name();
    check_pupil_name(login, translated("the login name"));
    return login;
}

std::string machine_name()
{
    char name[256] = "";
    if (::gethostname(name, sizeof name - 1) != 0)
        return "";
    return name;
}

std::string pupil_file_name(std::string_view pupil)
{
    std::string escaped;
    // Where each character's bytes start, so that a cut never splits one.
    std::size_t last_whole = 0;
    for (std::string_view rest = pupil; !rest.empty();) {
        auto character = first_utf8_character(rest);
        // A byte that starts no character is taken alone and escaped, so the walk still moves on.
        std::size_t length = character ? character->length : 1;
        if (character && kept_as_it_is(*character))
            escaped.append(rest.substr(0, length));
        else
            escape(escaped, rest.substr(0, length));
        // 200 - 16 - 1 = 183 bytes leave room for the ~ and the hash. The loop goes on past that,
        // since a result of up to 200 bytes is used uncut.
        if (escaped.size() <= longest_escaped_name - hash_digits - 1)
            last_whole = escaped.size();
        rest.remove_prefix(length);
    }
    if (escaped.size() > longest_escaped_name)
        escaped = escaped.substr(0, last_whole) + "~" + hash_text(name_hash(pupil));
    return escaped + ".csv";
}
