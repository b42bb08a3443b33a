#pragma once

// The results file of a session on the desktop: one CSV row per answered shot,
// appended to the file and on the disk before the shell flies, so that a window
// closed or a machine stopped keeps every shot the pupil fired.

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
    // Opens the file to append to, creating it, and writes the header row when it is
    // empty. Throws std::runtime_error naming the file and the cause when it is not
    // a regular file or cannot be opened or written. A row that cannot be written
    // later is reported on errors at once, with its text.
    ResultsFile(std::string path, std::ostream& errors);
    ~ResultsFile() override;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;

    void shot_answered(const StringDesc& typed, int angle_deg) override;
    void solution_read() override { }

    int rows_lost() const { return rows_lost_; }
    const std::string& path() const { return path_; }

private:
    void write_durably(const std::string& text);

    std::string path_;
    std::ostream& errors_;
    int descriptor_ = -1;
    int rows_lost_ = 0;
};

// The file of --results, or none without it. Throws UsageError when the file
// cannot be written, or is the key script or the recording of the same run.
std::unique_ptr<ResultsFile> open_results_file(const Options& options, std::ostream& errors);

// The run's exit status: the lesson's, but 1 instead of 0 when rows were lost, so
// that a lost row is never taken for a session kept whole.
int status_with_results(int lesson_status, const ResultsFile* results, std::ostream& errors);
