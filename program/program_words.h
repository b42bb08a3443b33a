#pragma once

// The program's messages on standard error that stay in English: those of its
// files, its records and its run. Plain data, one entry a text; "{1}", "{2}" mark
// where filled() puts the values (text/filled_text.h). What the
// message catalogues translate (the help and the usage errors, the answer key,
// the worksheet and the workbooks' words) is written where it is used, given to
// translated() (platform/common/translation.h); the options' help is the option
// table's (program/option_table.cpp), one row an option.

#include <string_view>

namespace program_words {

// ---- The page's address: what the lesson does instead, said on the console ------------

inline constexpr std::string_view bad_clock_parameter = "clock needs HH:MM:SS.hh, not {1}; using the real clock";
// After the option's own problem.
inline constexpr std::string_view bad_speed_parameter = "{1}; using the default pace";
inline constexpr std::string_view bad_palette_parameter = "{1}; saving pictures in the screen's colours";
inline constexpr std::string_view bad_shape_parameter = "{1}; saving pictures at 640 x 350";
inline constexpr std::string_view bad_language_parameter = "{1}; the lesson is in Russian";

// ---- The command line ---------------------------------------------------------------------------

// {1} the mode, {2} the option, {3} its value's placeholder.
inline constexpr std::string_view mode_needs_option = "{1} needs {2} {3}";
inline constexpr std::string_view results_twice = "--results and --class-results cannot go together";
inline constexpr std::string_view pupil_without_results = "--pupil goes with --results or --class-results";
// {1} the most a key script may be, in MiB.
inline constexpr std::string_view keys_too_long = "--keys is longer than {1} MiB, the most a key script may be";

// ---- The key file: {1} the file ----------------------------------------------------------------

inline constexpr std::string_view cannot_read_key_file = "cannot read key file {1}: {2}";
inline constexpr std::string_view key_file_refused = "key file {1} {2}";
inline constexpr std::string_view key_file_too_long = "is longer than {1} MiB, the most a key script may be";
inline constexpr std::string_view key_file_not_readable = "is neither a regular file nor a pipe";

// ---- The files of a run: {1} the option and its file, as "--trail 'a.csv'" ----------------

inline constexpr std::string_view folder_missing = "{1}: the folder {2} does not exist";
inline constexpr std::string_view folder_not_writable = "{1}: cannot write in the folder {2}: {3}";
inline constexpr std::string_view pipe_unread = "{1} is a pipe that nobody reads";
inline constexpr std::string_view file_problem = "{1}: {2}";
inline constexpr std::string_view file_is_folder = "{1} is a folder";
inline constexpr std::string_view file_not_regular = "{1} is not a regular file";
inline constexpr std::string_view file_needs_name = "{1} needs a file name";
inline constexpr std::string_view option_and_file = "{1} {2}";
// {1} the shot's name, {2} its file.
inline constexpr std::string_view shot_file = "the shot {1} writes {2}, which";
// {1} the later file, {2} what the earlier is, {3} the earlier file.
inline constexpr std::string_view same_file = "{1} is {2} ({3})";
inline constexpr std::string_view shot_folder = "--out {1}";
inline constexpr std::string_view shot_folder_needs_name = "--out needs a folder name";
inline constexpr std::string_view not_a_folder = "{1} is not a folder";
inline constexpr std::string_view cannot_make_folder = "{1}: cannot make the folder: {2}";

// ---- The run --------------------------------------------------------------------------------------

inline constexpr std::string_view version = "ballistika {1}";
inline constexpr std::string_view record_failed = "ballistika: {1}; it records nothing more of this session";
inline constexpr std::string_view pictures_script = "the pictures' key script: {1}";
inline constexpr std::string_view pictures_not_taken = "the lesson ended before its pictures were taken (status {1})";

// ---- The pupil and the settings -------------------------------------------------------------

// {1} where the name came from ("--pupil", "the login name").
inline constexpr std::string_view pupil_empty = "{1} is empty; a pupil needs a name";
inline constexpr std::string_view pupil_too_long = "{1} {2} is longer than {3} bytes";
inline constexpr std::string_view pupil_not_utf8 = "{1} {2} is not UTF-8";
inline constexpr std::string_view pupil_option = "--pupil";
inline constexpr std::string_view login_name = "the login name";
inline constexpr std::string_view cannot_read_settings = "cannot read the settings file {1}: {2}";
inline constexpr std::string_view settings_not_regular = "not a regular file";

// ---- The results file: {1} its name ----------------------------------------------------------

inline constexpr std::string_view results_file = "the results file {1}";
// {1} what could not be done ("open", "read"), {2} the file, {3} why.
inline constexpr std::string_view cannot_do_to_file = "cannot {1} {2}: {3}";
inline constexpr std::string_view open_file = "open";
inline constexpr std::string_view examine_file = "examine";
inline constexpr std::string_view read_file = "read";
inline constexpr std::string_view write_to_file = "write to";
inline constexpr std::string_view file_replaced = "{1} was replaced each time it was opened";
// {1} the file, {2} its first line, {3} " (cut short)" or nothing, {4} and {5} the headers.
inline constexpr std::string_view not_our_header
    = "{1} starts with {2}{3}, not with the header '{4}' (or the older '{5}')";
inline constexpr std::string_view cut_short = " (cut short)";
// {1} the error, {2} the row.
inline constexpr std::string_view row_lost = "ballistika: {1}; this row is lost: {2}";
// {1} how many, {2} the file.
inline constexpr std::string_view one_row_lost = "ballistika: {1} row of this session could not be written to {2}";
inline constexpr std::string_view rows_lost = "ballistika: {1} rows of this session could not be written to {2}";
// {1} and {2} the settings files.
inline constexpr std::string_view no_class_folder
    = "--class-results: no class folder is set; write 'folder = DIR' under '[results]' in {1} or {2}";
// {1} the folder, {2} the settings file.
inline constexpr std::string_view class_folder_not_full
    = "--class-results: the class folder {1} of {2} is not a full path (from / or ~/)";
inline constexpr std::string_view class_results_option = "--class-results";
inline constexpr std::string_view results_option = "--results";

// ---- Workbooks -----------------------------------------------------------------------------------

inline constexpr std::string_view cannot_write_workbook = "cannot write the workbook {1}: {2}";
inline constexpr std::string_view cannot_start_workbook = "cannot start the workbook";
inline constexpr std::string_view results_workbook_exists
    = "the results workbook {1} exists; a workbook holds one session, so give a new name";
inline constexpr std::string_view trail_workbook_not_regular = "the trail workbook {1} is not a regular file";
// {1} the error, {2} how many.
inline constexpr std::string_view one_row_waits = "ballistika: {1}; {2} row waits for the next shot's write";
inline constexpr std::string_view rows_wait = "ballistika: {1}; {2} rows wait for the next shot's write";
inline constexpr std::string_view results_workbook = "the results workbook {1}";

}
