/*
 * Keeps the command line's options as one constant table and derives from it the lookups by name
 * or mode and the usage text. The parser finds a row by the option's name, then stores the value
 * through the row's member pointer or its read function. Rows are handed out as pointers into the
 * table, which lives as long as the program, so other code may compare rows by address. The usage
 * text walks the modes, gives each its own line, and gathers those with nothing but their starting
 * option on a shared last line.
 */
#include "program/cli/option_table.h"

#include <algorithm>
#include <array>

#include "platform/common/translation.h"
#include "program/cli/options.h"
#include "text/shown_text.h"

namespace {

constexpr Modes lesson { Mode::window, Mode::headless };

// The readers let a parser's UsageError through. Given twice, an option of this sort keeps its
// last value, since each call overwrites the field.
void read_speed(Options& options, std::string_view value) { options.speed = parse_speed(value); }
void read_palette(Options& options, std::string_view value) { options.png_style.palette = parse_print_palette(value); }
void read_shape(Options& options, std::string_view value) { options.png_style.shape = parse_picture_shape(value); }

// Appends where the other readers overwrite: the row has more_values, so this runs once for each
// path, and a second --report adds to the list.
void read_report(Options& options, std::string_view value) { options.report.emplace_back(value); }
void read_language(Options& options, std::string_view value) { options.language = parse_language(value); }

void read_clock(Options& options, std::string_view value)
{
    // The result is stored before it is tested, so on a bad value the field is already empty when
    // the error leaves; parse_command_line then gives up its options altogether.
    options.clock = script::parse_clock(value);
    if (!options.clock)
        throw UsageError { filled(translated("--clock needs a time of day as HH:MM:SS.hh, not {value}"),
            { { "value", shown_text(value) } }) };
}

// In the order of --help; each mode's usage line takes its options in this order.
constexpr std::array options_table {
    OptionRow { .name = "--headless",
        .modes = { Mode::headless },
        .help = message_id("run without a window: keys from the script only"),
        .starts = Mode::headless,
        .flag = &Options::headless },
    OptionRow { .name = "--keys",
        .placeholder = "SCRIPT",
        .modes = lesson,
        .help = message_id("play the keys of the key script SCRIPT first"),
        .key_script = true,
        .text = &Options::keys },
    OptionRow { .name = "--keys-file",
        .placeholder = "FILE",
        .modes = lesson,
        .help = message_id("play the keys of the key script in FILE first"),
        .file = FileKind::key_file,
        .key_script = true,
        .text = &Options::keys_file },
    OptionRow { .name = "--out",
        .placeholder = "DIR",
        .modes = { Mode::window, Mode::headless, Mode::report },
        .help = message_id("the folder of <shot NAME> pictures; --report's file"),
        .file = FileKind::shot_folder,
        .needed_in = { Mode::report },
        .needed_placeholder = "REPORT.html|REPORT.xlsx",
        .text = &Options::out_dir },
    OptionRow { .name = "--screenshot",
        .placeholder = "FILE",
        .modes = { Mode::headless },
        .help = message_id("with --headless: the last screen as a PNG file"),
        .file = FileKind::screenshot,
        .text = &Options::screenshot },
    OptionRow { .name = "--fullscreen",
        .modes = { Mode::window },
        .help = message_id("start in full screen (F11 or Alt+Enter switches)"),
        .flag = &Options::fullscreen },
    OptionRow { .name = "--speed",
        .placeholder = "X",
        .modes = lesson,
        .help = message_id("pace of the animations: 2 twice as fast, 0 no waits"),
        .read = read_speed },
    OptionRow { .name = "--clock",
        .placeholder = "HH:MM:SS.hh",
        .modes = { Mode::window, Mode::headless, Mode::worksheet },
        .help = message_id("fix the time of day that seeds the random numbers"),
        .read = read_clock },
    OptionRow { .name = "--record",
        .placeholder = "FILE",
        .modes = { Mode::window },
        .help = message_id("write the session's keys to FILE as a key script"),
        .file = FileKind::record,
        .text = &Options::record },
    OptionRow { .name = "--results",
        .placeholder = "FILE",
        .modes = lesson,
        .help = message_id("a row per answered shot: CSV, .xlsx, or DIR/PUPIL.csv"),
        .file = FileKind::results,
        .text = &Options::results },
    OptionRow { .name = "--class-results",
        .modes = lesson,
        .help = message_id("--results into the class folder of settings.ini"),
        .flag = &Options::class_results },
    OptionRow { .name = "--pupil",
        .placeholder = "NAME",
        .modes = lesson,
        .help = message_id("the pupil of the results' rows (else the login)"),
        .text = &Options::pupil },
    OptionRow { .name = "--trail",
        .placeholder = "FILE",
        .modes = lesson,
        .help = message_id("each shot's flight by the physics: CSV or .xlsx"),
        .file = FileKind::trail,
        .text = &Options::trail },
    OptionRow { .name = "--trail-pixels",
        .placeholder = "FILE",
        .modes = lesson,
        .help = message_id("the animation's passes in picture units to FILE, CSV"),
        .file = FileKind::pixel_trail,
        .text = &Options::trail_pixels },
    OptionRow { .name = "--transcript",
        .placeholder = "FILE",
        .modes = lesson,
        .help = message_id("write what a screen reader is told into FILE"),
        .file = FileKind::transcript,
        .text = &Options::transcript },
    OptionRow { .name = "--speak",
        .modes = { Mode::window },
        .help = message_id("in the window: say it by the desktop's speech service"),
        .flag = &Options::speak },
    OptionRow { .name = "--palette",
        .placeholder = "P",
        .modes = lesson,
        .help = message_id("pictures in the screen's colours, or paper: for print"),
        .read = read_palette },
    OptionRow { .name = "--shape",
        .placeholder = "S",
        .modes = lesson,
        .help = message_id("pictures at canvas size 640 x 350, or 4:3: 1280 x 960"),
        .read = read_shape },
    OptionRow { .name = "--worksheet",
        .placeholder = "FILE.html",
        .modes = { Mode::worksheet },
        .help = message_id("write the pupil's printable HTML worksheet"),
        .file = FileKind::worksheet,
        .starts = Mode::worksheet,
        .text = &Options::worksheet },
    OptionRow { .name = "--with-solution",
        .modes = { Mode::worksheet },
        .help = message_id("with --worksheet: add the worked solution's page"),
        .flag = &Options::with_solution },
    OptionRow { .name = "--report",
        .placeholder = "PATH",
        .modes = { Mode::report },
        .help = message_id("the class's report of results files and folders"),
        .starts = Mode::report,
        .more_values = true,
        .read = read_report },
    OptionRow { .name = "--answer-key",
        .modes = { Mode::answer_key, Mode::worksheet },
        .help = message_id("print each angle's outcome; with --worksheet: answers"),
        .starts = Mode::answer_key,
        .flag = &Options::answer_key },
    OptionRow { .name = "--lang",
        .placeholder = "L",
        .modes
        = { Mode::window, Mode::headless, Mode::worksheet, Mode::report, Mode::answer_key, Mode::help, Mode::version },
        .help = message_id("the language: ru, en, uk, be or kk (else the locale's)"),
        .read = read_language },
    OptionRow { .name = "--help",
        .modes = { Mode::help },
        .help = message_id("print this help and exit"),
        .starts = Mode::help,
        .flag = &Options::help },
    OptionRow { .name = "--version",
        .modes = { Mode::version },
        .help = message_id("print the version and exit"),
        .starts = Mode::version,
        .flag = &Options::version },
};

// Pairs a kind of file with its name in messages. The name is kept untranslated, because the table
// is constant while the language is chosen at run time; file_kind_name translates it on each call.
struct KindName {
    FileKind kind;
    const char* name;
};

constexpr std::array kind_names {
    KindName { FileKind::key_file, message_id("the key file") },
    KindName { FileKind::record, message_id("the record file") },
    KindName { FileKind::results, message_id("the results file") },
    KindName { FileKind::trail, message_id("the trail file") },
    KindName { FileKind::pixel_trail, message_id("the pixel trail file") },
    KindName { FileKind::transcript, message_id("the transcript") },
    KindName { FileKind::worksheet, message_id("the worksheet") },
    KindName { FileKind::shot_folder, message_id("the shot folder") },
    KindName { FileKind::screenshot, message_id("the screenshot") },
    KindName { FileKind::shot, message_id("a shot's picture") },
};

// An option every mode takes (--lang): the usage shows it once a line, last.
bool every_mode_takes(const OptionRow& row)
{
    // A row leaves the brackets of the separate modes only when it has every entry of all_modes. A
    // mode added there must be added to --lang's row too, or --lang would move from the end of the
    // lines into their middle.
    return std::all_of(std::begin(all_modes), std::end(all_modes), [&](Mode mode) { return row.modes.has(mode); });
}

std::string general_options()
{
    // Each option brings its own leading space, so the result can be appended directly to a line:
    // " [--lang L]" with the present rows.
    std::string options;
    for (const OptionRow& row : options_table)
        if (every_mode_takes(row))
            options += " [" + option_with_value(row) + "]";
    return options;
}

// The options a mode takes besides the one that starts it, as its usage line shows
// them: "[--out DIR]", and the key script's two options as one choice, in
// parentheses when the mode needs one of them.
std::string usage_of(Mode mode)
{
    // For the worksheet the line becomes "ballistika --worksheet FILE.html [--clock HH:MM:SS.hh]
    // [--with-solution] [--answer-key] [--lang L]". The window has no starting option, so its line
    // goes straight on to the optional ones.
    std::string line = "ballistika";
    if (const OptionRow* start = option_starting(mode))
        line += " " + option_with_value(*start);
    bool key_script_shown = false;
    for (const OptionRow& row : options_table) {
        // Left out here are the starting option, already written, and the options of every mode,
        // which general_options adds at the end. An option that starts another mode stays:
        // --answer-key is shown in the worksheet's line.
        if (!row.modes.has(mode) || row.starts == mode || every_mode_takes(row))
            continue;
        if (row.needed_in.has(mode)) {
            line += " " + std::string(row.name) + " "
                + std::string(row.needed_placeholder.empty() ? row.placeholder : row.needed_placeholder);
            continue;
        }
        if (!row.key_script) {
            line += " [" + option_with_value(row) + "]";
            continue;
        }
        // The first key script row has already written the whole choice, so the later ones add
        // nothing.
        if (key_script_shown)
            continue;
        key_script_shown = true;
        std::string choice;
        // Walks the table again from the start to join all key script rows: " (--keys SCRIPT |
        // --keys-file FILE)" for headless, the same in square brackets for the window.
        for (const OptionRow& other : options_table)
            if (other.key_script)
                choice += (choice.empty() ? "" : " | ") + option_with_value(other);
        line += needs_key_script(mode) ? " (" + choice + ")" : " [" + choice + "]";
    }
    return line + general_options();
}

// True for the answer key, help and version, which share the last usage line. The report fails the
// test because it takes --out.
bool takes_only_its_own_option(Mode mode)
{
    return std::none_of(options_table.begin(), options_table.end(),
        [mode](const OptionRow& row) { return row.modes.has(mode) && row.starts != mode && !every_mode_takes(row); });
}

}

// The span refers to constant static storage: it stays valid for the whole run, and nothing is
// copied.
std::span<const OptionRow> option_table() { return options_table; }

const OptionRow* option_named(std::string_view name)
{
    // The whole word must match, with no prefixes and no joined values: "--speed=2" finds no row,
    // so a value has to be a word of its own.
    auto row = std::find_if(
        options_table.begin(), options_table.end(), [name](const OptionRow& row) { return row.name == name; });
    return row == options_table.end() ? nullptr : &*row;
}

const OptionRow* option_starting(Mode mode)
{
    // An empty starts equals no mode, so rows that start nothing are passed over. If two rows
    // started the same mode, only the first would be found.
    auto row = std::find_if(
        options_table.begin(), options_table.end(), [mode](const OptionRow& row) { return row.starts == mode; });
    return row == options_table.end() ? nullptr : &*row;
}

std::string_view mode_name(Mode mode)
{
    // The window's name comes back untranslated, because a view cannot own a translated text;
    // messages in the user's language need a translation on top.
    const OptionRow* start = option_starting(mode);
    return start ? start->name : "the window";
}

std::string file_kind_name(FileKind kind)
{
    // A kind without a row, such as FileKind::none, gives an empty string. A new kind that can
    // take part in a clash needs a row here, or the message would name nothing.
    auto row
        = std::find_if(kind_names.begin(), kind_names.end(), [kind](const KindName& row) { return row.kind == kind; });
    return row == kind_names.end() ? "" : translated(row->name);
}

// Both the usage's parentheses and the parser's check ask this function, so the two agree on which
// modes must have a script.
bool needs_key_script(Mode mode) { return mode == Mode::headless; }

std::string option_with_value(const OptionRow& row)
{
    // A flag is its bare name. With a value it is "--trail FILE", and with more_values three dots
    // follow: "--report PATH...".
    if (!row.takes_value())
        return std::string(row.name);
    return std::string(row.name) + " " + std::string(row.placeholder) + (row.more_values ? "..." : "");
}

std::string usage_text()
{
    std::string text;
    std::string alone;
    // The two texts grow side by side, so the shared line comes last wherever its modes stand in
    // all_modes.
    for (Mode mode : all_modes) {
        if (takes_only_its_own_option(mode)) {
            // The name alone is enough here, as the options starting these modes are flags. The
            // steps give "ballistika --answer-key", then " | --help", then " | --version".
            alone += (alone.empty() ? "ballistika " : " | ") + std::string(mode_name(mode));
            continue;
        }
        // The seven spaces are as wide as "usage: ", which puts the program's name in the same
        // column on each line.
        text += (text.empty() ? "usage: " : "\n       ") + usage_of(mode);
    }
    // The lines in text already end with the general options, from usage_of; the shared line gets
    // them here, once for all its modes.
    return alone.empty() ? text : text + "\n       " + alone + general_options();
}
