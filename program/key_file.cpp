/*
 * Reads a key script from a regular file or a pipe into memory, up to a fixed length. Each refusal
 * is a UsageError that names the path, worded by one of the helpers that never return.
 */
#include "program/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "program/options.h"
#include "program/program_words.h"
#include "text/filled_text.h"
#include "text/shown_text.h"

namespace {

constexpr std::size_t read_size = 64 * 1024;

// Owns the descriptor, so the throws during reading do not leak it. Copying is off because two
// owners would close it twice.
class OpenFile {
public:
    explicit OpenFile(int descriptor)
        : descriptor_(descriptor)
    {
    }
    ~OpenFile() { close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Words the current errno, so it has to be called straight after the system call that failed.
[[noreturn]] void refuse_unreadable(const std::string& path)
{
    throw UsageError { filled(program_words::cannot_read_key_file, { shown_text(path), std::strerror(errno) }) };
}

[[noreturn]] void refuse(const std::string& path, const std::string& problem)
{
    throw UsageError { filled(program_words::key_file_refused, { shown_text(path), problem }) };
}

[[noreturn]] void refuse_too_long(const std::string& path)
{
    refuse(path, filled(program_words::key_file_too_long, { std::to_string(longest_key_script / (1024 * 1024)) }));
}

}

std::string read_key_file(const std::string& path)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        refuse_unreadable(path);
    OpenFile file(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        refuse_unreadable(path);
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        refuse(path, std::string(program_words::key_file_not_readable));
    // Refuses a long file before reading it. A pipe has no size to go by and a file may grow, so
    // the loop checks the length again.
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > longest_key_script)
        refuse_too_long(path);
    std::string text;
    std::array<char, read_size> buffer;
    for (;;) {
        ssize_t got = read(descriptor, buffer.data(), buffer.size());
        // A signal that came before any data is no failure: the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuse_unreadable(path);
        if (got == 0)
            return text;
        // Checked before the append, so text never passes the limit; a script of exactly that
        // length is accepted.
        if (text.size() + static_cast<std::size_t>(got) > longest_key_script)
            refuse_too_long(path);
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}
