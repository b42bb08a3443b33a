// The teacher's report: a class's results files read back (the older four
// columns too), its figures against a hand-made class, the page's chart against
// the counts, names escaped, and the same as a workbook with its chart.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "program/class_report/class_figures.h"
#include "program/class_report/class_results.h"
#include "program/class_report/report_page.h"
#include "program/records/results_file.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing folders first, since an output stream makes none. The content is written
// byte for byte, so a CR LF or a missing last newline reaches the reader as given; the unnamed
// stream closes at the end of its statement, so the file is complete on return.
void write_file(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Neither header constant ends its line, so the newline is added here; the file with CR LF line
// ends builds its own header instead.
const std::string header = std::string(results_header) + "\n";
const std::string older_header = std::string(shots_only_header) + "\n";
// Holds what HTML must escape (angle brackets, ampersand, quotes) and what CSV must double
// (quotes), so one pupil exercises both.
const std::string tricky_name = "<b>Ann & \"Bo\"</b>";

// A hand-made class of five: Анна hits on her third shot and shoots once more;
// Борис reads the solution and hits at once (his file saved by a spreadsheet);
// Вера never hits, changes machines and takes a half-hour break; Глеб's file is
// of the older four columns, given by its name; the fifth pupil, whose name is
// markup, reads the solution after two shots and hits. The folder also holds a
// table that is no results file, a note and a spreadsheet's lock file.
struct HandMadeClass {
    fs::path folder;
    // Lies beside the class folder, not in it, so it is read only when given as an argument of its
    // own.
    fs::path older_file;
};

// Builds the class anew in a folder of the given name; each test passes its own name, so none sees
// another's files. The rows hold 17 shots, of which one cannot be read: 16 count.
HandMadeClass hand_made_class(const std::string& name)
{
    fs::path work = fresh_folder(name);
    HandMadeClass made { work / "class", work / "Глеб.csv" };
    write_file(made.folder / "Иванова Анна.csv",
        header
            + "2026-12-24 10:00:00,45,miss,,Иванова Анна,kab-1,no\n"
              "2026-12-24 10:01:00,30,miss,,Иванова Анна,kab-1,no\n"
              "2026-12-24 10:02:30,033,hit,117,Иванова Анна,kab-1,no\n"
              "2026-12-24 10:04:00,abc,miss,,Иванова Анна,kab-1,no\n"
              "2026-12-24 10:03:00,60,miss,,Иванова Анна,kab-1,no\n");
    // Begins with a UTF-8 byte order mark and ends its lines with CR LF; if the mark were kept,
    // the header would not match.
    write_file(made.folder / "Борис.csv",
        "\xEF\xBB\xBF" + std::string(results_header) + "\r\n2026-12-24 10:05:00,33,hit,117,Борис,kab-2,yes\r\n");
    // The last row has no newline and must still be read. The break lies between 10:01 and 10:31,
    // where the machine changes too.
    write_file(made.folder / "Ёлкина Вера.csv",
        header
            + "2026-12-24 10:00:00,45,miss,,Ёлкина Вера,kab-3,no\n"
              "2026-12-24 10:01:00,57,miss,,Ёлкина Вера,kab-3,no\n"
              "2026-12-24 10:31:00,45,miss,,Ёлкина Вера,kab-4,no\n"
              "2026-12-24 10:32:00,60,miss,,Ёлкина Вера,kab-4,no");
    // These rows name no pupil, so the name has to come from the file's name. The second hit, at
    // 10:12:00, must not lengthen the time on the task.
    write_file(made.older_file,
        older_header
            + "2026-12-24 10:10:00,57,miss,\n2026-12-24 10:10:40,34,miss,\n2026-12-24 10:11:30,33,hit,117\n"
              "2026-12-24 10:12:00,33,hit,117\n");
    // The file's name differs from the pupil column, and the column must win. The oil fountain's
    // row has an empty angle, which is read as 0 and not left out as abc is.
    write_file(made.folder / "%3Cb%3EAnn.csv",
        header + "2026-12-24 10:20:00,90,rings,,\"" + "<b>Ann & \"\"Bo\"\"</b>"
            + "\",kab-5,no\n"
              "2026-12-24 10:20:30,,oil fountain,,\"<b>Ann & \"\"Bo\"\"</b>\",kab-5,no\n"
              "2026-12-24 10:25:00,33,hit,117,\"<b>Ann & \"\"Bo\"\"</b>\",kab-5,yes\n");
    // A table with a foreign header has to be reported in the notes, while the two files after it,
    // whose names do not end in .csv, are passed over silently.
    write_file(made.folder / "notes.csv", "Name,Score\nAnna,5\n");
    write_file(made.folder / "readme.txt", "not a table\n");
    write_file(made.folder / ".~lock.Борис.csv#", "lock\n");
    return made;
}

// Gives a folder and a single file in one call, so both ways of naming results are read together;
// what is left out is told in the notes.
ClassResults read_hand_made_class(const HandMadeClass& made, std::ostream& notes)
{
    return read_class_results({ made.folder.string(), made.older_file.string() }, notes);
}

// The shots of the hand-made class at each angle tried.
const std::map<int, int> shots_by_angle
    = { { 0, 1 }, { 30, 1 }, { 33, 5 }, { 34, 1 }, { 45, 3 }, { 57, 2 }, { 60, 2 }, { 90, 1 } };

// The page is read by plain scanning: std::regex draws warnings from GCC 12 in the
// sanitizer build.

// Each text between an opening and the closing after it.
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close)
{
    std::vector<std::string> found;
    // The search goes on one character after the opening's start, not after the closing, so found
    // texts may overlap: "((a)" with round brackets gives "(a" and then "a".
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        std::size_t start = at + open.size(), end = text.find(close, start);
        // With no closing from here on, no later opening can have one either, so the scan may
        // stop.
        if (end == std::string::npos)
            break;
        found.push_back(text.substr(start, end - start));
    }
    return found;
}

// The value of an attribute in the text of a tag, or "(none)".
std::string attribute(const std::string& tag, const std::string& name)
{
    // The blank before the name keeps "y" from matching the end of a longer attribute name. An
    // empty value comes back as an empty string; "(none)" stands only for a missing attribute, and
    // makes std::stoi or std::stod throw.
    std::vector<std::string> values = between(tag, " " + name + "=\"", "\"");
    return values.empty() ? "(none)" : values.front();
}

// An attribute of every tag that starts so.
std::vector<std::string> attributes(const std::string& page, const std::string& tag_start, const std::string& name)
{
    std::vector<std::string> values;
    // The tag's start is put back before the search because it may itself hold the attribute:
    // after "<tr data-angle" is cut off, only the value is left, without its name.
    for (const std::string& tag : between(page, tag_start, ">"))
        values.push_back(attribute(tag_start + tag, name));
    return values;
}

// Drops the tags but leaves entities as they are, so a test still sees whether a name was escaped:
// "&lt;b&gt;" stays, while a real "<b>" would vanish.
std::string without_markup(const std::string& html)
{
    std::string text;
    bool in_tag = false;
    for (char c : html) {
        // Either bracket sets the state and is itself dropped: "<" enters a tag, ">" leaves it.
        if (c == '<' || c == '>')
            in_tag = c == '<';
        else if (!in_tag)
            text += c;
    }
    return text;
}

// Each cell of each pupil's row, its markup taken out.
std::vector<std::vector<std::string>> pupil_rows(const std::string& page)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : between(page, "<tr class=\"pupil\">", "</tr>")) {
        std::vector<std::string> cells;
        // The opening is "<td" without its bracket, so cells with attributes are found too; what
        // is left of the tag is then cut off up to the first ">".
        for (const std::string& cell : between(row, "<td", "</td>"))
            cells.push_back(without_markup(cell.substr(cell.find('>') + 1)));
        rows.push_back(cells);
    }
    return rows;
}

std::string output_of(const std::string& command)
{
    // The command runs through the shell, and leaving the function closes the pipe and waits for
    // it. Its exit status is not looked at, so a command that fails shows only as missing output.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    // Appends by the count read, since the buffer has no terminating zero; a read of 0 bytes ends
    // the loop.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, got);
    return text;
}

// The workbook as a spreadsheet reads it back: its cells with their types, and
// its charts with their series' ranges.
std::vector<std::string> read_back_workbook(const fs::path& path)
{
    // One line for each item, its parts separated by tabs: for a cell the sheet, the address, "n"
    // for a number or "s" for text, and the value.
    return lines_of(
        output_of("/usr/bin/python3 '" TEST_SOURCE_DIR "/support/read_workbook.py' '" + path.string() + "'"));
}

TEST(ClassReport, a_csv_record_takes_quotes_doubled_quotes_newlines_in_quotes_and_cr_lf)
{
    struct Case {
        std::string text;
        std::vector<std::string> fields;
        std::string rest;
    };
    // Beside the quoting, the cases fix the edges: an empty last field before CR LF is kept, text
    // without a line end is still a record, and a quote inside an unquoted field is an ordinary
    // character.
    const Case cases[] = {
        { "a,b,c\nnext", { "a", "b", "c" }, "next" },
        { "a,,\r\nnext", { "a", "", "" }, "next" },
        { "\"a,b\",\"say \"\"hi\"\"\",\"\"\n", { "a,b", "say \"hi\"", "" }, "" },
        { "\"two\nlines\",x\ny", { "two\nlines", "x" }, "y" },
        { "no end", { "no end" }, "" },
        { "a\"b,c\n", { "a\"b", "c" }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // csv_record moves this view past the record it read, so what is left shows where the next
        // one would begin.
        std::string_view rest = c.text;
        EXPECT_EQ(csv_record(rest), c.fields);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(ClassReport, the_class_is_read_from_folders_and_files_by_pupil_in_the_alphabets_order_and_by_time)
{
    HandMadeClass made = hand_made_class("report_read");
    std::ostringstream notes;
    ClassResults results = read_hand_made_class(made, notes);

    std::vector<std::string> pupils, angles;
    for (const PupilShots& pupil : results.pupils) {
        pupils.push_back(pupil.pupil);
        std::string tried;
        for (const ClassShot& shot : pupil.shots)
            tried += (tried.empty() ? "" : " ") + std::to_string(shot.angle);
        angles.push_back(tried);
    }
    // Ё has to sort between Г and И. By character code it would come before Б, so a plain
    // comparison of strings fails here. The name in markup comes before the letters.
    EXPECT_EQ(pupils, (std::vector<std::string> { tricky_name, "Борис", "Глеб", "Ёлкина Вера", "Иванова Анна" }));
    EXPECT_EQ(angles, (std::vector<std::string> { "90 0 33", "33", "57 34 33 33", "45 57 45 60", "45 30 33 60" }));
    // Five results files count; the table with the foreign header does not, though it was opened
    // and noted.
    EXPECT_EQ(results.files, 5);
    EXPECT_EQ(results.rows_left_out, 1);
    // The older columns do not say whether the solution was read, which must stay apart from a
    // "no".
    EXPECT_EQ(results.pupils[2].shots[0].solution_read, std::nullopt);
    EXPECT_EQ(results.pupils[2].shots[0].machine, "");
    EXPECT_EQ(results.pupils[1].shots[0].solution_read, true);
    EXPECT_NE(notes.str().find("Иванова Анна.csv' line 5 left out: the angle 'abc' is not a whole number from 0 to 90"),
        std::string::npos)
        << notes.str();
    EXPECT_NE(notes.str().find("left out " + shown_text((made.folder / "notes.csv").string()) + ": not a results file"),
        std::string::npos)
        << notes.str();
    // The notes hold whole paths, so the test's folder name must contain neither of these two
    // words.
    EXPECT_EQ(notes.str().find("readme"), std::string::npos) << notes.str();
    EXPECT_EQ(notes.str().find("lock"), std::string::npos) << notes.str();
}

TEST(ClassReport, the_figures_of_the_hand_made_class)
{
    std::ostringstream notes;
    ClassResults results = read_hand_made_class(hand_made_class("report_figures"), notes);
    ClassFigures figures = class_figures(results);

    struct Expected {
        std::optional<int> hit_shot;
        long seconds;
        std::optional<bool> read_first;
        std::string machines;
    };
    // In the pupils' sorted order. The times run from the first shot to the first hit, or to the
    // last shot without one: 10:20:00 to 10:25:00 is 300 s, 10:10:00 to 10:11:30 is 90 s. For Вера
    // two stretches of 60 s make 120. The gap of 4 min 30 s before the first pupil's hit still
    // counts as work.
    const Expected expected[] = {
        { 3, 300, true, "kab-5" }, { 1, 0, true, "kab-2" }, { 3, 90, std::nullopt, "" },
        { std::nullopt, 120, false, "kab-3, kab-4" }, // the half-hour break left out
        { 3, 150, false, "kab-1" },                   // to the hit, not to the shot after it
    };
    // Stops the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(figures.pupils.size(), std::size(expected));
    for (std::size_t i = 0; i < figures.pupils.size(); ++i) {
        SCOPED_TRACE(figures.pupils[i].pupil->pupil);
        EXPECT_EQ(figures.pupils[i].hit_shot, expected[i].hit_shot);
        EXPECT_EQ(figures.pupils[i].seconds_on_task, expected[i].seconds);
        EXPECT_EQ(figures.pupils[i].solution_read_first, expected[i].read_first);
        EXPECT_EQ(figures.pupils[i].machines, expected[i].machines);
    }
    EXPECT_EQ(figures.right_angles, std::vector<int> { 33 });
    // Pupils who hit, not hits: Глеб hit twice, so the class has five hits but four such pupils.
    EXPECT_EQ(figures.hits, 4);
    EXPECT_EQ(figures.read_solution_first, 2);
    // The median of 1, 3, 3 and 3; Вера, who never hit, is not in it.
    EXPECT_EQ(figures.median_shots_to_hit, 3.0);
    for (int angle = 0; angle < angles_tried; ++angle) {
        auto count = shots_by_angle.find(angle);
        EXPECT_EQ(
            figures.shots_at_angle[static_cast<std::size_t>(angle)], count == shots_by_angle.end() ? 0 : count->second)
            << angle << " degrees";
    }
    // Each answer becomes one line of text; of the reason only its presence is checked, not its
    // wording.
    std::vector<std::string> wrong;
    for (const WrongAnswer& answer : figures.common_wrong_answers)
        wrong.push_back(std::to_string(answer.angle) + ": " + std::to_string(answer.pupils) + " pupils, "
            + std::to_string(answer.shots) + " shots" + (answer.reason.empty() ? "" : ", named"));
    // 45 was tried once by Анна and twice by Вера. Анна's 60 counts though she fired it after her
    // hit. The misses at 0, 30, 34 and 90 came from one pupil each and are not listed.
    EXPECT_EQ(wrong,
        (std::vector<std::string> {
            "45: 2 pupils, 3 shots, named", "57: 2 pupils, 2 shots, named", "60: 2 pupils, 2 shots" }));
}

TEST(ClassReport, the_median_of_an_even_count_and_the_words_of_a_duration)
{
    std::ostringstream notes;
    fs::path folder = fresh_folder("report_median");
    // This pupil hits on the second shot and the next on the first, so the median is (1 + 2) / 2 =
    // 1.5, which the page writes with a decimal comma.
    write_file(folder / "a.csv", older_header + "2026-12-24 10:00:00,45,miss,\n2026-12-24 10:00:10,33,hit,117\n");
    write_file(folder / "b.csv", older_header + "2026-12-24 10:00:00,33,hit,117\n");
    ClassResults results = read_class_results({ folder.string() }, notes);
    ClassFigures figures = class_figures(results);
    EXPECT_EQ(figures.median_shots_to_hit, 1.5);
    EXPECT_NE(report_page(results, figures).find("<span class=\"median\">1,5</span>"), std::string::npos);

    // Seconds take two digits once minutes stand before them. From an hour on they are dropped,
    // not rounded: 1 h 5 min 59 s stays 05 minutes.
    const std::pair<long, const char*> durations[] = { { 0, "0 с" }, { 59, "59 с" }, { 60, "1 мин 00 с" },
        { 245, "4 мин 05 с" }, { 3599, "59 мин 59 с" }, { 3600 + 5 * 60 + 59, "1 ч 05 мин" } };
    for (const auto& [seconds, words] : durations)
        EXPECT_EQ(duration_words(seconds), words) << seconds;
}

TEST(ClassReport, the_page_gives_the_figures_a_bar_for_each_angle_as_high_as_its_count_and_escapes_names)
{
    std::ostringstream notes;
    ClassResults results = read_hand_made_class(hand_made_class("report_page"), notes);
    std::string page = report_page(results, class_figures(results));

    // The figure must stand on the page exactly once; otherwise the text returned tells how many
    // were found and the comparison fails with it.
    auto figure = [&](const std::string& name) {
        std::vector<std::string> found = between(page, "<span class=\"" + name + "\">", "</span>");
        return found.size() == 1 ? found.front() : "(" + std::to_string(found.size()) + " found)";
    };
    EXPECT_EQ(figure("pupils"), "5");
    EXPECT_EQ(figure("hits"), "4");
    EXPECT_EQ(figure("median"), "3");
    EXPECT_EQ(figure("read-first"), "2");
    // The sum of shots_by_angle, the shot after a hit included.
    EXPECT_EQ(figure("shots"), "16");

    std::map<int, double> heights;
    std::vector<int> right_bars;
    double base = -1;
    // The opening stops inside the class value, so it finds both "bar" and "bar right"; the next
    // line puts it back so that the class can be read whole.
    for (const std::string& rest : between(page, "<rect class=\"bar", ">")) {
        std::string bar = "<rect class=\"bar" + rest;
        int angle = std::stoi(attribute(bar, "data-angle")), count = std::stoi(attribute(bar, "data-count"));
        double y = std::stod(attribute(bar, "y")), height = std::stod(attribute(bar, "height"));
        auto wanted = shots_by_angle.find(angle);
        EXPECT_EQ(count, wanted == shots_by_angle.end() ? 0 : wanted->second) << angle << " degrees";
        EXPECT_FALSE(heights.contains(angle)) << "two bars for " << angle << " degrees";
        heights[angle] = height;
        if (attribute(bar, "class") == "bar right")
            right_bars.push_back(angle);
        // SVG's y grows downwards, so y + height is a bar's foot. The first bar sets the level on
        // which the others must stand.
        if (base < 0)
            base = y + height;
        EXPECT_NEAR(y + height, base, 0.01) << "the bar of " << angle << " degrees stands elsewhere";
    }
    // 91 different whole angles with 0 the least and 90 the greatest leave no gap between them.
    ASSERT_EQ(heights.size(), 91u);
    EXPECT_EQ(heights.begin()->first, 0);
    EXPECT_EQ(heights.rbegin()->first, 90);
    // The scale is taken from the page itself: the bar of 33 stands for 5 shots, so that of 45,
    // with 3, must be three fifths as high.
    double per_shot = heights.at(33) / 5;
    // Without this, bars all of height 0 would pass the comparison below.
    EXPECT_GT(per_shot, 1.0);
    for (const auto& [angle, height] : heights) {
        auto wanted = shots_by_angle.find(angle);
        EXPECT_NEAR(height, per_shot * (wanted == shots_by_angle.end() ? 0 : wanted->second), 0.02)
            << angle << " degrees";
    }
    EXPECT_EQ(right_bars, std::vector<int> { 33 });
    EXPECT_EQ(attributes(page, "<g class=\"right-answer\"", "data-angle"), std::vector<std::string> { "33" });
    EXPECT_EQ(
        attributes(page, "<text class=\"wrong-label\"", "data-angle"), (std::vector<std::string> { "45", "57", "60" }));
    EXPECT_EQ(attributes(page, "<tr data-angle", "data-angle"), (std::vector<std::string> { "45", "57", "60" }));
    EXPECT_NE(page.find("угол самого дальнего выстрела"), std::string::npos);

    // Борис hit with his only shot, so his time is a dash and not "0 с". In the last column a dash
    // means not known, as against "нет".
    const std::vector<std::vector<std::string>> rows = {
        { "1", "&lt;b&gt;Ann &amp; &quot;Bo&quot;&lt;/b&gt;", "kab-5", "90, 0, 33", "3", "3", "5 мин 00 с", "да" },
        { "2", "Борис", "kab-2", "33", "1", "1", "—", "да" },
        { "3", "Глеб", "", "57, 34, 33, 33", "4", "3", "1 мин 30 с", "—" },
        { "4", "Ёлкина Вера", "kab-3, kab-4", "45, 57, 45, 60", "4", "нет", "2 мин 00 с", "нет" },
        { "5", "Иванова Анна", "kab-1", "45, 30, 33, 60", "4", "3", "2 мин 30 с", "нет" },
    };
    EXPECT_EQ(pupil_rows(page), rows);
    EXPECT_EQ(page.find("<b>Ann"), std::string::npos);
    EXPECT_EQ(page.find("\"Bo\""), std::string::npos);
    EXPECT_NE(page.find("Не прочитано строк: 1"), std::string::npos);
    // Self-contained: nothing fetched, nothing run.
    for (const char* outside : { "<script", "<link", "src=", "url(", "@import" })
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // The one address allowed is the SVG namespace, which is a name and is not fetched.
    std::vector<std::string> addresses = between(page, "http", "\"");
    EXPECT_EQ(addresses, std::vector<std::string> { "://www.w3.org/2000/svg" });
}

TEST(ClassReport, a_class_folder_without_shots_gives_a_page_that_says_so)
{
    std::string work = fresh_folder("report_empty");
    // A header without rows is still a results file, so it counts as read.
    write_file(fs::path(work) / "class/Анна.csv", header);
    ProgramRun run = run_program({ "--report", "class", "--out", "report.html" }, work);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string page = read_file(work + "/report.html");
    EXPECT_NE(page.find("Выстрелов нет; прочитано файлов результатов: 1."), std::string::npos);
    EXPECT_NE(page.find("<span class=\"median\">—</span>"), std::string::npos);
    // The chart keeps a bar for every angle even when nobody has fired.
    EXPECT_EQ(between(page, "data-count=\"0\"", ">").size(), 91u);
    EXPECT_TRUE(pupil_rows(page).empty());
}

TEST(ClassReport, the_workbook_holds_the_same_figures_and_a_chart_of_the_angles_with_the_right_one_apart)
{
    HandMadeClass made = hand_made_class("report_workbook");
    fs::path report = made.folder.parent_path() / "report.xlsx";
    ProgramRun run
        = run_program({ "--report", made.folder.string(), made.older_file.string(), "--out", report.string() });
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> cells = read_back_workbook(report);
    // Compares whole lines, so an address, a type or a value that differs in one character counts
    // as missing.
    auto has = [&](const std::string& line) { return std::find(cells.begin(), cells.end(), line) != cells.end(); };

    // Row 1 holds the headings, so an angle stands in the row two greater: 33 in row 35, 45 in row
    // 47, 90 in row 92, where the chart's ranges end. Column B counts the wrong angles and column
    // C the right one.
    for (const char* line :
        { "cell\tКласс\tA2\ts\tУчеников", "cell\tКласс\tB2\tn\t5", "cell\tКласс\tB3\tn\t4", "cell\tКласс\tB4\tn\t3",
            "cell\tКласс\tB5\tn\t2", "cell\tКласс\tB6\tn\t16", "cell\tУченики\tB2\ts\t<b>Ann & \"Bo\"</b>",
            "cell\tУченики\tE2\tn\t3", "cell\tУченики\tF2\tn\t300", "cell\tУченики\tG2\ts\tда",
            "cell\tУченики\tB5\ts\tЁлкина Вера", "cell\tУченики\tC5\ts\tkab-3, kab-4", "cell\tУглы\tA35\tn\t33",
            "cell\tУглы\tC35\tn\t5", "cell\tУглы\tB47\tn\t3", "cell\tУглы\tB2\tn\t1", "cell\tУглы\tB3\tn\t0",
            "cell\tУглы\tD47\tn\t2", "cell\tЧастые ошибки\tA2\tn\t45", "cell\tЧастые ошибки\tA3\tn\t57",
            "cell\tЧастые ошибки\tA4\tn\t60", "cell\tВыстрелы\tE2\ts\tкольца", "cell\tВыстрелы\tE3\ts\tнефтяной фонтан",
            "chart\tbar\t2\t'Углы'!$A$2:$A$92\t'Углы'!$B$2:$B$92\t'Углы'!$A$2:$A$92\t'Углы'!$C$2:$C$92" })
        EXPECT_TRUE(has(line)) << line;
    // The right angle's count stands in its own column alone.
    EXPECT_FALSE(has("cell\tУглы\tB35\tn\t5"));
    EXPECT_FALSE(has("cell\tУглы\tC47\tn\t3"));
    // The chart is read from the packed XML. Stacking puts both series in one place for each
    // angle, where only one of them has a count.
    std::string chart_xml
        = output_of("/usr/bin/python3 -c 'import sys, zipfile; "
                    "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(\"xl/charts/chart1.xml\").decode())' '"
            + report.string() + "'");
    EXPECT_NE(chart_xml.find("<c:grouping val=\"stacked\"/>"), std::string::npos) << chart_xml.substr(0, 400);
}

// A results file begun by an earlier version, appended to by this one, and a
// class folder, both written by real runs, read by --report.
TEST(ClassReport, todays_four_column_files_and_the_class_folder_are_read_by_the_report)
{
    std::string work = fresh_folder("report_runs");
    write_file(fs::path(work) / "Петров.csv", older_header + "2026-12-23 09:00:00,45,miss,\n");
    // Fires at 57, which misses, and then at 33, which hits; both runs below play these same keys.
    const std::string keys = "<Enter><Down><Enter>57<Enter>y33<Enter>n<Down><Down><Down><Enter>";
    ProgramRun older = run_program({ "--headless", "--speed", "0", "--results", "Петров.csv", "--keys", keys }, work);
    ASSERT_EQ(older.status, 0) << older.err;
    ProgramRun pupil
        = run_program({ "--headless", "--speed", "0", "--results", "class/", "--pupil", "Анна", "--keys", keys }, work);
    ASSERT_EQ(pupil.status, 0) << pupil.err;
    // The date and time take 19 characters, so the rest shows that the new row kept the older four
    // columns.
    EXPECT_EQ(lines_of(read_file(work + "/Петров.csv")).back().substr(19), ",33,hit,117");

    ProgramRun report = run_program({ "--report", "class", "Петров.csv", "--out", "report.html" }, work);
    ASSERT_EQ(report.status, 0) << report.err;
    // Nothing on the error stream means that no file and no row was left out.
    EXPECT_EQ(report.err, "");
    std::vector<std::vector<std::string>> rows = pupil_rows(read_file(work + "/report.html"));
    ASSERT_EQ(rows.size(), 2u);
    // Name, machine, angles, shots, the hit's shot; the solution's column.
    auto shown = [](const std::vector<std::string>& row) {
        // The machine's name depends on where the test runs, so only its presence is compared, and
        // the time column, row[6], is skipped because the runs use the real clock.
        return std::vector<std::string> { row[1], row[2].empty() ? "no machine" : "a machine", row[3], row[4], row[5],
            row[7] };
    };
    EXPECT_EQ(shown(rows[0]), (std::vector<std::string> { "Анна", "a machine", "57, 33", "2", "2", "нет" }));
    EXPECT_EQ(shown(rows[1]), (std::vector<std::string> { "Петров", "no machine", "45, 57, 33", "3", "3", "—" }));
}

TEST(ClassReport, what_cannot_be_a_report_is_refused_with_status_2)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        { { "--report", "class" }, "--report needs --out REPORT.html|REPORT.xlsx" },
        { { "--report", "class", "--out", "report.pdf" },
            "--report writes REPORT.html or REPORT.xlsx, not 'report.pdf'" },
        { { "--report", "missing", "--out", "report.html" },
            "--report: 'missing' is neither a results file nor a folder" },
        { { "--report", "notes.csv", "--out", "report.html" }, "--report: 'notes.csv' is not a results file" },
        { { "--report", "class", "--out", "report.html", "--headless" }, "--report does not go with --headless" },
        { { "--report", "class", "--out", "report.html", "--results", "x.csv" },
            "--results goes with the window and --headless, not with --report" },
        { { "--report", "class", "--out", "report.html", "--worksheet", "w.html" },
            "--report does not go with --worksheet" },
        { { "--report", "class", "a.csv", "--out", "report.html", "more.csv" }, "unknown option 'more.csv'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // A fresh folder for each case, so a report written by one cannot be blamed on the next.
        std::string work = fresh_folder("report_refused");
        write_file(fs::path(work) / "class/a.csv", header);
        write_file(fs::path(work) / "notes.csv", "Name,Score\n");
        ProgramRun run = run_program(c.arguments, work);

        EXPECT_EQ(run.status, 2);
        // rfind from position 0 matches only at the very start, so the message may go on after the
        // expected words.
        EXPECT_EQ(run.err.rfind("ballistika: " + c.problem, 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(work + "/report.html"));
        EXPECT_FALSE(fs::exists(work + "/report.pdf"));
    }
}

}
