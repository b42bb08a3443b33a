#pragma once

// The results of a session as a workbook: one row per answered shot, under Russian
// headings with units, naming who shot and whether the solution had been read
// before, and a chart of the angles tried, shot by shot. The whole
// workbook is written anew after every shot, so a window closed or killed keeps
// every shot fired before it.

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "lesson/pages.h"
#include "program/cli/options.h"
#include "program/records/pupil.h"
#include "program/records/shot_report.h"
#include "program/workbooks/workbook.h"

class ResultsWorkbook final : public LessonRecord {
public:
    // Writes the workbook with its headings alone. A workbook holds one session:
    // an existing file is refused rather than replaced. Throws std::runtime_error
    // naming the file when it exists or cannot be written.
    // Its headings, its chart and the words in its cells are in the language.
    ResultsWorkbook(std::filesystem::path path, Shooter shooter, std::ostream& errors, Language language = fallback_language);

    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override { solution_read_ = true; }

    // A shot answered at `when`: the row it adds.
    void add_shot(const std::tm& when, const ShotReport& shot);

    // The rows not (yet) in the file.
    int rows_lost() const { return static_cast<int>(book_.sheets.front().rows.size()) - rows_written_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void write();

    std::filesystem::path path_;
    Shooter shooter_;
    bool solution_read_ = false;
    std::ostream& errors_;
    Workbook book_;
    WorkbookChart chart_;
    // The outcome words of the cells, by the English ones.
    std::map<std::string, std::string> outcome_words_;
    // Whether the solution was read before the shot.
    std::string yes_;
    std::string no_;
    int rows_written_ = 0;
};

// The workbook of --results FILE.xlsx, or none without it. Throws UsageError when
// it cannot be written or exists, or the pupil's name cannot be used.
std::unique_ptr<ResultsWorkbook> open_results_workbook(const Options& options, std::ostream& errors, Language language);

// The run's exit status: the lesson's, but 1 when rows never reached the workbook.
int status_with_results(int lesson_status, const ResultsWorkbook* results, std::ostream& errors);

// The outcome in the workbook's words, before their translation: "hit", "rings",
// "oil fountain", "miss" (in Russian "попадание", "кольца", "нефтяной фонтан", "мимо").
const char* outcome_words(const ShotOutcome& outcome);
