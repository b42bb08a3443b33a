#pragma once

// Every option of the command line, one row each: its name, its value, the modes it
// goes with, its line of --help and, for a file, the kind of file it names. The
// parser, the usage line, --help (and so the manual page) and the mode rules are
// all read from these rows.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Options;

// What a run does; each but the window is started by an option of its own.
enum class Mode : unsigned char { window, headless, worksheet, report, answer_key, help, version };

class Modes {
public:
    constexpr Modes() = default;
    constexpr Modes(std::initializer_list<Mode> modes)
    {
        for (Mode mode : modes)
            bits_ |= bit(mode);
    }
    constexpr bool has(Mode mode) const { return (bits_ & bit(mode)) != 0; }

private:
    static constexpr unsigned bit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
    unsigned bits_ = 0;
};

inline constexpr Mode all_modes[] { Mode::window, Mode::headless, Mode::worksheet, Mode::report, Mode::answer_key,
    Mode::help, Mode::version };

// The kinds of file a run reads or writes, in the order a clash names them: a
// later one is reported as being the earlier one.
enum class FileKind : unsigned char {
    none,
    key_file,
    record,
    results,
    trail,
    pixel_trail,
    transcript,
    worksheet,
    shot_folder,
    screenshot,
    shot,
};

struct OptionRow {
    std::string_view name {};
    // The value's stand-in in the usage and --help ("FILE"); none for a flag.
    std::string_view placeholder {};
    Modes modes {};
    std::string_view help {};
    FileKind file = FileKind::none;
    // The mode the option starts (--headless, --worksheet, ...).
    std::optional<Mode> starts = std::nullopt;
    // --keys and --keys-file: a run takes its key script from one of them at most.
    bool key_script = false;
    // The modes that cannot go without the option, and its value's stand-in there
    // when it differs (--out names the report's file, not a folder).
    Modes needed_in {};
    std::string_view needed_placeholder {};
    // The words after the value, up to the next option, are values too (the files
    // of a shell's pattern).
    bool more_values = false;
    // Where the option goes in the options: a flag, a text kept as given (a
    // file's name, a key script), or a value read by a function of its own.
    bool Options::*flag = nullptr;
    std::optional<std::string> Options::*text = nullptr;
    void (*read)(Options& options, std::string_view value) = nullptr;

    bool takes_value() const { return !placeholder.empty(); }
    bool takes_file() const { return file != FileKind::none; }
};

std::span<const OptionRow> option_table();

// The row of an option's name, or none.
const OptionRow* option_named(std::string_view name);

// The row of the option that starts the mode; none for the window.
const OptionRow* option_starting(Mode mode);

// How messages name a mode ("the window", "--headless") and a kind of file ("the
// results file").
std::string_view mode_name(Mode mode);
std::string file_kind_name(FileKind kind);

// The modes whose key script must be given (by --keys or --keys-file).
bool needs_key_script(Mode mode);

// One line per mode: "usage: ballistika" and its options, then lines indented to
// the program's name; the modes that take nothing but their own option share the
// last line ("ballistika --answer-key | --help | --version").
std::string usage_text();

// "--trail FILE", as the usage and --help show an option.
std::string option_with_value(const OptionRow& row);
