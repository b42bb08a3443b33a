/*
 * Writes a file through a hidden temporary neighbour that is renamed over the target on commit.
 * The constructor creates the temporary file, lists it for removal by signal and opens a stream on
 * it; the caller fills the stream and then calls commit once. A non-null stream_ means the write
 * is still open, which is how discard knows whether there is a temporary file to remove.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/common/translation.h"
#include "text/shown_text.h"

namespace {

constexpr int tries_for_a_free_name = 100;
// Room in a file name for the new file's dot, suffix and ending.
constexpr std::size_t longest_kept_name = 200;

std::runtime_error write_error(const std::string& what, const std::filesystem::path& path, int error)
{
    const char* sentence = what.empty() ? message_id("cannot write {path}: {reason}")
                                        : message_id("cannot write {what} {path}: {reason}");
    // gettext answers an empty message with the catalogue's header, so an empty what is passed on
    // untranslated.
    return std::runtime_error(filled(translated(sentence),
        { { "what", what.empty() ? what : translated(what.c_str()) }, { "path", shown_text(path.string()) },
            { "reason", std::strerror(error) } }));
}

// ".NAME.1a2b3c4d.tmp" beside the file: hidden, and never a name the program
// writes itself.
std::filesystem::path temporary_name(const std::filesystem::path& path, std::random_device& random)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    // Built by appending: GCC 12 warns at -O3 about a text prepended to another.
    std::string name = ".";
    // The cut bounds the length: 1 + 200 + 13 bytes make at most 214, below the usual limit of
    // 255.
    name.append(path.filename().string().substr(0, longest_kept_name)).append(suffix);
    return path.parent_path() / name;
}

// The new file gets the old one's permissions; without an old file, those the
// umask gives.
void keep_permissions(const std::filesystem::path& path, int descriptor)
{
    struct stat old { };
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(descriptor, old.st_mode & 07777);
}

}

// File systems that cannot sync a folder have nothing to do there.
void sync_folder_of(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

AtomicFile::AtomicFile(std::filesystem::path path, std::string what)
    : path_(std::move(path))
    , what_(std::move(what))
{
    std::random_device random;
    int descriptor = -1;
    for (int tries = 0; descriptor < 0 && tries < tries_for_a_free_name; ++tries) {
        temporary_ = temporary_name(path_, random);
        HeldSignals held;
        // O_EXCL refuses a name already there, so no other file is overwritten; only that refusal
        // leads to another try.
        descriptor = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            listed_.emplace(temporary_.c_str());
        else if (errno != EEXIST)
            throw write_error(what_, path_, errno);
    }
    if (descriptor < 0)
        throw write_error(what_, path_, EEXIST);
    keep_permissions(path_, descriptor);
    stream_ = fdopen(descriptor, "wb");
    if (!stream_) {
        // The destructor does not run when the constructor throws, so the cleanup is done here,
        // with errno saved before the calls that may change it.
        int error = errno;
        close(descriptor);
        unlink(temporary_.c_str());
        listed_.reset();
        throw write_error(what_, path_, error);
    }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::commit()
{
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (std::fflush(stream_) != 0 || fsync(fileno(stream_)) != 0)
        fail(errno);
    // fclose releases the stream even when it fails, so the member is cleared first and discard
    // cannot close it again.
    std::FILE* stream = std::exchange(stream_, nullptr);
    if (std::fclose(stream) != 0 || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        int error = errno;
        unlink(temporary_.c_str());
        listed_.reset();
        throw write_error(what_, path_, error);
    }
    listed_.reset();
    sync_folder_of(path_);
}

void AtomicFile::fail(int error)
{
    discard();
    throw write_error(what_, path_, error);
}

void AtomicFile::discard()
{
    if (!stream_)
        return;
    std::fclose(stream_);
    stream_ = nullptr;
    // Unlinked before it is unlisted, so that a signal in between still finds the file in the
    // list.
    unlink(temporary_.c_str());
    listed_.reset();
}
