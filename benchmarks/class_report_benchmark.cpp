// The teacher's report of a class of 30 pupils with 20 shots each: read from the
// class folder, worked out and written as a page, and as a workbook.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lesson/answer_key.h"
#include "program/class_report/class_report.h"
#include "program/records/pupil.h"
#include "program/records/results_file.h"
#include "program/records/shot_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int pupils = 30, shots_each = 20;

// Each pupil closes in on 33 degrees from a guess of their own and hits with the
// last shot, a shot every 40 seconds.
fs::path class_folder()
{
    fs::path folder = fs::temp_directory_path() / ("ballistika-report-benchmark-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int pupil = 0; pupil < pupils; ++pupil) {
        Shooter shooter { "Ученик " + std::to_string(pupil + 1), "kab12-" + std::to_string(pupil % 16 + 1) };
        std::ofstream file(folder / pupil_file_name(shooter.pupil), std::ios::binary);
        file << results_header << "\n";
        for (int shot = 0; shot < shots_each; ++shot) {
            int angle = shot + 1 == shots_each ? 33 : (45 + pupil + shot * 7) % 91;
            std::tm when {};
            when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 24, when.tm_hour = 10;
            when.tm_min = shot * 40 / 60, when.tm_sec = shot * 40 % 60;
            ShotRow row { when, { std::to_string(angle), outcome_of_angle(angle) }, shooter, shot > 15 };
            file << results_row(row) << "\n";
        }
    }
    return folder;
}

void report(benchmark::State& state, const char* name)
{
    fs::path folder = class_folder();
    fs::path out = folder.parent_path() / (folder.filename().string() + name);
    std::ostringstream notes;
    for (auto _ : state)
        write_class_report({ folder.string() }, out.string(), notes);
    state.counters["pupils"] = pupils;
    state.counters["shots"] = pupils * shots_each;
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
    fs::remove(out);
    fs::remove_all(folder);
}

void report_page(benchmark::State& state) { report(state, ".html"); }
void report_workbook(benchmark::State& state) { report(state, ".xlsx"); }

}

BENCHMARK(report_page)->Unit(benchmark::kMillisecond);
BENCHMARK(report_workbook)->Unit(benchmark::kMillisecond);
