// The program's command line: bad arguments are named, help and version, the
// lesson's language from --lang or the locale.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/read_file.h"
#include "support/run_program.h"

namespace {

// Runs the built program once or more in each test, in a folder asked for by name, and judges it
// from outside: by exit status, the text on its two output streams and the files it leaves behind.
// Two of the tests loop over a table of cases, with a trace naming the case that failed. Status 2
// stands for a refused command line, 0 for help and version, and 3 for a headless run whose keys
// ran out.
TEST(CommandLine, bad_arguments_name_the_problem_print_the_usage_and_draw_nothing)
{
    // The arguments follow a --screenshot pair that the loop puts in front; the problem is text to
    // be found somewhere in the first line of the error output.
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // Some rows hold a whole message, others only its telling end, such as "not 'inf'". Positions
    // in a key script count characters from 1, not bytes: in "нт<F05>" the bad item is at
    // character 3, although the two Cyrillic letters before it take four bytes.
    const Case cases[] = {
        { { "--bogus" }, "unknown option '--bogus'" },
        { { "--headless" }, "--headless needs exactly one of --keys and --keys-file" },
        { { "--headless", "--keys", "a", "--keys-file", "k" },
            "--headless needs exactly one of --keys and --keys-file" },
        { { "--headless", "--keys" }, "option --keys needs a value" },
        { { "--keys", "a" }, "--screenshot goes with --headless, not with the window" },
        { { "--headless", "--keys", "a", "--clock", "25:00:00.00" },
            "--clock needs a time of day as HH:MM:SS.hh, not '25:00:00.00'" },
        { { "--headless", "--keys", "a", "--clock", "12:00" }, "--clock needs a time of day" },
        { { "--headless", "--keys-file", "missing.keys" }, "cannot read key file 'missing.keys'" },
        { { "--headless", "--keys", "ab<Bogus>" }, "unknown item at character 3, item '<Bogus>'" },
        { { "--headless", "--keys", "<idle x>" }, "idle needs a whole number of reads at character 1" },
        { { "--headless", "--keys", "<Enter" }, "'<' without '>' at character 1" },
        { { "--headless", "--keys", "нт<F05>" }, "unknown item at character 3, item '<F05>'" },
        { { "--headless", "--keys", "a\xC0\xBC" }, "malformed UTF-8 at character 2 (byte 2), item '\\xC0\\xBC'" },
        { { "--headless", "--keys", "<shot ../up>" }, "a shot needs a plain file name" },
        { { "--headless", "--keys", "a", "--speed", "1e-308" },
            "--speed needs 0 or a number from 0.01 to 100, not '1e-308'" },
        { { "--headless", "--keys", "a", "--speed", "0x10" }, "not '0x10'" },
        { { "--headless", "--keys", "a", "--speed", "inf" }, "not 'inf'" },
        { { "--headless", "--keys", "a", "--speed", "0.001" }, "not '0.001'" },
        { { "--headless", "--keys", "a", "--speed", "100.5" }, "not '100.5'" },
        { { "--headless", "--keys", "a", "--speed", "-1" }, "not '-1'" },
        { { "--headless", "--keys", "a", "--speed", "2." }, "not '2.'" },
        { { "--headless", "--keys", "a", "--speak" }, "--speak goes with the window, not with --headless" },
        { { "--headless", "--keys", "a", "--transcript" }, "option --transcript needs a value" },
        { { "--headless", "--keys", "a", "--palette", "print" }, "--palette needs screen or paper, not 'print'" },
        { { "--headless", "--keys", "a", "--shape", "4x3" }, "--shape needs canvas or 4:3, not '4x3'" },
        { { "--headless", "--keys", "a", "--trail" }, "option --trail needs a value" },
        { { "--headless", "--keys", "a", "--trail-pixels" }, "option --trail-pixels needs a value" },
        { { "--worksheet", "sheet.html", "--headless", "--keys", "a" }, "--worksheet does not go with --headless" },
        { { "--worksheet", "sheet.html", "--trail", "flight.csv" },
            "--screenshot goes with --headless, not with --worksheet" },
        { { "--headless", "--keys", "a", "--lang", "de" }, "--lang needs one of ru, en, uk, be, kk, not 'de'" },
        { { "--headless", "--keys", "a", "--lang", "RU" }, "--lang needs one of ru, en, uk, be, kk, not 'RU'" },
        { { "--headless", "--keys", "a", "--lang" }, "option --lang needs a value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The same name is asked for on each pass, so the check for a missing end.png relies on
        // getting a folder without leftovers.
        std::string folder = fresh_folder("command_line");
        std::vector<std::string> arguments = c.arguments;
        // Asking for a picture in each case gives the last check its meaning: no end.png means
        // nothing was drawn. The pair goes in front because some cases must end with an option
        // lacking its value. It also explains why the rows without --headless expect a complaint
        // about --screenshot, even the one that adds --trail to --worksheet.
        arguments.insert(arguments.begin(), { "--screenshot", "end.png" });
        ProgramRun run = run_program(arguments, folder);

        EXPECT_EQ(run.status, 2);
        // With no newline in the output, find gives npos and the whole text is taken.
        auto first_line = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(first_line.find(c.problem), std::string::npos) << run.err;
        // The newline in the pattern demands that the usage starts a line of its own, after the
        // message.
        EXPECT_NE(run.err.find("\nusage: ballistika"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(folder + "/end.png"));
    }
}

TEST(CommandLine, help_and_version)
{
    std::string folder = fresh_folder("help");
    ProgramRun help = run_program({ "--help" }, folder);
    EXPECT_EQ(help.status, 0);
    // A search backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(help.out.rfind("Usage: ballistika", 0), 0u) << help.out;
    // A sample from different parts of the help: options, formulas, a trail column and a key name.
    for (const char* note : { "--palette P", "--shape S", "g = 9.8 m/s^2", "Vo t sin(alpha) - g t^2/2",
             "--trail-pixels FILE", "shell_column_px", "--worksheet FILE", "PrtSc" })
        EXPECT_NE(help.out.find(note), std::string::npos) << note;

    ProgramRun version = run_program({ "--version" }, folder);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("ballistika ", 0), 0u) << version.out;
}

TEST(CommandLine, a_headless_run_writes_its_shots_and_ends_with_status_3_when_the_keys_run_out)
{
    std::string folder = fresh_folder("headless_run");
    // The names are relative and are looked for under the run's folder. The shot lands in the
    // --out folder, while the --screenshot file lands beside that folder and not in it.
    ProgramRun run = run_program({ "--headless", "--clock", "12:00:00.00", "--keys", "<idle 3><shot first>", "--out",
                                     "pictures", "--screenshot", "last.png" },
        folder);
    EXPECT_EQ(run.status, 3) << run.err;
    // The first word of the output, cut at a space or a line end, is the name of the shot.
    EXPECT_EQ(run.out.substr(0, run.out.find_first_of(" \n")), "first");
    EXPECT_TRUE(std::filesystem::exists(folder + "/pictures/first.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/last.png"));
}

// The title's first line, as the transcript of a headless run has it, names the
// language the lesson was given in.
TEST(CommandLine, the_lesson_speaks_the_language_of_lang_else_of_the_locale_else_russian)
{
    // Each environment entry is a NAME=value pair handed to the run.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string first_line;
    };
    const std::string russian = "ПРОГРАММА ПО ИНФОРМАТИКЕ И ФИЗИКЕ";
    const std::string ukrainian = "ПРОГРАМА З ІНФОРМАТИКИ ТА ФІЗИКИ";
    const std::string belarusian = "ПРАГРАМА ПА ІНФАРМАТЫЦЫ І ФІЗІЦЫ";
    const std::string english = "A PROGRAM IN COMPUTER SCIENCE AND PHYSICS";
    const std::string kazakh = "ИНФОРМАТИКА ЖӘНЕ ФИЗИКА БОЙЫНША БАҒДАРЛАМА";
    // The rows fix the order of precedence: --lang, then LC_ALL, LC_MESSAGES and LANG. An empty
    // LC_ALL counts as unset, so LANG=uk_UA.UTF-8 still gives Ukrainian, but LC_ALL=C is a choice
    // and hides that same LANG, giving Russian. A locale of another language, such as de_DE, also
    // gives Russian.
    const Case cases[] = {
        { {}, {}, russian },
        { {}, { "LANG=C" }, russian },
        { {}, { "LANG=POSIX" }, russian },
        { {}, { "LANG=C.UTF-8" }, russian },
        { {}, { "LANG=de_DE.UTF-8" }, russian },
        { {}, { "LANG=uk_UA.UTF-8" }, ukrainian },
        { {}, { "LANG=be_BY.UTF-8" }, belarusian },
        { {}, { "LANG=kk_KZ.UTF-8" }, kazakh },
        { {}, { "LANG=en_GB.UTF-8" }, english },
        { {}, { "LANG=uk_UA.UTF-8", "LC_MESSAGES=kk_KZ.UTF-8" }, kazakh },
        { {}, { "LANG=uk_UA.UTF-8", "LC_MESSAGES=kk_KZ.UTF-8", "LC_ALL=be_BY.UTF-8" }, belarusian },
        { {}, { "LANG=uk_UA.UTF-8", "LC_ALL=C" }, russian },
        { {}, { "LANG=uk_UA.UTF-8", "LC_ALL=" }, ukrainian },
        { { "--lang", "en" }, { "LANG=uk_UA.UTF-8" }, english },
        { { "--lang", "ru" }, { "LC_ALL=kk_KZ.UTF-8" }, russian },
        { { "--lang", "kk" }, {}, kazakh },
    };
    for (const Case& c : cases) {
        // Only the last variable is named in the trace; the test for an empty list is needed
        // because back() on an empty vector is undefined.
        SCOPED_TRACE(c.first_line + (c.environment.empty() ? "" : " with " + c.environment.back()));
        std::string folder = fresh_folder("lesson_language");
        // The idle reads let the title come up before the script ends, and the transcript catches
        // it as text, so no picture has to be read.
        std::vector<std::string> arguments { "--headless", "--keys", "<idle 30>", "--transcript", "heard.txt" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, folder, "", c.environment);
        EXPECT_EQ(run.status, 3) << run.err;
        std::string heard = read_file(folder + "/heard.txt");
        EXPECT_EQ(heard.substr(0, heard.find('\n')), c.first_line);
    }
}

}
