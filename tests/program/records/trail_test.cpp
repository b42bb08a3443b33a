// The flight as tables: --trail a CSV row of the problem's physics every 0.1 s up
// to the shell reaching S or the ground, in metres and seconds; --trail-pixels a
// row per pass of the animation, in picture units, the outcome on each shot's last
// row; the hit where the answer key puts it; several records hearing one lesson.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lesson/flight.h"
#include "lesson/physics.h"
#include "program/records/records.h"
#include "support/read_file.h"
#include "support/run_program.h"

namespace {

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

// The header, then each row's fields.
std::vector<std::vector<std::string>> table_of(const std::string& csv, std::string& header, std::size_t width)
{
    std::stringstream lines(csv);
    std::getline(lines, header);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(fields_of(line));
        if (rows.back().size() != width)
            ADD_FAILURE() << "not " << width << " fields: " << line;
    }
    return rows;
}

std::string three_decimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

struct PhysicsRow {
    int shot, angle;
    double time, x, y, body, gap;
};

struct PixelRow {
    int shot, angle, pass;
    std::string time, column, height, body, outcome;
};

// One run per test, in a folder of the test's own, so that the tests can run side
// by side: 33 (a hit), 0 (an oil fountain, then a miss), 90 (the rings), then 45
// (a miss), written to both tables.
class Trail : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fresh_folder(std::string("trail_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ProgramRun run
            = run_program({ "--headless", "--clock", "12:00:00.00", "--trail", "flight.csv", "--trail-pixels",
                              "pixels.csv", "--keys", "<Enter><Down><Enter>33<Enter>y0<Enter>н90<Enter>Y45<Enter>" },
                folder_);
        ASSERT_EQ(run.status, 3) << run.err;
        for (const std::vector<std::string>& f : table_of(read_file(folder_ + "/flight.csv"), physics_header_, 7))
            if (f.size() == 7)
                physics_.push_back(PhysicsRow { std::stoi(f[0]), std::stoi(f[1]), std::stod(f[2]), std::stod(f[3]),
                    std::stod(f[4]), std::stod(f[5]), std::stod(f[6]) });
        for (const std::vector<std::string>& f : table_of(read_file(folder_ + "/pixels.csv"), pixel_header_, 8))
            if (f.size() == 8)
                pixels_.push_back(
                    PixelRow { std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), f[3], f[4], f[5], f[6], f[7] });
    }

    template<typename Row>
    static std::vector<Row> shot(const std::vector<Row>& rows, int number)
    {
        std::vector<Row> found;
        for (const Row& row : rows)
            if (row.shot == number)
                found.push_back(row);
        return found;
    }

    std::string folder_;
    std::string physics_header_, pixel_header_;
    std::vector<PhysicsRow> physics_;
    std::vector<PixelRow> pixels_;
};

// ---- The physics --------------------------------------------------------------------

TEST_F(Trail, the_physics_header_names_every_figure_s_unit)
{
    EXPECT_EQ(physics_header_, "shot,angle_deg,time_s,shell_x_m,shell_y_m,body_height_m,gap_m");
    std::vector<std::string> columns = fields_of(physics_header_);
    for (std::size_t i = 2; i < columns.size(); ++i)
        EXPECT_TRUE(columns[i].ends_with("_s") || columns[i].ends_with("_m")) << columns[i];
}

// Every 0.1 s from the shot while the flight goes on, then one row at its end,
// each row the physics module's figures at its time.
TEST_F(Trail, physics_rows_every_tenth_of_a_second_up_to_the_end_hold_the_module_s_figures)
{
    const int angles[] = { 33, 0, 90, 45 };
    for (int number = 1; number <= 4; ++number) {
        int angle = angles[number - 1];
        SCOPED_TRACE(testing::Message() << "shot " << number << " at " << angle << " degrees");
        std::vector<PhysicsRow> rows = shot(physics_, number);
        physics::ShellFlight flight = physics::shell_flight(angle);
        ASSERT_FALSE(rows.empty());
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const PhysicsRow& row = rows[i];
            EXPECT_EQ(row.angle, angle);
            EXPECT_NEAR(row.time, 0.1 * static_cast<double>(i), 1e-9) << "row " << i;
            EXPECT_LT(row.time, flight.end_time_s);
            EXPECT_NEAR(row.x, physics::shell_x_m(angle, row.time), 0.0005) << "row " << i;
            EXPECT_NEAR(row.y, physics::shell_y_m(angle, row.time), 0.0005) << "row " << i;
            EXPECT_NEAR(row.body, physics::body_height_m(row.time), 0.0005) << "row " << i;
            EXPECT_NEAR(row.gap, row.y - row.body, 0.0015) << "row " << i;
        }
        const PhysicsRow& end = rows.back();
        EXPECT_NEAR(end.time, flight.end_time_s, 0.0005);
        EXPECT_NEAR(end.x, flight.shell_x_m, 0.0005);
        EXPECT_NEAR(end.y, flight.shell_y_m, 0.0005);
        EXPECT_NEAR(end.body, flight.body_height_m, 0.0005);
        EXPECT_NEAR(end.gap, flight.gap_m, 0.0005);
    }
    // 33: 0.0 .. 5.9 and 5.962; 0: the shot itself; 90: 0.0 .. 20.4 and 20.408; 45: 0.0 .. 7.0 and 7.071.
    EXPECT_EQ(shot(physics_, 1).size(), 61u);
    EXPECT_EQ(shot(physics_, 2).size(), 1u);
    EXPECT_EQ(shot(physics_, 3).size(), 206u);
    EXPECT_EQ(shot(physics_, 4).size(), 72u);
}

// The ends worked by hand in physics_test.cpp, as the file writes them.
TEST_F(Trail, the_physics_rows_end_at_the_hand_worked_figures)
{
    auto written = [](const PhysicsRow& row) {
        return three_decimals(row.time) + "," + three_decimals(row.x) + "," + three_decimals(row.y) + ","
            + three_decimals(row.body) + "," + three_decimals(row.gap);
    };
    EXPECT_EQ(written(shot(physics_, 1).back()), "5.962,500.000,150.542,150.838,-0.296");
    EXPECT_EQ(written(shot(physics_, 2).back()), "0.000,0.000,0.000,325.000,-325.000");
    EXPECT_EQ(written(shot(physics_, 3).back()), "20.408,0.000,0.000,0.000,0.000");
    EXPECT_EQ(written(shot(physics_, 4).back()), "7.071,500.000,255.000,80.000,175.000");
}

// ---- The animation's passes ------------------------------------------------------------

TEST_F(Trail, every_shot_has_a_pixel_row_per_pass_150_or_up_to_the_hit_and_its_outcome_last)
{
    EXPECT_EQ(pixel_header_, "shot,angle_deg,pass,flight_time,shell_column_px,shell_height_px,body_height_px,outcome");
    struct Expected {
        int shot, angle, passes;
        std::string outcome;
    };
    const Expected shots[]
        = { { 1, 33, 117, "hit" }, { 2, 0, 150, "oil fountain" }, { 3, 90, 150, "rings" }, { 4, 45, 150, "miss" } };
    for (const Expected& expected : shots) {
        SCOPED_TRACE("shot " + std::to_string(expected.shot));
        std::vector<PixelRow> rows = shot(pixels_, expected.shot);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected.passes));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].angle, expected.angle);
            EXPECT_EQ(rows[i].pass, static_cast<int>(i) + 1);
            EXPECT_EQ(rows[i].outcome, i + 1 == rows.size() ? expected.outcome : "") << "pass " << i + 1;
        }
        EXPECT_EQ(rows.front().time, "0.000");
        if (expected.passes == 150) {
            EXPECT_EQ(rows.back().time, "7.450");
        }
    }
    EXPECT_EQ(pixels_.size(), 117u + 3 * 150u);
}

// The figures the lesson gives for some passes, as it holds them: the shell's
// column and its height above the ground line, the body's height, in picture
// pixels (nothing where it gives none).
TEST_F(Trail, pixel_rows_hold_the_lesson_s_own_figures_unconverted)
{
    struct Figure {
        int shot, pass;
        std::string time;
        std::optional<double> shell_column, shell_height;
        double body_height;
    };
    const Figure figures[] = {
        { 1, 117, "5.800", 598.95020, 120, 121.79977 },             // the hit
        { 2, 1, "0.000", 67, 15, 290 },                             // 0 degrees: at the muzzle
        { 2, 29, "1.400", 220.99997, 0, 280.2 },                    // 0 degrees: the oil fountain
        { 4, 150, "7.450", std::nullopt, std::nullopt, 12.486732 }, // the last pass
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE("shot " + std::to_string(figure.shot) + " pass " + std::to_string(figure.pass));
        PixelRow row = shot(pixels_, figure.shot).at(static_cast<std::size_t>(figure.pass - 1));
        EXPECT_EQ(row.time, figure.time);
        if (figure.shell_column) {
            EXPECT_EQ(row.column, three_decimals(*figure.shell_column));
        }
        if (figure.shell_height) {
            EXPECT_EQ(row.height, three_decimals(*figure.shell_height));
        }
        EXPECT_EQ(row.body, three_decimals(figure.body_height));
    }
}

// The answer key's line for 33 degrees holds the pixel table's hit pass and the
// physics table's end.
TEST_F(Trail, the_answer_key_reports_the_hit_pass_and_the_physics_end_of_the_tables)
{
    ProgramRun key = run_program({ "--answer-key" }, folder_);
    ASSERT_EQ(key.status, 0);
    PixelRow hit = shot(pixels_, 1).back();
    PhysicsRow end = shot(physics_, 1).back();
    EXPECT_NE(key.out.find("33 degrees: hit on pass " + std::to_string(hit.pass) + "; physics: reaches 500 m at "
                  + three_decimals(end.time) + " s, "),
        std::string::npos)
        << key.out;
}

// Checked with the other outputs at start, and the header written when the file
// is opened: a table that cannot take it is refused like any other bad output,
// with status 2, one line and the usage, and the run never starts.
TEST(TrailFile, a_file_that_cannot_take_its_header_is_refused_before_the_run_starts)
{
    struct Case {
        const char* path;
        std::string (*problem)(const std::string& option, const std::string& name);
    };
    const Case cases[] {
        { "no/such/folder/flight.csv",
            [](const std::string& option, const std::string&) {
                return option + " 'no/such/folder/flight.csv': the folder 'no/such/folder' does not exist";
            } },
        { "/dev/full",
            [](const std::string&, const std::string& name) {
                return "cannot write " + name + " '/dev/full': No space left on device";
            } },
    };
    for (std::string option : { "--trail", "--trail-pixels" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(option + " " + c.path);
            std::string folder = fresh_folder("trail_unwritable");
            ProgramRun run = run_program(
                { "--headless", "--keys", "<idle 3><shot a><Enter>", option, c.path, "--screenshot", "end.png" },
                folder);
            EXPECT_EQ(run.status, 2);
            std::string name = option == "--trail" ? "the trail file" : "the pixel trail file";
            EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "ballistika: " + c.problem(option, name));
            EXPECT_NE(run.err.find("\nusage: "), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_FALSE(std::filesystem::exists(folder + "/end.png"));
            EXPECT_FALSE(std::filesystem::exists(folder + "/a.png"));
        }
    }
}

// Opening a table replaces what the file held: it may not be the key file, nor the other table.
TEST(TrailFile, a_table_that_is_a_file_the_run_keeps_is_refused)
{
    std::string folder = fresh_folder("trail_kept");
    std::ofstream(folder + "/lesson.keys") << "<Enter>";
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        { { "--trail", "lesson.keys" }, "--trail 'lesson.keys' is the key file (--keys-file 'lesson.keys')" },
        { { "--trail-pixels", "./lesson.keys" },
            "--trail-pixels './lesson.keys' is the key file (--keys-file 'lesson.keys')" },
        { { "--trail", "flight.csv", "--trail-pixels", "./flight.csv" },
            "--trail-pixels './flight.csv' is the trail file (--trail 'flight.csv')" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments { "--headless", "--keys-file", "lesson.keys" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = run_program(arguments, folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "ballistika: " + c.problem);
        EXPECT_EQ(read_file(folder + "/lesson.keys"), "<Enter>");
        EXPECT_FALSE(std::filesystem::exists(folder + "/flight.csv"));
    }
}

class Heard final : public LessonRecord {
public:
    Heard(std::string name, std::string& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void shot_answered(const StringDesc& typed, const Flight& flight) override
    {
        log_ += name_ + " shot " + typed + "=" + std::to_string(flight.outcome.angle_deg) + "; ";
    }
    void solution_read() override { log_ += name_ + " solution; "; }

private:
    std::string name_;
    std::string& log_;
};

TEST(RecordFanOut, each_record_hears_everything_in_the_order_added)
{
    std::string log;
    Heard first("first", log), second("second", log);
    RecordFanOut records(std::cerr);
    EXPECT_TRUE(records.empty());
    records.add(first);
    records.add(second);
    records.shot_answered(StringDesc("033"), flight_at_angle(33));
    records.solution_read();
    EXPECT_EQ(log, "first shot 033=33; second shot 033=33; first solution; second solution; ");
    EXPECT_EQ(status_with_records(3, records), 3);
}

// Throws at every shot, as a record whose file cannot be written.
class Failing final : public LessonRecord {
public:
    void shot_answered(const StringDesc&, const Flight&) override
    {
        ++heard;
        throw std::runtime_error("cannot write the trail file 'flight.csv'");
    }
    void solution_read() override { ++heard; }

    int heard = 0;
};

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
    records.shot_answered(StringDesc("45"), flight_at_angle(45));
    records.shot_answered(StringDesc("33"), flight_at_angle(33));
    records.solution_read();

    EXPECT_EQ(log,
        "before shot 45=45; after shot 45=45; before shot 33=33; after shot 33=33; before solution; after solution; ");
    EXPECT_EQ(failing.heard, 1);
    EXPECT_EQ(errors.str(),
        "ballistika: cannot write the trail file 'flight.csv'; it records nothing more of this session\n");
    for (int lesson_status : { 0, 3 })
        EXPECT_EQ(status_with_records(lesson_status, records), 1) << "the lesson ended with " << lesson_status;
}

}
