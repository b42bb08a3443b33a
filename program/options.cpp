/*
 * Turns the command line into an Options value and refuses bad input with UsageError.
 * parse_command_line first goes through the arguments, setting fields and checking single values,
 * and then checks which options can stand together; that second part sees the whole line, so the
 * order of the options does not matter to it. load_key_script is a later step that takes the
 * finished options and parses the key script from the argument or the file.
 */
#include "program/options.h"

#include <cstdlib>

#include "platform/common/shown_text.h"
#include "program/key_file.h"

// Each further form starts on a new line indented with spaces; the help's usage printer expects
// that shape when it takes off "usage: " and the indents.
const char* const usage_line =
    "usage: ballistika [--fullscreen] [--speed X] [--record FILE] [--results FILE] [--clock HH:MM:SS.hh] "
      "[--keys SCRIPT | --keys-file FILE] [--out DIR] [--palette P] [--shape S] [--trail FILE] "
      "[--trail-pixels FILE] [--transcript FILE] [--speak]\n"
      "       ballistika --headless (--keys SCRIPT | --keys-file FILE) [--out DIR] [--screenshot FILE] "
      "[--clock HH:MM:SS.hh] [--speed X] [--results FILE] [--palette P] [--shape S] [--trail FILE] [--trail-pixels FILE] "
      "[--transcript FILE]\n"
      "       ballistika --worksheet FILE.html [--with-solution] [--answer-key] [--clock HH:MM:SS.hh]\n"
      "       ballistika --answer-key | --help | --version";


namespace {

constexpr double fastest_speed = 100;
constexpr double slowest_speed = 0.01;

// Plain decimals only ("2", "0.5"): the same text means the same pace on the
// command line and in the page's address, whatever the C library would also take
// (hexadecimal, "inf", exponents).
bool is_plain_decimal(std::string_view text)
{
    // Without a point, substr(0, npos) is the whole text. Digits are needed on both sides of a
    // point: "0.5" passes, while ".5", "5.", "-1" and "1e3" fail, and so does "1.2.3", whose
    // fraction "2.3" holds another point.
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view {} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && (point == std::string_view::npos || digits(fraction));
}

}

double parse_speed(std::string_view text)
{
    // -1 stands for a text that is not a plain decimal. It lies outside the range, so both kinds
    // of bad value meet in the one refusal below. strtod needs a terminated string, which a view
    // does not promise.
    double speed = is_plain_decimal(text) ? std::strtod(std::string(text).c_str(), nullptr) : -1;
    // 0 is let through separately, as it lies below the range: "0" and "0.0" pass, "0.001" is
    // refused.
    if (speed != 0 && !(speed >= slowest_speed && speed <= fastest_speed))
        throw UsageError { "--speed needs 0 or a number from 0.01 to 100, not " + shown_text(text) };
    return speed;
}

PrintPalette parse_print_palette(std::string_view name)
{
    std::optional<PrintPalette> palette = print_palette_named(name);
    if (!palette)
        throw UsageError { "--palette needs screen or paper, not '" + std::string(name) + "'" };
    return *palette;
}

PictureShape parse_picture_shape(std::string_view name)
{
    std::optional<PictureShape> shape = picture_shape_named(name);
    if (!shape)
        throw UsageError { "--shape needs canvas or 4:3, not '" + std::string(name) + "'" };
    return *shape;
}

Options parse_command_line(const std::vector<std::string_view>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option;
        // a second call for the same option would take one argument more. Whatever follows is the
        // value, even with dashes: "--out --speak" sets the directory to "--speak".
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size())
                throw UsageError { "option " + std::string(argument) + " needs a value" };
            return std::string(arguments[++i]);
        };
        // An option given twice keeps its later value. Bad values throw inside this chain, so they
        // are refused even when --help is also given.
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
        } else if (argument == "--results") {
            options.results = value();
        } else if (argument == "--keys") {
            options.keys = value();
        } else if (argument == "--keys-file") {
            options.keys_file = value();
        } else if (argument == "--out") {
            options.out_dir = value();
        } else if (argument == "--screenshot") {
            options.screenshot = value();
        } else if (argument == "--palette") {
            options.png_style.palette = parse_print_palette(value());
        } else if (argument == "--shape") {
            options.png_style.shape = parse_picture_shape(value());
        } else if (argument == "--trail") {
            options.trail = value();
        } else if (argument == "--trail-pixels") {
            options.trail_pixels = value();
        } else if (argument == "--worksheet") {
            options.worksheet = value();
        } else if (argument == "--with-solution") {
            options.with_solution = true;
        } else if (argument == "--transcript") {
            options.transcript = value();
        } else if (argument == "--speak") {
            options.speak = true;
        } else if (argument == "--clock") {
            std::string text = value();
            // The optional is both the result and the sign of failure: empty means the text was no
            // time of day.
            options.clock = script::parse_clock(text);
            if (!options.clock)
                throw UsageError { "--clock needs a time of day as HH:MM:SS.hh, not " + shown_text(text) };
        } else {
            throw UsageError { "unknown option " + shown_text(argument) };
        }
    }
    bool runs_the_lesson = options.headless || options.keys || options.keys_file || options.record
        || options.fullscreen || options.screenshot || options.out_dir || options.trail || options.trail_pixels;
    if (options.worksheet && runs_the_lesson)
        throw UsageError { "--worksheet goes only with --with-solution, --answer-key and --clock" };
    // Stands before the return below, so a lone --with-solution is refused even beside --help or
    // --answer-key.
    if (options.with_solution && !options.worksheet)
        throw UsageError { "--with-solution goes only with --worksheet" };
    // The rules after this return concern a lesson run in the window or headless, and these forms
    // skip them: "--help --headless" passes without a key script.
    if (options.help || options.version || options.answer_key || options.worksheet)
        return options;
    if (!options.headless && options.screenshot)
        throw UsageError { "--screenshot can only go with --headless" };
    if (options.headless && (options.fullscreen || options.record))
        throw UsageError { "--fullscreen and --record go with the window, not with --headless" };
    if (options.headless && options.speak)
        throw UsageError { "--speak goes with the window, not with --headless" };
    // With --headless, giving both and giving neither get the same words. In the window just the
    // first is an error, as it can do without a script.
    if (options.keys && options.keys_file)
        throw UsageError { options.headless ? "--headless needs exactly one of --keys and --keys-file"
                                            : "--keys and --keys-file cannot go together" };
    if (options.headless && !options.keys && !options.keys_file)
        throw UsageError { "--headless needs exactly one of --keys and --keys-file" };
    return options;
}

script::Script load_key_script(const Options& options)
{
    // Having no script is a normal case for the window and gives an empty one.
    if (!options.keys && !options.keys_file)
        return {};
    std::string text = options.keys ? *options.keys : read_key_file(*options.keys_file);
    // Only --keys can fail here, as read_key_file refuses a longer file itself; hence the wording.
    if (text.size() > longest_key_script)
        throw UsageError { "--keys is longer than " + std::to_string(longest_key_script / (1024 * 1024))
            + " MiB, the most a key script may be" };
    try {
        // A malformed script leaves as a UsageError like a bad argument, and the help lists both
        // under exit status 2.
        return script::parse(text);
    } catch (const script::Error& error) {
        throw UsageError { error.what() };
    }
}
