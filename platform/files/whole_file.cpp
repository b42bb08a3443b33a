/*
 * Keeps a file in step with the text written to it, in one of two ways chosen when it is opened.
 * For a regular file the whole text is kept in memory and the file is replaced at each write; a
 * pipe or device gets the bytes directly. A stream_ of -1 marks the first way.
 */
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/common/translation.h"
#include "platform/files/atomic_file.h"
#include "text/shown_text.h"

namespace {

// A name not taken yet, or one that cannot be looked at, becomes a regular file
// (the atomic file says why it cannot, if it cannot).
bool replaced_whole(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

}

WholeFile::WholeFile(std::string path, std::string what, std::string_view first)
    : path_(std::move(path))
    , what_(std::move(what))
{
    if (replaced_whole(path_)) {
        written_ = first;
        replace_with(written_);
        return;
    }
    // Without waiting, so that a named pipe with no reader is refused.
    stream_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (stream_ < 0)
        fail(errno);
    // Back to blocking, so that a full pipe makes write wait instead of failing with EAGAIN.
    int flags = ::fcntl(stream_, F_GETFL);
    if (flags < 0 || ::fcntl(stream_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        int error = errno;
        ::close(stream_);
        fail(error);
    }
    write_through(first);
}

WholeFile::~WholeFile()
{
    if (stream_ >= 0)
        ::close(stream_);
}

void WholeFile::write(std::string_view text)
{
    if (text.empty())
        return;
    if (stream_ >= 0) {
        write_through(text);
        return;
    }
    std::size_t before = written_.size();
    written_.append(text);
    try {
        replace_with(written_);
    } catch (...) {
        // The text that failed is taken back, so that a later write does not carry it along.
        written_.resize(before);
        throw;
    }
}

void WholeFile::replace_with(const std::string& whole)
{
    AtomicFile file(path_, what_);
    // When this throws, the destructor of the atomic file removes the temporary one.
    if (std::fwrite(whole.data(), 1, whole.size(), file.stream()) != whole.size())
        fail(errno);
    file.commit();
}

void WholeFile::write_through(std::string_view text)
{
    while (!text.empty()) {
        ssize_t written = ::write(stream_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(errno);
        // write may take fewer bytes than offered: if 4 of 10 go, the next pass offers the other
        // 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WholeFile::fail(int error)
{
    throw std::runtime_error(filled(translated("cannot write {what} {path}: {reason}"),
        { { "what", translated(what_.c_str()) }, { "path", shown_text(path_) }, { "reason", std::strerror(error) } }));
}
