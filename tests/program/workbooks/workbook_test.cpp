/*
 * Writes workbooks by each route, from a hand-built book through the records of shots to the whole
 * program, and checks what a separate reader finds in the files. A Python script turns each
 * workbook into tab-separated lines, one for each filled cell and each chart, and the tests
 * compare those lines rather than the bytes of the file. Every test that writes starts from a
 * fresh folder, so leftovers and refusals to replace a file show up clearly. Data rows count from
 * 0 in a book but start at row 2 of the sheet, under the headings, and the expected ranges depend
 * on that shift.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lesson/answer_key.h"
#include "program/records/flight_table.h"
#include "program/workbooks/results_workbook.h"
#include "program/workbooks/trail_workbook.h"
#include "program/workbooks/workbook.h"
#include "support/build_catalogues.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

// The workbook as a spreadsheet reads it back: its cells with their types, and
// its charts with their series' ranges.
std::vector<std::string> read_back(const fs::path& path)
{
    // TEST_SOURCE_DIR is a string literal joined to its neighbours at compile time. The shell sees
    // the path in single quotes, so spaces are fine but the path must hold no single quote.
    std::string command = "/usr/bin/python3 '" TEST_SOURCE_DIR "/support/read_workbook.py' '" + path.string() + "'";
    // The deleter closes the pipe and waits for the script on every way out. Its exit status is
    // not looked at, so a failed read shows as missing lines.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    // fread returns 0 at the end of the output. The buffer has no terminating NUL, so each piece
    // is appended by its count.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, got);
    return lines_of(text);
}

Workbook flight_book()
{
    WorkbookSheet sheet;
    sheet.name = "Полёт";
    sheet.headings = { "время, с", "высота, м" };
    // The monostate leaves A4 without a cell, while the text beside it fills B4; the read-back
    // therefore has a line for B4 and none for A4.
    sheet.rows = { { 0.0, 325.0 }, { 0.5, 323.775 }, { std::monostate {}, std::string("конец") } };
    // Each series gives its x column, y column, first row and last row, all from 0. So 0, 1, 0, 1
    // becomes A2:A3 against B2:B3, and 0, 1, 1, 1 is the single point A3, B3. The third row, which
    // has no numbers, stays out of both.
    sheet.charts.push_back({ WorkbookChart::Kind::scatter, "Тело", "время, с", "высота, м",
        { { "тело", 0, 1, 0, 1, false }, { "точка", 0, 1, 1, 1, true } } });
    return { { sheet } };
}

}

TEST(Workbook, numbers_come_back_as_numbers_and_texts_as_texts_with_the_chart_over_their_ranges)
{
    fs::path path = fs::path(fresh_folder("workbook_cells")) / "flight.xlsx";
    write_workbook(path, flight_book());
    // Seven cells and one chart. A chart line holds its kind, the number of series, then the x and
    // y range of each; a range of one cell is written as that cell alone.
    std::vector<std::string> expected = {
        "cell\tПолёт\tA1\ts\tвремя, с",
        "cell\tПолёт\tB1\ts\tвысота, м",
        "cell\tПолёт\tA2\tn\t0",
        "cell\tПолёт\tB2\tn\t325",
        "cell\tПолёт\tA3\tn\t0.5",
        "cell\tПолёт\tB3\tn\t323.775",
        "cell\tПолёт\tB4\ts\tконец",
        "chart\tscatter\t2\t'Полёт'!$A$2:$A$3\t'Полёт'!$B$2:$B$3\t'Полёт'!$A$3\t'Полёт'!$B$3",
    };
    EXPECT_EQ(read_back(path), expected);
}

TEST(Workbook, replaces_an_old_file_whole_and_leaves_no_temporary_file)
{
    fs::path folder = fresh_folder("workbook_replace");
    fs::path path = folder / "flight.xlsx";
    {
        std::FILE* old = std::fopen(path.c_str(), "w");
        std::fputs("old", old);
        std::fclose(old);
    }
    write_workbook(path, flight_book());
    EXPECT_NE(read_file(path), "old");
    // The same eight lines as in the test above, so the old content gave way to a complete
    // workbook.
    EXPECT_EQ(read_back(path).size(), 8u);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The listing is exact, so a temporary file under any name would fail it.
    EXPECT_EQ(names, std::vector<std::string> { "flight.xlsx" });
    // As a file made by the program: the old file's permissions kept.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Mode 0640 differs from the 0644 a new file gets under the common mask 022, so finding it
    // afterwards shows it was carried over from the old file.
    write_workbook(path, flight_book());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // With the old file gone there are no permissions to keep, and the next write has to choose
    // them.
    fs::remove(path);
    // The mask is fixed so that the result does not depend on who runs the test: 0666 without 022
    // is 0644. It belongs to the whole process, so the old one is put back right after the write.
    mode_t mask = ::umask(022);
    write_workbook(path, flight_book());
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(Workbook, a_workbook_that_cannot_be_written_is_an_error_naming_it)
{
    fs::path folder = fresh_folder("workbook_refused");
    fs::path path = folder / "missing" / "flight.xlsx";
    // Caught by hand because the message is examined too. FAIL is reached only if the write
    // returns normally.
    try {
        write_workbook(path, flight_book());
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing/flight.xlsx"), std::string::npos) << error.what();
    }
    // The writer must not make the missing parent folder on its way to failing.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(Workbook, a_name_ending_in_xlsx_in_any_case_asks_for_a_workbook)
{
    // Only the last ending counts, and it needs both its dot and a name before it, so
    // 'a.xlsx.csv', 'xlsx' and '.xlsx' are all turned down.
    struct Case {
        const char* name;
        bool workbook;
    } cases[] = { { "a.xlsx", true }, { "dir/A.XLSX", true }, { "a.csv", false }, { "xlsx", false },
        { "a.xlsx.csv", false }, { ".xlsx", false } };
    for (const Case& c : cases)
        EXPECT_EQ(names_workbook(c.name), c.workbook) << c.name;
}

TEST(ResultsWorkbook, each_shot_adds_a_row_of_numbers_naming_who_shot_and_the_chart_of_angles_grows_with_it)
{
    fs::path path = fs::path(fresh_folder("results_workbook")) / "results.xlsx";
    std::ostringstream errors;
    ResultsWorkbook results(path, { "Иванова Анна", "kab12-07" }, errors);
    // tm counts years from 1900 and months from 0, so 126, 11 and 24 give 2026-12-24. The braces
    // zero the rest, hence 10:00:00.
    std::tm when {};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 10;
    results.add_shot(when, { "45", outcome_of_angle(45) });
    results.solution_read();
    results.add_shot(when, { "33", outcome_of_angle(33) });
    // Row 2 has no F2, since a miss has no step of meeting to record; the hit at 33 has 117 there.
    // The chart already reaches row 3, so its range was extended by the second shot.
    std::vector<std::string> expected = {
        "cell\tРезультаты\tA1\ts\tВыстрел, №",
        "cell\tРезультаты\tB1\ts\tВремя",
        "cell\tРезультаты\tC1\ts\tВведено",
        "cell\tРезультаты\tD1\ts\tУгол, °",
        "cell\tРезультаты\tE1\ts\tИсход",
        "cell\tРезультаты\tF1\ts\tПопадание на шаге, №",
        "cell\tРезультаты\tG1\ts\tУченик",
        "cell\tРезультаты\tH1\ts\tКомпьютер",
        "cell\tРезультаты\tI1\ts\tРешение прочитано до выстрела",
        "cell\tРезультаты\tA2\tn\t1",
        "cell\tРезультаты\tB2\ts\t2026-12-24 10:00:00",
        "cell\tРезультаты\tC2\ts\t45",
        "cell\tРезультаты\tD2\tn\t45",
        "cell\tРезультаты\tE2\ts\tмимо",
        "cell\tРезультаты\tG2\ts\tИванова Анна",
        "cell\tРезультаты\tH2\ts\tkab12-07",
        "cell\tРезультаты\tI2\ts\tнет",
        "cell\tРезультаты\tA3\tn\t2",
        "cell\tРезультаты\tB3\ts\t2026-12-24 10:00:00",
        "cell\tРезультаты\tC3\ts\t33",
        "cell\tРезультаты\tD3\tn\t33",
        "cell\tРезультаты\tE3\ts\tпопадание",
        "cell\tРезультаты\tF3\tn\t117",
        "cell\tРезультаты\tG3\ts\tИванова Анна",
        "cell\tРезультаты\tH3\ts\tkab12-07",
        "cell\tРезультаты\tI3\ts\tда",
        "chart\tbar\t1\t'Результаты'!$A$2:$A$3\t'Результаты'!$D$2:$D$3",
    };
    // The record is still alive here, so its file must be complete after each shot, not just once
    // the object is destroyed.
    EXPECT_EQ(read_back(path), expected);
    EXPECT_EQ(results.rows_lost(), 0);
    EXPECT_EQ(errors.str(), "");
}

TEST(ResultsWorkbook, an_existing_file_is_refused_not_replaced)
{
    fs::path path = fs::path(fresh_folder("results_workbook_exists")) / "results.xlsx";
    {
        std::FILE* old = std::fopen(path.c_str(), "w");
        std::fputs("an earlier session", old);
        std::fclose(old);
    }
    std::ostringstream errors;
    // The refusal comes from the constructor, before any shot could be taken and then lost.
    EXPECT_THROW(ResultsWorkbook(path, { "Анна", "" }, errors), std::runtime_error);
    EXPECT_EQ(read_file(path), "an earlier session");
}

namespace {

// The cells of one workbook row, from its read-back lines.
std::vector<std::string> row_cells(const std::vector<std::string>& lines, int sheet_row)
{
    std::vector<std::string> cells;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        // The last field has no tab after it, so the loop leaves it to be added here.
        fields.push_back(line.substr(start));
        // Dropping one letter from 'B12' leaves the row '12', which works for columns A to Z. The
        // kind is tested first because the third field of a chart line is a count, not a cell.
        if (fields[0] == "cell" && fields[2].substr(1) == std::to_string(sheet_row))
            cells.push_back(fields[3] + ":" + fields[4]);
    }
    return cells;
}

}

TEST(TrailWorkbook, each_shot_brings_its_physics_rows_as_numbers_and_a_chart_of_the_two_paths_with_the_meeting_marked)
{
    fs::path path = fs::path(fresh_folder("trail_workbook")) / "flight.xlsx";
    TrailWorkbook trail(path);
    trail.shot_answered({}, flight_at_angle(33));
    trail.shot_answered({}, flight_at_angle(10));
    // The same tables the workbook should hold, used for both the expected values and the number
    // of rows each shot takes.
    std::vector<FlightRow> hit = flight_table(33);
    std::vector<FlightRow> short_shot = flight_table(10);
    std::vector<std::string> lines = read_back(path);

    // Sheet row 1 holds the headings; the first shot's rows follow, then the second's.
    int hit_last = 1 + static_cast<int>(hit.size());
    // With 10 rows for the first shot they would fill sheet rows 2 to 11, and the second shot
    // would start at 12. The last row of the hit is the one to check, as it holds the meeting.
    std::vector<std::string> cells = row_cells(lines, hit_last);
    // Stops here if a column is missing, since the checks below index up to the eighth cell.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[0], "n:1");
    EXPECT_EQ(cells[1], "n:33");
    // Columns C to H in order. The 500 is the x of the body, the same in every row of its fall,
    // which is why it is a constant here.
    const double expected[] = { hit.back().time_s, hit.back().shell_x_m, hit.back().shell_y_m, 500,
        hit.back().body_height_m, hit.back().gap_m };
    for (int i = 0; i < 6; ++i) {
        // Makes sure the cell is a number before stod, which would throw on ordinary text.
        ASSERT_EQ(cells[2 + i].substr(0, 2), "n:") << cells[2 + i];
        EXPECT_NEAR(std::stod(cells[2 + i].substr(2)), expected[i], 1e-9) << "column " << 2 + i;
    }
    // Ties the table to a fixed time; the checks above only compare the workbook with the table
    // itself.
    EXPECT_NEAR(hit.back().time_s, 5.962, 0.0005);

    int short_last = hit_last + static_cast<int>(short_shot.size());
    std::string sheet = "'Полёт'!";
    auto range = [&](char column, int first, int last) {
        return sheet + "$" + column + "$" + std::to_string(first) + ":$" + column + "$" + std::to_string(last);
    };
    auto cell = [&](char column, int row) { return sheet + "$" + column + "$" + std::to_string(row); };
    // The charts come after all the cells in the read-back, one for each shot in order.
    std::vector<std::string> charts(lines.end() - 2, lines.end());
    // Three series: the shell in D and E, the body in F and G, and the meeting as the single point
    // in the last row of the shot.
    EXPECT_EQ(charts[0],
        "chart\tscatter\t3\t" + range('D', 2, hit_last) + "\t" + range('E', 2, hit_last) + "\t"
            + range('F', 2, hit_last) + "\t" + range('G', 2, hit_last) + "\t" + cell('D', hit_last) + "\t"
            + cell('E', hit_last));
    // At 10 degrees the shell comes down before the body's line: nothing to mark.
    EXPECT_EQ(charts[1],
        "chart\tscatter\t2\t" + range('D', hit_last + 1, short_last) + "\t" + range('E', hit_last + 1, short_last)
            + "\t" + range('F', hit_last + 1, short_last) + "\t" + range('G', hit_last + 1, short_last));
}

TEST(Workbooks, the_program_writes_them_for_names_ending_in_xlsx_and_refuses_to_replace_a_session_s_results)
{
    std::string folder = fresh_folder("workbooks_program");
    // One session with two shots, 45 and then 33, that goes on to leave the program, so the run
    // ends with status 0.
    std::string keys = "<Enter><Down><Enter>45<Enter>y33<Enter>n<Down><Down><Down><Enter>";
    ProgramRun run
        = run_program({ "--headless", "--results", "class.xlsx", "--trail", "flight.xlsx", "--keys", keys }, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> results = read_back(fs::path(folder) / "class.xlsx");
    ASSERT_FALSE(results.empty());
    // Index 3 is column D, the angle, and index 4 below is E, the outcome. Both lie before F, so
    // its gap in the row of a miss does not shift them.
    EXPECT_EQ(row_cells(results, 2)[3], "n:45");
    EXPECT_EQ(row_cells(results, 3)[4], "s:попадание");
    std::vector<std::string> flight = read_back(fs::path(folder) / "flight.xlsx");
    // One chart for each shot, whether it hit or missed.
    EXPECT_EQ(std::count_if(
                  flight.begin(), flight.end(), [](const std::string& line) { return line.starts_with("chart\t"); }),
        2);

    ProgramRun again = run_program({ "--headless", "--results", "class.xlsx", "--keys", keys }, folder);
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("'class.xlsx' exists"), std::string::npos) << again.err;
    // Compared with the earlier reading, so the refused run added no row and changed none.
    EXPECT_EQ(read_back(fs::path(folder) / "class.xlsx"), results);
}
