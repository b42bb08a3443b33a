// The program's entry: the command line, the platform, the lesson's run.

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/pages.h"
#include "platform/headless_platform.h"
#include "platform/key_script.h"
#include "program/help_text.h"
#ifdef BALLISTIKA_WINDOW
#include "platform/sdl_platform.h"
#endif

namespace {

// Exit status for a command line, key file or key script that cannot be used; failures after the
// options are accepted end with 1 instead.
constexpr int usage_status = 2;

constexpr const char* usage_line
    = "usage: ballistika [--fullscreen] [--speed X] [--record FILE] [--clock HH:MM:SS.hh] "
      "[--keys SCRIPT | --keys-file FILE] [--out DIR]\n"
      "       ballistika --headless (--keys SCRIPT | --keys-file FILE) [--out DIR] [--screenshot FILE] "
      "[--clock HH:MM:SS.hh] [--speed X]\n"
      "       ballistika --answer-key | --help | --version";

// Not derived from std::exception, so the handlers around the platforms do not catch it: it has to
// be thrown inside main's first try block, which prints the problem with the usage and returns
// usage_status.
struct UsageError {
    std::string problem;
};

// The optional fields tell an option that was not given from one given an empty value: --keys ""
// still counts as a script for the checks below.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool answer_key = false;
    bool fullscreen = false;
    double speed = 1.0;
    std::optional<std::string> record;
    std::optional<std::string> keys;
    std::optional<std::string> keys_file;
    std::optional<std::string> out_dir;
    std::optional<std::string> screenshot;
    std::optional<ClockReading> clock;
};

// A pace of 0 (no pacing) or more; 2 is twice as fast.
double parse_speed(const std::string& text)
{
    double speed = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // The end pointer has to reach the end of the text, so "2x", which parses as 2 and stops at x,
    // is refused. from_chars also accepts "inf" and "nan"; isfinite turns those away.
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(speed) || speed < 0)
        throw UsageError { "--speed needs a number of 0 or more, not '" + text + "'" };
    return speed;
}

// Reads all arguments before checking which go together, so their order does not matter. An option
// given twice keeps its last value.
Options parse_command_line(const std::vector<std::string_view>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Takes the next argument as the option's value and moves i onto it, so that the loop does
        // not read it as an option. The value is not examined: "--out --headless" names a folder
        // "--headless" and leaves the headless mode off.
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size())
                throw UsageError { "option " + std::string(argument) + " needs a value" };
            return std::string(arguments[++i]);
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--answer-key") {
            options.answer_key = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--speed") {
            options.speed = parse_speed(value());
        } else if (argument == "--record") {
            options.record = value();
        } else if (argument == "--keys") {
            options.keys = value();
        } else if (argument == "--keys-file") {
            options.keys_file = value();
        } else if (argument == "--out") {
            options.out_dir = value();
        } else if (argument == "--screenshot") {
            options.screenshot = value();
        } else if (argument == "--clock") {
            std::string text = value();
            options.clock = script::parse_clock(text);
            if (!options.clock)
                throw UsageError { "--clock needs a time of day as HH:MM:SS.hh, not '" + text + "'" };
        } else {
            throw UsageError { "unknown option '" + std::string(argument) + "'" };
        }
    }
    // These three print and end, so they skip the checks on combinations below. An unknown option
    // or a missing value has already been refused, even next to --help.
    if (options.help || options.version || options.answer_key)
        return options;
    if (!options.headless && options.screenshot)
        throw UsageError { "--screenshot can only go with --headless" };
    if (options.headless && (options.fullscreen || options.record))
        throw UsageError { "--fullscreen and --record go with the window, not with --headless" };
    // Both modes refuse two sources of keys, but only the headless one also requires a source,
    // hence the two wordings.
    if (options.keys && options.keys_file)
        throw UsageError { options.headless ? "--headless needs exactly one of --keys and --keys-file"
                                            : "--keys and --keys-file cannot go together" };
    if (options.headless && !options.keys && !options.keys_file)
        throw UsageError { "--headless needs exactly one of --keys and --keys-file" };
    return options;
}

std::string read_key_file(const std::string& path)
{
    // Binary mode hands the bytes over unchanged; the parser itself skips both characters of a
    // "\r\n" line end.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError { "cannot read key file '" + path + "': " + std::strerror(errno) };
    std::ostringstream content;
    content << file.rdbuf();
    // Only the file's state is tested: copying an empty file sets the fail bit of content, yet it
    // is a valid, empty script.
    if (file.bad())
        throw UsageError { "cannot read key file '" + path + "'" };
    return content.str();
}

// Serves both backends through the Platform interface. A ProgramEnd thrown in the lesson unwinds
// to here and its status becomes the exit status; other exceptions pass on to the caller, whose
// platform outlives the screen built on it.
int run(Platform& platform)
{
    Screen screen(platform);
    Lesson lesson { screen };
    try {
        run_lesson(lesson, lesson_pages());
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

// No source of keys gives an empty script, which only the window mode can reach, since
// parse_command_line demands one for --headless. A fault in the script becomes a UsageError, so it
// is reported like a bad option.
std::vector<script::Item> key_script(const Options& options)
{
    if (!options.keys && !options.keys_file)
        return {};
    std::string text = options.keys ? *options.keys : read_key_file(*options.keys_file);
    try {
        return script::parse(text);
    } catch (const script::Error& error) {
        throw UsageError { error.what() };
    }
}

HeadlessOptions headless_options(const Options& options)
{
    HeadlessOptions headless;
    headless.script = key_script(options);
    // Assigned only when given, so that without --out the default of HeadlessOptions stays in
    // force.
    if (options.out_dir)
        headless.out_dir = *options.out_dir;
    headless.screenshot = options.screenshot;
    headless.clock = options.clock;
    headless.speed = options.speed;
    return headless;
}

#ifdef BALLISTIKA_WINDOW
WindowOptions window_options(const Options& options)
{
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.speed = options.speed;
    window.clock = options.clock;
    window.script = key_script(options);
    if (options.out_dir)
        window.out_dir = *options.out_dir;
    window.record = options.record;
    return window;
}

int run_in_window(WindowOptions options)
{
    try {
        // The platform lives inside the try block, so an exception destroys it before the handler
        // prints the message.
        SdlPlatform platform(std::move(options));
        return run(platform);
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}
#endif


}

int main(int argc, char** argv)
{
    // The views point into argv, which lasts for the whole run. Skipping the program's name relies
    // on argc being at least 1.
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Options options;
    HeadlessOptions headless;
#ifdef BALLISTIKA_WINDOW
    WindowOptions window;
#endif
    // Key files are read and scripts parsed here, before a platform exists, so a faulty script is
    // reported without a window being opened or the lesson started.
    try {
        options = parse_command_line(arguments);
        if (options.headless)
            headless = headless_options(options);
#ifdef BALLISTIKA_WINDOW
        else
            window = window_options(options);
#endif
    } catch (const UsageError& error) {
        std::cerr << "ballistika: " << error.problem << "\n" << usage_line << "\n";
        return usage_status;
    }
    // When several of these are given, help goes before the answer key, and that before the
    // version.
    if (options.help) {
        print_help(std::cout, usage_line);
        return 0;
    }
    if (options.answer_key) {
        print_answer_key(std::cout);
        return 0;
    }
    if (options.version) {
        std::cout << "ballistika " << BALLISTIKA_VERSION << "\n";
        return 0;
    }
    if (!options.headless) {
#ifdef BALLISTIKA_WINDOW
        return run_in_window(std::move(window));
#else
        std::cerr << "ballistika: the window backend is not built in; use --headless\n";
        return 1;
#endif
    }
    try {
        HeadlessPlatform platform(std::move(headless), std::cout);
        return run(platform);
    } catch (const std::exception& error) {
        std::cerr << "ballistika: " << error.what() << "\n";
        return 1;
    }
}
