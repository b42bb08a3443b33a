/*
 * Turns the words of the command line into Options and refuses, with a UsageError in the chosen
 * language, whatever does not fit. Parsing first stores each value by its table row and remembers
 * the rows given, then works out the mode and checks the combination, since an option's place
 * among the words does not matter. The single-value parsers are called through the table's read
 * functions. The key script is loaded in a separate step, from options already parsed.
 */
#include "program/cli/options.h"

#include <algorithm>
#include <cstdlib>

#include "platform/common/translation.h"
#include "program/cli/key_file.h"
#include "text/shown_text.h"

// Built at the first call and kept, so the reference stays valid. Nothing in the usage text is
// translated, so a language chosen later does not make it stale.
const std::string& usage_line()
{
    static const std::string usage = usage_text();
    return usage;
}

namespace {

constexpr double fastest_speed = 100;
constexpr double slowest_speed = 0.01;

// Plain decimals only ("2", "0.5"): the same text means the same pace on the
// command line and in the page's address, whatever the C library would also take
// (hexadecimal, "inf", exponents).
bool is_plain_decimal(std::string_view text)
{
    // Without a point the whole text is the integer part. "5.", ".5", "-1" and "1e3" are refused,
    // and so is "1.2.3", whose fraction "2.3" still holds a point.
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view {} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && (point == std::string_view::npos || digits(fraction));
}

// "--out, --speed and --clock", the last joined by the language's "and".
std::string listed(const std::vector<std::string>& names)
{
    std::string list;
    // The first name is tested before the last, so a single name gets no "and" before it.
    for (std::size_t i = 0; i < names.size(); ++i)
        list.append(i == 0 ? "" : i + 1 == names.size() ? translated(" and ") : ", ").append(names[i]);
    return list;
}

// The mode as a message names it: the window in words, another by its option.
std::string named_mode(Mode mode)
{
    return mode == Mode::window ? translated("the window") : std::string(mode_name(mode));
}

// "--speak goes with the window, not with --headless".
std::string not_taken(const OptionRow& row, Mode mode)
{
    // The mode the option itself starts is left out, as naming it would say nothing. For
    // "--answer-key --headless" only the worksheet remains: "--answer-key goes alone or with
    // --worksheet, not with --headless". For "--help --headless" none remains, and the shorter
    // sentence is used.
    std::vector<std::string> modes;
    for (Mode other : all_modes)
        if (row.modes.has(other) && row.starts != other)
            modes.push_back(named_mode(other));
    std::string option(row.name);
    if (modes.empty())
        return filled(
            translated("{option} does not go with {mode}"), { { "option", option }, { "mode", named_mode(mode) } });
    const char* refusal = row.starts ? message_id("{option} goes alone or with {modes}, not with {mode}")
                                     : message_id("{option} goes with {modes}, not with {mode}");
    return filled(
        translated(refusal), { { "option", option }, { "modes", listed(modes) }, { "mode", named_mode(mode) } });
}

// The first mode, in the table's order, whose option is given; the window without any.
Mode mode_of(const std::vector<const OptionRow*>& given)
{
    // The order decides when several starting options are given: the worksheet comes before the
    // answer key, so --worksheet with --answer-key is a worksheet run. The window's null row is
    // never among the given ones.
    for (Mode mode : all_modes)
        if (std::find(given.begin(), given.end(), option_starting(mode)) != given.end())
            return mode;
    return Mode::window;
}

void check_mode_takes(Mode mode, const std::vector<const OptionRow*>& given)
{
    for (const OptionRow* row : given)
        if (!row->modes.has(mode))
            throw UsageError { not_taken(*row, mode) };
}

// Rows are compared by address, which works because the given pointers and option_table refer to
// the same table.
void check_key_script(Mode mode, const std::vector<const OptionRow*>& given)
{
    std::vector<std::string> choices;
    std::vector<const OptionRow*> chosen;
    for (const OptionRow& row : option_table()) {
        if (!row.key_script)
            continue;
        choices.push_back(std::string(row.name));
        if (std::find(given.begin(), given.end(), &row) != given.end())
            chosen.push_back(&row);
    }
    // Covers both no script and two, so the next check is reached with two only in modes where a
    // script is optional.
    if (needs_key_script(mode) && chosen.size() != 1)
        throw UsageError { filled(translated("{mode} needs exactly one of {options}"),
            { { "mode", named_mode(mode) }, { "options", listed(choices) } }) };
    if (chosen.size() > 1)
        throw UsageError { filled(translated("{options} cannot go together"), { { "options", listed(choices) } }) };
}

// Runs over the table rather than the given options, since it looks for what is absent: --report
// without --out ends here.
void check_needed(Mode mode, const std::vector<const OptionRow*>& given)
{
    for (const OptionRow& row : option_table())
        if (row.needed_in.has(mode) && std::find(given.begin(), given.end(), &row) == given.end())
            throw UsageError { filled(translated("{mode} needs {option} {value}"),
                { { "mode", std::string(mode_name(mode)) }, { "option", std::string(row.name) },
                    { "value",
                        std::string(row.needed_placeholder.empty() ? row.placeholder : row.needed_placeholder) } }) };
}

// The pupil is named for the rows of a results file, which comes from one of
// the two options.
void check_results(const Options& options)
{
    if (options.results && options.class_results)
        throw UsageError { translated("--results and --class-results cannot go together") };
    if (options.pupil && !options.results && !options.class_results)
        throw UsageError { translated("--pupil goes with --results or --class-results") };
}

// A row must set flag, text or read: the last branch calls read without testing it. The value is
// ignored for a flag.
void take(const OptionRow& row, Options& options, std::string_view value)
{
    if (row.flag)
        options.*row.flag = true;
    else if (row.text)
        options.*row.text = std::string(value);
    else
        row.read(options, value);
}

}

double parse_speed(std::string_view text)
{
    // The -1 stands for malformed text and fails the range test below. The string copy is there
    // because strtod needs a terminating null, which a view does not promise.
    double speed = is_plain_decimal(text) ? std::strtod(std::string(text).c_str(), nullptr) : -1;
    // Zero is let through apart from the range, so "0" and "0.0" pass while "0.001" is refused.
    if (speed != 0 && !(speed >= slowest_speed && speed <= fastest_speed))
        throw UsageError { filled(translated("--speed needs 0 or a number from 0.01 to 100, not {value}"),
            { { "value", shown_text(text) } }) };
    return speed;
}

PrintPalette parse_print_palette(std::string_view name)
{
    std::optional<PrintPalette> palette = print_palette_named(name);
    if (!palette)
        throw UsageError { filled(
            translated("--palette needs screen or paper, not {value}"), { { "value", shown_text(name) } }) };
    return *palette;
}

PictureShape parse_picture_shape(std::string_view name)
{
    std::optional<PictureShape> shape = picture_shape_named(name);
    if (!shape)
        throw UsageError { filled(
            translated("--shape needs canvas or 4:3, not {value}"), { { "value", shown_text(name) } }) };
    return *shape;
}

Language parse_language(std::string_view code)
{
    if (std::optional<Language> language = language_of_code(code))
        return *language;
    std::string known;
    // The list in the message is built from language_names, so a language added there appears in
    // it by itself.
    for (const LanguageName& name : language_names) {
        if (!known.empty())
            known += ", ";
        known += name.code;
    }
    throw UsageError { filled(translated("--lang needs one of {languages}, not {value}"),
        { { "languages", known }, { "value", shown_text(code) } }) };
}

std::optional<Language> language_option(const std::vector<std::string_view>& arguments)
{
    // Never throws: a missing value or unknown code gives no language here, and parse_command_line
    // reports it later.
    auto option = std::find(arguments.begin(), arguments.end(), "--lang");
    if (option == arguments.end() || option + 1 == arguments.end())
        return std::nullopt;
    return language_of_code(*(option + 1));
}

Options parse_command_line(const std::vector<std::string_view>& arguments)
{
    Options options;
    std::vector<const OptionRow*> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const OptionRow* row = option_named(arguments[i]);
        if (!row)
            throw UsageError { filled(
                translated("unknown option {option}"), { { "option", shown_text(arguments[i]) } }) };
        if (row->takes_value() && i + 1 >= arguments.size())
            throw UsageError { filled(
                translated("option {option} needs a value"), { { "option", std::string(row->name) } }) };
        // The increment steps over the value, so the loop goes on at the next option. This first
        // value is taken even if it begins with "--".
        take(*row, options, row->takes_value() ? arguments[++i] : std::string_view {});
        // Further values stop at the next word beginning with "--": in "--report a.csv b.csv --out
        // r.html" both files go to the report.
        while (row->more_values && i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
            take(*row, options, arguments[++i]);
        given.push_back(row);
    }
    // The mode must be known before the checks, and unfitting options are refused first, so the
    // later checks only see options that belong to the mode.
    Mode mode = mode_of(given);
    check_mode_takes(mode, given);
    check_key_script(mode, given);
    check_needed(mode, given);
    check_results(options);
    return options;
}

script::Script load_key_script(const Options& options)
{
    if (!options.keys && !options.keys_file)
        return {};
    // After parse_command_line at most one of the two is set; for options filled in otherwise,
    // --keys wins.
    std::string text = options.keys ? *options.keys : read_key_file(*options.keys_file);
    if (text.size() > longest_key_script)
        throw UsageError { filled(translated("--keys is longer than {size} MiB, the most a key script may be"),
            { { "size", std::to_string(longest_key_script / (1024 * 1024)) } }) };
    try {
        return script::parse(text);
    } catch (const script::Error& error) {
        // Turned into a UsageError so that callers handle a malformed script like any other bad
        // argument.
        throw UsageError { error.what() };
    }
}
