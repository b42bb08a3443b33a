/*
 * Writes the program's help to a stream: usage, summary, options, keys, the two table formats and
 * the exit statuses. The option rows come from the option table and the usage from the caller; the
 * rest is constant text kept here. Rows of two texts go through one line printer that pads the
 * first into a column. Nothing is wrapped, so a long text makes a long line.
 */
#include "program/help_text.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>
#include <string>

#include "program/option_table.h"

namespace {

// One printed row. An empty what continues the meaning of the row above: the first column is still
// padded, so the texts line up, as under time_s.
struct HelpLine {
    std::string_view what;
    std::string_view meaning;
};

constexpr std::string_view summary
    = "A physics lesson for school pupils: a body falls freely from 325 m, and a gun\n"
      "500 m away fires at it at 100 m/s; at what angle must it fire? Without options\n"
      "the lesson runs in a window.";

// HelpLine is written out in each row because the array's type and length are deduced from its
// elements. A new row needs no count changed, but a longer first text needs a larger width in
// print_help.
constexpr std::array keys {
    HelpLine { "Up, Down, Enter", "choose in the menu; Enter leaves a page" },
    HelpLine { "0..9, Enter", "enter the angle in whole degrees" },
    HelpLine { "Left, Right, Home, End", "move along the angle's line" },
    HelpLine { "Ins", "switch between overwrite and insert" },
    HelpLine { "Del, Backspace", "delete under or before the cursor" },
    HelpLine { "Esc", "wipe the angle's line" },
    HelpLine { "Y or N", "shoot again or not (the same keys in Russian)" },
    HelpLine { "Ctrl+C, Ctrl+Break", "end the lesson during the angle entry" },
    HelpLine { "Pause, Ctrl+Space", "pause the lesson; again, or any key, goes on" },
    HelpLine { "Space while paused", "one step: a tenth of a second, then paused again" },
    HelpLine { "Scroll Lock, Ctrl+,", "slow motion, a quarter of the speed, on or off" },
    HelpLine { "F11, Alt+Enter", "full screen on or off" },
    HelpLine { "PrtSc", "save the screen as a PNG in the pictures folder" },
    HelpLine { "Ctrl+1", "the same, where the desktop takes PrtSc" },
};

// The problem's physics, with the constants it is worked with.
constexpr std::array trail_columns {
    HelpLine { "time_s", "seconds from the shot; the last row as the shell" },
    HelpLine { "", "reaches x = S = 500 m or the ground" },
    HelpLine { "shell_x_m", "Vo t cos(alpha), metres from the gun, Vo = 100 m/s" },
    HelpLine { "shell_y_m", "Vo t sin(alpha) - g t^2/2, metres above the ground" },
    HelpLine { "body_height_m", "H - g t^2/2, H = 325 m; 0 once on the ground" },
    HelpLine { "gap_m", "shell_y_m - body_height_m" },
};

// The animation as it flies, not converted: its units are not the problem's.
constexpr std::array pixel_trail_columns {
    HelpLine { "flight_time", "the lesson's flight time, 0.05 a pass" },
    HelpLine { "shell_column_px", "the shell's picture column; the body's is 600" },
    HelpLine { "shell_height_px", "picture rows above the ground line" },
    HelpLine { "body_height_px", "the same; the body starts at 290" },
};

constexpr std::array exit_statuses {
    HelpLine { "0", "the lesson ended by itself (its menu's last item, Ctrl+C)" },
    HelpLine { "1", "a fatal error, or rows lost from the results file" },
    HelpLine { "2", "bad arguments or a malformed key script" },
    HelpLine { "3", "a headless run's key script ended before the lesson" },
};

constexpr std::string_view more
    = "Key scripts, the files written and examples: man ballistika";

// The usage as the error messages show it ("usage: " and then lines indented to
// the program's name), with "Usage:" and "or:" as manual page generators read it.
void print_usage(std::ostream& out, std::string_view usage)
{
    constexpr std::string_view error_form = "usage: ";
    if (usage.starts_with(error_form))
        usage.remove_prefix(error_form.size());
    // This heading and the later one are both seven characters long, so the program's name starts
    // in the same column on each line.
    std::string_view heading = "Usage: ";
    while (!usage.empty()) {
        std::size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        // Drops the indent. On a line of blanks the search gives npos, which min cuts down to the
        // line's length, so no more is removed than the line has.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        out << heading << line << '\n';
        heading = "  or:  ";
        // Steps over the newline too. One at the very end leaves the text empty, so no bare
        // heading follows it.
        usage.remove_prefix(end == std::string_view::npos ? usage.size() : end + 1);
    }
}

void print_line(std::ostream& out, std::string_view what, std::string_view meaning, std::size_t width)
{
    // setw pads but does not cut: a what longer than width pushes its own meaning to the right. It
    // holds for one output, while std::left stays set on the stream.
    out << "  " << std::left << std::setw(static_cast<int>(width)) << what << "  " << meaning << '\n';
}

// A template because the length is part of each table's type.
template <std::size_t count>
void print_lines(std::ostream& out, std::string_view heading, const std::array<HelpLine, count>& lines, std::size_t width)
{
    out << '\n' << heading << '\n';
    for (const HelpLine& line : lines)
        print_line(out, line.what, line.meaning, width);
}

// A line for each row of the option table, their meanings in one column.
void print_options(std::ostream& out)
{
    // One pass finds the widest option with its value and a second prints, so a longer option
    // widens the column by itself.
    std::size_t width = 0;
    for (const OptionRow& row : option_table())
        width = std::max(width, option_with_value(row).size());
    out << "\nOptions:\n";
    for (const OptionRow& row : option_table())
        print_line(out, option_with_value(row), row.help, width);
}

}

void print_help(std::ostream& out, std::string_view usage)
{
    print_usage(out, usage);
    out << summary << '\n';
    print_options(out);
    // The widths here are the lengths of the longest first texts: 22 for "Left, Right, Home, End",
    // 13 for body_height_m, 15 for shell_column_px.
    print_lines(out, "Keys in the lesson:", keys, 22);
    print_lines(out, "The flight table of --trail, every 0.1 s, g = 9.8 m/s^2:", trail_columns, 13);
    print_lines(out, "The table of --trail-pixels, a row per pass of the animation:", pixel_trail_columns, 15);
    print_lines(out, "Exit status:", exit_statuses, 1);
    out << '\n' << more << '\n';
}
