#pragma once

// Every word the window says to its user itself, apart from the lesson's: its
// title, the notices of a saved picture, and its messages on standard error.
// Plain data, one entry a text; "{1}", "{2}" mark where filled() puts the values
// (platform/common/filled_text.h).

#include <string_view>

namespace window_words {

// The lesson's Russian name, as the page's title gives it; the state ("пауза")
// and a notice follow it after a dash.
inline constexpr std::string_view title = "Баллистика: урок физики";
inline constexpr std::string_view title_part = " - {1}";

// ---- A picture saved with PrtSc or Ctrl+1 ----------------------------------------------

inline constexpr std::string_view picture_saved = "Снимок сохранён: {1}";
// {1} the folder, {2} why.
inline constexpr std::string_view picture_not_saved = "Снимок не сохранён в {1}: {2}";
// Why, in the words a teacher would use; the system's own words for anything rarer.
inline constexpr std::string_view read_only_disk = "диск только для чтения";
inline constexpr std::string_view no_right_to_write = "нет права на запись";
inline constexpr std::string_view disk_full = "на диске нет места";
inline constexpr std::string_view no_such_folder = "нет такой папки";
inline constexpr std::string_view file_in_place_of_folder = "на месте папки файл";
inline constexpr std::string_view every_name_taken = "все имена файлов заняты";
// On standard error, in English.
inline constexpr std::string_view screen_saved_as = "screen saved as {1}";

// ---- Messages ------------------------------------------------------------------------------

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
