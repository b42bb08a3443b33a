#include "platform/common/translation.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

namespace {

constexpr const char* text_domain = "ballistika";

// Catalogues are looked up by LANGUAGE, which gettext ignores in the C locale: a
// locale of the environment that is not there, or none, becomes C.UTF-8, which
// leaves every other category (numbers, above all) as it was.
void messages_locale_for_language()
{
    const char* locale = std::setlocale(LC_MESSAGES, "");
    std::string_view name = locale ? locale : "C";
    if (name == "C" || name == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

void set_language_variable(Language language) { setenv("LANGUAGE", std::string(code_of(language)).c_str(), 1); }

}

void bind_catalogues(const std::filesystem::path& folder)
{
    bindtextdomain(text_domain, folder.c_str());
    bind_textdomain_codeset(text_domain, "UTF-8");
}

void speak_messages_in(std::optional<Language> language)
{
    if (!language)
        return;
    set_language_variable(*language);
    messages_locale_for_language();
}

std::string translated(const char* message) { return dgettext(text_domain, message); }

// gettext keeps a message of a context as the context, the EOT character and the
// message.
std::string translated_in_context(const char* context, const char* message)
{
    std::string key = std::string(context) + '\004' + message;
    const char* found = dgettext(text_domain, key.c_str());
    return found == key.c_str() ? message : found;
}

std::string translated_plural(const char* singular, const char* plural, unsigned long count)
{
    return dngettext(text_domain, singular, plural, count);
}

// One pass from the left, so that a value (a path, a typed name) that holds
// braces of its own is put in as it is, never read for placeholders.
std::string filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    std::string result;
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
        auto value = std::find_if(values.begin(), values.end(), [&](const auto& pair) { return pair.first == name; });
        result.append(text, from, open - from);
        if (value == values.end()) {
            result += '{';
            from = open + 1;
            continue;
        }
        result += value->second;
        from = close + 1;
    }
    return result.append(text, from, std::string::npos);
}

MessagesIn::MessagesIn(Language language)
{
    if (const char* variable = std::getenv("LANGUAGE"))
        language_variable_ = variable;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    messages_locale_ = locale ? locale : "C";
    set_language_variable(language);
    messages_locale_for_language();
}

MessagesIn::~MessagesIn()
{
    if (language_variable_)
        setenv("LANGUAGE", language_variable_->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, messages_locale_.c_str());
}
