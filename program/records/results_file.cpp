#include "program/records/results_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/common/translation.h"
#include "platform/files/atomic_file.h"
#include "program/cli/output_paths.h"
#include "program/records/settings.h"
#include "text/shown_text.h"
#include "text/utf8.h"

const char* const results_header = "time,angle,outcome,pass,pupil,machine,solution_read";
const char* const shots_only_header = "time,angle,outcome,pass";

namespace {

// How often a name given to another file while its lock was awaited is opened
// again before the row is given up.
constexpr int attempts_to_open = 5;
// Of the first line, enough to know the header (with a byte order mark and a
// carriage return) and to show a stranger's.
constexpr std::size_t first_line_read = 128;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The sentence names the file as {path} and the system's reason as {reason}.
std::runtime_error failure(const char* sentence, const std::string& path, int error)
{
    return std::runtime_error(
        filled(translated(sentence), { { "path", shown_text(path) }, { "reason", std::strerror(error) } }));
}

void write_all(int descriptor, const std::string& text)
{
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(descriptor, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw std::system_error(errno, std::generic_category());
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

// A text cut by a read ends on a whole character, so that the cut is not shown as
// a stray byte.
std::string_view whole_characters(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        auto character = first_utf8_character(text.substr(at));
        if (!character && text.size() - at < 4)
            break;
        at += character ? character->length : 1;
    }
    return text.substr(0, at);
}

// A descriptor, closed (and its lock freed) when it goes.
class Descriptor {
public:
    Descriptor() = default;
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void reset(int number)
    {
        if (number_ >= 0)
            ::close(number_);
        number_ = number;
    }
    int number() const { return number_; }

private:
    int number_ = -1;
};

// What goes before a row, and the columns the row gets.
struct LeadIn {
    std::string text;
    ResultsColumns columns;
};

// The file that has the name now, open and locked against the other copies of
// the program writing to it, with its size under the lock.
class LockedFile {
public:
    explicit LockedFile(const std::string& path);

    // The header in an empty file, a newline after a last line that has none; the
    // columns of the file's header. Throws when the file starts with another line.
    LeadIn lead_in() const;
    // Writes the text at the end and syncs it, or cuts the file back to its size
    // before, and throws.
    void write_whole(const std::string& text) const;
    bool was_empty() const { return size_ == 0; }

private:
    // False when the name went to another file while the lock was awaited.
    bool open_and_lock();
    ResultsColumns header_columns() const;
    char last_byte() const;

    const std::string& path_;
    Descriptor descriptor_;
    off_t size_ = 0;
};

LockedFile::LockedFile(const std::string& path)
    : path_(path)
{
    for (int attempt = 0; attempt < attempts_to_open; ++attempt)
        if (open_and_lock())
            return;
    throw std::runtime_error(filled(
        translated("the results file {path} was replaced each time it was opened"), { { "path", shown_text(path_) } }));
}

bool LockedFile::open_and_lock()
{
    // Without waiting, so that a named pipe is refused, not waited for.
    descriptor_.reset(::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (descriptor_.number() < 0)
        throw failure(message_id("cannot open the results file {path}: {reason}"), path_, errno);
    struct stat opened { };
    if (::fstat(descriptor_.number(), &opened) != 0)
        throw failure(message_id("cannot examine the results file {path}: {reason}"), path_, errno);
    if (!S_ISREG(opened.st_mode))
        throw std::runtime_error(
            filled(translated("the results file {path} is not a regular file"), { { "path", shown_text(path_) } }));
    // A file system that cannot lock still gets the row: only copies writing at the
    // same instant could then meet.
    while (::flock(descriptor_.number(), LOCK_EX) != 0 && errno == EINTR) { }
    struct stat locked {
    }, named_now {};
    if (::fstat(descriptor_.number(), &locked) != 0)
        throw failure(message_id("cannot examine the results file {path}: {reason}"), path_, errno);
    size_ = locked.st_size;
    return ::stat(path_.c_str(), &named_now) == 0 && named_now.st_dev == locked.st_dev
        && named_now.st_ino == locked.st_ino;
}

LeadIn LockedFile::lead_in() const
{
    if (size_ == 0)
        return { std::string(results_header) + "\n", ResultsColumns::with_shooter };
    ResultsColumns columns = header_columns();
    return { last_byte() == '\n' ? "" : "\n", columns };
}

ResultsColumns LockedFile::header_columns() const
{
    char start[first_line_read];
    ssize_t read = ::pread(descriptor_.number(), start, sizeof start, 0);
    if (read < 0)
        throw failure(message_id("cannot read the results file {path}: {reason}"), path_, errno);
    std::string_view line(start, static_cast<std::size_t>(read));
    bool cut = line.find('\n') == std::string_view::npos && size_ > read;
    line = cut ? whole_characters(line) : line.substr(0, line.find('\n'));
    if (std::optional<ResultsColumns> columns = results_columns_of(line); columns && !cut)
        return *columns;
    const char* sentence = cut
        ? message_id("the results file {path} starts with {line} (cut short), not with the header '{header}' (or the "
                     "older '{older}')")
        : message_id(
            "the results file {path} starts with {line}, not with the header '{header}' (or the older '{older}')");
    throw std::runtime_error(filled(translated(sentence),
        { { "path", shown_text(path_) }, { "line", shown_text(line) }, { "header", results_header },
            { "older", shots_only_header } }));
}

char LockedFile::last_byte() const
{
    char last = '\n';
    if (::pread(descriptor_.number(), &last, 1, size_ - 1) != 1)
        throw failure(message_id("cannot read the results file {path}: {reason}"), path_, errno);
    return last;
}

void LockedFile::write_whole(const std::string& text) const
{
    try {
        write_all(descriptor_.number(), text);
        if (::fsync(descriptor_.number()) != 0)
            throw std::system_error(errno, std::generic_category());
    } catch (const std::system_error& error) {
        if (::ftruncate(descriptor_.number(), size_) == 0)
            ::fsync(descriptor_.number());
        throw failure(message_id("cannot write to the results file {path}: {reason}"), path_, error.code().value());
    }
}

}

std::optional<ResultsColumns> results_columns_of(std::string_view first_line)
{
    if (first_line.starts_with(byte_order_mark))
        first_line.remove_prefix(byte_order_mark.size());
    if (first_line.ends_with('\r'))
        first_line.remove_suffix(1);
    if (first_line == results_header)
        return ResultsColumns::with_shooter;
    if (first_line == shots_only_header)
        return ResultsColumns::shots_only;
    return std::nullopt;
}

std::string results_row(const ShotRow& row, ResultsColumns columns)
{
    char time[32] = "";
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &row.when);
    const ShotOutcome& outcome = row.shot.outcome;
    std::string pass = outcome.end == ShotEnd::hit ? std::to_string(outcome.passes) : "";
    std::string text = std::string(time) + "," + csv_field(row.shot.typed) + "," + outcome_name(outcome) + "," + pass;
    if (columns == ResultsColumns::shots_only)
        return text;
    return text + "," + csv_field(row.shooter.pupil) + "," + csv_field(row.shooter.machine) + ","
        + (row.solution_read ? "yes" : "no");
}

ResultsFile::ResultsFile(std::string path, Shooter shooter, std::ostream& errors)
    : path_(std::move(path))
    , shooter_(std::move(shooter))
    , errors_(errors)
{
    append(nullptr);
}

void ResultsFile::shot_answered(const StringDesc& typed, const Flight& flight)
{
    std::time_t now = std::time(nullptr);
    ShotRow row { {}, report_shot(typed, flight), shooter_, solution_read_ };
    localtime_r(&now, &row.when);
    try {
        append(&row);
    } catch (const std::runtime_error& error) {
        ++rows_lost_;
        errors_ << "ballistika: "
                << filled(translated("{problem}; this row is lost: {row}"),
                       { { "problem", error.what() }, { "row", shown_text(results_row(row)) } })
                << std::endl;
    }
}

void ResultsFile::append(const ShotRow* row)
{
    LockedFile file(path_);
    LeadIn lead_in = file.lead_in();
    // At start only an empty file is written to: it gets the header.
    if (!row && !file.was_empty())
        return;
    file.write_whole(lead_in.text + (row ? results_row(*row, lead_in.columns) + "\n" : ""));
    if (file.was_empty())
        sync_folder_of(path_);
}

namespace {

namespace fs = std::filesystem;

// The class folder the settings name: a full path, or one from the home folder.
fs::path class_folder_of_settings()
{
    std::vector<fs::path> files = settings_files(process_environment);
    std::optional<Setting> folder = setting_in(files, "results", "folder");
    if (!folder || folder->value.empty())
        throw UsageError { filled(
            translated(
                "--class-results: no class folder is set; write 'folder = DIR' under '[results]' in {file} or {other}"),
            { { "file", shown_text(files.front().string()) }, { "other", shown_text(files.back().string()) } }) };
    std::optional<std::string> home = process_environment("HOME");
    if (folder->value.starts_with("~/") && home)
        return fs::path(*home) / folder->value.substr(2);
    if (folder->value.front() != '/')
        throw UsageError { filled(
            translated("--class-results: the class folder {folder} of {file} is not a full path (from / or ~/)"),
            { { "folder", shown_text(folder->value) }, { "file", shown_text(folder->file.string()) } }) };
    return folder->value;
}

fs::path made_class_folder(const fs::path& folder, const std::string& option)
{
    make_folder_for(folder, option + " " + shown_text(folder.string()));
    return folder;
}

// The file the rows go to: the one named, or the pupil's in the class folder.
std::string results_path(const Options& options, const std::string& pupil)
{
    if (options.class_results)
        return (made_class_folder(class_folder_of_settings(), "--class-results") / pupil_file_name(pupil)).string();
    if (options.results->ends_with('/'))
        return (made_class_folder(*options.results, "--results") / pupil_file_name(pupil)).string();
    return *options.results;
}

void check_not_another_file(const Options& options, const std::string& path)
{
    for (const RunFile& file : files_of_run(options, {}))
        if (file.kind != FileKind::results && same_file(file.path, path))
            throw UsageError { filled(translated("{subject} is {kind} ({other})"),
                { { "subject", "--results " + shown_text(path) }, { "kind", file_kind_name(file.kind) },
                    { "other", file.subject } }) };
}

}

std::unique_ptr<ResultsFile> open_results_file(const Options& options, std::ostream& errors)
{
    if ((!options.results && !options.class_results) || options.help || options.version || options.answer_key)
        return nullptr;
    try {
        Shooter shooter { pupil_named(options.pupil, std::getenv(pupil_variable)), machine_name() };
        std::string path = results_path(options, shooter.pupil);
        if (!options.results || path != *options.results)
            check_not_another_file(options, path);
        return std::make_unique<ResultsFile>(path, std::move(shooter), errors);
    } catch (const std::runtime_error& error) {
        throw UsageError { error.what() };
    }
}

int status_with_results(int lesson_status, const ResultsFile* results, std::ostream& errors)
{
    if (!results || results->rows_lost() == 0)
        return lesson_status;
    int lost = results->rows_lost();
    errors << "ballistika: "
           << filled(translated_plural("{count} row of this session could not be written to the results file {path}",
                         "{count} rows of this session could not be written to the results file {path}",
                         static_cast<unsigned long>(lost)),
                  { { "count", std::to_string(lost) }, { "path", shown_text(results->path()) } })
           << "\n";
    return 1;
}
