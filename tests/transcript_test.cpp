// The transcript of what a screen reader is told over a headless run: each
// announcement once, in order, as a line of UTF-8 written as it is made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/transcript.h"
#include "support/run_program.h"

namespace {

// A file that cannot be opened gives an empty list, which then fails the comparison with the
// expected lines.
std::vector<std::string> lines_of(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The title (its burst loop repainting its texts), the menu moved down twice and
// up once, the task, 45 typed and entered, the miss, and the replay prompt that
// the lesson prints again on every poll.
const std::string session = "<clock 12:00:00.00><idle 20><Enter><idle 5><Down><Down><Up><Enter>45<Enter><idle 30>";

// Compared byte for byte with the UTF-8 file, so spelling and punctuation are part of the
// expectation. From item 1 of 4, two steps down and one up announce 2, 3 and 2; item 2 therefore
// appears twice, but never twice in a row. The digits 4 and 5 are announced singly, then the whole
// 45.
const std::vector<std::string> said_over_the_session {
    "ПРОГРАММА ПО ИНФОРМАТИКЕ И ФИЗИКЕ",
    "УЧЕНИКА 8 'Г' КЛАССА - ЛУГОВСКОГО ДМИТРИЯ",
    "ГИМНАЗИЯ N 4093",
    "НАЖМИТЕ ВВОД",
    "С ПОМОЩЬЮ КЛАВИШ 'вниз' и 'вверх' ПЕРЕДВИГАЙСЯ ПО РАМКЕ.",
    "ПЕРЕХОРД К ПОДПУНКТАМ ОСУЩЕСТВЛЯЙ 'вводом'.",
    "Полное условие",
    "Краткое условие и ввод ответа",
    "Решение задачи",
    "Выход",
    "Полное условие, 1 из 4",
    "Краткое условие и ввод ответа, 2 из 4",
    "Решение задачи, 3 из 4",
    "Краткое условие и ввод ответа, 2 из 4",
    "Vo = 100 м/c",
    "S = 500 м",
    "Введи целое значение угла",
    "H = 325 м",
    "альфа - ?",
    "альфа = ?",
    "4",
    "5",
    "45",
    "МИМО!",
    "ХОЧЕШЬ ЕЩЕ РАЗ СТРЕЛЬНУТЬ? Y/N",
};

TEST(Transcript, a_headless_session_holds_each_announcement_once_in_order)
{
    std::string folder = fresh_folder("transcript");
    ProgramRun run = run_program({ "--headless", "--keys", session, "--transcript", "said.txt" }, folder);
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<std::string> said = lines_of(folder + "/said.txt");
    EXPECT_EQ(said, said_over_the_session);
    // Still runs when the comparison above has failed, and then points at the line where a repeat
    // occurred. Starting at 1 gives each line a predecessor and also copes with an empty list.
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_NE(said[i], said[i - 1]) << "said twice in a row at line " << i + 1;
}

// Plays the same keys with and without a transcript and compares the final pictures byte for byte,
// so that announcing cannot change the drawing.
TEST(Transcript, a_run_without_one_writes_none_and_draws_the_same)
{
    std::string folder = fresh_folder("transcript_pictures");
    std::string keys = session + "<shot end>";
    ProgramRun with = run_program({ "--headless", "--keys", keys, "--transcript", "said.txt", "--out", "with" }, folder);
    ProgramRun without = run_program({ "--headless", "--keys", keys, "--out", "without" }, folder);
    ASSERT_EQ(with.status, 3) << with.err;
    ASSERT_EQ(without.status, 3) << without.err;
    auto bytes = [&](const std::string& path) {
        std::ifstream file(folder + "/" + path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    };
    // Two missing files would both read as empty and compare equal, so one picture must be shown
    // to have content first.
    EXPECT_FALSE(bytes("with/end.png").empty());
    EXPECT_EQ(bytes("with/end.png"), bytes("without/end.png"));
    // The default-constructed iterator marks the end, so the distance is the number of entries:
    // the picture and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/without"), {}), 1);
}

// The file is read through a second stream while the transcript is still open, so text waiting in
// a buffer would be missed. An empty write in between must not add a blank line.
TEST(Transcript, lines_are_in_the_file_as_soon_as_they_are_written)
{
    std::string path = fresh_folder("transcript_file") + "/said.txt";
    Transcript transcript(path);
    transcript.write({ "первая", "вторая" });
    EXPECT_EQ(lines_of(path), (std::vector<std::string> { "первая", "вторая" }));
    transcript.write({});
    transcript.write({ "третья" });
    EXPECT_EQ(lines_of(path), (std::vector<std::string> { "первая", "вторая", "третья" }));
}

// The constructor itself has to throw, before any line is written, with the full path in its
// message.
TEST(Transcript, a_file_that_cannot_be_written_is_named)
{
    std::string path = fresh_folder("transcript_missing") + "/no/such/folder/said.txt";
    try {
        Transcript transcript(path);
        FAIL() << "no error for " << path;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot write the transcript '" + path + "'"), std::string::npos)
            << error.what();
    }
}

// Checked at start with the other outputs: refused with the usage status, naming
// the option, before anything is drawn or written.
TEST(Transcript, a_bad_transcript_is_refused_before_the_run)
{
    // The key file is written in a block of its own, so the stream is closed and its text is on
    // disk before the first run reads it.
    std::string folder = fresh_folder("transcript_refused");
    { std::ofstream keys(folder + "/session.keys"); keys << "<Enter>"; }
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // Each case meets a different check: a missing folder, a folder in place of a file, the input
    // file, and a path already taken by another output. In the last one the message names the
    // screenshot option, not the transcript.
    const Case cases[] = {
        { { "--transcript", "no/such/folder/said.txt" }, "--transcript 'no/such/folder/said.txt': the folder 'no/such/folder' does not exist" },
        { { "--transcript", "." }, "--transcript '.' is a folder" },
        { { "--transcript", "session.keys" }, "--transcript 'session.keys' is the key file" },
        { { "--screenshot", "said.txt", "--transcript", "said.txt" }, "--screenshot 'said.txt' is the transcript" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The common arguments are rebuilt for each case, so that options do not pile up from one
        // run to the next.
        std::vector<std::string> arguments { "--headless", "--keys-file", "session.keys" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
    // The third case names the key file as its transcript. Opening that for writing before the
    // check would have emptied it, so its content is read back here.
    std::ifstream keys(folder + "/session.keys");
    std::string kept;
    std::getline(keys, kept);
    EXPECT_EQ(kept, "<Enter>");
}

}
