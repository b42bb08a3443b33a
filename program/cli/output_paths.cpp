#include "program/cli/output_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/common/translation.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// Where a name leads: the file once it exists, else the place it would be made.
struct Place {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path where;
};

Place place_of(const fs::path& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0)
        return Place { true, status.st_dev, status.st_ino, {} };
    // Made absolute first: of a name none of whose parts exist yet, weakly_canonical
    // gives the name back as it stands, "f" and "./f" apart.
    std::error_code error;
    fs::path where = fs::weakly_canonical(fs::absolute(path, error), error);
    return Place { false, 0, 0, error ? fs::path() : where };
}

bool same_place(const Place& first, const Place& second)
{
    if (first.exists != second.exists)
        return false;
    if (first.exists)
        return first.device == second.device && first.inode == second.inode;
    return !first.where.empty() && first.where == second.where;
}

void check_writable_folder(const fs::path& folder, const std::string& what)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw UsageError { filled(translated("{subject}: the folder {folder} does not exist"),
            { { "subject", what }, { "folder", shown_text(folder.string()) } }) };
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw UsageError { filled(translated("{subject}: cannot write in the folder {folder}: {reason}"),
            { { "subject", what }, { "folder", shown_text(folder.string()) }, { "reason", std::strerror(errno) } }) };
}

fs::path folder_of(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Opening a pipe to write waits until it has a reader: one without is refused at
// once instead. One with a reader stays open for the run (see HeldPipes).
void check_pipe_is_read(const RunFile& file, HeldPipes& held)
{
    int descriptor = ::open(file.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == ENXIO)
        throw UsageError { filled(
            translated("{subject} is a pipe that nobody reads"), { { "subject", file.subject } }) };
    if (descriptor < 0)
        throw UsageError { filled(
            translated("{subject}: {reason}"), { { "subject", file.subject }, { "reason", std::strerror(errno) } }) };
    held.hold(descriptor);
}

// A picture replaces its file whole, by a rename in its folder: whatever stands
// there must be a file too.
void check_picture_file(const RunFile& file, HeldPipes&)
{
    std::error_code error;
    fs::file_status status = fs::status(file.path, error);
    if (fs::is_directory(status))
        throw UsageError { filled(translated("{subject} is a folder"), { { "subject", file.subject } }) };
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw UsageError { filled(translated("{subject} is not a regular file"), { { "subject", file.subject } }) };
}

void check_screenshot(const RunFile& file, HeldPipes& held)
{
    if (file.path.empty())
        throw UsageError { filled(translated("{subject} needs a file name"), { { "subject", file.subject } }) };
    check_picture_file(file, held);
    check_writable_folder(folder_of(file.path), file.subject);
}

// The record, the flight tables, the transcript and the worksheet are written into
// the file as it stands, which may be a pipe or a device as well.
void check_stream(const RunFile& file, HeldPipes& held)
{
    if (file.path.empty())
        throw UsageError { filled(translated("{subject} needs a file name"), { { "subject", file.subject } }) };
    std::error_code error;
    fs::file_status status = fs::status(file.path, error);
    if (fs::is_directory(status))
        throw UsageError { filled(translated("{subject} is a folder"), { { "subject", file.subject } }) };
    if (!fs::exists(status))
        check_writable_folder(folder_of(file.path), file.subject);
    else if (access(file.path.c_str(), W_OK) != 0)
        throw UsageError { filled(
            translated("{subject}: {reason}"), { { "subject", file.subject }, { "reason", std::strerror(errno) } }) };
    else if (fs::is_fifo(status))
        check_pipe_is_read(file, held);
}

struct KindCheck {
    FileKind kind;
    void (*check)(const RunFile& file, HeldPipes& held);
};

// The key file is read, and so checked, before this; the results file as it
// opens; the shot folder is made last.
constexpr std::array kind_checks {
    KindCheck { FileKind::record, check_stream },
    KindCheck { FileKind::trail, check_stream },
    KindCheck { FileKind::pixel_trail, check_stream },
    KindCheck { FileKind::transcript, check_stream },
    KindCheck { FileKind::worksheet, check_stream },
    KindCheck { FileKind::screenshot, check_screenshot },
    KindCheck { FileKind::shot, check_picture_file },
};

void check_file(const RunFile& file, HeldPipes& held)
{
    for (const KindCheck& row : kind_checks)
        if (row.kind == file.kind)
            row.check(file, held);
}

std::set<std::string_view> shot_names(const script::Script& script)
{
    std::set<std::string_view> names;
    for (const script::Item& item : script.items())
        if (item.kind == script::Item::Kind::shot)
            names.insert(script.shot_name(item));
    return names;
}

void make_shot_folder(const fs::path& folder)
{
    std::string what = "--out " + shown_text(folder.string());
    if (folder.empty())
        throw UsageError { translated("--out needs a folder name") };
    make_folder_for(folder, what);
    check_writable_folder(folder, what);
}

}

std::vector<RunFile> files_of_run(const Options& options, const script::Script& script)
{
    std::vector<RunFile> files;
    for (const OptionRow& row : option_table()) {
        if (!row.takes_file() || !(options.*row.text))
            continue;
        const std::string& path = *(options.*row.text);
        files.push_back({ row.file, path, std::string(row.name) + " " + shown_text(path) });
    }
    fs::path folder = options.out_dir.value_or(".");
    for (std::string_view name : shot_names(script)) {
        fs::path path = script::shot_file(folder, name);
        // TRANSLATORS: the subject of the sentences about the files of a run, as "{subject} is a folder".
        files.push_back({ FileKind::shot, path,
            filled(translated("the shot {name} writes {path}, which"),
                { { "name", shown_text(name) }, { "path", shown_text(path.string()) } }) });
    }
    std::stable_sort(files.begin(), files.end(),
        [](const RunFile& first, const RunFile& second) { return first.kind < second.kind; });
    return files;
}

void check_no_file_twice(const std::vector<RunFile>& files)
{
    std::vector<Place> places;
    places.reserve(files.size());
    for (const RunFile& file : files)
        places.push_back(place_of(file.path));
    // The shots come last, so that each is compared with every other kind, and a
    // script of many shots costs no more than a pass over them for each option.
    auto shots
        = std::find_if(files.begin(), files.end(), [](const RunFile& file) { return file.kind == FileKind::shot; });
    std::size_t others = static_cast<std::size_t>(shots - files.begin());
    for (std::size_t later = 1; later < files.size(); ++later)
        for (std::size_t earlier = 0; earlier < std::min(later, others); ++earlier)
            if (same_place(places[later], places[earlier]))
                throw UsageError { filled(translated("{subject} is {kind} ({other})"),
                    { { "subject", files[later].subject }, { "kind", file_kind_name(files[earlier].kind) },
                        { "other", files[earlier].subject } }) };
}

HeldPipes::HeldPipes(HeldPipes&& other) noexcept
    : descriptors_(std::exchange(other.descriptors_, {}))
{
}

HeldPipes& HeldPipes::operator=(HeldPipes&& other) noexcept
{
    if (this != &other) {
        close_all();
        descriptors_ = std::exchange(other.descriptors_, {});
    }
    return *this;
}

HeldPipes::~HeldPipes() { close_all(); }

void HeldPipes::close_all()
{
    for (int descriptor : descriptors_)
        ::close(descriptor);
    descriptors_.clear();
}

bool same_file(const std::filesystem::path& first, const std::filesystem::path& second)
{
    return same_place(place_of(first), place_of(second));
}

HeldPipes check_output_paths(const Options& options, const script::Script& script)
{
    std::vector<RunFile> files = files_of_run(options, script);
    check_no_file_twice(files);
    HeldPipes held;
    for (const RunFile& file : files)
        check_file(file, held);
    bool has_shots
        = std::any_of(files.begin(), files.end(), [](const RunFile& file) { return file.kind == FileKind::shot; });
    if (has_shots || options.out_dir)
        make_shot_folder(options.out_dir.value_or("."));
    return held;
}

void make_folder_for(const fs::path& folder, const std::string& what)
{
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        throw UsageError { filled(translated("{subject} is not a folder"), { { "subject", what } }) };
    fs::create_directories(folder, error);
    if (error)
        throw UsageError { filled(translated("{subject}: cannot make the folder: {reason}"),
            { { "subject", what }, { "reason", error.message() } }) };
}
