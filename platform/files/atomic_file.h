#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/temporary_files.h"

// A file written whole or not at all. The bytes go to a new file in the same
// folder, which takes the file's name only once all of them are on the disk; until
// then the old file stays as it was. A file not committed is removed, so a failed
// or abandoned write leaves nothing behind; so does a signal that ends the
// program (see remove_temporary_files_on).
// A file's new name (after a rename, or for a new file) is on the disk only once
// the folder holding it is: syncs the folder of the file.
void sync_folder_of(const std::filesystem::path& file);

class AtomicFile {
public:
    // Throws std::runtime_error naming the file when the new file cannot be made.
    // Messages name the file as what says it is ("the worksheet"), then its path.
    explicit AtomicFile(std::filesystem::path path, std::string what = "");
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* stream() const { return stream_; }

    // Writes out, syncs and closes the new file and renames it over the old one.
    // Throws std::runtime_error naming the file when any step fails; the old file
    // is then as it was and the new one removed.
    void commit();

private:
    [[noreturn]] void fail(int error);
    void discard();

    std::filesystem::path path_;
    std::string what_;
    std::filesystem::path temporary_;
    std::optional<ListedTemporaryFile> listed_;
    std::FILE* stream_ = nullptr;
};
