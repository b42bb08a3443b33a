#pragma once

// The language the lesson speaks: --lang's, else the locale's when it is one of
// the lesson's languages, else Russian.

#include <optional>

#include "screen/language.h"

// The locale as the environment names it for messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; null for none.
struct LocaleVariables {
    const char* lc_all = nullptr;
    const char* lc_messages = nullptr;
    const char* lang = nullptr;
};

LocaleVariables locale_variables_of_environment();

// The locale's language ("uk_UA.UTF-8" is uk) when the lesson has it; none for
// C, POSIX, no locale at all, or a language the lesson lacks.
std::optional<Language> locale_language(const LocaleVariables& locale);

struct LanguageChoice {
    Language language = fallback_language;
    // Asked for, by --lang or the locale, rather than fallen back on; the
    // program's own messages are then in it too, and else untranslated.
    bool asked_for = false;
};

LanguageChoice choose_language(std::optional<Language> option, const LocaleVariables& locale);
