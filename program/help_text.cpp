#include "program/help_text.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>

namespace {

struct HelpLine {
    std::string_view what;
    std::string_view meaning;
};

constexpr std::string_view summary
    = "A physics lesson for school pupils: a body falls freely from 325 m, and a gun\n"
      "500 m away fires at it at 100 m/s; at what angle must it fire? Without options\n"
      "the lesson runs in a window.";

constexpr std::array options {
    HelpLine { "--fullscreen", "start in full screen (F11 or Alt+Enter switches)" },
    HelpLine { "--speed X", "pace of the animations: 2 twice as fast, 0 no waits" },
    HelpLine { "--record FILE", "write the session's keys to FILE as a key script" },
    HelpLine { "--results FILE", "add a CSV row to FILE for each answered shot" },
    HelpLine { "--clock HH:MM:SS.hh", "fix the time of day that seeds the random numbers" },
    HelpLine { "--keys SCRIPT", "play the keys of the key script SCRIPT first" },
    HelpLine { "--keys-file FILE", "play the keys of the key script in FILE first" },
    HelpLine { "--out DIR", "write the script's <shot NAME> pictures into DIR" },
    HelpLine { "--headless", "run without a window: keys from the script only" },
    HelpLine { "--screenshot FILE", "with --headless: the last screen as a PNG file" },
    HelpLine { "--palette P", "pictures in the screen's colours, or paper: for print" },
    HelpLine { "--shape S", "pictures at canvas size 640 x 350, or 4:3: 1280 x 960" },
    HelpLine { "--trail FILE", "write every shot's flight to FILE as CSV (see below)" },
    HelpLine { "--worksheet FILE", "write a printable HTML worksheet of the problem" },
    HelpLine { "--transcript FILE", "write what a screen reader is told into FILE" },
    HelpLine { "--speak", "in the window: say it by the desktop's speech service" },
    HelpLine { "--answer-key", "print each angle's outcome; with --worksheet: answers" },
    HelpLine { "--help", "print this help and exit" },
    HelpLine { "--version", "print the version and exit" },
};

constexpr std::array keys {
    HelpLine { "Up, Down, Enter", "choose in the menu; Enter leaves a page" },
    HelpLine { "0..9, Enter", "enter the angle in whole degrees" },
    HelpLine { "Left, Right, Home, End", "move along the angle's line" },
    HelpLine { "Ins", "switch between overwrite and insert" },
    HelpLine { "Del, Backspace", "delete under or before the cursor" },
    HelpLine { "Esc", "wipe the angle's line" },
    HelpLine { "Y or N", "shoot again or not (the same keys in Russian)" },
    HelpLine { "Ctrl+C, Ctrl+Break", "end the lesson during the angle entry" },
    HelpLine { "F11, Alt+Enter", "full screen on or off" },
    HelpLine { "PrtSc", "save the screen as a PNG in the pictures folder" },
    HelpLine { "Ctrl+1", "the same, where the desktop takes PrtSc" },
};

// The lesson flies in picture units; the table gives them in the problem's.
constexpr std::array trail_columns {
    HelpLine { "time_s", "the lesson's flight time, in seconds" },
    HelpLine { "shell_x_m", "(column - 47) * 500/553 m from the gun's pivot" },
    HelpLine { "shell_y_m", "height above the ground line * 325/290 m" },
    HelpLine { "body_height_m", "the same; the body starts at 290, H = 325 m" },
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
    std::string_view heading = "Usage: ";
    while (!usage.empty()) {
        std::size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        out << heading << line << '\n';
        heading = "  or:  ";
        usage.remove_prefix(end == std::string_view::npos ? usage.size() : end + 1);
    }
}

template <std::size_t count>
void print_lines(std::ostream& out, std::string_view heading, const std::array<HelpLine, count>& lines, int width)
{
    out << '\n' << heading << '\n';
    for (const HelpLine& line : lines)
        out << "  " << std::left << std::setw(width) << line.what << "  " << line.meaning << '\n';
}

}

void print_help(std::ostream& out, std::string_view usage)
{
    print_usage(out, usage);
    out << summary << '\n';
    print_lines(out, "Options:", options, 20);
    print_lines(out, "Keys in the lesson:", keys, 22);
    print_lines(out, "The flight table of --trail, a row per pass:", trail_columns, 13);
    print_lines(out, "Exit status:", exit_statuses, 1);
    out << '\n' << more << '\n';
}
