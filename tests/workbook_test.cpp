/*
 * Each workbook test writes a file into a fresh folder and judges it from outside: a Python
 * script, run through a pipe, prints the cells and charts as tab-separated lines, which are
 * compared as text. The same small book serves the tests that write, so a change to it shifts both
 * the expected lines and their count. The last test needs no file and checks how names are
 * recognised.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "program/workbooks/workbook.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

// The workbook as a spreadsheet reads it back: its cells with their types, and
// its charts with their series' ranges.
std::vector<std::string> read_back(const fs::path& path)
{
    // Adjacent literals join at compile time, so TEST_SOURCE_DIR has to be a string literal. The
    // single quotes keep a path with spaces in one argument; the path itself must not contain one.
    std::string command = "/usr/bin/python3 '" TEST_SOURCE_DIR "/support/read_workbook.py' '" + path.string() + "'";
    // A stream from popen has to be closed by pclose, which also waits for the script to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, got);
    return lines_of(text);
}

Workbook flight_book()
{
    WorkbookSheet sheet;
    sheet.name = "Полёт";
    sheet.headings = { "время, с", "высота, м" };
    // The third row starts with an empty cell and has a text in a column of numbers, so it covers
    // both the skipped cell and the mixed column.
    sheet.rows = { { 0.0, 325.0 }, { 0.5, 323.775 }, { std::monostate {}, std::string("конец") } };
    // A series gives its two columns, then its first and last row, both included and counted from
    // 0 below the headings: rows 0 to 1 come back as $2:$3, and rows 1 to 1 as $3.
    sheet.charts.push_back({ WorkbookChart::Kind::scatter, "Тело", "время, с", "высота, м",
        { { "тело", 0, 1, 0, 1, false }, { "точка", 0, 1, 1, 1, true } } });
    return { { sheet } };
}

}

TEST(Workbook, numbers_come_back_as_numbers_and_texts_as_texts_with_the_chart_over_their_ranges)
{
    fs::path path = fs::path(fresh_folder("workbook_cells")) / "flight.xlsx";
    write_workbook(path, flight_book());
    // No line stands for A4, because an empty cell is not reported.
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
    // Seven cells and one chart, as listed in the test above.
    EXPECT_EQ(read_back(path).size(), 8u);
    // The whole folder is listed, so a leftover file fails the test whatever its name.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "flight.xlsx" });
}

TEST(Workbook, a_workbook_that_cannot_be_written_is_an_error_naming_it)
{
    fs::path folder = fresh_folder("workbook_refused");
    // The folder in between does not exist, which makes the write fail; the check at the end makes
    // sure that it was not created on the way.
    fs::path path = folder / "missing" / "flight.xlsx";
    try {
        write_workbook(path, flight_book());
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing/flight.xlsx"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(Workbook, a_name_ending_in_xlsx_in_any_case_asks_for_a_workbook)
{
    struct Case {
        const char* name;
        bool workbook;
    } cases[] = { { "a.xlsx", true }, { "dir/A.XLSX", true }, { "a.csv", false }, { "xlsx", false },
        { "a.xlsx.csv", false }, { ".xlsx", false } };
    for (const Case& c : cases)
        EXPECT_EQ(names_workbook(c.name), c.workbook) << c.name;
}
