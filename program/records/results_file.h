#pragma once

// The results file of a session on the desktop: one CSV row per answered shot,
// appended to the file and on the disk before the shell flies, so that a window
// closed or a machine stopped keeps every shot the pupil fired.
//
// Each row goes to the file that has the name when the row is written: the file
// is opened by name for every row. A file an editor or a spreadsheet saved under
// the name (by renaming a new file over the old) gets the next row; a file deleted
// during the session is made again with the header, so that the rows after it are
// kept rather than lost with the old file. A file that now starts with another
// header belongs to someone else: the row is reported lost, not written into it.
//
// Every row is written whole and on a line of its own: a row that does not fit is
// cut off again, so the file keeps the size it had before the row, and a file
// whose last line has no newline (as some editors save) gets one before the row,
// in the same write. Copies of the program writing to one file take an advisory
// lock (flock) around each row and around the check for an empty file and its
// header, so copies starting at once on a new file write the header once.
//
// A row names who shot (the pupil and the machine) and whether the worked
// solution had been shown before the shot. A file begun by an earlier version,
// under the header of four columns, keeps getting rows of its own four columns,
// so that what reads it still can.

#include <ctime>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/pages.h"
#include "program/cli/options.h"
#include "program/records/pupil.h"
#include "program/records/shot_report.h"

// The header of a new file, and that of files begun by earlier versions.
extern const char* const results_header;
extern const char* const shots_only_header;

// The columns a file's rows have, by its header.
enum class ResultsColumns { with_shooter, shots_only };

// A first line as a header of ours (a UTF-8 byte order mark before it and a
// carriage return after it, as spreadsheets save, taken as ours), or nothing.
std::optional<ResultsColumns> results_columns_of(std::string_view first_line);

struct ShotRow {
    std::tm when {};
    ShotReport shot;
    Shooter shooter;
    bool solution_read = false; // the worked solution had been shown before the shot
};

// One row: the local date and time, the angle as typed, the outcome and, for a
// hit, its pass; then the pupil, the machine and "yes" or "no" for the solution:
// e.g. "2026-12-24 10:15:03,33,hit,117,Иванова Анна,room-12,no". Of the older
// columns, the first four alone.
std::string results_row(const ShotRow& row, ResultsColumns columns = ResultsColumns::with_shooter);

class ResultsFile final : public LessonRecord {
public:
    // Creates the file when missing and writes the header row when it is empty.
    // Throws std::runtime_error naming the file and the cause when it is not a
    // regular file, cannot be opened or written, or starts with a line other than
    // one of the headers. A row that cannot be written later is reported on errors
    // at once, with its text.
    ResultsFile(std::string path, Shooter shooter, std::ostream& errors);

    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override { solution_read_ = true; }

    int rows_lost() const { return rows_lost_; }
    const std::string& path() const { return path_; }

private:
    // Writes the header when the file is empty, then the row given (which may be
    // none) in the file's columns, all under the lock.
    void append(const ShotRow* row);

    std::string path_;
    Shooter shooter_;
    bool solution_read_ = false;
    std::ostream& errors_;
    int rows_lost_ = 0;
};

// The file of --results, or none without it: the file named; or, for a folder
// (given with a slash at its end, or the class folder of the settings with
// --class-results), the pupil's file in it, the folder made when missing. Throws
// UsageError when the pupil's name cannot be used, no class folder is set, or the
// file cannot be written or is not ours. That a file named is no other file of the
// run is checked with the others (check_output_paths), before it opens; a pupil's
// file in a class folder, named only here, is checked against them here.
std::unique_ptr<ResultsFile> open_results_file(const Options& options, std::ostream& errors);

// The run's exit status: the lesson's, but 1 whatever the lesson ended with when
// rows were lost, so that a lost row is never taken for a session kept whole (nor
// for a script that was merely used up).
int status_with_results(int lesson_status, const ResultsFile* results, std::ostream& errors);
