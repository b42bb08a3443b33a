#pragma once

// Every word the window says to its user itself, apart from the lesson's: what it
// shows in the lesson's language (its title, the notice of where a picture of the
// screen went or why it could not go), and its messages on standard error.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/language.h"

// What the window shows in words of its own, in the lesson's language (whatever
// the language of the program's messages), through the message catalogues.
struct WindowWords {
    std::string title;
    // With {path}.
    std::string picture_saved;
    // With {folder} and {reason}.
    std::string picture_not_saved;
    // Why a picture could not be saved, by the error number, in the words a
    // teacher would use.
    std::vector<std::pair<int, std::string>> reasons;
};

WindowWords window_words(Language language);

// The window's messages on standard error, in English. Plain data, one entry a
// text; "{1}", "{2}" mark where filled() puts the values
// (text/filled_text.h).
namespace window_messages {

inline constexpr std::string_view no_display
    = "there is no display to open the window on (is DISPLAY set?); use --headless for runs without one";
inline constexpr std::string_view cannot_start_display = "cannot start the display: {1}";
inline constexpr std::string_view cannot_open_window = "cannot open the window: {1}";
// {1} the file, {2} why.
inline constexpr std::string_view cannot_write_record = "cannot write the record file {1}: {2}";
inline constexpr std::string_view record_file = "the record file {1}";

inline constexpr std::string_view no_program_folder = "cannot find the program's own folder: {1}";
inline constexpr std::string_view cannot_load_module = "cannot load the window backend: {1}";
inline constexpr std::string_view module_of_another_version = "the window module {1} is from another version";
inline constexpr std::string_view module_not_ours = "the window backend {1} is not this program's";
inline constexpr std::string_view module_missing = "the window backend is missing (looked for {1}); use --headless";

// Speech: {1} why there is none.
inline constexpr std::string_view no_speech = "ballistika: no speech ({1}); the lesson runs silent";
inline constexpr std::string_view speech_unanswered = "the speech service did not answer within {1} s";
inline constexpr std::string_view speech_cut_short
    = "ballistika: speech cut short (the speech service did not take the last lines within {1} s)";
inline constexpr std::string_view speech_library_lacks = "{1} lacks {2}";
inline constexpr std::string_view speech_without_thread = "cannot start its thread: {1}";
inline constexpr std::string_view speech_unreachable = "the speech service cannot be reached: {1}";
inline constexpr std::string_view no_reason_given = "no reason given";
inline constexpr std::string_view speech_not_built = "built without the speech service's header";

}
