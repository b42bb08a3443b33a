/*
 * Turns workbook data into an .xlsx file through the functions held in XlsxLibrary. write_workbook
 * reserves a hidden temporary file, has the library fill and close a book under that name, and
 * then moves it over the target. Each sheet gets its headings, then its cells, then its charts,
 * whose series refer back to the cells by sheet name and position. Until the move succeeds the
 * target is untouched, and the temporary file is removed when its owner goes out of scope.
 */
#include "program/workbooks/workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>

#include "platform/common/translation.h"
#include "platform/files/atomic_file.h"
#include "platform/files/temporary_files.h"
#include "program/workbooks/xlsx_library.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// Charts sit right of the data, each this many rows below the last.
constexpr int chart_rows = 18;

// Callers count on this not returning: write_workbook, for one, uses the book straight after its
// null check.
[[noreturn]] void fail(const fs::path& path, const std::string& cause)
{
    throw std::runtime_error(filled(translated("cannot write the workbook {path}: {reason}"), { { "path", shown_text(path.string()) }, { "reason", cause } }));
}

lxw_chart_type chart_type(WorkbookChart::Kind kind)
{
    switch (kind) {
    case WorkbookChart::Kind::column:
        return LXW_CHART_COLUMN;
    case WorkbookChart::Kind::stacked_column:
        return LXW_CHART_COLUMN_STACKED;
    case WorkbookChart::Kind::scatter:
        break;
    }
    // This type joins the points with lines; add_series takes the line off a series that wants
    // markers only.
    return LXW_CHART_SCATTER_STRAIGHT;
}

// The row is the sheet's own, with the headings already counted. An empty cell matches neither
// type and writes nothing.
void write_cell(lxw_worksheet* sheet, int row, int column, const WorkbookCell& cell)
{
    const XlsxLibrary& xlsx = xlsx_library();
    auto r = static_cast<lxw_row_t>(row);
    auto c = static_cast<lxw_col_t>(column);
    if (const double* number = std::get_if<double>(&cell))
        xlsx.worksheet_write_number(sheet, r, c, *number, nullptr);
    else if (const std::string* text = std::get_if<std::string>(&cell))
        xlsx.worksheet_write_string(sheet, r, c, text->c_str(), nullptr);
}

void add_series(lxw_chart* chart, const WorkbookSheet& sheet, const ChartSeries& wanted)
{
    const XlsxLibrary& xlsx = xlsx_library();
    // The sheet's first row holds the headings, so data row n is sheet row n + 1.
    auto first = static_cast<lxw_row_t>(wanted.first_row + 1);
    auto last = static_cast<lxw_row_t>(wanted.last_row + 1);
    // The ranges are left null here and set below by row and column numbers, with no formula text
    // to build.
    lxw_chart_series* series = xlsx.chart_add_series(chart, nullptr, nullptr);
    xlsx.chart_series_set_categories(series, sheet.name.c_str(), first, static_cast<lxw_col_t>(wanted.category_column),
        last, static_cast<lxw_col_t>(wanted.category_column));
    xlsx.chart_series_set_values(series, sheet.name.c_str(), first, static_cast<lxw_col_t>(wanted.value_column), last,
        static_cast<lxw_col_t>(wanted.value_column));
    xlsx.chart_series_set_name(series, wanted.name.c_str());
    if (!wanted.markers_only)
        return;
    // The chart's type draws lines without markers, so once the line is off the series would be
    // invisible if no marker were set.
    lxw_chart_line no_line {};
    no_line.none = LXW_TRUE;
    xlsx.chart_series_set_line(series, &no_line);
    xlsx.chart_series_set_marker_type(series, LXW_CHART_MARKER_DIAMOND);
    xlsx.chart_series_set_marker_size(series, 9);
}

void add_chart(lxw_workbook* book, lxw_worksheet* worksheet, const WorkbookSheet& sheet, const WorkbookChart& wanted,
    int place)
{
    const XlsxLibrary& xlsx = xlsx_library();
    lxw_chart* chart = xlsx.workbook_add_chart(book, static_cast<uint8_t>(chart_type(wanted.kind)));
    xlsx.chart_title_set_name(chart, wanted.title.c_str());
    xlsx.chart_axis_set_name(chart->x_axis, wanted.x_axis.c_str());
    xlsx.chart_axis_set_name(chart->y_axis, wanted.y_axis.c_str());
    for (const ChartSeries& series : wanted.series)
        add_series(chart, sheet, series);
    // One column stays free between the data and the charts: 9 headings fill columns 0 to 8, and
    // the charts start at column 10. Counted from 0, their top rows are 1, 19, 37 and so on.
    auto column = static_cast<lxw_col_t>(sheet.headings.size() + 1);
    xlsx.worksheet_insert_chart(worksheet, static_cast<lxw_row_t>(1 + place * chart_rows), column, chart);
}

void fill_sheet(lxw_workbook* book, const WorkbookSheet& sheet)
{
    const XlsxLibrary& xlsx = xlsx_library();
    lxw_worksheet* worksheet = xlsx.workbook_add_worksheet(book, sheet.name.c_str());
    lxw_format* heading = xlsx.workbook_add_format(book);
    xlsx.format_set_bold(heading);
    for (std::size_t column = 0; column < sheet.headings.size(); ++column) {
        xlsx.worksheet_write_string(
            worksheet, 0, static_cast<lxw_col_t>(column), sheet.headings[column].c_str(), heading);
        // The width is 0.6 of the heading's length in bytes, but at least 10: 20 bytes give 12. A
        // Cyrillic letter takes two bytes in UTF-8, so such a heading gets a wider column than a
        // Latin one of as many letters.
        xlsx.worksheet_set_column(worksheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
            std::max<double>(10, static_cast<double>(sheet.headings[column].size()) * 0.6), nullptr);
    }
    for (std::size_t row = 0; row < sheet.rows.size(); ++row)
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column)
            write_cell(worksheet, static_cast<int>(row) + 1, static_cast<int>(column), sheet.rows[row][column]);
    for (std::size_t place = 0; place < sheet.charts.size(); ++place)
        add_chart(book, worksheet, sheet, sheet.charts[place], static_cast<int>(place));
}

// The library writes to a file name of its own choosing: a new, hidden one beside
// the workbook, removed unless it takes the workbook's name.
class TemporaryBeside {
public:
    // Made as the file itself would be: permissions from the umask, or the old
    // workbook's when there is one.
    explicit TemporaryBeside(const fs::path& path)
        : path_(path)
    {
        fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        std::random_device random;
        int descriptor = -1;
        // Only a name already taken leads to another try, up to 100; any other error ends the
        // search at once.
        for (int tries = 0; descriptor < 0 && tries < 100; ++tries) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
            name_ = (folder / ("." + path.filename().string() + suffix)).string();
            // Creating the file and listing it must count as one step: a signal that ended the
            // program between them would leave a file nobody removes.
            HeldSignals held;
            // O_EXCL refuses a name that exists, so no other file is ever opened for writing here.
            descriptor = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0)
                listed_.emplace(name_.c_str());
            else if (errno != EEXIST) {
                name_.clear();
                fail(path_, std::strerror(errno));
            }
        }
        if (descriptor < 0) {
            name_.clear();
            fail(path_, std::strerror(EEXIST));
        }
        struct stat old {};
        // The mask keeps the permission bits and drops the file type that st_mode also holds.
        if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(descriptor, old.st_mode & 07777);
        ::close(descriptor);
    }
    ~TemporaryBeside()
    {
        // The name is empty once the file has moved, so only an unfinished one is removed. This
        // runs before listed_ is destroyed, so the file stays listed until it is gone.
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    // Two owners of one name would each remove the file.
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    const std::string& name() const { return name_; }

    // To be called once the library has closed the file. The contents are synced before the
    // rename; in the other order, a power cut could leave the workbook's name on an incomplete
    // file.
    void take_the_name()
    {
        int descriptor = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || ::fsync(descriptor) != 0) {
            // Saved because close may change errno.
            int error = errno;
            if (descriptor >= 0)
                ::close(descriptor);
            fail(path_, std::strerror(error));
        }
        ::close(descriptor);
        // The rename replaces an old workbook in one step. If it fails, name_ is still set and the
        // destructor removes the temporary file.
        if (std::rename(name_.c_str(), path_.c_str()) != 0)
            fail(path_, std::strerror(errno));
        // The temporary name no longer exists, so neither the destructor nor the signal list may
        // act on it.
        name_.clear();
        listed_.reset();
        sync_folder_of(path_);
    }

private:
    fs::path path_;
    std::string name_;
    // Removed by a signal that ends the program while the workbook is written.
    std::optional<ListedTemporaryFile> listed_;
};

}

void write_workbook(const fs::path& path, const Workbook& workbook)
{
    // Fetched before any file is made, so that a library that cannot be loaded leaves nothing
    // behind and its error names the workbook.
    const XlsxLibrary* loaded = nullptr;
    try {
        loaded = &xlsx_library();
    } catch (const std::runtime_error& error) {
        fail(path, error.what());
    }
    const XlsxLibrary& xlsx = *loaded;
    // Declared ahead of the book, so that a throw from any step below removes the file.
    TemporaryBeside temporary(path);
    lxw_workbook* book = xlsx.workbook_new(temporary.name().c_str());
    if (book == nullptr)
        fail(path, translated("cannot start the workbook"));
    for (const WorkbookSheet& sheet : workbook.sheets)
        fill_sheet(book, sheet);
    // The library assembles the file here, so this is where a full disk shows. Closing also frees
    // the book, even on failure, so it must not be used afterwards.
    lxw_error error = xlsx.workbook_close(book);
    if (error != LXW_NO_ERROR)
        fail(path, xlsx.lxw_strerror(error));
    temporary.take_the_name();
}

bool names_workbook(const fs::path& path)
{
    std::string extension = path.extension().string();
    // tolower is undefined for negative values, which bytes outside ASCII can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the last extension counts: "Shots.XLSX" passes and "shots.xlsx.csv" does not. A file
    // called just ".xlsx" has no extension and does not pass either.
    return extension == ".xlsx";
}
