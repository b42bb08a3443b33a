#pragma once

// The program's options, as the command line (or the page's address) gives them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_script.h"
#include "platform/pictures/written_picture.h"
#include "program/cli/option_table.h"
#include "screen/language.h"
#include "screen/platform.h"

// Exit status for bad arguments or a malformed script.
inline constexpr int usage_status = 2;

// The usage, as the option table gives it (see usage_text).
const std::string& usage_line();

// A bad argument: one line naming the problem.
struct UsageError {
    std::string problem;
};

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool answer_key = false;
    bool fullscreen = false;
    bool speak = false;
    double speed = 1.0;
    std::optional<std::string> record;
    std::optional<std::string> results;
    bool class_results = false;
    std::optional<std::string> pupil;
    std::optional<std::string> keys;
    std::optional<std::string> keys_file;
    std::optional<std::string> out_dir; // with --report, the report's file
    std::optional<std::string> screenshot;
    std::optional<std::string> transcript;
    std::optional<ClockReading> clock;
    PngStyle png_style;
    std::optional<std::string> trail;
    std::optional<std::string> trail_pixels;
    std::optional<std::string> worksheet;
    bool with_solution = false;
    std::vector<std::string> report; // results files and class folders
    // The lesson's language as --lang names it; without it, the locale's.
    std::optional<Language> language;
};

// Throws UsageError for an unknown option, a missing or bad value, an option the
// mode does not take, or a key script given twice or, headless, not at all.
Options parse_command_line(const std::vector<std::string_view>& arguments);

// The pace: 0 (no pacing), or a plain decimal from 0.01 to 100; 2 is twice as
// fast. Throws UsageError for anything else.
double parse_speed(std::string_view text);

// --palette's and --shape's values; UsageError for any other name.
PrintPalette parse_print_palette(std::string_view name);
PictureShape parse_picture_shape(std::string_view name);

// --lang's value: a language of the lesson; UsageError, naming them all, for any other.
Language parse_language(std::string_view code);

// The language --lang names among the arguments, when it is one of the lesson's:
// read before the rest, so that what is wrong with them is said in it.
std::optional<Language> language_option(const std::vector<std::string_view>& arguments);

// The keys of --keys or --keys-file, parsed; none without either. Throws
// UsageError for a file that cannot be read or a malformed script.
script::Script load_key_script(const Options& options);
