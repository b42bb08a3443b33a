/*
 * Appends a CSV row per answered shot through one descriptor, held open for the object's lifetime,
 * and syncs each row before going on. The constructor opens the file and gives an empty one its
 * header; shot_answered then formats rows and passes them to write_durably. Failures at opening
 * become a UsageError in open_results_file, while a row that fails later is counted and reported
 * and the lesson continues. status_with_results reads that count at the end.
 */
#include "program/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/common/atomic_file.h"
#include "program/output_paths.h"

const char* const results_header = "time,angle,outcome,pass";

namespace {

// Plain text passes unchanged; otherwise the field is quoted and inner quotes are doubled: 1,5
// becomes "1,5".
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string failure(const std::string& doing, const std::string& path, int error)
{
    return "cannot " + doing + " the results file '" + path + "': " + std::strerror(error);
}

void write_all(int descriptor, const std::string& text)
{
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One write may take only part of the text, so the loop goes on from the first byte not
        // yet taken. An interrupted call that returns -1 took nothing, so repeating it doubles no
        // bytes.
        ssize_t written = ::write(descriptor, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw std::system_error(errno, std::generic_category());
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}

std::string results_row(const std::tm& when, const ShotReport& shot)
{
    char time[32] = "";
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &when);
    // Other outcomes leave the pass empty but keep its comma, as in "2026-12-24
    // 10:15:03,33,miss,".
    std::string pass = shot.outcome.end == ShotEnd::hit ? std::to_string(shot.outcome.passes) : "";
    return std::string(time) + "," + csv_field(shot.typed) + "," + outcome_name(shot.outcome) + "," + pass;
}

ResultsFile::ResultsFile(std::string path, std::ostream& errors)
    : path_(std::move(path))
    , errors_(errors)
{
    // Without waiting, so that a named pipe with no reader is refused, not waited for.
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (descriptor_ < 0)
        throw std::runtime_error(failure("open", path_, errno));
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here.
    auto refuse = [this](const std::string& problem) {
        ::close(descriptor_);
        throw std::runtime_error(problem);
    };
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        refuse(failure("examine", path_, errno));
    // A device, or a pipe that has a reader, opens without error and is turned away here.
    if (!S_ISREG(status.st_mode))
        refuse("the results file '" + path_ + "' is not a regular file");
    if (status.st_size > 0)
        return;
    try {
        write_durably(std::string(results_header) + "\n");
    } catch (const std::system_error& error) {
        refuse(failure("write to", path_, error.code().value()));
    }
    // Syncing a file need not put its entry in the folder on disk, and a newly made file needs
    // both.
    sync_folder_of(path_);
}

ResultsFile::~ResultsFile() { ::close(descriptor_); }

void ResultsFile::shot_answered(const StringDesc& typed, int angle_deg)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::string row = results_row(local, report_shot(typed, angle_deg));
    try {
        write_durably(row + "\n");
    } catch (const std::system_error& error) {
        ++rows_lost_;
        errors_ << "ballistika: " << failure("write to", path_, error.code().value()) << "; this row is lost: " << row
                << std::endl;
    }
}

// A plain write may rest in the system's cache, so fsync follows. Its failure throws the same type
// as a failed write, and callers handle both alike.
void ResultsFile::write_durably(const std::string& text)
{
    write_all(descriptor_, text);
    if (::fsync(descriptor_) != 0)
        throw std::system_error(errno, std::generic_category());
}

std::unique_ptr<ResultsFile> open_results_file(const Options& options, std::ostream& errors)
{
    // These modes return before the constructor runs, so they never create the file.
    if (!options.results || options.help || options.version || options.answer_key)
        return nullptr;
    // This comes before the constructor because opening would already create the file or write a
    // header into it.
    for (const auto& other : { options.keys_file, options.record })
        if (other && same_file(*other, *options.results))
            throw UsageError { "--results cannot write to the file of --keys-file or --record: '" + *options.results + "'" };
    try {
        return std::make_unique<ResultsFile>(*options.results, errors);
    } catch (const std::runtime_error& error) {
        throw UsageError { error.what() };
    }
}

int status_with_results(int lesson_status, const ResultsFile* results, std::ostream& errors)
{
    if (!results || results->rows_lost() == 0)
        return lesson_status;
    int lost = results->rows_lost();
    errors << "ballistika: " << lost << (lost == 1 ? " row" : " rows") << " of this session could not be written to the results file '"
           << results->path() << "'\n";
    // Lost rows turn 0 into 1, while a status such as 3 stays 3.
    return lesson_status == 0 ? 1 : lesson_status;
}
