#pragma once

// The program's own messages (its help, its errors, the answer key, the
// worksheet's words, the window's title and notices) are written in English in
// the source and translated through GNU gettext's catalogues of the text domain
// "ballistika", compiled from po/ at build time.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "screen/language.h"

// Marks a message for the catalogues where it is only named (in a table), to be
// translated where it is used.
constexpr const char* message_id(const char* message) { return message; }

// The catalogues are read from the folder (with a catalogue at
// LANGUAGE/LC_MESSAGES/ballistika.mo for each language).
void bind_catalogues(const std::filesystem::path& folder);

// The messages from now on are in the language; without one they stay in English.
void speak_messages_in(std::optional<Language> language);

// The message in the language of the messages.
std::string translated(const char* message);
// The message as it reads in the context, where the same English words are
// translated otherwise elsewhere.
std::string translated_in_context(const char* context, const char* message);
// The one for the count, as the language chooses among its plural forms.
std::string translated_plural(const char* singular, const char* plural, unsigned long count);

// The text with each {name} replaced by its value.
std::string filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values);

// While it lives, the messages are in the language given: for what follows the
// lesson's language rather than that of the messages (the worksheet, the
// window's notices). The language of the messages comes back after it.
class MessagesIn {
public:
    explicit MessagesIn(Language language);
    ~MessagesIn();
    MessagesIn(const MessagesIn&) = delete;
    MessagesIn& operator=(const MessagesIn&) = delete;

private:
    std::optional<std::string> language_variable_;
    std::string messages_locale_;
};
