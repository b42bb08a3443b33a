/*
 * Chooses the folder for saved pictures and writes each picture there under a fresh name.
 * pictures_folder tries its sources in turn and lets usable reject the unsuitable ones, so a bad
 * value falls through to the next source. The user's folder file is read under strict limits and
 * then parsed as plain text, without a shell. save_picture relies on the system to create the file
 * exclusively, so no separate check for an existing name is needed, and reports failures in its
 * result together with the errno.
 */
#include "platform/pictures/pictures_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/translation.h"
#include "text/shown_text.h"

namespace {

// The equals sign is part of the key, so a line with a space before it does not match.
constexpr std::string_view pictures_key = "XDG_PICTURES_DIR=";
constexpr std::string_view home_variable = "$HOME";
// Pictures saved within the same second share a time stamp; this bounds the search for a free
// suffix.
constexpr int names_to_try = 1000;
// A user-dirs.dirs holds a few lines; anything longer is not one.
constexpr std::size_t longest_user_dirs = 64 * 1024;

bool is_regular(const struct stat& status) { return S_ISREG(status.st_mode); }

// The file's text when it is a regular file of at most longest_user_dirs bytes,
// else an empty text. Nothing else is read: a FIFO would block the window and a
// device such as /dev/zero never ends. It is opened without blocking, and looked
// at again once open, since the name may have been replaced meanwhile.
std::string read_user_dirs(const std::filesystem::path& path)
{
    struct stat status { };
    // stat follows links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &status) != 0 || !is_regular(status))
        return {};
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    std::string text;
    bool whole = ::fstat(descriptor, &status) == 0 && is_regular(status);
    char chunk[4096];
    // Reading goes on at exactly the limit, so that a file of 64 KiB still meets its end and is
    // accepted, while a longer one exceeds the limit by at most one chunk and is refused below.
    while (whole && text.size() <= longest_user_dirs) {
        ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero is the end of the file. An error drops the whole text, so that half a file is
            // not parsed as if it were complete.
            whole = got == 0;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (!whole || text.size() > longest_user_dirs)
        return {};
    return text;
}

// "$HOME" or "$HOME/..." with the home folder put in; any other value as it is.
std::string with_home(std::string_view value, const std::string& home)
{
    if (!value.starts_with(home_variable))
        return std::string(value);
    std::string_view rest = value.substr(home_variable.size());
    // "$HOMEWORK/x" merely begins with the same letters; it stays as it is and is later refused
    // for not being absolute.
    if (!rest.empty() && rest.front() != '/')
        return std::string(value);
    return home + std::string(rest);
}

// The carriage return is stripped too, so a file with CRLF line ends parses the same; otherwise
// the closing quote would not be the last character.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool is_folder(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string without_trailing_slashes(std::string path)
{
    // A lone "/" is kept, so the root folder does not become an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A folder named by an absolute path, and not the home folder itself: a relative
// one would depend on the folder the program was started in.
std::optional<std::string> usable(std::optional<std::string> folder, const std::optional<std::string>& home)
{
    if (!folder || !folder->starts_with('/'))
        return std::nullopt;
    // The comparison is of text without trailing slashes: "/home/u/" equals "/home/u", but a link
    // leading to the home folder is not recognised.
    if (home && without_trailing_slashes(*folder) == without_trailing_slashes(*home))
        return std::nullopt;
    return folder;
}

std::string picture_name(const std::tm& time, int attempt)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &time);
    // Built by appending: GCC 12 warns at -O3 about a text prepended to another.
    std::string name = "ballistika-";
    name.append(stamp);
    // The first attempt has no suffix, so the second name ends in "-2".
    if (attempt > 1)
        name.append("-").append(std::to_string(attempt));
    return name.append(".png");
}

SavedPicture failure(const std::string& folder, int error)
{
    return SavedPicture { false, {},
        filled(translated("cannot save the screen in {folder}: {reason}"),
            { { "folder", shown_text(folder) }, { "reason", std::strerror(error) } }),
        error };
}

bool write_all(int descriptor, std::string_view bytes)
{
    // write may take only part of the bytes; the loop goes on with the rest and repeats a call
    // interrupted by a signal.
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}

std::optional<std::string> process_environment(const char* name)
{
    // A variable set to nothing gives an empty string, not nullopt, so callers must treat the two
    // cases themselves.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> pictures_dir_in_user_dirs(std::string_view text, const std::string& home)
{
    std::optional<std::string> found;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a newline; the rest then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (!line.starts_with(pictures_key))
            continue;
        std::string_view value = line.substr(pictures_key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string folder = with_home(value, home);
        // A later line replaces an earlier one, as an assignment in a shell would, but one without
        // an absolute path leaves the earlier value standing.
        if (folder.starts_with('/'))
            found = folder;
    }
    return found;
}

std::string pictures_folder(const EnvironmentLookup& environment)
{
    std::optional<std::string> home = environment("HOME");
    if (auto folder = usable(environment("XDG_PICTURES_DIR"), home))
        return *folder;
    std::optional<std::string> config = environment("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset.
    if ((!config || config->empty()) && home)
        config = *home + "/.config";
    // The home folder is needed even when the configuration folder is known, because the file's
    // value may contain $HOME.
    if (config && home) {
        std::string user_dirs = read_user_dirs(std::filesystem::path(*config) / "user-dirs.dirs");
        if (auto folder = usable(pictures_dir_in_user_dirs(user_dirs, *home), home))
            return *folder;
    }
    if (home && is_folder(*home + "/Pictures"))
        return *home + "/Pictures";
    return ".";
}

SavedPicture save_picture(const std::string& folder, std::string_view png, const std::tm& local_time)
{
    std::error_code made;
    // A failure here is not reported at once: if the folder is unusable, the open below fails and
    // gives the reason.
    std::filesystem::create_directories(folder, made);
    for (int attempt = 1; attempt <= names_to_try; ++attempt) {
        std::string path = (std::filesystem::path(folder) / picture_name(local_time, attempt)).string();
        // O_EXCL makes checking and creating one step: a name already taken, even by a dangling
        // link, fails with EEXIST, and two programs saving at once cannot get the same file.
        int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        // Another name would not help against a missing permission or a full disk, so errors other
        // than EEXIST end the search.
        if (descriptor < 0)
            return failure(folder, errno);
        bool written = write_all(descriptor, png);
        // Kept now, because close may overwrite errno.
        int write_error = errno;
        // close can report a write error that was delayed until then, so the picture counts as
        // saved only when it succeeds too. Otherwise the incomplete file is removed.
        bool closed = ::close(descriptor) == 0;
        if (written && closed)
            return SavedPicture { true, path, {} };
        ::unlink(path.c_str());
        return failure(folder, written ? errno : write_error);
    }
    return failure(folder, EEXIST);
}
