// A shot is flown once, however many hear of it: the lesson flies it without a
// screen, tells every record (the results, both flight tables, as CSV and as
// workbooks) that one flight, and draws it; the transcript listens meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/flight.h"
#include "platform/headless/headless_platform.h"
#include "program/records/records.h"
#include "program/records/results_file.h"
#include "program/records/trail_record.h"
#include "program/run.h"
#include "program/workbooks/results_workbook.h"
#include "program/workbooks/trail_workbook.h"
#include "support/read_file.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;

// Three shots (a miss, the hit, an oil fountain), then the menu, where the keys
// run out.
constexpr const char* three_shots = "<Enter><Down><Enter>45<Enter>y33<Enter>y0<Enter>n";

// The field of each line but the header in the column named (of plain fields).
std::vector<std::string> column_of(const std::string& table, const std::string& name)
{
    std::vector<std::string> lines = lines_of(table);
    std::vector<std::string> fields;
    if (lines.empty())
        return fields;
    auto split = [](const std::string& line) {
        std::vector<std::string> parts;
        std::stringstream stream(line + ",");
        for (std::string part; std::getline(stream, part, ',');)
            parts.push_back(part);
        return parts;
    };
    std::vector<std::string> header = split(lines[0]);
    std::size_t column = static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    for (std::size_t at = 1; at < lines.size(); ++at)
        fields.push_back(split(lines[at]).at(column));
    return fields;
}

TEST(OneFlight, each_shot_is_flown_once_with_results_trails_and_transcript_all_on)
{
    fs::path folder = fresh_folder("one_flight");
    std::ostringstream errors;
    const Shooter shooter { "Pupil", "room-1" };
    ResultsFile results((folder / "results.csv").string(), shooter, errors);
    ResultsWorkbook results_book(folder / "results.xlsx", shooter, errors);
    TrailRecord trail((folder / "trail.csv").string(), physics_trail);
    TrailWorkbook trail_book(folder / "trail.xlsx");
    TrailRecord pixels((folder / "pixels.csv").string(), picture_trail);
    RecordFanOut records(errors);
    for (LessonRecord* record : std::vector<LessonRecord*> { &results, &results_book, &trail, &trail_book, &pixels })
        records.add(*record);

    HeadlessOptions options;
    options.script = script::parse(three_shots);
    options.out_dir = folder.string();
    options.clock = script::parse_clock("12:00:00.00");
    options.speed = 0;
    options.transcript = (folder / "said.txt").string();
    std::ostringstream shot_log;
    HeadlessPlatform platform(std::move(options), shot_log);

    const long flown_before = flights_flown();
    EXPECT_EQ(run_lesson_on(platform, &records), script_exhausted_status);
    EXPECT_EQ(flights_flown() - flown_before, 3) << "one flight a shot";

    EXPECT_EQ(records.failures(), 0) << errors.str();
    const std::vector<std::string> three_outcomes { "miss", "hit", "oil fountain" };
    EXPECT_EQ(column_of(read_file(folder / "results.csv"), "outcome"), three_outcomes);
    EXPECT_EQ(column_of(read_file(folder / "results.csv"), "pass"), (std::vector<std::string> { "", "117", "" }));
    std::vector<std::string> outcomes;
    for (const std::string& field : column_of(read_file(folder / "pixels.csv"), "outcome"))
        if (!field.empty())
            outcomes.push_back(field);
    EXPECT_EQ(outcomes, three_outcomes) << "on each shot's last pass";
    EXPECT_FALSE(read_file(folder / "said.txt").empty()) << "the transcript heard the lesson";
}

}
