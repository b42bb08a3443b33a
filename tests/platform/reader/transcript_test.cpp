// The transcript of what a screen reader is told over a headless run: each
// announcement once, in order, as a line of UTF-8 written as it is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reader/transcript.h"
#include "support/run_program.h"

namespace {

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
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_NE(said[i], said[i - 1]) << "said twice in a row at line " << i + 1;
}

TEST(Transcript, a_run_without_one_writes_none_and_draws_the_same)
{
    std::string folder = fresh_folder("transcript_pictures");
    std::string keys = session + "<shot end>";
    ProgramRun with
        = run_program({ "--headless", "--keys", keys, "--transcript", "said.txt", "--out", "with" }, folder);
    ProgramRun without = run_program({ "--headless", "--keys", keys, "--out", "without" }, folder);
    ASSERT_EQ(with.status, 3) << with.err;
    ASSERT_EQ(without.status, 3) << without.err;
    auto bytes = [&](const std::string& path) {
        std::ifstream file(folder + "/" + path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    };
    EXPECT_FALSE(bytes("with/end.png").empty());
    EXPECT_EQ(bytes("with/end.png"), bytes("without/end.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/without"), {}), 1);
}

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
    std::string folder = fresh_folder("transcript_refused");
    {
        std::ofstream keys(folder + "/session.keys");
        keys << "<Enter>";
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        { { "--transcript", "no/such/folder/said.txt" },
            "--transcript 'no/such/folder/said.txt': the folder 'no/such/folder' does not exist" },
        { { "--transcript", "." }, "--transcript '.' is a folder" },
        { { "--transcript", "session.keys" }, "--transcript 'session.keys' is the key file" },
        { { "--screenshot", "said.txt", "--transcript", "said.txt" }, "--screenshot 'said.txt' is the transcript" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::vector<std::string> arguments { "--headless", "--keys-file", "session.keys" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
    std::ifstream keys(folder + "/session.keys");
    std::string kept;
    std::getline(keys, kept);
    EXPECT_EQ(kept, "<Enter>");
}

// ---- The solution, in every language ------------------------------------------------

// The menu's third item, the solution, then the menu again.
const std::string solution_session = "<clock 12:00:00.00><idle 20><Enter><Down><Down><Enter><idle 5><Enter><idle 5>";

struct SolutionCase {
    std::string language;
    // The menu's item the solution is chosen by, and the footer that ends the page.
    std::string chosen;
    std::string footer;
    // The captions, each one line before its equations, and the equations' counts.
    std::vector<std::string> captions;
    std::string first_equation;
};

const std::vector<SolutionCase> solution_cases {
    { "ru", "Решение задачи, 3 из 4", "ДЛЯ ВЫХОДА В МЕНЮ НАЖМИТЕ ВВОД",
        { "Уравнения движений", "Условия попадания", "Решая систему, получим" },
        "икс цэ равно икс нулевое цэ плюс вэ нулевое цэ, умноженное на тэ, умноженное на косинус альфа" },
    { "en", "Worked solution, 3 of 4", "PRESS ENTER FOR THE MENU",
        { "Equations of motion", "Conditions for a hit", "Solving the system, we get" },
        "x c equals x nought c plus v nought c times t times cosine alpha" },
    { "uk", "Розв'язання, 3 з 4", "ВИХІД У МЕНЮ - НАТИСНІТЬ ВВІД",
        { "Рівняння руху", "Умови влучання", "Розв'язуючи систему, отримаємо" },
        "ікс це дорівнює ікс нульове це плюс ве нульове це, помножене на те, помножене на косинус альфа" },
    { "be", "Рашэнне задачы, 3 з 4", "ВЫХАД У МЕНЮ - НАЦІСНІЦЕ ЎВОД",
        { "Ураўненні руху", "Умовы трапляння", "Развязваючы сістэму, атрымаем" },
        "ікс снарада роўна ікс пачатковае снарада плюс вэ пачатковае снарада, памножанае на тэ, памножанае на косінус "
        "альфа" },
    { "kk", "Есептің шешуі, 4 ішінен 3", "МӘЗІРГЕ ШЫҒУ: ЕНГІЗУДІ БАСЫҢЫЗ",
        { "Қозғалыс теңдеулері", "Тию шарттары", "Жүйені шеше отырып, аламыз" },
        "икс цэ тең икс нөлдік цэ қосу вэ нөлдік цэ көбейту тэ көбейту косинус альфа" },
};

// A run of Latin letters longer than two: a formula's symbols left unread.
bool has_latin_run(const std::string& line)
{
    std::size_t run = 0;
    for (char c : line) {
        run = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? run + 1 : 0;
        if (run > 2)
            return true;
    }
    return false;
}

// Read in the order a pupil follows the page: the data, what is sought and the
// diagram in a sentence first, then each caption whole before its equations, the
// equations in words (no symbol of the screen's left in them), the footer last.
TEST(Transcript, the_solution_is_read_in_its_logical_order_with_its_formulas_in_words)
{
    for (const SolutionCase& c : solution_cases) {
        SCOPED_TRACE(c.language);
        std::string folder = fresh_folder("transcript_solution_" + c.language);
        ProgramRun run = run_program(
            { "--headless", "--lang", c.language, "--keys", solution_session, "--transcript", "said.txt" }, folder);
        ASSERT_EQ(run.status, 3) << run.err;
        std::vector<std::string> said = lines_of(folder + "/said.txt");
        auto chosen = std::find(said.begin(), said.end(), c.chosen);
        ASSERT_NE(chosen, said.end());
        auto footer = std::find(chosen, said.end(), c.footer);
        ASSERT_NE(footer, said.end());
        std::vector<std::string> page(chosen + 1, footer);
        ASSERT_EQ(page.size(), 3u + 2u + 3u + 9u)
            << "the data, the sought angle and the diagram, three captions, nine formulas";

        std::vector<std::size_t> caption_at;
        for (const std::string& caption : c.captions) {
            auto found = std::find(page.begin(), page.end(), caption);
            ASSERT_NE(found, page.end()) << caption;
            caption_at.push_back(static_cast<std::size_t>(found - page.begin()));
        }
        EXPECT_EQ(caption_at, (std::vector<std::size_t> { 5, 10, 15 }));
        EXPECT_EQ(page[6], c.first_equation);
        for (const std::string& line : page) {
            EXPECT_EQ(line.find_first_of("*/^()"), std::string::npos) << line;
            std::istringstream words(line);
            for (std::string word; words >> word;)
                for (const char* symbol : { "Xoc", "Voc", "Yoc", "Xc", "Yc", "cos", "sin", "tg", "t^2" })
                    EXPECT_NE(word, symbol) << line;
            if (c.language != "en") {
                EXPECT_FALSE(has_latin_run(line)) << line;
            }
        }
    }
}

// Every other line of the Russian lesson is said as before: the shot task's
// data as it stands, and an answer refused is announced before the question
// comes again.
TEST(Transcript, a_refused_angle_is_announced_before_the_question_comes_again)
{
    std::string folder = fresh_folder("transcript_refused_angle");
    ProgramRun run = run_program(
        { "--headless", "--keys", "<clock 12:00:00.00><idle 20><Enter><Down><Enter>200<Enter>4x<Enter><idle 5>",
            "--transcript", "said.txt" },
        folder);
    ASSERT_EQ(run.status, 3) << run.err;
    std::vector<std::string> said = lines_of(folder + "/said.txt");
    auto first = std::find(said.begin(), said.end(), "200");
    ASSERT_NE(first, said.end());
    const std::vector<std::string> expected { "200", "угол должен быть целым числом от 0 до 90", "альфа = ?", "4", "x",
        "4x", "угол должен быть целым числом от 0 до 90", "альфа = ?" };
    EXPECT_EQ(
        std::vector<std::string>(first, std::min(first + static_cast<std::ptrdiff_t>(expected.size()), said.end())),
        expected);
    EXPECT_NE(std::find(said.begin(), said.end(), "Vo = 100 м/c"), said.end()) << "the shot task's data as before";
}

}
