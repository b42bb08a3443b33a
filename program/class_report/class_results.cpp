/*
 * Reads results files into shots grouped by pupil. read_class_results gives the paths to one
 * ClassReader, which splits a file into records with csv_record, checks them with read_row and
 * gathers the shots in a map by pupil name, so a pupil's rows from several files come together.
 * ClassReader::results is called after the last path: it sorts the shots by time and the pupils by
 * name_order_key, and moves the collected data out. A bad row is noted and counted, while a bad
 * path ends the reading with UsageError.
 */
#include "program/class_report/class_results.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <variant>

#include "platform/common/translation.h"
#include "program/cli/options.h"
#include "program/records/results_file.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> outcomes { "hit", "miss", "oil fountain", "rings" };
// A row's time: "2026-12-24 10:15:03", a 0 standing for any digit.
constexpr std::string_view time_form = "0000-00-00 00:00:00";

// The order is that of the columns. Rows of four columns end at pass_field, so the last three may
// be used as indexes only for rows of seven.
enum Field { time_field, angle_field, outcome_field, pass_field, pupil_field, machine_field, solution_field };

struct ReadRow {
    std::string pupil;
    ClassShot shot;
};

bool has_the_form(std::string_view text, std::string_view form)
{
    if (text.size() != form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i)
        if (form[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[i])) == 0 : text[i] != form[i])
            return false;
    return true;
}

// The angle of the typed text as the lesson took it: Enter alone fires at 0.
std::optional<int> typed_angle(std::string_view typed)
{
    if (typed.empty())
        return 0;
    // Three digits at most keep std::stoi from overflowing. 045 is read as 45, while 91 and -5 are
    // refused.
    if (typed.size() > 3 || typed.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int angle = std::stoi(std::string(typed));
    return angle <= 90 ? std::optional<int>(angle) : std::nullopt;
}

// The row as a shot, or why it is not one.
std::variant<ReadRow, std::string> read_row(const std::vector<std::string>& fields, ResultsColumns columns,
    const std::string& file_pupil)
{
    std::size_t wanted = columns == ResultsColumns::with_shooter ? 7 : 4;
    if (fields.size() != wanted)
        return filled(translated("{count} fields, not {wanted}"), { { "count", std::to_string(fields.size()) }, { "wanted", std::to_string(wanted) } });
    ReadRow row;
    row.shot.time = fields[time_field];
    row.shot.typed = fields[angle_field];
    row.shot.outcome = fields[outcome_field];
    // Later code cuts the time at fixed positions, which relies on this form.
    if (!has_the_form(row.shot.time, time_form))
        return filled(translated("the time {time} is not YYYY-MM-DD HH:MM:SS"), { { "time", shown_text(row.shot.time) } });
    std::optional<int> angle = typed_angle(row.shot.typed);
    if (!angle)
        return filled(translated("the angle {angle} is not a whole number from 0 to 90"), { { "angle", shown_text(row.shot.typed) } });
    row.shot.angle = *angle;
    if (std::find(outcomes.begin(), outcomes.end(), row.shot.outcome) == outcomes.end())
        return filled(translated("the outcome {outcome} is none of hit, miss, oil fountain, rings"), { { "outcome", shown_text(row.shot.outcome) } });
    // These rows have no machine or solution column: machine stays empty and solution_read unset,
    // which the figures treat as unknown.
    if (columns == ResultsColumns::shots_only) {
        row.pupil = file_pupil;
        return row;
    }
    row.pupil = fields[pupil_field];
    row.shot.machine = fields[machine_field];
    if (row.pupil.empty())
        return translated("the pupil is empty");
    if (fields[solution_field] != "yes" && fields[solution_field] != "no")
        return filled(translated("the solution's column {value} is neither yes nor no"), { { "value", shown_text(fields[solution_field]) } });
    row.shot.solution_read = fields[solution_field] == "yes";
    return row;
}

std::string read_text(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError { filled(translated("--report: cannot read {path}"), { { "path", shown_text(path.string()) } }) };
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ends_in_csv(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

// Gathers what the paths hold. The map joins the rows of a name across files; results_ meanwhile
// holds just the counts, until results() fills in the pupils and moves it out, so that call has to
// be the last one.
class ClassReader {
public:
    explicit ClassReader(std::ostream& notes)
        : notes_(notes)
    {
    }

    void read_path(const std::string& path);
    ClassResults results();

private:
    void read_folder(const fs::path& folder);
    // False when the file is not a results file.
    bool read_file(const fs::path& path);

    std::ostream& notes_;
    std::map<std::string, PupilShots> pupils_;
    ClassResults results_;
};

void ClassReader::read_path(const std::string& path)
{
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return read_folder(path);
    if (!fs::is_regular_file(status))
        throw UsageError { filled(translated("--report: {path} is neither a results file nor a folder"), { { "path", shown_text(path) } }) };
    // A file named directly has to be a results file; the same answer for a file found in a folder
    // is just noted.
    if (!read_file(path))
        throw UsageError { filled(translated("--report: {path} is not a results file: it starts with neither '{header}' nor '{older}'"),
            { { "path", shown_text(path) }, { "header", results_header }, { "older", shots_only_header } }) };
}

void ClassReader::read_folder(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end, the loop runs zero times and
    // error tells why.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && ends_in_csv(entry.path()) && !entry.path().filename().string().starts_with("."))
            files.push_back(entry.path());
    if (error)
        throw UsageError { filled(translated("--report: cannot read the folder {folder}: {reason}"),
            { { "folder", shown_text(folder.string()) }, { "reason", error.message() } }) };
    // A directory is listed in no set order. Sorting fixes the order of the notes and of a pupil's
    // shots with the same time, which results() leaves as they were read.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (!read_file(file))
            notes_ << "ballistika: " << filled(translated("left out {path}: not a results file"), { { "path", shown_text(file.string()) } }) << "\n";
}

bool ClassReader::read_file(const fs::path& path)
{
    std::string text = read_text(path);
    std::string_view rest = text;
    std::optional<ResultsColumns> columns = results_columns_of(rest.substr(0, rest.find('\n')));
    if (!columns)
        return false;
    // Cuts off the header with its line end. When there is no line end, find gives npos, and the
    // smaller size() - 1, plus 1, removes the whole text and leaves no rows.
    rest.remove_prefix(std::min(rest.find('\n'), rest.size() - 1) + 1);
    ++results_.files;
    std::string file_pupil = path.stem().string();
    for (int line = 2; !rest.empty();) {
        // A quoted field may hold line ends, so a record can span several lines; the note names
        // the one it starts on.
        int first_line = line;
        std::string_view record = rest;
        std::vector<std::string> fields = csv_record(rest);
        record.remove_suffix(rest.size());
        line += static_cast<int>(std::count(record.begin(), record.end(), '\n'));
        // A blank line comes back as one empty field; it is passed over without being counted as
        // left out.
        if (fields.size() == 1 && fields.front().empty())
            continue;
        auto row = read_row(fields, *columns, file_pupil);
        if (const std::string* problem = std::get_if<std::string>(&row)) {
            ++results_.rows_left_out;
            notes_ << "ballistika: "
                   << filled(translated("{path} line {line} left out: {problem}"),
                          { { "path", shown_text(path.string()) }, { "line", std::to_string(first_line) }, { "problem", *problem } })
                   << "\n";
            continue;
        }
        ReadRow& read = std::get<ReadRow>(row);
        PupilShots& pupil = pupils_[read.pupil];
        pupil.pupil = read.pupil;
        pupil.shots.push_back(std::move(read.shot));
    }
    return true;
}

ClassResults ClassReader::results()
{
    for (auto& [name, pupil] : pupils_) {
        // With the year first and fixed widths, the order of the texts is the order of the times.
        std::stable_sort(pupil.shots.begin(), pupil.shots.end(),
            [](const ClassShot& a, const ClassShot& b) { return a.time < b.time; });
        results_.pupils.push_back(std::move(pupil));
    }
    // The map is ordered by bytes, which is not the alphabet's order. Names with equal keys, such
    // as those that differ in case alone, stay separate pupils in the map's order.
    std::stable_sort(results_.pupils.begin(), results_.pupils.end(), [](const PupilShots& a, const PupilShots& b) {
        return name_order_key(a.pupil) < name_order_key(b.pupil);
    });
    return std::move(results_);
}

}

std::vector<std::string> csv_record(std::string_view& rest)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    std::size_t at = 0;
    for (; at < rest.size(); ++at) {
        char c = rest[at];
        // A doubled quote has to be tested before a single one, or it would close the field: "a
        // ""b""" gives a "b".
        if (quoted && c == '"' && at + 1 < rest.size() && rest[at + 1] == '"') {
            fields.back() += '"';
            ++at;
        } else if (c == '"' && (quoted || fields.back().empty())) {
            // A quote opens quoting just while the field is still empty, so a"b keeps its quote as
            // text.
            quoted = !quoted;
        } else if (quoted) { // NOLINT(bugprone-branch-clone): inside quotes a comma or a line end is text
            fields.back() += c;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n' || (c == '\r' && at + 1 < rest.size() && rest[at + 1] == '\n')) {
            // Steps over the line end here, since break skips the loop's ++at. A carriage return
            // without a line feed after it is kept as text.
            at += c == '\r' ? 2 : 1;
            break;
        } else {
            fields.back() += c;
        }
    }
    rest.remove_prefix(std::min(at, rest.size()));
    return fields;
}

ClassResults read_class_results(const std::vector<std::string>& paths, std::ostream& notes)
{
    ClassReader reader(notes);
    for (const std::string& path : paths)
        reader.read_path(path);
    return reader.results();
}

std::string name_order_key(std::string_view name)
{
    // Each character as three bytes of twice its point, Ё and ё just after е.
    std::string key;
    while (!name.empty()) {
        auto character = first_utf8_character(name);
        // When no character can be read, the first byte stands for itself and is taken off alone,
        // so the loop moves on.
        char32_t point = character ? character->point : static_cast<unsigned char>(name.front());
        name.remove_prefix(character ? character->length : 1);
        if (point >= 'A' && point <= 'Z')
            point += 'a' - 'A';
        if (point >= U'А' && point <= U'Я')
            point += U'а' - U'А';
        // Doubling leaves a free odd rank between neighbours: е gives 2154, ё 2155 and ж 2156. Ё
        // lies outside А to Я, so the folding above misses it and both cases are handled here.
        char32_t rank = point == U'Ё' || point == U'ё' ? 2 * U'е' + 1 : 2 * point;
        // The high byte goes first, so comparing two keys as strings compares the ranks.
        key += static_cast<char>((rank >> 16) & 0xFF);
        key += static_cast<char>((rank >> 8) & 0xFF);
        key += static_cast<char>(rank & 0xFF);
    }
    return key;
}
