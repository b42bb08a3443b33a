#pragma once

// The results files of a class, read back: every pupil's shots in the order they
// were fired, from the files named and the results files in the folders named.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ClassShot {
    std::string time; // "2026-12-24 10:15:03", local
    std::string typed; // the angle as typed
    int angle = 0;
    std::string outcome; // hit, miss, oil fountain, rings
    std::string machine; // empty in a file of the older four columns
    std::optional<bool> solution_read; // the solution had been shown before; unknown in the older columns
    bool hit() const { return outcome == "hit"; }
};

struct PupilShots {
    std::string pupil;
    std::vector<ClassShot> shots; // by their time; shots of one time in the files' order
};

struct ClassResults {
    std::vector<PupilShots> pupils; // by name, as the alphabet orders it
    int files = 0;
    int rows_left_out = 0; // rows that could not be read
};

// A row of a CSV text, split into its fields ("" quotes taken off and doubled
// quotes made single); the text left after the row's end is returned in `rest`.
std::vector<std::string> csv_record(std::string_view& rest);

// Reads the files named and, of each folder named, its files whose names end in
// ".csv" and that start with a results header (others are named on notes and left
// out). The pupil of a row is its own column; a file of the older four columns
// holds the rows of the pupil its name names ("ivanov.csv": ivanov). A row that
// cannot be read is named on notes and left out. Throws UsageError for a path that
// is neither a file nor a folder, or a file named that is not a results file.
ClassResults read_class_results(const std::vector<std::string>& paths, std::ostream& notes);

// The key by which names are put in the alphabet's order: Russian and Latin
// letters without regard to case, Ё after Е.
std::string name_order_key(std::string_view name);
