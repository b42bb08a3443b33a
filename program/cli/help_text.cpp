/*
 * Prints the program's help: the usage, a summary, the options, the lesson's keys, the columns of
 * the two flight tables, the exit statuses and a pointer to the manual. The fixed texts are
 * constant tables marked with message_id, and they are translated only as they are printed; the
 * options come from the option table instead. print_help sets the order of the sections, and
 * print_line gives every table the same two-column form.
 */
#include "program/cli/help_text.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>
#include <string>

#include "platform/common/translation.h"
#include "program/cli/option_table.h"

namespace {

// The meaning is translated; what it explains is a name of the program's own (a
// key as the keyboard labels it, a column of a table, a status).
struct HelpLine {
    std::string_view what;
    // A C string and not a view, because translated() is given a null-terminated text.
    const char* meaning;
};

// Printed with the line breaks it has here; nothing wraps it, so a translation has to break its
// own lines.
constexpr const char* summary
    = message_id("A physics lesson for school pupils: a body falls freely from 325 m, and a gun\n"
                 "500 m away fires at it at 100 m/s; at what angle must it fire? Without options\n"
                 "the lesson runs in a window.");

constexpr std::array keys {
    HelpLine { "Up, Down, Enter", message_id("choose in the menu; Enter leaves a page") },
    HelpLine { "0..9, Enter", message_id("enter the angle in whole degrees") },
    HelpLine { "Left, Right, Home, End", message_id("move along the angle's line") },
    HelpLine { "Ins", message_id("switch between overwrite and insert") },
    HelpLine { "Del, Backspace", message_id("delete under or before the cursor") },
    HelpLine { "Esc", message_id("wipe the angle's line") },
    HelpLine { "Y or N", message_id("shoot again or not (the same keys in Russian)") },
    HelpLine { "Ctrl+C, Ctrl+Break", message_id("end the lesson during the angle entry") },
    HelpLine { "Pause, Ctrl+Space", message_id("pause the lesson; again, or any key, goes on") },
    HelpLine { "Space while paused", message_id("one step: a tenth of a second, then paused again") },
    HelpLine { "Scroll Lock, Ctrl+,", message_id("slow motion, a quarter of the speed, on or off") },
    HelpLine { "F11, Alt+Enter", message_id("full screen on or off") },
    HelpLine { "PrtSc", message_id("save the screen as a PNG in the pictures folder") },
    HelpLine { "Ctrl+1", message_id("the same, where the desktop takes PrtSc") },
};

// The problem's physics, with the constants it is worked with.
constexpr std::array trail_columns {
    HelpLine { "time_s", message_id("seconds from the shot; the last row as the shell") },
    HelpLine { "", message_id("reaches x = S = 500 m or the ground") },
    HelpLine { "shell_x_m", message_id("Vo t cos(alpha), metres from the gun, Vo = 100 m/s") },
    HelpLine { "shell_y_m", message_id("Vo t sin(alpha) - g t^2/2, metres above the ground") },
    HelpLine { "body_height_m", message_id("H - g t^2/2, H = 325 m; 0 once on the ground") },
    HelpLine { "gap_m", message_id("shell_y_m - body_height_m") },
};

// The animation as it flies, not converted: its units are not the problem's.
constexpr std::array pixel_trail_columns {
    HelpLine { "flight_time", message_id("the lesson's flight time, 0.05 a pass") },
    HelpLine { "shell_column_px", message_id("the shell's picture column; the body's is 600") },
    HelpLine { "shell_height_px", message_id("picture rows above the ground line") },
    HelpLine { "body_height_px", message_id("the same; the body starts at 290") },
};

constexpr std::array exit_statuses {
    HelpLine { "0", message_id("the lesson ended by itself (its menu's last item, Ctrl+C)") },
    HelpLine { "1", message_id("a fatal error, or rows lost from the results file") },
    HelpLine { "2", message_id("bad arguments or a malformed key script") },
    HelpLine { "3", message_id("a headless run's key script ended before the lesson") },
};

constexpr const char* more = message_id("Key scripts, the files written and examples: man ballistika");

// The usage as the error messages show it ("usage: " and then lines indented to
// the program's name), with "Usage:" and "or:" as manual page generators read it.
void print_usage(std::ostream& out, std::string_view usage)
{
    constexpr std::string_view error_form = "usage: ";
    // The prefix is dropped only if it is there, so a usage without it prints the same way.
    if (usage.starts_with(error_form))
        usage.remove_prefix(error_form.size());
    std::string_view heading = "Usage: ";
    // Each pass takes one line off the front. "usage: a X\n       a Y" becomes "Usage: a X" and "
    // or:  a Y"; both headings are seven characters wide, so the program's names stay aligned. An
    // empty usage prints nothing.
    while (!usage.empty()) {
        std::size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        // In a line of blanks alone the search returns npos, and remove_prefix must not go past
        // the end; the minimum then removes just the whole line.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        out << heading << line << '\n';
        heading = "  or:  ";
        // The last line has no newline after it. Adding 1 to npos would wrap round to 0, nothing
        // would be removed and the loop would never end.
        usage.remove_prefix(end == std::string_view::npos ? usage.size() : end + 1);
    }
}

void print_line(std::ostream& out, std::string_view what, std::string_view meaning, std::size_t width)
{
    // setw holds for the next item only, here the name, and pads it without ever cutting it: a
    // name longer than the width pushes its meaning out of the column. std::left stays set on the
    // stream afterwards.
    out << "  " << std::left << std::setw(static_cast<int>(width)) << what << "  " << meaning << '\n';
}

// A template because each table is an array of its own length. A row with an empty name continues
// the meaning of the row above, as the padding still puts its text in the second column.
template<std::size_t count>
void print_lines(std::ostream& out, const char* heading, const std::array<HelpLine, count>& lines, std::size_t width)
{
    out << '\n' << translated(heading) << '\n';
    for (const HelpLine& line : lines)
        print_line(out, line.what, translated(line.meaning), width);
}

// A line for each row of the option table, their meanings in one column.
void print_options(std::ostream& out)
{
    // The table is gone through twice: the widest option must be known before the first line can
    // be padded.
    std::size_t width = 0;
    for (const OptionRow& row : option_table())
        width = std::max(width, option_with_value(row).size());
    out << '\n' << translated("Options:") << '\n';
    // The temporary string gives the help text its terminating null and lives until the whole call
    // is done, so the pointer stays valid while the line is printed.
    for (const OptionRow& row : option_table())
        print_line(out, option_with_value(row), translated(std::string(row.help).c_str()), width);
}

}

void print_help(std::ostream& out, std::string_view usage)
{
    print_usage(out, usage);
    out << translated(summary) << '\n';
    print_options(out);
    // Each width here is the length of the longest name in its table: 22 for "Left, Right, Home,
    // End", 13 for "body_height_m", 15 for "shell_height_px". A longer name needs a larger number.
    print_lines(out, message_id("Keys in the lesson:"), keys, 22);
    print_lines(out, message_id("The flight table of --trail, every 0.1 s, g = 9.8 m/s^2:"), trail_columns, 13);
    print_lines(
        out, message_id("The table of --trail-pixels, a row per pass of the animation:"), pixel_trail_columns, 15);
    print_lines(out, message_id("Exit status:"), exit_statuses, 1);
    out << '\n' << translated(more) << '\n';
}
