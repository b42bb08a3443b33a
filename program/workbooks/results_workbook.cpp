/*
 * Holds the session's rows in memory and saves them as a complete file each time. The constructor
 * prepares the sheet, the chart and the cell words in one language, then writes the headings;
 * after that each shot goes through add_shot to write(). A failed save is only reported, and the
 * gap between the rows held and rows_written_ carries over to the next one. Whatever gap is left
 * at the end turns the exit status into 1.
 */
#include "program/workbooks/results_workbook.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/common/translation.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// These number the cells in the order of the headings and of the row built in add_shot. The chart
// finds its data by them, so the three must change together.
enum Column { shot_column, time_column, typed_column, angle_column, outcome_column, pass_column };

WorkbookSheet results_sheet()
{
    WorkbookSheet sheet;
    sheet.name = translated("Results");
    sheet.headings = { translated("Shot, No."), translated("Time"), translated("Typed"), translated("Angle, °"),
        translated("Outcome"), translated("Hit on pass, No."), translated("Pupil"), translated("Computer"),
        translated("Solution read before the shot") };
    return sheet;
}

WorkbookChart angles_chart()
{
    WorkbookChart chart;
    chart.kind = WorkbookChart::Kind::column;
    chart.title = translated("Angles shot by shot (33° hits)");
    chart.x_axis = translated("Shot, No.");
    chart.y_axis = translated("Angle, °");
    // The shot number is the category and the angle the value. The row range here covers the first
    // row alone; add_shot widens it on a copy.
    chart.series.push_back({ translated("Angle, °"), shot_column, angle_column, 0, 0, false });
    return chart;
}

}

// The words returned are the keys of outcome_words_, so a new one must also join the list in the
// constructor, or at() in add_shot throws.
const char* outcome_words(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return message_id("hit");
    case ShotEnd::rings:
        return message_id("rings");
    case ShotEnd::miss:
        // A miss is told apart below: one that left a fountain column counts as an oil fountain.
        break;
    }
    return outcome.fountain_columns.empty() ? message_id("miss") : message_id("oil fountain");
}

ResultsWorkbook::ResultsWorkbook(fs::path path, Shooter shooter, std::ostream& errors, Language language)
    : path_(std::move(path))
    , shooter_(std::move(shooter))
    , errors_(errors)
{
    {
        // The texts of the cells are translated inside this block and stored, because add_shot
        // runs after it has closed.
        MessagesIn in_language(language);
        book_.sheets.push_back(results_sheet());
        chart_ = angles_chart();
        for (const char* words : { "hit", "rings", "miss", "oil fountain" })
            outcome_words_.emplace(words, translated(words));
        yes_ = translated("yes");
        no_ = translated("no");
    }
    std::error_code error;
    // symlink_status does not follow links, so a link that leads nowhere also counts as an
    // existing file.
    if (fs::exists(fs::symlink_status(path_, error)))
        throw std::runtime_error(filled(translated("the results workbook {path} exists; a workbook holds one session, so give a new name"),
            { { "path", shown_text(path_.string()) } }));
    // Called directly rather than through write(), which would swallow the failure: a path that
    // cannot be written must stop the start of the run.
    write_workbook(path_, book_);
}

void ResultsWorkbook::shot_answered(const StringDesc& typed, const Flight& flight)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    add_shot(local, report_shot(typed, flight));
}

void ResultsWorkbook::add_shot(const std::tm& when, const ShotReport& shot)
{
    WorkbookSheet& sheet = book_.sheets.front();
    char time[32] = "";
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &when);
    // Stays an empty cell unless the shot hit.
    WorkbookCell pass = std::monostate {};
    if (shot.outcome.end == ShotEnd::hit)
        pass = static_cast<double>(shot.outcome.passes);
    // The size is read before the row goes in, so the first shot is number 1.
    sheet.rows.push_back({ static_cast<double>(sheet.rows.size() + 1), std::string(time), shot.typed,
        static_cast<double>(shot.outcome.angle_deg), outcome_words_.at(outcome_words(shot.outcome)), pass, shooter_.pupil,
        shooter_.machine, solution_read_ ? yes_ : no_ });
    // The sheet keeps one chart, replaced by a longer copy after each shot: with three shots it
    // covers rows 0 to 2.
    WorkbookChart chart = chart_;
    chart.series.front().last_row = static_cast<int>(sheet.rows.size()) - 1;
    sheet.charts = { chart };
    write();
}

// A row that cannot be written stays in the workbook held here and goes out with
// the next shot's; only rows still unwritten when the run ends are lost.
void ResultsWorkbook::write()
{
    try {
        write_workbook(path_, book_);
        // Reached only after a successful write, which also carried the rows that had been
        // waiting. With 5 rows held and 3 written, rows_lost() is 2 until then.
        rows_written_ = static_cast<int>(book_.sheets.front().rows.size());
    } catch (const std::runtime_error& error) {
        errors_ << "ballistika: "
                << filled(translated_plural("{problem}; {count} row waits for the next shot's write",
                              "{problem}; {count} rows wait for the next shot's write", static_cast<unsigned long>(rows_lost())),
                       { { "problem", error.what() }, { "count", std::to_string(rows_lost()) } })
                << std::endl;
    }
}

std::unique_ptr<ResultsWorkbook> open_results_workbook(const Options& options, std::ostream& errors, Language language)
{
    if (!options.results)
        return nullptr;
    try {
        Shooter shooter { pupil_named(options.pupil, std::getenv(pupil_variable)), machine_name() };
        return std::make_unique<ResultsWorkbook>(*options.results, std::move(shooter), errors, language);
    } catch (const std::runtime_error& error) {
        // The message is kept and only the type changes, so a bad name or file is reported as a
        // mistake in the options.
        throw UsageError { error.what() };
    }
}

int status_with_results(int lesson_status, const ResultsWorkbook* results, std::ostream& errors)
{
    // A null pointer is what open_results_workbook returns without --results, and leaves the
    // lesson's status alone.
    if (!results || results->rows_lost() == 0)
        return lesson_status;
    int lost = results->rows_lost();
    errors << "ballistika: "
           << filled(translated_plural("{count} row of this session could not be written to the results workbook {path}",
                         "{count} rows of this session could not be written to the results workbook {path}", static_cast<unsigned long>(lost)),
                  { { "count", std::to_string(lost) }, { "path", shown_text(results->path().string()) } })
           << "\n";
    return 1;
}
