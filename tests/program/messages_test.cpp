// The program's own messages in the language of --lang or the locale: --help, the
// errors of the command line, the answer key, the worksheet and the window's
// words; in English without either, while the lesson is in Russian.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/translation.h"
#include "platform/window/window_words.h"
#include "program/cli/option_table.h"
#include "support/build_catalogues.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

// Counts code points, not bytes: every byte but a UTF-8 continuation byte (10xxxxxx) is counted.
// "ж" is the two bytes D0 B6 and counts once, so a Cyrillic line is not measured at nearly twice
// its width.
std::size_t characters_in(const std::string& utf8)
{
    // Where char is signed, B6 is negative, but the mask keeps only its top two bits (80), so the
    // comparison holds either way.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// One way of choosing the language and what both runs of the test must print under it. The heading
// also tells the test whether the case is an English one.
struct HelpCase {
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    std::string options_heading;
    // Without the "ballistika: " in front, which the test adds.
    std::string unknown_option;
};

// The rows fix the order of choice: --lang wins over the locale, and LC_ALL over LANG. The C
// locale, a language without a catalogue (de_DE) and no setting at all give English. The table is
// built on the first call and lives to the end of the program, so the reference stays valid.
const std::vector<HelpCase>& help_cases()
{
    static const std::vector<HelpCase> cases {
        { {}, {}, "Options:", "unknown option '--bogus'" },
        { { "LANG=C" }, {}, "Options:", "unknown option '--bogus'" },
        { { "LANG=en_GB.UTF-8" }, {}, "Options:", "unknown option '--bogus'" },
        { { "LANG=ru_RU.UTF-8" }, {}, "Параметры:", "неизвестный параметр '--bogus'" },
        { { "LANG=uk_UA.UTF-8" }, {}, "Параметри:", "невідомий параметр '--bogus'" },
        { { "LC_MESSAGES=be_BY.UTF-8" }, {}, "Параметры:", "невядомы параметр '--bogus'" },
        { { "LC_ALL=kk_KZ.UTF-8", "LANG=ru_RU.UTF-8" }, {}, "Параметрлер:", "белгісіз параметр '--bogus'" },
        { { "LANG=de_DE.UTF-8" }, {}, "Options:", "unknown option '--bogus'" },
        { { "LANG=uk_UA.UTF-8" }, { "--lang", "kk" }, "Параметрлер:", "белгісіз параметр '--bogus'" },
        { {}, { "--lang", "ru" }, "Параметры:", "неизвестный параметр '--bogus'" },
        { { "LANG=ru_RU.UTF-8" }, { "--lang", "en" }, "Options:", "unknown option '--bogus'" },
    };
    return cases;
}

// Labels a failure with the settings and the expected heading, as in "LANG=uk_UA.UTF-8 --lang kk
// -> Параметрлер:". A case with neither setting is just "-> Options:".
std::string shown(const HelpCase& c)
{
    std::string words;
    for (const std::string& part : c.environment)
        words += part + " ";
    for (const std::string& part : c.arguments)
        words += part + " ";
    return words + "-> " + c.options_heading;
}

// Each help is wholly in its language: no option's English line is left in it but
// in English, and every line but the usage fits 80 columns.
TEST(Messages, help_and_the_command_line_s_errors_speak_the_language_of_lang_or_the_locale)
{
    for (const HelpCase& c : help_cases()) {
        SCOPED_TRACE(shown(c));
        // The case is const and serves two runs that differ only in their last argument, so each
        // run extends a copy.
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--help");
        ProgramRun help = run_program(arguments, fresh_folder("messages_help"), "", c.environment);
        ASSERT_EQ(help.status, 0) << help.err;
        std::vector<std::string> lines = lines_of(help.out);
        // The heading must be a whole line; the same word inside a longer line does not count.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.options_heading), lines.end()) << help.out;
        bool english = c.options_heading == "Options:";
        // Both directions are checked at once: the English line of each option must be found in an
        // English help and must be missing from any other. An option added to the table without a
        // translation fails here in the other languages. The search needs the line unbroken, so an
        // English help that wrapped it would fail as well.
        for (const OptionRow& row : option_table())
            EXPECT_EQ(help.out.find(std::string(row.help)) != std::string::npos, english) << row.help;
        for (const std::string& line : lines) {
            // The exemption goes by these exact beginnings; a usage line that starts otherwise is
            // held to the limit too.
            if (line.starts_with("Usage: ") || line.starts_with("  or:  "))
                continue;
            EXPECT_LE(characters_in(line), 80u) << line;
        }

        std::vector<std::string> wrong = c.arguments;
        wrong.push_back("--bogus");
        ProgramRun refused = run_program(wrong, fresh_folder("messages_refused"), "", c.environment);
        EXPECT_EQ(refused.status, 2);
        // Only the first line is compared, since the usage follows it. Without any newline find
        // gives npos and substr takes the whole text.
        EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "ballistika: " + c.unknown_option);
        // The leading newline demands that the usage starts a line of its own after the message.
        // It is expected in these same words in every language.
        EXPECT_NE(refused.err.find("\nusage: ballistika"), std::string::npos);
    }
}

TEST(Messages, the_refusals_of_the_modes_compose_in_the_language)
{
    // The refusal is without the program's name, as in the help cases; options and values stay as
    // typed inside the translated sentence.
    struct Case {
        std::string language;
        std::vector<std::string> arguments;
        std::string refusal;
    };
    // In the last row --lang comes three times: ru from the loop, ru again, then xx. The refusal
    // names 'xx' and is still in Russian, so a bad later value must not throw the messages back to
    // English.
    const Case cases[] = {
        { "ru", { "--worksheet", "sheet.html", "--results", "pupil.csv" },
            "--results сочетается с окном и --headless, но не с --worksheet" },
        { "uk", { "--headless" }, "--headless потрібен рівно один з параметрів --keys і --keys-file" },
        { "be", { "--keys", "a", "--keys-file", "k" }, "--keys і --keys-file нельга даваць разам" },
        { "kk", { "--headless", "--keys", "a", "--speed", "7x" },
            "--speed үшін 0 немесе 0.01-ден 100-ге дейінгі сан керек, '7x' емес" },
        { "ru", { "--headless", "--keys", "a", "--lang", "ru", "--lang", "xx" },
            "--lang нужен один из языков ru, en, uk, be, kk, а не 'xx'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The language goes before the case's own arguments, so it has been given by the time any
        // of them is refused.
        std::vector<std::string> arguments { "--lang", c.language };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, fresh_folder("messages_modes"));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "ballistika: " + c.refusal);
    }
}

// The errors of the key script, the files of a run, the pupil and the class report
// are whole sentences of the catalogue, with the names and paths put in them.
TEST(Messages, the_errors_of_the_files_and_the_key_script_are_the_catalogue_s)
{
    // The status belongs to the case because not each message is a refusal: the last row expects
    // status 0 with a notice on standard error about a file that was passed over.
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Places in the key script count from 1 and a plain key is one symbol: '<bogus>' alone is at
    // symbol 1, '<idle x>' after "a" at symbol 2. In the shot row './a.png' and 'a.png' are
    // spelled differently and must still be seen as one file.
    const Case cases[] = {
        { {}, { "--lang", "uk", "--headless", "--keys", "<bogus>" }, 2,
            "сценарій клавіш: невідомий елемент (символ 1, елемент '<bogus>')" },
        { {}, { "--lang", "kk", "--headless", "--keys", "a<idle x>" }, 2,
            "пернелер сценарийі: idle үшін пернетақта сұрауларының бүтін саны керек (2-таңба, элемент '<idle x>')" },
        { { "LANG=uk_UA.UTF-8" }, { "--headless", "--keys", "<shot a>", "--trail", "a.png" }, 2,
            "знімок 'a' пишеться в './a.png', а це — файл таблиці польоту (--trail 'a.png')" },
        { {}, { "--lang", "kk", "--headless", "--keys", "a", "--trail", "same.csv", "--trail-pixels", "same.csv" }, 2,
            "--trail-pixels 'same.csv' — ұшу кестесінің файлы (--trail 'same.csv')" },
        { {}, { "--lang", "uk", "--headless", "--keys", "a", "--results", "r.csv", "--pupil", "" }, 2,
            "--pupil: порожньо, а учневі потрібне ім'я" },
        { {}, { "--lang", "kk", "--report", "class", "--out", "report.txt" }, 2,
            "--report REPORT.html немесе REPORT.xlsx жазады, 'report.txt' емес" },
        { {}, { "--lang", "uk", "--report", "class", "--out", "report.html" }, 0,
            "пропущено 'class/marks.csv': не файл результатів" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string folder = fresh_folder("messages_errors");
        // Made for every case, though only the two --report rows read it.
        std::filesystem::create_directory(folder + "/class");
        // Its first line is not the header of a results file, which is what the last row's notice
        // is about. The unnamed stream closes at the end of the statement, so the content is on
        // the file before the program starts.
        std::ofstream(folder + "/class/marks.csv") << "name,mark\n";
        ProgramRun run = run_program(c.arguments, folder, "", c.environment);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "ballistika: " + c.message);
    }
}

// The same lines as the English key, their figures with the language's decimal
// mark and its plural of the degrees.
TEST(Messages, the_answer_key_is_in_the_language)
{
    // The line is an index into the output, and it equals the angle because the key starts at 0
    // degrees.
    struct Case {
        std::string language;
        int line;
        std::string text;
    };
    // The Russian rows take one angle for each plural form: 21 градус, 33 градуса, 45 градусов.
    // The figures fit a muzzle speed of 100 m/s and a g of 9.8: at 60 degrees 500 m takes 500 /
    // (100 × 0.5) = 10.000 s, and the height is then 866.0 - 490.0 = 376.0 m. A change of the
    // physics shows up here as well as a change of the wording.
    const Case cases[] = {
        { "en", 33, "33 degrees: hit on pass 117; physics: reaches 500 m at 5.962 s, 0.3 m below the body" },
        { "en", 1,
            "1 degree: oil fountain at column 237, then a miss; physics: lands 35.6 m from the gun at 0.356 s, never "
            "reaching 500 m" },
        { "ru", 33,
            "33 градуса: попадание на шаге 117; по физике: долетает до 500 м через 5,962 с, на 0,3 м ниже тела" },
        { "ru", 45, "45 градусов: мимо; по физике: долетает до 500 м через 7,071 с, на 175,0 м выше тела" },
        { "ru", 21, "21 градус: мимо; по физике: долетает до 500 м через 5,356 с, на 133,1 м ниже тела" },
        { "uk", 90, "90 градусів: кільця; за фізикою: падає на гармату через 20,408 с, не долетівши до 500 м" },
        { "be", 60,
            "60 градусаў: міма; паводле фізікі: далятае да 500 м праз 10,000 с, на вышыні 376,0 м, цела на зямлі з "
            "8,144 с" },
        { "kk", 33, "33 градус: 117-қадамда тиді; физика бойынша: 5,962 с өткенде 500 м жетеді, денеден 0,3 м төмен" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProgramRun run = run_program({ "--answer-key", "--lang", c.language }, fresh_folder("messages_key"));
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines = lines_of(run.out);
        // One line for each whole degree from 0 to 90. It has to be an ASSERT, since the next line
        // indexes without a check.
        ASSERT_EQ(lines.size(), 91u);
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line)], c.text);
    }
}

// The worksheet is in the lesson's language, whatever the language of the
// messages: Russian without a locale, as before.
TEST(Messages, the_worksheet_is_in_the_lesson_s_language)
{
    // Either list may be empty. With both empty the sheet is expected in Russian, where the help
    // in the same situation is expected in English.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        // The bare language code, without country or encoding: LANG=uk_UA.UTF-8 must give "uk".
        std::string html_lang;
        std::string title;
        std::string answers;
    };
    const Case cases[] = {
        { {}, {}, "ru", "Рабочий лист: выстрел по падающему телу", "Ответы для учителя" },
        { { "--lang", "en" }, {}, "en", "Worksheet: a shot at a falling body", "Answers for the teacher" },
        { {}, { "LANG=uk_UA.UTF-8" }, "uk", "Робочий аркуш: постріл у тіло, що падає", "Відповіді для вчителя" },
        { { "--lang", "be" }, {}, "be", "Працоўны аркуш: стрэл па целе, што падае", "Адказы для настаўніка" },
        { { "--lang", "kk" }, {}, "kk", "Жұмыс парағы: түсіп келе жатқан денені ату", "Мұғалімге арналған жауаптар" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string folder = fresh_folder("messages_worksheet");
        // With --worksheet, --answer-key is expected to put the teacher's answers into the same
        // sheet; their heading is looked for in the file below, not in the program's output.
        std::vector<std::string> arguments { "--worksheet", "sheet.html", "--answer-key" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, folder, "", c.environment);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string html = read_file(folder + "/sheet.html");
        // The tags are part of each search, so a phrase that merely occurs somewhere in the sheet
        // does not pass.
        EXPECT_NE(html.find("<html lang=\"" + c.html_lang + "\">"), std::string::npos);
        EXPECT_NE(html.find("<title>" + c.title + "</title>"), std::string::npos);
        EXPECT_NE(html.find("<h1>" + c.answers + "</h1>"), std::string::npos);
    }
}

// The window's title and PrtSc's notice follow the lesson, not the messages.
TEST(Messages, the_window_s_words_are_the_lesson_s_language_s)
{
    struct Case {
        Language language;
        std::string title;
        // Still a pattern: {path} must come through the translation unchanged, so that the name of
        // the picture can be put in later.
        std::string saved;
    };
    const Case cases[] = {
        { Language::ru, "Баллистика: урок физики", "Снимок сохранён: {path}" },
        { Language::en, "Ballistics: a physics lesson", "Picture saved: {path}" },
        { Language::uk, "Балістика: урок фізики", "Знімок збережено: {path}" },
        { Language::be, "Балістыка: урок фізікі", "Здымак захаваны: {path}" },
        { Language::kk, "Баллистика: физика сабағы", "Сурет сақталды: {path}" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WindowWords words = window_words(c.language);
        EXPECT_EQ(words.title, c.title);
        EXPECT_EQ(words.picture_saved, c.saved);
        // Asked again after each window_words call: fetching the window's words in another
        // language must not switch the language of the messages. The English text is its own key,
        // so in English it comes back as it is.
        EXPECT_EQ(translated("Ballistics: a physics lesson"), "Ballistics: a physics lesson")
            << "the messages stay English";
    }
    // A name is replaced wherever it occurs, and a value put in is not searched again: the "{a}"
    // that stands for b stays as text.
    EXPECT_EQ(filled("{a} and {b}, {a}", { { "a", "1" }, { "b", "{a}" } }), "1 and {a}, 1");
    // Replacing one name after another over the whole text would turn the inserted '{b}{c}' into
    // 'x{'. The expected result needs a single pass over the pattern, which also lets a lone "{"
    // through as a value.
    EXPECT_EQ(filled("{a} is {b} ({c})", { { "a", "'{b}{c}'" }, { "b", "x" }, { "c", "{" } }), "'{b}{c}' is x ({)");
}

}
