/*
 * Holds the words and letter tables a voice needs for each of the five languages, and finds the
 * set for one of them. Small constant tables come first, and the rows of languages tie them
 * together by spans and string views, which own nothing and point into these tables and into
 * literals. spoken_language searches those rows and returns a reference that stays valid for the
 * whole run, so callers need not copy it.
 */
#include "platform/reader/spoken_language.h"

#include <algorithm>
#include <array>

namespace {

// The Latin letters that look like Cyrillic ones in the lesson's font.
constexpr std::array cyrillic_twins {
    TwinLetter { U'A', U'А' },
    TwinLetter { U'B', U'В' },
    TwinLetter { U'C', U'С' },
    TwinLetter { U'E', U'Е' },
    TwinLetter { U'H', U'Н' },
    TwinLetter { U'K', U'К' },
    TwinLetter { U'M', U'М' },
    TwinLetter { U'O', U'О' },
    TwinLetter { U'P', U'Р' },
    TwinLetter { U'T', U'Т' },
    TwinLetter { U'X', U'Х' },
    TwinLetter { U'Y', U'У' },
    TwinLetter { U'a', U'а' },
    TwinLetter { U'c', U'с' },
    TwinLetter { U'e', U'е' },
    TwinLetter { U'o', U'о' },
    TwinLetter { U'p', U'р' },
    TwinLetter { U'x', U'х' },
    TwinLetter { U'y', U'у' },
};

// Kept apart from cyrillic_twins because Russian has no such letter: only the Ukrainian and
// Belarusian rows use this table, and the others leave written_latin empty.
constexpr std::array latin_i { TwinLetter { U'I', U'І' }, TwinLetter { U'i', U'і' } };

// The five symbol tables list the same three codes and differ only in the words, so a code added
// to one needs its words in the other four as well.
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
// A Kazakh noun stays in the singular after a number, hence градус here and метр among the units,
// where the other languages use a plural.
constexpr std::array kazakh_symbols {
    SymbolWords { 0xF8, U"градус" },
    SymbolWords { 0xFB, U"түбір" },
    SymbolWords { 0xFC, U"нөмір" },
};

// The formulas' letters: the shell's index c, the body's index (т in Russian and
// Ukrainian, ц in Belarusian, д in Kazakh, B in English) and the o of the values at
// the start.
constexpr std::array russian_letters {
    SymbolName { U"X", "икс" },
    SymbolName { U"Y", "игрек" },
    SymbolName { U"V", "вэ" },
    SymbolName { U"S", "эс" },
    SymbolName { U"H", "аш" },
    SymbolName { U"g", "жэ" },
    SymbolName { U"t", "тэ" },
};
// The index т is Cyrillic while the letter t for time is Latin, though both are read тэ. They are
// told apart by their tables, so an index must be looked up here and not among the letters.
constexpr std::array russian_indices { SymbolName { U"o", "нулевое" }, SymbolName { U"c", "цэ" },
    SymbolName { U"т", "тэ" } };
// The unit м/с needs an entry of its own, or its slash would be read as a division. It is listed
// twice because its last letter may be the Latin c or the Cyrillic с, which look alike but are
// different characters. The comma that opens the words for * and / belongs to the word before: V *
// t gives "вэ, умноженное на тэ".
constexpr std::array russian_tokens {
    SymbolName { U"=", "равно" },
    SymbolName { U"+", "плюс" },
    SymbolName { U"-", "минус" },
    SymbolName { U"*", ", умноженное на" },
    SymbolName { U"/", ", делённое на" },
    SymbolName { U"(", "скобка открывается" },
    SymbolName { U")", "скобка закрывается" },
    SymbolName { U"cos", "косинус" },
    SymbolName { U"sin", "синус" },
    SymbolName { U"tg", "тангенс" },
    SymbolName { U"м", "метров" },
    SymbolName { U"м/c", "метров в секунду" },
    SymbolName { U"м/с", "метров в секунду" },
};

// The symbols to look up are the same seven Latin letters in every language; only the words
// change.
constexpr std::array english_letters {
    SymbolName { U"X", "x" },
    SymbolName { U"Y", "y" },
    SymbolName { U"V", "v" },
    SymbolName { U"S", "S" },
    SymbolName { U"H", "H" },
    SymbolName { U"g", "g" },
    SymbolName { U"t", "t" },
};
// The body's index is the Latin B here, where the other languages have a Cyrillic letter.
constexpr std::array english_indices { SymbolName { U"o", "nought" }, SymbolName { U"c", "c" },
    SymbolName { U"B", "B" } };
// The units are spelt with Latin letters, unlike the Cyrillic м and м/с of the other tables, but
// the tangent is still looked up as tg, not tan. No words begin with a comma, so S / t reads "S
// divided by t".
constexpr std::array english_tokens {
    SymbolName { U"=", "equals" },
    SymbolName { U"+", "plus" },
    SymbolName { U"-", "minus" },
    SymbolName { U"*", "times" },
    SymbolName { U"/", "divided by" },
    SymbolName { U"(", "open bracket" },
    SymbolName { U")", "close bracket" },
    SymbolName { U"cos", "cosine" },
    SymbolName { U"sin", "sine" },
    SymbolName { U"tg", "tangent" },
    SymbolName { U"m", "metres" },
    SymbolName { U"m/s", "metres per second" },
};

constexpr std::array ukrainian_letters {
    SymbolName { U"X", "ікс" },
    SymbolName { U"Y", "ігрек" },
    SymbolName { U"V", "ве" },
    SymbolName { U"S", "ес" },
    SymbolName { U"H", "аш" },
    SymbolName { U"g", "же" },
    SymbolName { U"t", "те" },
};
constexpr std::array ukrainian_indices { SymbolName { U"o", "нульове" }, SymbolName { U"c", "це" },
    SymbolName { U"т", "те" } };
// The unit м/с is listed with the Cyrillic с alone; a Latin c in its place would not match this
// entry.
constexpr std::array ukrainian_tokens {
    SymbolName { U"=", "дорівнює" },
    SymbolName { U"+", "плюс" },
    SymbolName { U"-", "мінус" },
    SymbolName { U"*", ", помножене на" },
    SymbolName { U"/", ", поділене на" },
    SymbolName { U"(", "дужка відкривається" },
    SymbolName { U")", "дужка закривається" },
    SymbolName { U"cos", "косинус" },
    SymbolName { U"sin", "синус" },
    SymbolName { U"tg", "тангенс" },
    SymbolName { U"м", "метрів" },
    SymbolName { U"м/с", "метрів за секунду" },
};

// The Latin c and the Belarusian ц are both called цэ: the indices are read by
// what they stand for, the shell's, the body's and the values at the start.
constexpr std::array belarusian_letters {
    SymbolName { U"X", "ікс" },
    SymbolName { U"Y", "ігрэк" },
    SymbolName { U"V", "вэ" },
    SymbolName { U"S", "эс" },
    SymbolName { U"H", "аш" },
    SymbolName { U"g", "жэ" },
    SymbolName { U"t", "тэ" },
};
// Apart from the o of the start, the words are nouns in the genitive that follow the quantity's
// name: V with the index c reads "вэ снарада", the V of the shell.
constexpr std::array belarusian_indices {
    SymbolName { U"o", "пачатковае" },
    SymbolName { U"c", "снарада" },
    SymbolName { U"ц", "цела" },
};
constexpr std::array belarusian_tokens {
    SymbolName { U"=", "роўна" },
    SymbolName { U"+", "плюс" },
    SymbolName { U"-", "мінус" },
    SymbolName { U"*", ", памножанае на" },
    SymbolName { U"/", ", падзеленае на" },
    SymbolName { U"(", "дужка адкрываецца" },
    SymbolName { U")", "дужка закрываецца" },
    SymbolName { U"cos", "косінус" },
    SymbolName { U"sin", "сінус" },
    SymbolName { U"tg", "тангенс" },
    SymbolName { U"м", "метраў" },
    SymbolName { U"м/с", "метраў у секунду" },
};

// The names are the same as in russian_letters, but the table is separate, so a change to one does
// not reach the other.
constexpr std::array kazakh_letters {
    SymbolName { U"X", "икс" },
    SymbolName { U"Y", "игрек" },
    SymbolName { U"V", "вэ" },
    SymbolName { U"S", "эс" },
    SymbolName { U"H", "аш" },
    SymbolName { U"g", "жэ" },
    SymbolName { U"t", "тэ" },
};
constexpr std::array kazakh_indices { SymbolName { U"o", "нөлдік" }, SymbolName { U"c", "цэ" },
    SymbolName { U"д", "дэ" } };
// The operators are plain words without a leading comma, so they stand between their operands with
// ordinary spaces, as in English.
constexpr std::array kazakh_tokens {
    SymbolName { U"=", "тең" },
    SymbolName { U"+", "қосу" },
    SymbolName { U"-", "алу" },
    SymbolName { U"*", "көбейту" },
    SymbolName { U"/", "бөлу" },
    SymbolName { U"(", "жақша ашылады" },
    SymbolName { U")", "жақша жабылады" },
    SymbolName { U"cos", "косинус" },
    SymbolName { U"sin", "синус" },
    SymbolName { U"tg", "тангенс" },
    SymbolName { U"м", "метр" },
    SymbolName { U"м/с", "метр секундына" },
};

// The fields are filled by position, and many neighbours have the same type: exchanging twins with
// written_latin, or insert with overwrite, would still compile and only be heard. The English row
// has no twins, so its Latin letters stay Latin. The placeholders of the choice must be replaced
// by name and not by order, since Kazakh puts the count first: the second of five reads "{item}, 5
// ішінен 2".
const std::array languages {
    SpokenLanguage { Language::ru, CodePage::base, cyrillic_twins, {}, russian_symbols, "пробел", "удалено",
        "{item}, {position} из {count}", "вставка", "замена", "конец строки",
        { russian_letters, russian_indices, russian_tokens, "в квадрате" } },
    SpokenLanguage { Language::en, CodePage::base, {}, {}, english_symbols, "space", "deleted",
        "{item}, {position} of {count}", "insert", "overwrite", "end of line",
        { english_letters, english_indices, english_tokens, "squared" } },
    SpokenLanguage { Language::uk, CodePage::ukrainian, cyrillic_twins, latin_i, ukrainian_symbols, "пробіл",
        "видалено", "{item}, {position} з {count}", "вставка", "заміна", "кінець рядка",
        { ukrainian_letters, ukrainian_indices, ukrainian_tokens, "у квадраті" } },
    SpokenLanguage { Language::be, CodePage::base, cyrillic_twins, latin_i, belarusian_symbols, "прабел", "выдалена",
        "{item}, {position} з {count}", "устаўка", "замена", "канец радка",
        { belarusian_letters, belarusian_indices, belarusian_tokens, "у квадраце" } },
    SpokenLanguage { Language::kk, CodePage::kazakh, cyrillic_twins, {}, kazakh_symbols, "бос орын", "өшірілді",
        "{item}, {count} ішінен {position}", "кірістіру", "ауыстыру", "жолдың соңы",
        { kazakh_letters, kazakh_indices, kazakh_tokens, "квадраты" } },
};

}

// The search result is dereferenced without a test for the end, so a new Language needs its row in
// languages before it is asked for here.
const SpokenLanguage& spoken_language(Language language)
{
    return *std::find_if(languages.begin(), languages.end(),
        [language](const SpokenLanguage& spoken) { return spoken.language == language; });
}
