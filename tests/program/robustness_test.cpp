// Bad input refused up front, nothing overwritten, nothing lost: the program as
// an attacker or an unlucky user meets it, from its command line, each fault with
// its exit status and message.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "program/cli/key_file.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// program run next sees the whole file. Content goes out by its length, so a NUL inside it is
// written like any other byte.
void write_file(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Lists files and folders at every depth by their path relative to the folder. A set makes two
// listings comparable whatever order the directory is walked in.
std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// What a message may hold: UTF-8 that prints, on lines of their own.
bool prints_cleanly(const std::string& text)
{
    // The loop has no step of its own: each round moves on by the length of the character just
    // decoded, so the next check begins on a character boundary.
    for (std::size_t at = 0; at < text.size();) {
        // An empty result means the bytes here do not start a valid character, which fails the
        // whole text. Newline is accepted before printability is asked about, since messages may
        // have several lines.
        auto character = first_utf8_character(std::string_view(text).substr(at));
        if (!character || (character->point != '\n' && !is_printable(character->point)))
            return false;
        at += character->length;
    }
    return true;
}

// Without a newline, find gives npos and substr returns the whole text, so an unterminated message
// is still checked.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The files each case may refer to.
void lay_out(const fs::path& folder)
{
    // The cases that aim an output at this file rely on this exact content, which is compared
    // again after each run.
    write_file(folder / "keys.txt", "<idle 3><shot keys>");
    // The shot is named after its own file: with --out set to the current folder, the shot 'keys'
    // would write keys.png, the very script being read.
    write_file(folder / "keys.png", "<idle 3><shot keys>");
    // The length of 10 counts the NUL: 7 bytes before it, the NUL, then 'b' and '>'. Without it
    // the string would end after '<shot a'.
    write_file(folder / "nul.keys", std::string("<shot a\0b>", 10));
    write_file(folder / "plain.txt", "a file, not a folder");
    // One byte over the bound, the smallest size that has to be refused.
    write_file(folder / "big.keys", std::string(longest_key_script + 1, 'a'));
    fs::create_directories(folder / "folder");
}

// One command line and how the program must turn it down. The message is searched for as a part of
// the line, so a case may give just the telling words.
struct Refusal {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string message; // found in the first line of standard error
};

// Ends just before the quoted item, which each case appends in its escaped form. Character 1 holds
// for all of them because the bad shot opens each script.
const std::string shot_refused
    = "a shot needs a plain file name (1 to 100 bytes of printable UTF-8, no / or \\) at character 1, item ";

TEST(Robustness, bad_names_paths_and_inputs_are_refused_before_any_work_with_one_clean_line)
{
    // Two dashes and 120000 letters make the 120002 bytes reported below. The message keeps the
    // first 100 bytes (the dashes and 98 letters), three dots and the last 50.
    const std::string long_argument = "--" + std::string(120000, 'x');
    // Inputs hold raw bytes, while the expected messages hold a doubled backslash, so the program
    // must print the escape as text. In the invalid UTF-8 case 0xC3 opens a two-byte character but
    // '(' cannot continue it; 0xC0 0xAF is a slash spelled in two bytes, which a plain search for
    // '/' would miss.
    const std::vector<Refusal> cases {
        // Shot names: a plain file name of printable characters, checked when the script is read.
        { "NUL in a name", { "--headless", "--keys-file", "nul.keys" }, 2, shot_refused + "'<shot a\\x00b>'" },
        { "newline in a name", { "--headless", "--keys", "<shot a\nb>" }, 2, shot_refused + "'<shot a\\nb>'" },
        { "terminal escape in a name", { "--headless", "--keys", "<shot \x1b[2J>" }, 2,
            shot_refused + "'<shot \\x1B[2J>'" },
        { "invalid UTF-8 in a name", { "--headless", "--keys", "<shot \xC3(>" }, 2, shot_refused + "'<shot \\xC3(>'" },
        { "overlong slash in a name", { "--headless", "--keys", "<shot \xC0\xAF>" }, 2,
            shot_refused + "'<shot \\xC0\\xAF>'" },
        { "right-to-left override in a name", { "--headless", "--keys", "<shot a\u202Eb>" }, 2,
            shot_refused + "'<shot a\\u202Eb>'" },
        { "name of 101 bytes", { "--headless", "--keys", "<shot " + std::string(101, 'n') + ">" }, 2,
            shot_refused + "'<shot " + std::string(101, 'n') + ">'" },
        { "parent folder as a name", { "--headless", "--keys", "<shot ..>" }, 2, shot_refused + "'<shot ..>'" },
        { "folder in a name", { "--headless", "--keys", "<shot a/b>" }, 2, shot_refused + "'<shot a/b>'" },
        // Outputs: checked, or the folder made, at start; never an input.
        { "empty output folder", { "--headless", "--keys", "a", "--out", "" }, 2, "--out needs a folder name" },
        { "output folder that is a file", { "--headless", "--keys", "<shot a>", "--out", "plain.txt" }, 2,
            "--out 'plain.txt' is not a folder" },
        { "empty screenshot", { "--headless", "--keys", "a", "--screenshot", "" }, 2,
            "--screenshot '' needs a file name" },
        { "screenshot that is a folder", { "--headless", "--keys", "a", "--screenshot", "folder" }, 2,
            "--screenshot 'folder' is a folder" },
        { "screenshot that is a device", { "--headless", "--keys", "a", "--screenshot", "/dev/null" }, 2,
            "--screenshot '/dev/null' is not a regular file" },
        { "screenshot in a missing folder", { "--headless", "--keys", "a", "--screenshot", "missing/end.png" }, 2,
            "--screenshot 'missing/end.png': the folder 'missing' does not exist" },
        { "screenshot over the key file", { "--headless", "--keys-file", "keys.txt", "--screenshot", "./keys.txt" }, 2,
            "--screenshot './keys.txt' is the key file" },
        { "shot over the key file", { "--headless", "--keys-file", "keys.png", "--out", "." }, 2,
            "the shot 'keys' writes './keys.png', which is the key file" },
        { "record over the key file", { "--record", "keys.txt", "--keys-file", "keys.txt" }, 2,
            "--record 'keys.txt' is the key file" },
        { "record that is a folder", { "--record", "folder" }, 2, "--record 'folder' is a folder" },
        // Inputs: a regular file or a pipe, of a bounded size.
        { "endless device as a key file", { "--headless", "--keys-file", "/dev/zero" }, 2,
            "key file '/dev/zero' is neither a regular file nor a pipe" },
        { "folder as a key file", { "--headless", "--keys-file", "folder" }, 2,
            "key file 'folder' is neither a regular file nor a pipe" },
        { "key file over the bound", { "--headless", "--keys-file", "big.keys" }, 2,
            "key file 'big.keys' is longer than 4 MiB, the most a key script may be" },
        // Arguments in messages: escaped, and cut short.
        { "escape and invalid byte in an option", { "--\x1b[31m\xFF" }, 2, "unknown option '--\\x1B[31m\\xFF'" },
        { "an argument of 120 KB", { long_argument }, 2,
            "unknown option '--" + std::string(98, 'x') + "..." + std::string(50, 'x') + "' (120002 bytes)" },
        { "control character in a speed", { "--headless", "--keys", "a", "--speed", "1\r2" }, 2, "not '1\\r2'" },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Refusal& c = cases[i];
        SCOPED_TRACE(c.what);
        // The index gives every case its own folder, so nothing one run leaves behind can enter
        // the listing of the next.
        fs::path folder = fresh_folder("robustness/refused_" + std::to_string(i));
        lay_out(folder);
        // Taken after the files are laid out and before the run, so any difference later is the
        // program's doing.
        std::set<std::string> before = names_in(folder);
        ProgramRun run = run_program(c.arguments, folder.string());

        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(first_line(run.err).find(c.message), std::string::npos) << run.err;
        // Holds even for the argument of 120002 bytes, whose quoted form shrinks to 153
        // characters.
        EXPECT_LT(first_line(run.err).size(), 300u);
        // Covers all of standard error, not just the first line, so input echoed further down must
        // be escaped too.
        EXPECT_TRUE(prints_cleanly(run.err)) << run.err;
        EXPECT_EQ(run.out, "");
        // Compares names alone: it catches a new folder, picture or temporary file, but not
        // changed content, hence the separate look at keys.txt.
        EXPECT_EQ(names_in(folder), before);
        EXPECT_EQ(read_file(folder / "keys.txt"), "<idle 3><shot keys>");
    }
}

TEST(Robustness, the_longest_name_and_a_missing_output_folder_are_accepted)
{
    fs::path folder = fresh_folder("robustness/accepted");
    // Exactly the upper limit of 100 bytes; the case of 101 bytes above is the other side of the
    // same edge.
    std::string name(100, 'n');
    // Neither 'new' nor 'pictures' exists yet, so the program has to make both levels.
    ProgramRun run = run_program(
        { "--headless", "--keys", "<idle 3><shot " + name + ">", "--out", "new/pictures" }, folder.string());
    // In this file a run whose script is accepted and carried out ends with 3, a refused command
    // line with 2 and a failed write with 1.
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "new/pictures" / (name + ".png")));
    // The line of a shot begins with its name, followed by a space.
    EXPECT_EQ(run.out.substr(0, run.out.find(' ')), name);
}

// A pipe is read up to the bound, like a file; a writer that goes on is cut off.
TEST(Robustness, a_key_script_from_a_pipe_is_read_up_to_the_bound)
{
    struct Case {
        const char* what;
        std::size_t bytes;
        int status;
        // Empty for the accepted script: searching for an empty string succeeds at position 0, so
        // the message check then asks for nothing.
        std::string message;
    };
    // The surplus of 100000 bytes is more than the 64 KiB a Linux pipe holds by default, so the
    // writer is still busy when the program stops reading at the bound.
    const Case cases[] {
        { "a script within the bound", 1000, 3, "" },
        { "a script beyond the bound", longest_key_script + 100000, 2, "key file 'keys.fifo' is longer than 4 MiB" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = fresh_folder("robustness/pipe");
        fs::path fifo = folder / "keys.fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Opening a FIFO for writing blocks until someone opens it for reading, so the writer
        // needs a process of its own beside the program.
        pid_t writer = fork();
        if (writer == 0) {
            int descriptor = open(fifo.c_str(), O_WRONLY);
            // '<idle 3>' takes 8 bytes and newlines fill the rest: 1000 bytes are 8 and 992. A
            // case must therefore ask for at least 8.
            std::string keys = "<idle 3>" + std::string(c.bytes - 8, '\n');
            // A write to a pipe may take only part of the data, so the loop goes on from where it
            // stopped. A failed open skips it altogether.
            for (std::size_t at = 0; descriptor >= 0 && at < keys.size();) {
                ssize_t written = write(descriptor, keys.data() + at, keys.size() - at);
                if (written <= 0)
                    break;
                at += static_cast<std::size_t>(written);
            }
            // Leaves without running the test program's exit handlers or flushing the stdio
            // buffers copied by the fork, which would print its output twice.
            _exit(0);
        }
        ProgramRun run = run_program({ "--headless", "--keys-file", "keys.fifo" }, folder.string());
        // Reaps the writer before the next case makes its folder and pipe afresh.
        waitpid(writer, nullptr, 0);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(first_line(run.err).find(c.message), std::string::npos) << run.err;
    }
}

TEST(Robustness, standard_output_that_cannot_be_written_ends_the_run_with_status_1_and_says_so)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // These are whole messages, compared with their final newline. The first names the shot
    // because its line is what could not be written; the others have only their text to print.
    const Case cases[] {
        { { "--headless", "--keys", "<idle 3><shot a>" },
            "ballistika: cannot write the line of the shot 'a' to the standard output: No space left on device\n" },
        { { "--help" }, "ballistika: cannot write the standard output: No space left on device\n" },
        { { "--version" }, "ballistika: cannot write the standard output: No space left on device\n" },
        { { "--answer-key" }, "ballistika: cannot write the standard output: No space left on device\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Linux answers every write to /dev/full with 'no space left on device', so the failure
        // needs no full disk.
        ProgramRun run = run_program(c.arguments, fresh_folder("robustness/full_output"), "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
    }
}

class FullDisk : public SmallDisk {
protected:
    FullDisk()
        : SmallDisk("robustness/full_disk")
    {
    }

    // Sends just the pictures to the small disk; the run itself gets an ordinary folder, so other
    // files do not compete for the room being measured.
    ProgramRun shoot(const std::string& keys)
    {
        return run_program(
            { "--headless", "--keys", keys, "--out", disk_.string() }, fresh_folder("robustness/full_disk_run"));
    }
};

// The solution page makes a picture of several disk pages.
const std::string solution_keys = "<idle 30><Enter><Enter><Enter><Down><Down><Enter><shot picture>";

TEST_F(FullDisk, a_picture_that_does_not_fit_leaves_the_earlier_one_and_no_temporary_file)
{
    ProgramRun first = shoot("<idle 3><shot picture>");
    ASSERT_EQ(first.status, 3) << first.err;
    // Kept in memory, to be compared byte for byte after each failed attempt.
    std::string earlier = read_file(disk_ / "picture.png");

    fs::path elsewhere = fresh_folder("robustness/full_disk_size");
    // The same script on an ordinary disk tells how large the new picture is, so the room can be
    // set from its real size.
    ASSERT_EQ(run_program({ "--headless", "--keys", solution_keys, "--out", elsewhere.string() }).status, 3);
    std::size_t needed = fs::file_size(elsewhere / "picture.png");
    struct statvfs space { };
    ASSERT_EQ(statvfs(disk_.c_str(), &space), 0);
    // Room for the first pages of the new picture but not its last, then none at all.
    std::vector<std::size_t> rooms { (needed - 1) / space.f_frsize * space.f_frsize, 0 };
    // Subtracting 1 before rounding down gives the largest whole number of blocks strictly smaller
    // than the picture. With 4096-byte blocks, 10000 bytes leave room for 8192; exactly 8192 bytes
    // leave 4096, where plain rounding would let the picture fit.
    for (std::size_t room : rooms) {
        SCOPED_TRACE(testing::Message() << room << " bytes free for a picture of " << needed);
        fill_leaving(room);
        ProgramRun second = shoot(solution_keys);
        EXPECT_EQ(second.status, 1);
        // rfind from position 0 can match only at the start, so 0 means the line begins with this
        // text.
        EXPECT_EQ(first_line(second.err)
                      .rfind("ballistika: cannot write " + shown_text((disk_ / "picture.png").string()) + ": ", 0),
            0u)
            << second.err;
        EXPECT_NE(first_line(second.err).find("No space left on device"), std::string::npos) << second.err;
        // The line of a shot must not appear when its picture was not written.
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(read_file(disk_ / "picture.png"), earlier);
        // The filler takes up the disk; any third name would be a temporary file left behind.
        EXPECT_EQ(names_in(disk_), (std::set<std::string> { "filler", "picture.png" }));
    }
}

}
