// The desktop program's entry: the command line, the headless or window backend,
// the lesson's run.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/translation.h"
#include "platform/files/temporary_files.h"
#include "platform/headless/headless_platform.h"
#include "program/class_report/class_report.h"
#include "program/cli/help_text.h"
#include "program/cli/locale_language.h"
#include "program/cli/options.h"
#include "program/cli/output_paths.h"
#include "program/documents/answer_key_text.h"
#include "program/documents/worksheet.h"
#include "program/records/records.h"
#include "program/records/results_file.h"
#include "program/records/trail_record.h"
#include "program/run.h"
#include "program/workbooks/results_workbook.h"
#include "program/workbooks/trail_workbook.h"
#include "program/workbooks/workbook.h"
#ifdef BALLISTIKA_WINDOW
#include "platform/window/window_module.h"
#endif

namespace {

// Drops asked_for, so the lesson has a language even when neither --lang nor the locale names one;
// choose_message_language keeps that flag to tell the cases apart.
Language lesson_language(const Options& options)
{
    return choose_language(options.language, locale_variables_of_environment()).language;
}

// The catalogues of the messages: in the build folder beside the program, once
// installed where BALLISTIKA_LOCALE_FOLDER (relative to the program's folder) says.
std::filesystem::path catalogue_folder()
{
    // The error_code overloads return an empty path or false instead of throwing: main gets here
    // before its try block, where an exception would end the program unhandled.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (std::filesystem::is_directory(folder / "locale", error))
        return folder / "locale";
    return folder / BALLISTIKA_LOCALE_FOLDER;
}

// The messages are in the language asked for by --lang or the locale; without
// either they stay in English, while the lesson falls back on Russian.
void choose_message_language(const std::vector<std::string_view>& arguments)
{
    bind_catalogues(catalogue_folder());
    // Looks for --lang in the raw arguments, because main calls this before parse_command_line,
    // whose usage errors are then already in the chosen language.
    LanguageChoice choice = choose_language(language_option(arguments), locale_variables_of_environment());
    speak_messages_in(choice.asked_for ? std::optional<Language>(choice.language) : std::nullopt);
}

// A signal that ends the run removes the temporary file of the write in progress.
// The window takes SIGINT and SIGTERM itself, as the window closed, and ends the
// lesson with its writes done.
void remove_temporary_files_on_signals(const Options& options)
{
    // Worksheet and report runs open no window, so like a headless run they have nothing else to
    // take SIGINT and SIGTERM.
    if (options.headless || options.worksheet || !options.report.empty())
        remove_temporary_files_on({ SIGINT, SIGTERM, SIGHUP });
    else
        remove_temporary_files_on({ SIGHUP });
}

// The flight table of --trail: a workbook for a name ending in .xlsx, else CSV.
std::unique_ptr<LessonRecord> open_trail(const Options& options)
{
    // A missing --trail goes this way too, with the option empty; main tests the pointer before it
    // adds the record.
    if (!options.trail || !names_workbook(*options.trail))
        return open_trail_record(options.trail, physics_trail);
    try {
        return std::make_unique<TrailWorkbook>(*options.trail, lesson_language(options));
    } catch (const std::runtime_error& error) {
        // The handler around this call in main catches only UsageError, so a runtime_error from
        // the workbook is turned into one and ends with the usage line and usage_status.
        throw UsageError { error.what() };
    }
}

HeadlessOptions headless_options(const Options& options, script::Script script)
{
    HeadlessOptions headless;
    headless.script = std::move(script);
    if (options.out_dir)
        headless.out_dir = *options.out_dir;
    headless.screenshot = options.screenshot;
    headless.clock = options.clock;
    headless.speed = options.speed;
    headless.transcript = options.transcript;
    headless.png_style = options.png_style;
    headless.language = lesson_language(options);
    return headless;
}

#ifdef BALLISTIKA_WINDOW
// Counterpart of headless_options: main calls one or the other, since each takes over the single
// key script. Fullscreen, recording and speech are passed on only here, the screenshot only there.
WindowOptions window_options(const Options& options, script::Script script)
{
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.speed = options.speed;
    window.clock = options.clock;
    window.script = std::move(script);
    if (options.out_dir)
        window.out_dir = *options.out_dir;
    window.record = options.record;
    window.transcript = options.transcript;
    window.speak = options.speak;
    window.png_style = options.png_style;
    window.language = lesson_language(options);
    return window;
}

int run_in_window(WindowOptions options, LessonRecord* record)
{
    try {
        // Copied out first, because the next line moves the options away and the lesson still
        // needs the language.
        Language language = options.language;
        std::unique_ptr<Platform> platform = load_window_module().open(std::move(options));
        return run_lesson_on(*platform, record, language);
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}
#endif

// Turns a standard exception from the platform or the lesson into status 1 instead of letting it
// out, so main still reaches kept_status and the records are checked after a failed run.
int run_headless(HeadlessOptions options, LessonRecord* record)
{
    try {
        Language language = options.language;
        HeadlessPlatform platform(std::move(options), std::cout);
        return run_lesson_on(platform, record, language);
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}

int write_worksheet_of(const Options& options)
{
    try {
        write_worksheet(*options.worksheet, WorksheetParts { options.with_solution, options.answer_key }, options.clock,
            lesson_language(options));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}

// Reads options.out_dir without a test, so a report needs it set. A UsageError gives the usage
// line and usage_status, any other standard exception its message alone and 1.
int write_report_of(const Options& options)
{
    try {
        write_class_report(options.report, *options.out_dir, std::cerr);
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "ballistika: " << error.problem << "\n" << usage_line() << "\n";
        return usage_status;
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}

// Data that was not kept ends the run with 1, whatever the lesson ended with.
int kept_status(int lesson_status, const RecordFanOut& records, const ResultsFile* results, const ResultsWorkbook* book)
{
    // The results are opened either as a file or as a workbook, so at least one of the two
    // pointers is null. The status passes through three checks in turn, each starting from what
    // the one before returned.
    int status = status_with_results(status_with_results(lesson_status, results, std::cerr), book, std::cerr);
    return status_with_records(status, records);
}

// What is printed must reach the standard output: a full disk or a closed pipe
// there ends the run with status 1.
template<typename Print>
int printed(Print print)
{
    // Cleared so that a code left by an earlier call is not given as the reason. If it is still 0
    // after a failure, the message names no reason; with ENOSPC it ends in a colon and strerror's
    // text.
    errno = 0;
    print(std::cout);
    // Short output can sit in the buffer until here, so testing the stream before the flush would
    // miss a failing write.
    std::cout.flush();
    if (std::cout)
        return 0;
    std::cerr << "ballistika: " << translated("cannot write the standard output")
              << (errno != 0 ? std::string(": ") + std::strerror(errno) : "") << "\n";
    return 1;
}

}

int main(int argc, char** argv)
{
    // A pipe closed at the reader is a write that fails, reported as any other.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    choose_message_language(arguments);
    Options options;
    HeadlessOptions headless;
#ifdef BALLISTIKA_WINDOW
    WindowOptions window;
#endif
    // Declared outside the try block because the run below uses them. The fan-out is declared
    // later and so destroyed first, while the objects it was given still exist.
    std::unique_ptr<ResultsFile> results;
    std::unique_ptr<ResultsWorkbook> results_book;
    std::unique_ptr<LessonRecord> trail;
    std::unique_ptr<LessonRecord> trail_pixels;
    HeldPipes pipes;
    try {
        options = parse_command_line(arguments);
        remove_temporary_files_on_signals(options);
        if (!options.report.empty())
            return write_report_of(options);
        script::Script script = load_key_script(options);
        // Comes before the results and trails below are opened, and while the script is still
        // whole: the next step moves it into the headless or the window options.
        pipes = check_output_paths(options, script);
        if (options.headless)
            headless = headless_options(options, std::move(script));
#ifdef BALLISTIKA_WINDOW
        else
            window = window_options(options, std::move(script));
#endif
        if (options.results && names_workbook(*options.results))
            results_book = open_results_workbook(options, std::cerr, lesson_language(options));
        else
            results = open_results_file(options, std::cerr);
        trail = open_trail(options);
        trail_pixels = open_trail_record(options.trail_pixels, picture_trail);
    } catch (const UsageError& error) {
        std::cerr << "ballistika: " << error.problem << "\n" << usage_line() << "\n";
        return usage_status;
    }
    if (options.help)
        return printed([](std::ostream& out) { print_help(out, usage_line()); });
    // Tested before answer_key, because with a worksheet that option chooses a part of the sheet;
    // the other order would print the key and write no worksheet.
    if (options.worksheet)
        return write_worksheet_of(options);
    if (options.answer_key)
        return printed([](std::ostream& out) { print_answer_key(out); });
    if (options.version)
        return printed([](std::ostream& out) { out << "ballistika " << BALLISTIKA_VERSION << "\n"; });
    RecordFanOut records(std::cerr);
    for (LessonRecord* record : { trail.get(), trail_pixels.get() })
        if (record)
            records.add(*record);
    if (results)
        records.add(*results);
    if (results_book)
        records.add(*results_book);
    // The run is an argument of kept_status, so the lesson is over before kept_status looks at the
    // records.
    if (options.headless)
        return kept_status(run_headless(std::move(headless), &records), records, results.get(), results_book.get());
#ifdef BALLISTIKA_WINDOW
    return kept_status(run_in_window(std::move(window), &records), records, results.get(), results_book.get());
#else
    // Only a lesson run without --headless gets here; help, the worksheet, the answer key and the
    // version have returned above and need no window backend.
    std::cerr << "ballistika: " << translated("the window backend is not built in; use --headless") << "\n";
    return 1;
#endif
}
