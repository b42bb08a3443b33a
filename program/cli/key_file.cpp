/*
 * Reads a key script whole into memory, from a regular file or a pipe, within a fixed limit. The
 * file is opened first and then examined through its descriptor, so what is checked is what is
 * read; every refusal leaves as a UsageError.
 */
#include "program/cli/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/common/translation.h"
#include "program/cli/options.h"
#include "text/shown_text.h"

namespace {

constexpr std::size_t read_size = 64 * 1024;

// Owns the descriptor and closes it on every way out, the throws included. Copying is barred
// because two owners would close it twice.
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

// Takes the reason from errno, so call it straight after the call that failed.
[[noreturn]] void refuse_unreadable(const std::string& path)
{
    throw UsageError { filled(translated("cannot read key file {path}: {reason}"),
        { { "path", shown_text(path) }, { "reason", std::strerror(errno) } }) };
}

// The sentence names the file as {path}, and the size as {size}.
[[noreturn]] void refuse(const std::string& path, const char* sentence)
{
    throw UsageError { filled(translated(sentence),
        { { "path", shown_text(path) }, { "size", std::to_string(longest_key_script / (1024 * 1024)) } }) };
}

[[noreturn]] void refuse_too_long(const std::string& path)
{
    refuse(path, message_id("key file {path} is longer than {size} MiB, the most a key script may be"));
}

}

std::string read_key_file(const std::string& path)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        refuse_unreadable(path);
    OpenFile file(descriptor);
    struct stat status { };
    if (fstat(descriptor, &status) != 0)
        refuse_unreadable(path);
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        refuse(path, message_id("key file {path} is neither a regular file nor a pipe"));
    // Only a regular file's size is known beforehand; a pipe's length is found out in the loop
    // below.
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > longest_key_script)
        refuse_too_long(path);
    std::string text;
    std::array<char, read_size> buffer;
    for (;;) {
        ssize_t got = read(descriptor, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came; it is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuse_unreadable(path);
        if (got == 0)
            return text;
        // Checked before appending, which also catches a file that grew after fstat. Exactly
        // longest_key_script bytes still pass.
        if (text.size() + static_cast<std::size_t>(got) > longest_key_script)
            refuse_too_long(path);
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}
