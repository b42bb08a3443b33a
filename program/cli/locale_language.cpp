/*
 * Picks the language: an explicit option first, then the locale variables, else the default
 * LanguageChoice.
 */
#include "program/cli/locale_language.h"

#include <cstdlib>
#include <string_view>

namespace {

const char* set_and_not_empty(const char* value) { return value && *value ? value : nullptr; }

}

LocaleVariables locale_variables_of_environment()
{
    return LocaleVariables { std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG") };
}

// The first variable that is set and not empty decides alone: if its language is unknown, the
// later ones are not tried.
std::optional<Language> locale_language(const LocaleVariables& locale)
{
    const char* named = set_and_not_empty(locale.lc_all);
    if (!named)
        named = set_and_not_empty(locale.lc_messages);
    if (!named)
        named = set_and_not_empty(locale.lang);
    if (!named)
        return std::nullopt;
    // language[_territory][.codeset][@modifier]
    std::string_view name = named;
    // "ru_RU.UTF-8" gives "ru"; a name without separators is taken whole.
    return language_of_code(name.substr(0, name.find_first_of("_.@")));
}

LanguageChoice choose_language(std::optional<Language> option, const LocaleVariables& locale)
{
    if (option)
        return LanguageChoice { *option, true };
    if (std::optional<Language> language = locale_language(locale))
        return LanguageChoice { *language, true };
    return LanguageChoice {};
}
