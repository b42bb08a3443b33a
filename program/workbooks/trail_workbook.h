#pragma once

// The flight as a workbook: the problem's physics of every shot fired, in metres
// and seconds under Russian headings, each shot with a chart of the shell's path
// and the body's fall, the place where the shell reaches the body's line marked.
// Written whole after every shot, like the CSV table's rows.

#include <filesystem>

#include "lesson/pages.h"
#include "program/workbooks/workbook.h"

class TrailWorkbook final : public LessonRecord {
public:
    // Writes the workbook with its headings alone, replacing an old file as the
    // CSV table does. Throws std::runtime_error naming the file when it cannot be
    // written.
    // Its headings and charts are in the language.
    explicit TrailWorkbook(std::filesystem::path path, Language language = fallback_language);

    // Throws std::runtime_error naming the file when it cannot be written.
    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override { }

private:
    std::filesystem::path path_;
    Workbook book_;
    WorkbookChart chart_;
};
