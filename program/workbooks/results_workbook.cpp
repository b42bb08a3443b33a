#include "program/workbooks/results_workbook.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/common/filled_text.h"
#include "platform/common/shown_text.h"
#include "program/program_words.h"

namespace {

namespace fs = std::filesystem;

enum Column { shot_column, time_column, typed_column, angle_column, outcome_column, pass_column };

WorkbookSheet results_sheet()
{
    WorkbookSheet sheet;
    sheet.name = program_words::results_sheet;
    sheet.headings = { std::string(program_words::shot_number), std::string(program_words::shot_time),
        std::string(program_words::typed_angle), std::string(program_words::angle_degrees),
        std::string(program_words::outcome_heading), std::string(program_words::hit_pass),
        std::string(program_words::pupil_heading), std::string(program_words::machine_heading),
        std::string(program_words::solution_read_heading) };
    return sheet;
}

WorkbookChart angles_chart(int shots)
{
    WorkbookChart chart;
    chart.kind = WorkbookChart::Kind::column;
    chart.title = program_words::angles_chart;
    chart.x_axis = program_words::shot_number;
    chart.y_axis = program_words::angle_degrees;
    chart.series.push_back(
        { std::string(program_words::angle_degrees), shot_column, angle_column, 0, shots - 1, false });
    return chart;
}

}

const char* outcome_words(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return program_words::hit_outcome.data();
    case ShotEnd::rings:
        return program_words::rings_outcome.data();
    case ShotEnd::miss:
        break;
    }
    return (outcome.fountain_columns.empty() ? program_words::miss_outcome : program_words::fountain_outcome).data();
}

ResultsWorkbook::ResultsWorkbook(fs::path path, Shooter shooter, std::ostream& errors)
    : path_(std::move(path))
    , shooter_(std::move(shooter))
    , errors_(errors)
    , book_ { { results_sheet() } }
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(path_, error)))
        throw std::runtime_error(filled(program_words::results_workbook_exists, { shown_text(path_.string()) }));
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
    WorkbookCell pass = std::monostate {};
    if (shot.outcome.end == ShotEnd::hit)
        pass = static_cast<double>(shot.outcome.passes);
    sheet.rows.push_back({ static_cast<double>(sheet.rows.size() + 1), std::string(time), shot.typed,
        static_cast<double>(shot.outcome.angle_deg), std::string(outcome_words(shot.outcome)), pass, shooter_.pupil,
        shooter_.machine, std::string(solution_read_ ? program_words::yes : program_words::no) });
    sheet.charts = { angles_chart(static_cast<int>(sheet.rows.size())) };
    write();
}

// A row that cannot be written stays in the workbook held here and goes out with
// the next shot's; only rows still unwritten when the run ends are lost.
void ResultsWorkbook::write()
{
    try {
        write_workbook(path_, book_);
        rows_written_ = static_cast<int>(book_.sheets.front().rows.size());
    } catch (const std::runtime_error& error) {
        errors_ << filled(rows_lost() == 1 ? program_words::one_row_waits : program_words::rows_wait,
            { error.what(), std::to_string(rows_lost()) })
                << std::endl;
    }
}

std::unique_ptr<ResultsWorkbook> open_results_workbook(const Options& options, std::ostream& errors)
{
    if (!options.results)
        return nullptr;
    try {
        Shooter shooter { pupil_named(options.pupil, std::getenv(pupil_variable)), machine_name() };
        return std::make_unique<ResultsWorkbook>(*options.results, std::move(shooter), errors);
    } catch (const std::runtime_error& error) {
        throw UsageError { error.what() };
    }
}

int status_with_results(int lesson_status, const ResultsWorkbook* results, std::ostream& errors)
{
    if (!results || results->rows_lost() == 0)
        return lesson_status;
    int lost = results->rows_lost();
    errors << filled(lost == 1 ? program_words::one_row_lost : program_words::rows_lost,
        { std::to_string(lost), filled(program_words::results_workbook, { shown_text(results->path().string()) }) })
           << "\n";
    return 1;
}
