// The worksheet: the pupil's sheet holds no equation of the solution and
// --with-solution adds them; the page of answers read back, every figure on it
// the physics module's (and the hand-worked one), no sentence against a figure.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/lesson_texts.h"
#include "lesson/physics.h"
#include "lesson/russian_texts.h"
#include "program/documents/worksheet.h"
#include "support/build_catalogues.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "text/cp866.h"

namespace {

// The lesson's texts are kept in CP866 while the page is UTF-8, so they are converted before being
// looked for.
std::string utf8(std::string_view cp866) { return cp866_to_utf8(std::string(cp866)); }

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The part of the page from the opening of the section of that class to its end.
std::string section_of(const std::string& html, const std::string& part)
{
    // The class must be exactly the word part and the given name. A missing section gives an empty
    // string, which the tests use to say that a part is absent.
    std::size_t start = html.find("<section class=\"part " + part + "\">");
    if (start == std::string::npos)
        return "";
    // The closing tag is left out. Were it missing, npos less start is still no shorter than what
    // remains, and substr takes the rest of the page.
    return html.substr(start, html.find("</section>", start) - start);
}

void replace_all(std::string& text, std::string_view what, std::string_view with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// What a reader sees: no tags, no pictures, the character references read, one
// blank between words.
std::string visible_text(const std::string& html)
{
    std::string text;
    bool in_tag = false;
    for (char c : html) {
        // A tag turns into a blank, so that words parted only by tags stay apart: 5 and 7 in
        // neighbouring cells are read as two numbers, not as 57.
        if (c == '<' || c == '>') {
            in_tag = c == '<';
            c = ' ';
        } else if (in_tag) {
            continue;
        }
        bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!(blank && !text.empty() && text.back() == ' '))
            text += blank ? ' ' : c;
    }
    // References are read after the tags are gone, so a written &lt; is not taken for the start of
    // one. &amp; comes last: read first, it would turn &amp;lt; into &lt; and then into a bracket.
    for (auto [reference, character] : { std::pair { "&lt;", "<" }, std::pair { "&gt;", ">" },
             std::pair { "&quot;", "\"" }, std::pair { "&amp;", "&" } })
        replace_all(text, reference, character);
    return text;
}

// The text between `open` and the next `close` from `at`, and `at` moved past it;
// none when `open` does not come again.
std::optional<std::string> next_between(
    const std::string& text, std::size_t& at, std::string_view open, std::string_view close)
{
    std::size_t start = text.find(open, at);
    if (start == std::string::npos)
        return std::nullopt;
    start += open.size();
    std::size_t end = text.find(close, start);
    // Without a close, the text runs to the end and at is set there, so the next search finds
    // nothing and a caller's loop ends.
    at = end == std::string::npos ? text.size() : end + close.size();
    return text.substr(start, end - start);
}

// "-191,0", "5,962": a decimal with a comma, its minus if it has one.
std::vector<std::string> decimals_in(const std::string& text)
{
    auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!digit(at) || (at > 0 && digit(at - 1)))
            continue;
        std::size_t end = at;
        while (digit(end))
            ++end;
        // The comma must have a digit right behind it, so a list such as 0–2, 4–9 holds no
        // decimal. Only the plain hyphen counts as a minus; the dash in 15–75 does not.
        if (end < text.size() && text[end] == ',' && digit(end + 1)) {
            std::size_t start = at > 0 && text[at - 1] == '-' ? at - 1 : at;
            for (++end; digit(end); ++end) { }
            found.push_back(text.substr(start, end - start));
        }
        at = end;
    }
    return found;
}

// Figures as the page writes them.
std::string comma(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string written = text;
    if (std::size_t point = written.find('.'); point != std::string::npos)
        written[point] = ',';
    // A small negative value such as -0.04 rounds to -0.0 at one place, and is written as plain
    // zero.
    return written == "-0,0" ? "0,0" : written;
}

// ---- The pupil's sheet and the solution ----------------------------------------------------

class Worksheet : public ::testing::Test {
protected:
    // The three pages are made once for the suite and only read by its tests. They are held by
    // pointer so that they are built when the suite starts, not before main.
    static void SetUpTestSuite()
    {
        pupil_ = new std::string(worksheet_html({}));
        solution_ = new std::string(worksheet_html({ .solution = true, .answer_key = false }));
        answers_ = new std::string(worksheet_html({ .solution = false, .answer_key = true }));
    }
    static void TearDownTestSuite()
    {
        delete pupil_;
        delete solution_;
        delete answers_;
    }
    static std::string* pupil_;
    static std::string* solution_;
    static std::string* answers_;
};
std::string* Worksheet::pupil_ = nullptr;
std::string* Worksheet::solution_ = nullptr;
std::string* Worksheet::answers_ = nullptr;

// The marks of an equation of the solution: its operators and functions.
const char* const equation_marks[] = { "cos", "sin", "tg", "t^2", "g *", "Voc", "Yoc", "Xoc" };

TEST_F(Worksheet, the_pupil_s_sheet_holds_the_problem_and_the_answer_line_but_no_equation_of_the_solution)
{
    const std::string& sheet = *pupil_;
    for (const PlacedText& line : russian_texts.statement.lines)
        EXPECT_TRUE(holds(sheet, utf8(line.text))) << utf8(line.text);
    for (const PlacedText& line : russian_texts.statement.data_lines)
        EXPECT_TRUE(holds(sheet, utf8(line.text))) << utf8(line.text);
    EXPECT_TRUE(holds(sheet, "g = 9,8 м/с²")) << "the textbook's g among the data";
    EXPECT_TRUE(holds(sheet, "class=\"work\"")) << "room to work";
    // Taken from the body on, because visible_text drops tags but would keep any text that stands
    // between them in the head.
    std::string seen = visible_text(sheet.substr(sheet.find("<body>")));
    // The colon, the equals sign and the degree sign are parted by single blanks in the visible
    // text, whatever tags or line ends lie between them on the page.
    EXPECT_TRUE(holds(seen, utf8(russian_texts.battlefield.instruction_line.text) + " : = °")) << "the answer line";

    // The next test looks for the same lines, converted in the same way, on the solution's page;
    // that keeps their absence here from being due to a wrong spelling.
    for (const PlacedText& line : russian_texts.solution.formula_lines)
        EXPECT_FALSE(holds(sheet, utf8(line.text))) << utf8(line.text);
    for (const PlacedText& caption : russian_texts.solution.captions)
        EXPECT_FALSE(holds(sheet, utf8(caption.text))) << utf8(caption.text);
    // Looked for in the visible text, as marks as short as tg or sin could also occur inside a
    // tag.
    for (const char* mark : equation_marks)
        EXPECT_FALSE(holds(seen, mark)) << mark;
    EXPECT_FALSE(holds(sheet, "Чертёж решения")) << "the solution's diagram";
    EXPECT_EQ(section_of(sheet, "answer-key"), "");
    EXPECT_EQ(section_of(sheet, "solution-page"), "");
}

TEST_F(Worksheet, with_the_solution_the_equations_follow_on_a_page_of_their_own)
{
    std::string page = section_of(*solution_, "solution-page");
    ASSERT_NE(page, "");
    for (const PlacedText& line : russian_texts.solution.formula_lines)
        EXPECT_TRUE(holds(page, utf8(line.text))) << utf8(line.text);
    for (const PlacedText& caption : russian_texts.solution.captions)
        EXPECT_TRUE(holds(page, utf8(caption.text))) << utf8(caption.text);
    EXPECT_TRUE(holds(page, "Чертёж решения"));
    EXPECT_EQ(section_of(*pupil_, "worksheet"), section_of(*solution_, "worksheet")) << "the pupil's sheet the same";
    EXPECT_EQ(section_of(*solution_, "answer-key"), "");
}

TEST(WorksheetFile, the_program_writes_each_combination_and_refuses_the_solution_alone)
{
    std::string folder = fresh_folder("worksheet_parts");
    struct Case {
        std::vector<std::string> options;
        bool solution, answers;
    };
    const Case cases[] = { { {}, false, false }, { { "--with-solution" }, true, false },
        { { "--answer-key" }, false, true }, { { "--with-solution", "--answer-key" }, true, true } };
    for (const Case& c : cases) {
        std::vector<std::string> arguments { "--worksheet", "sheet.html" };
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ProgramRun run = run_program(arguments, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string html = read_file(folder + "/sheet.html");
        // Comparing the whole file carries what the other tests find in worksheet_html over to the
        // program's output. The cases all write to one name, so this also shows that nothing of
        // the page before is left.
        EXPECT_EQ(html, worksheet_html({ c.solution, c.answers }));
    }
    ProgramRun alone = run_program({ "--with-solution" }, folder);
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(alone.err.starts_with("ballistika: --with-solution goes with --worksheet, not with the window\n"))
        << alone.err;
}

// ---- The page of answers -------------------------------------------------------------

std::map<std::string, std::string> marked_figures(const std::string& page)
{
    std::map<std::string, std::string> figures;
    std::size_t at = 0;
    while (std::optional<std::string> marked
        = next_between(page, at, "<span class=\"figure\" data-figure=\"", "</span>")) {
        // The marked text is the name, a quote and a bracket, then the figure, as in top">510,2;
        // the two characters between are skipped. A name used twice keeps its last figure.
        std::size_t name_end = marked->find("\">");
        figures[marked->substr(0, name_end)] = marked->substr(name_end + 2);
    }
    return figures;
}

// Each figure as worked by hand (physics_test.cpp shows the working), and the
// module's own at the page's precision: the page must give both.
TEST_F(Worksheet, the_answer_page_s_figures_are_the_hand_worked_ones_and_the_module_s)
{
    std::map<std::string, std::string> figures = marked_figures(section_of(*answers_, "answer-key"));
    physics::ShellFlight meeting = physics::shell_flight(33);
    physics::ShellFlight vertical = physics::shell_flight(90);
    struct Figure {
        const char* name;
        // by_hand is written out, and by_module is mostly computed, with the page's number of
        // places. Where both are the same literal, only the comparison with the page tests
        // anything.
        std::string by_hand, by_module;
    };
    // In the meeting at 33 degrees the shell is at 150.542 m and the body at 150.838 m, a gap of
    // -0.296 m. The page gives its size and its side apart, so 0,3 has to go with the word for
    // below.
    const Figure expected[] = {
        { "g", "g = 9,8", "g = " + comma(physics::gravity_m_s2, 1) },
        { "exact-angle", "33,02", comma(physics::exact_angle_deg(), 2) }, // arctg 0.65
        { "meeting-time", "5,962", comma(meeting.end_time_s, 3) },        // 500 / (100 cos 33)
        { "meeting-shell-y", "150,5", comma(meeting.shell_y_m, 1) },      // 324.704 - 174.162
        { "meeting-body", "150,8", comma(meeting.body_height_m, 1) },     // 325 - 174.162
        { "meeting-gap", "0,3", comma(std::abs(meeting.gap_m), 1) },
        { "meeting-side", "ниже", meeting.gap_m < 0 ? "ниже" : "выше" },
        { "body-landing", "8,144", comma(physics::body_landing_time_s(), 3) }, // sqrt(650 / 9.8)
        { "reach-threshold", "0,49", comma(9.8 * 500 / (100.0 * 100), 2) },    // g S / Vo^2
        { "reaching-angles", "15–75", "15–75" },                               // 14.67 to 75.33 degrees
        { "short-angles", "0–14 и 76–90", "0–14 и 76–90" },
        { "late-angles", "53–75", "53–75" },                           // from 52.1 degrees
        { "top", "510,2", comma(physics::shell_top_m(90), 1) },        // 10000 / 19.6
        { "fall-back-time", "20,408", comma(vertical.end_time_s, 3) }, // 200 / 9.8
        { "animation-hits", "33", "33" },
        { "animation-pass", "117", std::to_string(outcome_of_angle(33).passes) },
        { "fountain-angles", "0–2, 4–9, 11, 13, 15 и 17", "0–2, 4–9, 11, 13, 15 и 17" },
        { "unseen-landing-angles", "3, 10, 12, 14, 16 и 18", "3, 10, 12, 14, 16 и 18" },
        { "picture-short-angles", "15–18", "15–18" },
    };
    for (const Figure& figure : expected) {
        SCOPED_TRACE(figure.name);
        // Must come before the lookup by name below: that operator adds a missing name, which
        // would upset the count after the loop.
        ASSERT_TRUE(figures.contains(figure.name));
        EXPECT_EQ(figure.by_module, figure.by_hand);
        EXPECT_EQ(figures[figure.name], figure.by_hand);
    }
    EXPECT_EQ(figures.size(), std::size(expected)) << "a figure the test does not check";
}

// The angles' table: each row the module's figures and the animation's outcome.
TEST_F(Worksheet, the_answer_page_s_table_of_angles_is_the_module_s_and_the_animation_s)
{
    std::string page = section_of(*answers_, "answer-key");
    int rows = 0;
    std::size_t at = 0;
    while (std::optional<std::string> row = next_between(page, at, "<tr data-angle=\"", "</tr>")) {
        ++rows;
        // The row's text begins right after the opening quote, as in 33">, and stoi stops at the
        // first character that is no digit.
        int angle = std::stoi(*row);
        SCOPED_TRACE(testing::Message() << angle << " degrees");
        auto cell = [&](const std::string& name) {
            // Each cell is searched from the start of the row, so the order of the columns does
            // not matter. A missing cell gives (none), which equals no expected value.
            std::size_t from = 0;
            return next_between(*row, from, "<td class=\"" + name + "\">", "</td>").value_or("(none)");
        };
        physics::ShellFlight flight = physics::shell_flight(angle);
        bool reaches = flight.end == physics::ShellEnd::reaches_distance;
        EXPECT_EQ(cell("angle"), std::to_string(angle));
        EXPECT_EQ(cell("end"), reaches ? "x = S" : "на земле");
        EXPECT_EQ(cell("time"), comma(flight.end_time_s, 3));
        EXPECT_EQ(cell("shell-x"), comma(flight.shell_x_m, 1));
        EXPECT_EQ(cell("shell-y"), comma(flight.shell_y_m, 1));
        EXPECT_EQ(cell("body"), comma(flight.body_height_m, 1));
        // A shell that comes down short has no height at the body's distance to compare, so the
        // page has a dash in place of the gap.
        EXPECT_EQ(cell("gap"), reaches ? comma(flight.gap_m, 1) : "—");
        ShotOutcome outcome = outcome_of_angle(angle);
        // The order of the choices matters: a hit is named first, with its step, then rings, and
        // only for other ends do the fountain's columns decide between the two kinds of miss.
        std::string animation = outcome.end == ShotEnd::hit ? "попадание, шаг " + std::to_string(outcome.passes)
            : outcome.end == ShotEnd::rings                 ? "кольца"
            : outcome.fountain_columns.empty()              ? "мимо"
                                                            : "фонтан нефти, мимо";
        EXPECT_EQ(cell("animation"), animation);
    }
    EXPECT_GE(rows, 10);
    // Hand-worked rows (physics_test.cpp): 33 and 45 degrees.
    EXPECT_TRUE(holds(page,
        "<td class=\"time\">5,962</td><td class=\"shell-x\">500,0</td><td class=\"shell-y\">150,5</td>"
        "<td class=\"body\">150,8</td><td class=\"gap\">-0,3</td>"));
    // At 45 degrees the time is 500 / (100 cos 45) = 7.071 s and the fall 4.9 * 50 = 245 m. The
    // shell is at 500 - 245 = 255 m, the body at 325 - 245 = 80 m, and the gap is 175 m.
    EXPECT_TRUE(holds(page,
        "<td class=\"time\">7,071</td><td class=\"shell-x\">500,0</td><td class=\"shell-y\">255,0</td>"
        "<td class=\"body\">80,0</td><td class=\"gap\">175,0</td>"));
}

// Read back as a reader sees it: every decimal on the page is a figure of the
// problem or of its physics at some whole angle, never the animation's picture
// units passed off as metres (its 5.80 s and 136.5 m of the hit); and the words
// beside the figures say what the figures do.
TEST_F(Worksheet, no_sentence_of_the_answer_page_holds_a_figure_the_physics_does_not_give)
{
    std::string text = visible_text(section_of(*answers_, "answer-key"));
    std::set<std::string> known { "9,8", "0,65", "0,49", comma(physics::exact_angle_deg(), 2),
        comma(physics::body_landing_time_s(), 3), comma(physics::shell_top_m(90), 1) };
    // The gap goes in both signed and unsigned: the table has -0,3 where a sentence says 0,3 m
    // below. A decimal is accepted if it fits some angle, whether or not it belongs to the row it
    // stands in; the table's own test checks that.
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle) {
        physics::ShellFlight flight = physics::shell_flight(angle);
        for (const std::string& figure :
            { comma(flight.end_time_s, 3), comma(flight.shell_x_m, 1), comma(flight.shell_y_m, 1),
                comma(flight.body_height_m, 1), comma(flight.gap_m, 1), comma(std::abs(flight.gap_m), 1) })
            known.insert(figure);
    }
    std::vector<std::string> decimals = decimals_in(text);
    for (const std::string& decimal : decimals)
        EXPECT_TRUE(known.contains(decimal)) << decimal << " is no figure of the physics";
    // Shows that decimals were found at all; an empty list would satisfy the loop above.
    EXPECT_GT(decimals.size(), 50u);
    // The blank behind 5,80 keeps a time with three places, such as 5,803, from matching.
    for (const char* picture_figure : { "5,80 ", "136,5", "134,48", "499,05" })
        EXPECT_FALSE(holds(text, picture_figure)) << picture_figure;

    physics::ShellFlight meeting = physics::shell_flight(33);
    // The word is chosen by the sign of the module's gap: at 33 degrees it is negative, so the
    // sentence must put the shell 0,3 m below the body.
    EXPECT_TRUE(holds(text,
        "снаряд на " + comma(std::abs(meeting.gap_m), 1) + " м " + (meeting.gap_m < 0 ? "ниже" : "выше") + " тела"));
    // The phrase tested next says later than this meeting; it can be true of the body's landing
    // only while 5.962 s is less than 8.144 s.
    EXPECT_LT(meeting.end_time_s, physics::body_landing_time_s());
    EXPECT_TRUE(holds(text, "позже этой встречи"));
    EXPECT_TRUE(holds(text, "ускорением g")) << "one g for the shell and the body, as the physics has it";
    EXPECT_TRUE(holds(text, "g = 9,8 м/с²"));
}

}
