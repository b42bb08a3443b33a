// The flight as a table: a CSV row per pass of every shot fired, in seconds and
// metres, the outcome on each shot's last row; the 33-degree hit where the lesson
// and the worksheet's answers put it; several records hearing one lesson.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "program/records.h"
#include "support/read_file.h"
#include "support/run_program.h"

namespace {

// Times, metres and outcome stay as text, so the tests compare the exact digits written to the
// file, trailing zeros included.
struct TrailRow {
    int shot, angle, pass;
    std::string time, x, y, body, outcome;
};

// getline yields no field after a final comma, so that empty field is added by hand: "a,b," gives
// a, b and an empty third. Rows before a shot's last one end this way, since their outcome is
// empty, and would otherwise count 7 fields.
std::vector<std::string> fields_of(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');)
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// The first line goes to header, the others become rows in file order. A line with the wrong
// number of fields fails the test and is left out, so the indexing below stays within the fields.
std::vector<TrailRow> rows_of(const std::string& csv, std::string& header)
{
    std::stringstream lines(csv);
    std::getline(lines, header);
    std::vector<TrailRow> rows;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f = fields_of(line);
        if (f.size() != 8) {
            ADD_FAILURE() << "not 8 fields: " << line;
            continue;
        }
        rows.push_back(TrailRow { std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), f[3], f[4], f[5], f[6], f[7] });
    }
    return rows;
}

// Rounds to the three decimals the CSV shows, so an expected figure can be compared with a field
// as a string.
std::string three_decimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// One run per test, in a folder of the test's own, so that the tests can run side
// by side.
class Trail : public ::testing::Test {
protected:
    // Flies all four shots in one run and keeps the parsed table for the test. The keys y, н and Y
    // between the angles each lead to another shot; н shares its key with Y on a Russian keyboard.
    // A status other than 3 is a fatal failure, so the test body is not run on a missing or
    // partial table.
    void SetUp() override
    {
        folder_ = fresh_folder(std::string("trail_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // 33 (a hit), 0 (an oil fountain, then a miss), 90 (the rings), then 45 (a miss).
        ProgramRun run = run_program({ "--headless", "--clock", "12:00:00.00", "--trail", "flight.csv", "--keys",
                                         "<Enter><Down><Enter>33<Enter>y0<Enter>н90<Enter>Y45<Enter>" },
            folder_);
        ASSERT_EQ(run.status, 3) << run.err;
        rows_ = rows_of(read_file(folder_ + "/flight.csv"), header_);
    }

    // Copies one shot's rows in file order. Shots count from 1, and a number that was never fired
    // gives an empty list, so check the size before using front or back.
    std::vector<TrailRow> shot(int number) const
    {
        std::vector<TrailRow> found;
        for (const TrailRow& row : rows_)
            if (row.shot == number)
                found.push_back(row);
        return found;
    }

    std::string folder_;
    std::string header_;
    std::vector<TrailRow> rows_;
};

// Passes are numbered from 1 and lie 0.05 s apart, so pass 1 is at 0.000 and pass 150 at 149 *
// 0.05 = 7.450. The hit at 33 degrees stops its shot at pass 117; the other three shots run to the
// full 150.
TEST_F(Trail, every_shot_has_a_row_per_pass_150_or_up_to_the_hit_and_its_outcome_last)
{
    EXPECT_EQ(header_, "shot,angle_deg,pass,time_s,shell_x_m,shell_y_m,body_height_m,outcome");
    struct Expected {
        int shot, angle, passes;
        std::string outcome;
    };
    const Expected shots[] = { { 1, 33, 117, "hit" }, { 2, 0, 150, "oil fountain" }, { 3, 90, 150, "rings" },
        { 4, 45, 150, "miss" } };
    for (const Expected& expected : shots) {
        SCOPED_TRACE("shot " + std::to_string(expected.shot));
        std::vector<TrailRow> rows = shot(expected.shot);
        // Fatal, because the front and back calls below need at least one row.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected.passes));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].angle, expected.angle);
            EXPECT_EQ(rows[i].pass, static_cast<int>(i) + 1);
            // Only the last row may name the outcome; an earlier one must leave the field empty.
            EXPECT_EQ(rows[i].outcome, i + 1 == rows.size() ? expected.outcome : "") << "pass " << i + 1;
        }
        EXPECT_EQ(rows.front().time, "0.000");
        if (expected.passes == 150) {
            EXPECT_EQ(rows.back().time, "7.450");
        }
    }
    // 567 rows in all. This catches rows under a shot number that the loop above never asks for.
    EXPECT_EQ(rows_.size(), 117u + 3 * 150u);
}

// The figures the lesson gives for some passes, in picture units (a shell column
// and height, the body's height; nothing where it gives none), in metres by the
// scene's scale.
TEST_F(Trail, passes_hold_the_lesson_s_own_figures_in_metres)
{
    struct Figure {
        int shot, pass;
        std::string time;
        std::optional<double> shell_x, shell_height;
        double body_height;
    };
    const Figure figures[] = {
        { 1, 117, "5.800", 598.95020, 120, 121.79977 },  // the hit
        { 2, 1, "0.000", 67, 15, 290 },                   // 0 degrees: at the muzzle
        { 2, 29, "1.400", 220.99997, 0, 280.2 },          // 0 degrees: the oil fountain
        { 4, 150, "7.450", std::nullopt, std::nullopt, 12.486732 }, // the last pass
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE("shot " + std::to_string(figure.shot) + " pass " + std::to_string(figure.pass));
        // Pass 1 is at index 0. at() throws for a pass that is not there, which fails the test
        // instead of reading past the end.
        TrailRow row = shot(figure.shot).at(static_cast<std::size_t>(figure.pass - 1));
        EXPECT_EQ(row.time, figure.time);
        if (figure.shell_x) {
            // Column 47 is 0 m and 553 columns span 500 m, so the muzzle's column 67 gives 20 *
            // 500 / 553 = 18.083. Heights use a different factor, 325 m to 290 units, so a body
            // height of 290 gives 325.000.
            EXPECT_EQ(row.x, three_decimals((*figure.shell_x - 47) * 500 / 553));
        }
        if (figure.shell_height) {
            EXPECT_EQ(row.y, three_decimals(*figure.shell_height * 325 / 290));
        }
        EXPECT_EQ(row.body, three_decimals(figure.body_height * 325 / 290));
    }
    // The hit again as literal metres, so that a mistake in the formulas above cannot hide:
    // 551.95020 * 500 / 553 = 499.051 and 120 * 325 / 290 = 134.483.
    EXPECT_EQ(shot(1).back().x, "499.051");
    EXPECT_EQ(shot(1).back().y, "134.483");
    EXPECT_EQ(shot(1).back().body, "136.500");
}

// Takes the hit from the table's last row for shot 1 and looks for the same figures in the printed
// answer key and in the HTML worksheet, so the three outputs cannot drift apart.
TEST_F(Trail, the_hit_ends_on_the_pass_and_at_the_place_the_answer_keys_report)
{
    ProgramRun key = run_program({ "--answer-key" }, folder_);
    ASSERT_EQ(key.status, 0);
    TrailRow hit = shot(1).back();
    // The newline is part of the search, so pass 117 cannot match the start of a longer number.
    EXPECT_NE(key.out.find("33 degrees: hit on pass " + std::to_string(hit.pass) + "\n"), std::string::npos) << key.out;

    ProgramRun sheet = run_program({ "--worksheet", "answers.html", "--answer-key" }, folder_);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    std::string html = read_file(folder_ + "/answers.html");
    // The worksheet writes decimal commas, so 5.800 is looked for as 5,800. The number must
    // contain a point: without one, replace would throw.
    auto with_comma = [](std::string number) { return number.replace(number.find('.'), 1, ","); };
    for (auto [name, value] : { std::pair { "pass", std::to_string(hit.pass) }, std::pair { "time", with_comma(hit.time) },
             std::pair { "shell-x", with_comma(hit.x) }, std::pair { "shell-y", with_comma(hit.y) },
             std::pair { "body-height", with_comma(hit.body) } })
        EXPECT_NE(html.find("<span class=\"" + std::string(name) + "\">" + value + "</span>"), std::string::npos)
            << name << " " << value;
}

TEST(TrailFile, a_file_that_cannot_be_written_ends_the_run_before_it_starts)
{
    // The path is relative to this folder, where the program runs. The system's part of the
    // message can be compared in English because run_program clears the locale variables. The
    // missing screenshot shows that the run stopped before its end.
    std::string folder = fresh_folder("trail_unwritable");
    ProgramRun run = run_program({ "--headless", "--keys", "<Enter>", "--trail", "no/such/folder/flight.csv", "--screenshot", "end.png" }, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ballistika: cannot write the trail file 'no/such/folder/flight.csv': No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/end.png"));
}

// Writes what it hears to a log shared with other records, so the order of the entries shows the
// order of the calls. The log is held by reference and must outlive the record.
class Heard final : public LessonRecord {
public:
    Heard(std::string name, std::string& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void shot_answered(const StringDesc& typed, int angle_deg) override
    {
        log_ += name_ + " shot " + typed + "=" + std::to_string(angle_deg) + "; ";
    }
    void solution_read() override { log_ += name_ + " solution; "; }

private:
    std::string name_;
    std::string& log_;
};

// One event reaches both records before the next event starts, which is why the log alternates
// between first and second. The typed text 033 arrives unchanged beside its value 33. With no
// failure the lesson's status 3 passes through.
TEST(RecordFanOut, each_record_hears_everything_in_the_order_added)
{
    std::string log;
    Heard first("first", log), second("second", log);
    RecordFanOut records(std::cerr);
    EXPECT_TRUE(records.empty());
    records.add(first);
    records.add(second);
    records.shot_answered(StringDesc("033"), 33);
    records.solution_read();
    EXPECT_EQ(log, "first shot 033=33; second shot 033=33; first solution; second solution; ");
    EXPECT_EQ(status_with_records(3, records), 3);
}

// Throws at every shot, as a record whose file cannot be written.
class Failing final : public LessonRecord {
public:
    void shot_answered(const StringDesc&, int) override
    {
        // Counted before the throw, so that a call which fails still shows in the count.
        ++heard;
        throw std::runtime_error("cannot write the trail file 'flight.csv'");
    }
    void solution_read() override { ++heard; }

    int heard = 0;
};

// The failing record stands between two others to show that the one after it still hears the very
// shot that threw. It is then dropped: neither the second shot nor the solution reaches it, so its
// count stays at 1 and the error is printed once. Its failure turns both 0 and 3 into status 1.
TEST(RecordFanOut, a_record_that_fails_is_reported_once_the_others_hear_every_shot_and_the_run_ends_with_status_1)
{
    std::string log;
    Heard before("before", log), after("after", log);
    Failing failing;
    std::ostringstream errors;
    RecordFanOut records(errors);
    records.add(before);
    records.add(failing);
    records.add(after);
    records.shot_answered(StringDesc("45"), 45);
    records.shot_answered(StringDesc("33"), 33);
    records.solution_read();

    EXPECT_EQ(log, "before shot 45=45; after shot 45=45; before shot 33=33; after shot 33=33; before solution; after solution; ");
    EXPECT_EQ(failing.heard, 1);
    EXPECT_EQ(errors.str(), "ballistika: cannot write the trail file 'flight.csv'; it records nothing more of this session\n");
    for (int lesson_status : { 0, 3 })
        EXPECT_EQ(status_with_records(lesson_status, records), 1) << "the lesson ended with " << lesson_status;
}

}
