#pragma once

// The languages the lesson is given in, by their two-letter codes, and the code
// page each prints its texts in.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "screen/code_page.h"

enum class Language { ru, en, uk, be, kk };

struct LanguageName {
    Language language;
    std::string_view code;
    CodePage code_page;
};

// Russian first: the lesson's own language, and the one it falls back on.
inline constexpr std::array language_names {
    LanguageName { Language::ru, "ru", CodePage::base },
    LanguageName { Language::en, "en", CodePage::base },
    LanguageName { Language::uk, "uk", CodePage::ukrainian },
    LanguageName { Language::be, "be", CodePage::base },
    LanguageName { Language::kk, "kk", CodePage::kazakh },
};

inline constexpr Language fallback_language = Language::ru;

constexpr const LanguageName& name_of(Language language)
{
    return *std::find_if(language_names.begin(), language_names.end(),
        [language](const LanguageName& name) { return name.language == language; });
}

constexpr std::string_view code_of(Language language) { return name_of(language).code; }

constexpr CodePage code_page_of(Language language) { return name_of(language).code_page; }

constexpr std::optional<Language> language_of_code(std::string_view code)
{
    for (const LanguageName& name : language_names)
        if (name.code == code)
            return name.language;
    return std::nullopt;
}
