// The files of a run: one list of all it reads and writes, no two of them one file,
// and no output left waiting on a pipe that nobody reads.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "program/cli/output_paths.h"
#include "support/read_file.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The order matters to the pair test below, which takes each kind with the ones after it:
// shot_folder has to stand before shot for the skipped pair to be recognised. A kind added here
// changes the count of pairs checked there.
constexpr FileKind every_kind[] { FileKind::key_file, FileKind::record, FileKind::results, FileKind::trail,
    FileKind::pixel_trail, FileKind::transcript, FileKind::worksheet, FileKind::shot_folder, FileKind::screenshot,
    FileKind::shot };

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    // Folders are listed as well as files, so a run that only made a folder shows up too. Names
    // starting with .run- are left out.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.path().filename().string().starts_with(".run-"))
            names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// A run that names the file as one of the kind: the option of that kind, or for a
// shot, the script's <shot NAME> in the folder of --out.
struct Naming {
    // These add up over calls of name(), so one run can name the same file twice; names keeps what
    // a refusal must say of each option or shot.
    Options options;
    script::Script script;
    std::vector<std::string> names;

    void name(FileKind kind, const fs::path& path)
    {
        // For folder/new.png the shot sets out_dir to folder and the script to <shot new>. The
        // extension is dropped here, so the path has to end in .png to be the picture that the
        // shot writes. An earlier script and out_dir are replaced.
        if (kind == FileKind::shot) {
            options.out_dir = path.parent_path().string();
            script = script::parse("<shot " + path.stem().string() + ">");
            names.push_back("the shot '" + path.stem().string() + "'");
            return;
        }
        for (const OptionRow& row : option_table())
            if (row.file == kind) {
                options.*row.text = path.string();
                // The blank and the opening quote end the name, so --trail is not found by mistake
                // in a refusal that speaks of --trail-pixels.
                names.push_back(std::string(row.name) + " '");
            }
    }
};

// The reading end of a pipe, opened at once so that a run finds a reader, and read
// until the last writer closes it (or, when none came, until the run is over).
class PipeReader {
public:
    // With O_NONBLOCK, opening the reading end returns without waiting for a writer; a blocking
    // open would hang the test here, as the run that writes starts later.
    explicit PipeReader(const fs::path& pipe)
        : descriptor_(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , thread_([this] { read_all(); })
    {
    }
    ~PipeReader()
    {
        // Joins the thread before the descriptor is closed: the thread polls that descriptor, and
        // destroying a std::thread that is still joinable ends the process.
        text();
        ::close(descriptor_);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    // Call it when the run has ended. The join makes text_ complete and readable without a lock,
    // and a later call returns the same text.
    const std::string& text()
    {
        run_over_ = true;
        if (thread_.joinable())
            thread_.join();
        return text_;
    }

private:
    void read_all()
    {
        auto deadline = std::chrono::steady_clock::now() + 120s;
        while (descriptor_ >= 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd pipe { descriptor_, POLLIN, 0 };
            // Waits 20 ms at most, so that run_over_ is looked at often. The flag counts only when
            // nothing has come, so bytes still in the pipe after the run are read first.
            if (::poll(&pipe, 1, 20) == 0) {
                if (run_over_)
                    return;
                continue;
            }
            char buffer[4096];
            ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
            // Zero bytes means that the last writer has closed the pipe. A run that closed it
            // after checking and opened it again to write could end the reading here, and the text
            // would come out short.
            if (got == 0)
                return;
            if (got > 0)
                text_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    int descriptor_;
    std::atomic<bool> run_over_ = false;
    std::string text_;
    // Declared last because members are initialised in this order: read_all starts at once and
    // uses the descriptor, the flag and the text.
    std::thread thread_;
};

}

TEST(RunFiles, the_list_holds_every_file_the_options_and_the_script_name)
{
    Naming run;
    // One run names all the kinds at once, each with its number in the file name so that the
    // options do not share a path.
    for (FileKind kind : every_kind)
        run.name(kind, fs::path("folder") / ("file" + std::to_string(static_cast<int>(kind)) + ".x"));
    std::set<FileKind> listed;
    for (const RunFile& file : files_of_run(run.options, run.script))
        listed.insert(file.kind);
    EXPECT_EQ(listed, std::set<FileKind>(std::begin(every_kind), std::end(every_kind)));
    for (const OptionRow& row : option_table())
        if (row.takes_file()) {
            EXPECT_TRUE(row.text != nullptr && row.takes_value()) << row.name;
        }
}

// Every two kinds, spelled two ways each: a file yet to be made, by names that
// differ but lead to one place; and a file that is there, by its name and a link.
TEST(RunFiles, any_two_kinds_naming_one_file_are_refused_with_a_line_naming_both)
{
    // Absolute, so the paths do not hang on the directory the tests run in. The link's own target
    // is relative and is resolved from the folder of the link.
    fs::path folder = fs::absolute(fresh_folder("run_files_pairs"));
    std::ofstream(folder / "kept.png") << "kept";
    fs::create_symlink("kept.png", folder / "link.png");
    struct Spelling {
        const char* what;
        fs::path first, second;
    };
    // The folder sub is never made, so the second spelling leads to new.png only by working out
    // the dots in the name itself. All four names end in .png, which lets a shot write them too.
    const Spelling spellings[] {
        { "a new file", folder / "new.png", folder / "sub" / ".." / "new.png" },
        { "a file and a link to it", folder / "kept.png", folder / "link.png" },
    };
    int pairs = 0;
    for (std::size_t a = 0; a < std::size(every_kind); ++a) {
        for (std::size_t b = a + 1; b < std::size(every_kind); ++b) {
            FileKind first = every_kind[a], second = every_kind[b];
            // A shot's picture is in the shot folder, never the folder itself.
            if (first == FileKind::shot_folder && second == FileKind::shot)
                continue;
            ++pairs;
            for (const Spelling& spelling : spellings) {
                SCOPED_TRACE(std::string(file_kind_name(first)) + " and " + std::string(file_kind_name(second)) + ", "
                    + spelling.what);
                Naming clash;
                clash.name(first, spelling.first);
                clash.name(second, spelling.second);
                try {
                    check_no_file_twice(files_of_run(clash.options, clash.script));
                    ADD_FAILURE() << "accepted";
                } catch (const UsageError& error) {
                    for (const std::string& name : clash.names)
                        EXPECT_NE(error.problem.find(name), std::string::npos) << error.problem;
                    EXPECT_EQ(error.problem.find('\n'), std::string::npos) << error.problem;
                }
                // The same two kinds with different files must pass, which shows that the refusal
                // came from the shared file and not from the combination of kinds.
                Naming apart;
                apart.name(first, spelling.first);
                apart.name(second, folder / "other.png");
                EXPECT_NO_THROW(check_no_file_twice(files_of_run(apart.options, apart.script)));
            }
        }
    }
    // Ten kinds make 10 * 9 / 2 = 45 pairs, less the one skipped.
    EXPECT_EQ(pairs, 44);
}

TEST(RunFiles, a_clash_is_refused_at_start_with_status_2_and_nothing_is_written)
{
    const std::string shot = "<Enter><Down><Enter>33<Enter>";
    struct Case {
        std::vector<std::string> arguments;
        std::string refusal;
    };
    // The option named first in a refusal does not follow the command line: --trail-pixels f
    // stands before --results f in one case, and is still the one said to be the results file.
    // Without --out, a shot's picture goes to the current folder, hence './f.png'.
    const Case cases[] = {
        { { "--headless", "--keys", shot, "--results", "f", "--trail", "f" },
            "--trail 'f' is the results file (--results 'f')" },
        { { "--headless", "--keys", shot, "--results", "f", "--transcript", "f" },
            "--transcript 'f' is the results file (--results 'f')" },
        { { "--headless", "--keys", shot, "--results", "f", "--screenshot", "f" },
            "--screenshot 'f' is the results file (--results 'f')" },
        { { "--headless", "--keys", shot + "<shot f>", "--results", "f.png" },
            "the shot 'f' writes './f.png', which is the results file (--results 'f.png')" },
        { { "--headless", "--keys-file", "session.keys", "--trail", "./session.keys" },
            "--trail './session.keys' is the key file (--keys-file 'session.keys')" },
        { { "--headless", "--keys-file", "session.keys", "--results", "session.keys" },
            "--results 'session.keys' is the key file (--keys-file 'session.keys')" },
        { { "--headless", "--keys", shot, "--trail", "f", "--transcript", "new/../f" },
            "--transcript 'new/../f' is the trail file (--trail 'f')" },
        { { "--headless", "--keys", shot + "<shot f>", "--trail", "f.png" },
            "the shot 'f' writes './f.png', which is the trail file (--trail 'f.png')" },
        { { "--headless", "--keys", shot, "--trail", "f", "--out", "f" }, "--out 'f' is the trail file (--trail 'f')" },
        { { "--headless", "--keys", "<shot f>", "--out", "pictures", "--screenshot", "pictures/f.png" },
            "the shot 'f' writes 'pictures/f.png', which is the screenshot (--screenshot 'pictures/f.png')" },
        { { "--record", "f", "--trail", "f" }, "--trail 'f' is the record file (--record 'f')" },
        { { "--headless", "--keys", shot, "--trail-pixels", "f", "--results", "f" },
            "--trail-pixels 'f' is the results file (--results 'f')" },
        { { "--record", "f", "--results", "f" }, "--results 'f' is the record file (--record 'f')" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        fs::path folder = fresh_folder("run_files_clash");
        std::ofstream(folder / "session.keys") << shot;
        // The program runs inside this folder, so the bare names in the arguments land there and
        // names_in can see what it wrote.
        ProgramRun run = run_program(c.arguments, folder.string());

        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(first_line(run.err), "ballistika: " + c.refusal);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names_in(folder), std::set<std::string> { "session.keys" });
        // The key file is itself one side of two of the clashes, so its contents must have
        // survived, not just its name.
        EXPECT_EQ(read_file(folder / "session.keys"), shot);
    }
}

// Opening a pipe to write waits for a reader: without one, the run is refused at
// once instead of waiting for good. The deadline turns a hang into a failure.
TEST(OutputPipes, a_pipe_nobody_reads_is_refused_at_start_rather_than_waited_for)
{
    const std::vector<std::vector<std::string>> runs {
        { "--headless", "--keys", "<Enter>", "--trail", "pipe" },
        { "--headless", "--keys", "<Enter>", "--trail-pixels", "pipe" },
        { "--headless", "--keys", "<Enter>", "--transcript", "pipe" },
        { "--worksheet", "pipe" },
        { "--record", "pipe" },
    };
    for (const std::vector<std::string>& arguments : runs) {
        const std::string& option = arguments[arguments.size() - 2];
        SCOPED_TRACE(option);
        fs::path folder = fresh_folder("output_pipes_unread");
        ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
        ProgramRun run = run_program_within(60s, arguments, folder.string());

        ASSERT_FALSE(run.timed_out) << "the run waited for a reader";
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(first_line(run.err), "ballistika: " + option + " 'pipe' is a pipe that nobody reads");
    }
}

// A pipe with a reader is written as a file would be, whole; the check's own
// opening does not end the reader's input early.
TEST(OutputPipes, a_pipe_with_a_reader_gets_what_a_file_would)
{
    const std::string shots = "<Enter><Down><Enter>33<Enter>y45<Enter>";
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // The option comes last so that the name of a file or a pipe can be appended. The clock is
    // given for the runs with keys, as the two outputs must match byte for byte.
    const Case cases[] = {
        { { "--headless", "--clock", "12:00:00.00", "--keys", shots, "--trail" }, 3 },
        { { "--headless", "--clock", "12:00:00.00", "--keys", shots, "--trail-pixels" }, 3 },
        { { "--headless", "--clock", "12:00:00.00", "--keys", shots, "--transcript" }, 3 },
        { { "--worksheet" }, 0 },
    };
    for (const Case& c : cases) {
        std::string option = c.arguments.back();
        SCOPED_TRACE(option);
        fs::path folder = fresh_folder("output_pipes_read");
        std::vector<std::string> to_file = c.arguments, to_pipe = c.arguments;
        to_file.push_back("file");
        to_pipe.push_back("pipe");
        ProgramRun file_run = run_program_within(120s, to_file, folder.string());
        ASSERT_EQ(file_run.status, c.status) << file_run.err;
        std::string expected = read_file(folder / "file");
        // An empty file would let a pipe that received nothing pass the comparison.
        ASSERT_FALSE(expected.empty());

        ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
        // Opened before the run starts, since a pipe without a reader is refused.
        PipeReader reader(folder / "pipe");
        ASSERT_TRUE(reader.is_open());
        ProgramRun pipe_run = run_program_within(120s, to_pipe, folder.string());
        ASSERT_FALSE(pipe_run.timed_out) << "the run waited on the pipe";
        EXPECT_EQ(pipe_run.status, c.status) << pipe_run.err;
        EXPECT_EQ(reader.text(), expected);
    }
}
