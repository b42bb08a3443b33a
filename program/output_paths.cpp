#include "program/output_paths.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/common/shown_text.h"

namespace {

namespace fs = std::filesystem;

// A file the run reads or keeps, which no picture may replace.
struct Kept {
    fs::path path;
    const char* name;
};

void check_writable_folder(const fs::path& folder, const std::string& what)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw UsageError { what + ": the folder " + shown_text(folder.string()) + " does not exist" };
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw UsageError { what + ": cannot write in the folder " + shown_text(folder.string()) + ": " + std::strerror(errno) };
}

void check_not_kept(const fs::path& path, const std::string& what, const std::vector<Kept>& kept)
{
    for (const Kept& file : kept)
        if (same_file(path, file.path))
            throw UsageError { what + " is " + file.name };
}

fs::path folder_of(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// A picture replaces its file whole, by a rename in its folder: whatever stands
// there must be a file too.
void check_picture_file(const fs::path& path, const std::string& what, const std::vector<Kept>& kept)
{
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        throw UsageError { what + " is a folder" };
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw UsageError { what + " is not a regular file" };
    check_not_kept(path, what, kept);
}

void check_screenshot(const fs::path& path, const std::vector<Kept>& kept)
{
    std::string what = "--screenshot " + shown_text(path.string());
    if (path.empty())
        throw UsageError { what + " needs a file name" };
    check_picture_file(path, what, kept);
    check_writable_folder(folder_of(path), what);
}

// The record and the transcript are written line by line into the file as it
// stands, which may be a pipe or a device as well.
void check_stream(const char* option, const fs::path& path, const std::vector<Kept>& kept)
{
    // Built by appending: GCC 12 warns at -O3 about a text prepended to another.
    std::string what = option;
    what.append(" ").append(shown_text(path.string()));
    if (path.empty())
        throw UsageError { what + " needs a file name" };
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        throw UsageError { what + " is a folder" };
    check_not_kept(path, what, kept);
    if (!fs::exists(status))
        check_writable_folder(folder_of(path), what);
    else if (access(path.c_str(), W_OK) != 0)
        throw UsageError { what + ": " + std::strerror(errno) };
}

// A flight table is opened, and a missing folder named, when the lesson's records
// start; here only that it is none of the files the run reads or keeps, which
// truncating it would destroy.
void check_table(const char* option, const fs::path& path, const std::vector<Kept>& kept)
{
    std::string what = option;
    what.append(" ").append(shown_text(path.string()));
    check_not_kept(path, what, kept);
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
        throw UsageError { "--out needs a folder name" };
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        throw UsageError { what + " is not a folder" };
    fs::create_directories(folder, error);
    if (error)
        throw UsageError { what + ": cannot make the folder: " + error.message() };
    check_writable_folder(folder, what);
}

void check_shots(const Options& options, const script::Script& script, const std::vector<Kept>& kept)
{
    auto names = shot_names(script);
    if (names.empty() && !options.out_dir)
        return;
    fs::path folder = options.out_dir.value_or(".");
    make_shot_folder(folder);
    for (std::string_view name : names) {
        fs::path path = script::shot_file(folder, name);
        check_picture_file(path, "the shot " + shown_text(name) + " writes " + shown_text(path.string()) + ", which", kept);
    }
}

}

bool same_file(const std::filesystem::path& first, const std::filesystem::path& second)
{
    std::error_code error;
    bool first_exists = fs::exists(first, error);
    bool second_exists = fs::exists(second, error);
    if (first_exists != second_exists)
        return false;
    if (first_exists)
        return fs::equivalent(first, second, error);
    // Made absolute first: a relative name with no part that exists yet stays
    // relative, so "x" and "./x" would seem to be two places.
    fs::path first_place = fs::weakly_canonical(fs::absolute(first), error);
    if (error)
        return false;
    fs::path second_place = fs::weakly_canonical(fs::absolute(second), error);
    return !error && first_place == second_place;
}

void check_output_paths(const Options& options, const script::Script& script)
{
    std::vector<Kept> kept;
    if (options.keys_file)
        kept.push_back({ *options.keys_file, "the key file" });
    if (options.record) {
        check_stream("--record", *options.record, kept);
        kept.push_back({ *options.record, "the record file" });
    }
    if (options.transcript) {
        check_stream("--transcript", *options.transcript, kept);
        kept.push_back({ *options.transcript, "the transcript" });
    }
    if (options.trail) {
        check_table("--trail", *options.trail, kept);
        kept.push_back({ *options.trail, "the trail file" });
    }
    if (options.trail_pixels) {
        check_table("--trail-pixels", *options.trail_pixels, kept);
        kept.push_back({ *options.trail_pixels, "the pixel trail file" });
    }
    if (options.screenshot)
        check_screenshot(*options.screenshot, kept);
    check_shots(options, script, kept);
}
