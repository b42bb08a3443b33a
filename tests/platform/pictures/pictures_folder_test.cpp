// Where PrtSc's pictures go, and that saving one never replaces or follows
// anything that is already there.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/pictures/pictures_folder.h"
#include "support/calendar_time.h"
#include "support/read_file.h"
#include "support/run_program.h"

namespace {

// Missing parent folders are made first. The stream is a temporary, closed at the end of its
// statement, so the whole text is in the file before the caller goes on.
void write_file(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The lookup holds its own copy of the map, so it may outlive a map written in the call. A
// variable that is not set gives nothing, while one set to an empty text gives that text, and the
// cases below need both.
EnvironmentLookup environment_of(const std::map<std::string, std::string>& variables)
{
    return [variables](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// pictures_folder in a child process, so that a read that blocks or never ends
// fails its case at the deadline instead of holding up the test (or filling the
// memory); nothing when the child has not answered by then.
std::optional<std::string> pictures_folder_within(std::chrono::seconds limit, const EnvironmentLookup& environment)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    pid_t child = ::fork();
    if (child == 0) {
        // The child never returns into the test: a throw ends it too.
        ::close(ends[0]);
        // _exit ends the child without running the exit handlers or flushing the buffers it shares
        // in copy with the test process. A short write or a throw gives status 1, which the parent
        // turns into no answer.
        try {
            std::string folder = pictures_folder(environment);
            bool written = ::write(ends[1], folder.data(), folder.size()) == static_cast<ssize_t>(folder.size());
            ::_exit(written ? 0 : 1);
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(ends[1]);
    // One deadline covers the whole answer. The time left is worked out anew before each poll, so
    // a child that sends its answer in pieces cannot stretch the limit.
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::string answer;
    bool ended = false;
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable { ends[0], POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0)
            break;
        char chunk[512];
        ssize_t got = ::read(ends[0], chunk, sizeof chunk);
        if (got > 0)
            answer.append(chunk, static_cast<std::size_t>(got));
        // A read of 0 bytes is the end of the pipe, which comes only when no process holds the
        // writing end. That is why the parent closes its own copy before this loop; otherwise each
        // answer would run into the deadline.
        ended = got == 0;
    }
    ::close(ends[0]);
    // A child that missed the deadline may be blocked for good, so it is killed before waitpid,
    // which would otherwise wait with it. waitpid is called in either case, so no ended child is
    // left behind.
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The text counts only if the pipe reached its end and the child exited with 0; part of a
    // folder name is never returned.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

// Each home is laid out so that one source decides the answer, and the cases then go down the
// order of the sources. The lookup is a parameter, so the real environment of the test run plays
// no part.
TEST(PicturesFolder, the_variable_then_the_user_dirs_file_then_pictures_in_home_then_here)
{
    std::string root = fresh_folder("pictures_folder");
    std::string home_with_file = root + "/with_file";
    write_file(home_with_file + "/.config/user-dirs.dirs",
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    std::string home_with_own_config = root + "/own_config";
    write_file(root + "/elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pictures\"\n");
    std::string home_with_pictures = root + "/with_pictures";
    std::filesystem::create_directories(home_with_pictures + "/Pictures");
    std::string bare_home = root + "/bare";
    std::filesystem::create_directories(bare_home);
    // In a user-dirs file a folder equal to the home itself means that the folder is switched off.
    // Pictures is made here as well, so the case shows the search going on to it instead of taking
    // the home.
    std::string home_switched_off = root + "/switched_off";
    write_file(home_switched_off + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    std::filesystem::create_directories(home_switched_off + "/Pictures");

    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string folder;
    };
    const Case cases[] = {
        { "the variable", { { "HOME", home_with_file }, { "XDG_PICTURES_DIR", "/data/shots" } }, "/data/shots" },
        { "a relative variable is no folder", { { "HOME", home_with_pictures }, { "XDG_PICTURES_DIR", "shots" } },
            home_with_pictures + "/Pictures" },
        { "the variable naming home itself is no folder",
            { { "HOME", home_with_pictures }, { "XDG_PICTURES_DIR", home_with_pictures + "/" } },
            home_with_pictures + "/Pictures" },
        { "an empty variable", { { "HOME", bare_home }, { "XDG_PICTURES_DIR", "" } }, "." },
        { "the user-dirs file, $HOME replaced", { { "HOME", home_with_file } }, home_with_file + "/Bilder" },
        { "the user-dirs file in XDG_CONFIG_HOME",
            { { "HOME", home_with_own_config }, { "XDG_CONFIG_HOME", root + "/elsewhere" } }, "/srv/pictures" },
        { "the user-dirs file switching it off", { { "HOME", home_switched_off } }, home_switched_off + "/Pictures" },
        { "Pictures in home", { { "HOME", home_with_pictures } }, home_with_pictures + "/Pictures" },
        { "a home without it", { { "HOME", bare_home } }, "." },
        { "no home at all", {}, "." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictures_folder(environment_of(c.environment)), c.folder);
    }
}

// The parser is tested on text alone, without files. A later line replaces an earlier one only if
// its value is usable: "../elsewhere" leaves "$HOME/new" standing. $HOME counts only as a whole
// path part, so "$HOMEPictures" gives nothing. The home itself is returned here; it is
// pictures_folder that passes over it.
TEST(PicturesFolder, the_user_dirs_line_is_read_as_the_file_writes_it)
{
    struct Case {
        const char* text;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        { "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/pupil/Pictures" },
        { "  XDG_PICTURES_DIR=\"/mnt/school/Картинки\"\r\n", "/mnt/school/Картинки" },
        { "#XDG_PICTURES_DIR=\"$HOME/old\"\nXDG_PICTURES_DIR=\"$HOME/new\"", "/home/pupil/new" },
        { "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt },
        { "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt },
        { "XDG_PICTURES_DIR=\"$HOMEPictures\"\n", std::nullopt },
        { "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/pupil" },
        { "XDG_PICTURES_DIR=\"$HOME/new\"\nXDG_PICTURES_DIR=\"../elsewhere\"\n", "/home/pupil/new" },
        { "", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pictures_dir_in_user_dirs(c.text, "/home/pupil"), c.folder);
    }
}

// Only a regular file of at most 64 KiB is read, and only an absolute value
// taken; anything else leaves the folder to the fallback, here the current
// folder. A FIFO read would wait for a writer for ever, /dev/zero never ends.
TEST(PicturesFolder, the_user_dirs_file_is_read_only_when_it_is_a_small_regular_file_naming_an_absolute_folder)
{
    std::string root = fresh_folder("pictures_folder_user_dirs");
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    // Fills up with one long line of # to exactly the given size. The line has 34 bytes, so 64 KiB
    // takes 65501 signs and a newline. The size must be greater than the line's, or the unsigned
    // subtraction wraps round.
    auto padded_to = [&](std::size_t size) { return line + std::string(size - line.size() - 1, '#') + "\n"; };
    std::string linked_text = root + "/linked.dirs";
    write_file(linked_text, line);

    struct Case {
        const char* name;
        // Puts the case's object at the path, which must still be free. It returns nothing because
        // ASSERT_EQ can only be used in a void function.
        std::function<void(const std::string& path)> make;
        bool taken;
    };
    const Case cases[] = {
        { "a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false },
        { "a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
            false },
        { "a link to a folder", [&](const std::string& path) { std::filesystem::create_symlink(root, path); }, false },
        { "a file of one byte over 64 KiB",
            [&](const std::string& path) { write_file(path, padded_to(64 * 1024 + 1)); }, false },
        { "a relative value", [](const std::string& path) { write_file(path, "XDG_PICTURES_DIR=\"Pictures\"\n"); },
            false },
        { "$HOME/Pictures", [&](const std::string& path) { write_file(path, line); }, true },
        { "a file of 64 KiB", [&](const std::string& path) { write_file(path, padded_to(64 * 1024)); }, true },
        { "a link to a regular file",
            [&](const std::string& path) { std::filesystem::create_symlink(linked_text, path); }, true },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A home of its own for each case keeps the path free: mkfifo and create_symlink fail on a
        // name that exists. Neither makes parent folders, so .config is created first.
        std::string home = root + "/home" + std::to_string(++number);
        std::filesystem::create_directories(home + "/.config");
        c.make(home + "/.config/user-dirs.dirs");
        std::optional<std::string> folder
            = pictures_folder_within(std::chrono::seconds(20), environment_of({ { "HOME", home } }));
        // No home here has a Pictures folder, so home + "/Pictures" can only have come from the
        // file, and a rejected file ends at ".". A child that hung or failed shows as "(no
        // answer)", which matches neither.
        EXPECT_EQ(folder.value_or("(no answer)"), c.taken ? home + "/Pictures" : ".");
    }
}

// A fixed time makes the file names predictable, and one digit in the minute and second shows that
// they are padded with zeros.
std::tm noon_on_new_years_eve() { return calendar_time(2026, 12, 31, 12, 5, 9); }

TEST(SavePicture, a_new_file_each_time_named_by_the_time_and_never_an_earlier_one)
{
    // The last two folders do not exist yet, so the first save has to create them.
    std::string folder = fresh_folder("save_picture") + "/new/pictures";
    std::tm time = noon_on_new_years_eve();

    SavedPicture first = save_picture(folder, "first", time);
    ASSERT_TRUE(first.saved) << first.error;
    EXPECT_EQ(first.path, folder + "/ballistika-2026-12-31-12-05-09.png");
    SavedPicture second = save_picture(folder, "second", time);
    ASSERT_TRUE(second.saved) << second.error;
    EXPECT_EQ(second.path, folder + "/ballistika-2026-12-31-12-05-09-2.png");

    // The link points at nothing, so a check that follows links would call the name free, and
    // writing there would create elsewhere.png. The name must count as taken, which moves the
    // third picture on to -4.
    std::filesystem::create_symlink(folder + "/elsewhere.png", folder + "/ballistika-2026-12-31-12-05-09-3.png");
    SavedPicture third = save_picture(folder, "third", time);
    ASSERT_TRUE(third.saved) << third.error;
    EXPECT_EQ(third.path, folder + "/ballistika-2026-12-31-12-05-09-4.png");

    // Read only after all three saves, so a later one that wrote over an earlier picture would
    // show.
    EXPECT_EQ(read_file(first.path), "first");
    EXPECT_EQ(read_file(second.path), "second");
    EXPECT_EQ(read_file(third.path), "third");
    EXPECT_FALSE(std::filesystem::exists(folder + "/elsewhere.png"));
}

TEST(SavePicture, a_folder_that_cannot_be_written_is_named_with_the_reason)
{
    std::string root = fresh_folder("save_picture_fails");
    // A regular file stands where a parent folder is needed, so creating the folder fails with
    // ENOTDIR whatever rights the test runs with.
    write_file(root + "/a_file", "not a folder");
    SavedPicture saved = save_picture(root + "/a_file/pictures", "png", noon_on_new_years_eve());
    EXPECT_FALSE(saved.saved);
    // A failed save gives no path, so the folder that was tried appears only in the error text.
    // The error number is kept beside the text for callers that tell reasons apart.
    EXPECT_EQ(saved.path, "");
    EXPECT_EQ(saved.error, "cannot save the screen in '" + root + "/a_file/pictures': Not a directory");
    EXPECT_EQ(saved.error_number, ENOTDIR);
}

// The folder comes from the environment: the window's title and standard error
// show it escaped, not as the terminal would take it.
TEST(SavePicture, a_folder_named_with_a_control_character_is_shown_escaped)
{
    std::string root = fresh_folder("save_picture_escaped");
    write_file(root + "/a_file", "not a folder");
    // ESC ] 0 ; up to BEL is the terminal sequence that sets the window title. The same regular
    // file as above makes the save fail, so that the name reaches the message.
    SavedPicture saved = save_picture(root + "/a_file/\x1b]0;title\x07", "png", noon_on_new_years_eve());
    EXPECT_FALSE(saved.saved);
    // Only the two control characters change, each to \x and two capital hex digits; the printable
    // part of the sequence stays as it is.
    EXPECT_EQ(saved.error, "cannot save the screen in '" + root + "/a_file/\\x1B]0;title\\x07': Not a directory");
}

}
