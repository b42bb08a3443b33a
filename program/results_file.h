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

#include <ctime>
#include <iosfwd>
#include <memory>
#include <string>

#include "lesson/pages.h"
#include "program/options.h"
#include "program/shot_report.h"

extern const char* const results_header;

// One row: the local date and time, the angle as typed, the outcome and, for a hit,
// its pass; e.g. "2026-12-24 10:15:03,33,hit,117".
std::string results_row(const std::tm& when, const ShotReport& shot);

class ResultsFile final : public LessonRecord {
public:
    // Creates the file when missing and writes the header row when it is empty.
    // Throws std::runtime_error naming the file and the cause when it is not a
    // regular file, cannot be opened or written, or starts with a line other than
    // the header (a UTF-8 byte order mark before it and a carriage return after it,
    // as spreadsheets save, are taken as the header). A row that cannot be written
    // later is reported on errors at once, with its text.
    ResultsFile(std::string path, std::ostream& errors);

    void shot_answered(const StringDesc& typed, int angle_deg) override;
    void solution_read() override { }

    int rows_lost() const { return rows_lost_; }
    const std::string& path() const { return path_; }

private:
    // Writes the header when the file is empty, then the line given (which may be
    // none), all under the lock.
    void append(const std::string& line);

    std::string path_;
    std::ostream& errors_;
    int rows_lost_ = 0;
};

// The file of --results, or none without it. Throws UsageError when the file
// cannot be written or is not ours. That it is no other file of the run is
// checked with the others (check_output_paths), before it opens.
std::unique_ptr<ResultsFile> open_results_file(const Options& options, std::ostream& errors);

// The run's exit status: the lesson's, but 1 whatever the lesson ended with when
// rows were lost, so that a lost row is never taken for a session kept whole (nor
// for a script that was merely used up).
int status_with_results(int lesson_status, const ResultsFile* results, std::ostream& errors);
