/*
 * Holds one row of speech data per language and finds the row for a given one. The rows don't own
 * their letter and symbol lists: their spans point at the constant arrays above them, which
 * therefore need static storage. Rows share an array where languages agree, as four of them do
 * with cyrillic_twins.
 */
#include "platform/common/spoken_language.h"

#include <algorithm>
#include <array>

namespace {

// The Latin letters that look like Cyrillic ones in the lesson's font.
constexpr std::array cyrillic_twins {
    TwinLetter { U'A', U'А' }, TwinLetter { U'B', U'В' }, TwinLetter { U'C', U'С' }, TwinLetter { U'E', U'Е' },
    TwinLetter { U'H', U'Н' }, TwinLetter { U'K', U'К' }, TwinLetter { U'M', U'М' }, TwinLetter { U'O', U'О' },
    TwinLetter { U'P', U'Р' }, TwinLetter { U'T', U'Т' }, TwinLetter { U'X', U'Х' }, TwinLetter { U'Y', U'У' },
    TwinLetter { U'a', U'а' }, TwinLetter { U'c', U'с' }, TwinLetter { U'e', U'е' }, TwinLetter { U'o', U'о' },
    TwinLetter { U'p', U'р' }, TwinLetter { U'x', U'х' }, TwinLetter { U'y', U'у' },
};

// Separate from cyrillic_twins because the Ukrainian and Belarusian rows pass it as written_latin,
// whose letters belong to the language in its words unconditionally.
constexpr std::array latin_i { TwinLetter { U'I', U'І' }, TwinLetter { U'i', U'і' } };

// The symbol tables list the same three codes and differ only in the words, so a code added to one
// needs its words in the others too.
constexpr std::array russian_symbols {
    SymbolWords { 0xF8, U"градусов" },
    SymbolWords { 0xFB, U"корень из" },
    SymbolWords { 0xFC, U"номер" },
};
constexpr std::array english_symbols {
    SymbolWords { 0xF8, U"degrees" },
    SymbolWords { 0xFB, U"square root of" },
    SymbolWords { 0xFC, U"number" },
};
constexpr std::array ukrainian_symbols {
    SymbolWords { 0xF8, U"градусів" },
    SymbolWords { 0xFB, U"корінь з" },
    SymbolWords { 0xFC, U"номер" },
};
constexpr std::array belarusian_symbols {
    SymbolWords { 0xF8, U"градусаў" },
    SymbolWords { 0xFB, U"корань з" },
    SymbolWords { 0xFC, U"нумар" },
};
constexpr std::array kazakh_symbols {
    SymbolWords { 0xF8, U"градус" },
    SymbolWords { 0xFB, U"түбір" },
    SymbolWords { 0xFC, U"нөмір" },
};

// Fields are set by position, so a new field in SpokenLanguage must be placed in each row. The
// Kazakh choice names the count before the position: item 2 of 5 reads "5 ішінен 2". Placeholders
// must therefore be filled by name, not by order.
const std::array languages {
    SpokenLanguage { Language::ru, CodePage::base, cyrillic_twins, {}, russian_symbols, "пробел", "удалено",
        "{item}, {position} из {count}" },
    SpokenLanguage { Language::en, CodePage::base, {}, {}, english_symbols, "space", "deleted",
        "{item}, {position} of {count}" },
    SpokenLanguage { Language::uk, CodePage::ukrainian, cyrillic_twins, latin_i, ukrainian_symbols, "пробіл", "видалено",
        "{item}, {position} з {count}" },
    SpokenLanguage { Language::be, CodePage::base, cyrillic_twins, latin_i, belarusian_symbols, "прабел", "выдалена",
        "{item}, {position} з {count}" },
    SpokenLanguage { Language::kk, CodePage::kazakh, cyrillic_twins, {}, kazakh_symbols, "бос орын", "өшірілді",
        "{item}, {count} ішінен {position}" },
};

}

const SpokenLanguage& spoken_language(Language language)
{
    // Needs a row for the language passed in, since the search result is dereferenced directly.
    // Row order doesn't matter.
    return *std::find_if(languages.begin(), languages.end(), [language](const SpokenLanguage& spoken) { return spoken.language == language; });
}
