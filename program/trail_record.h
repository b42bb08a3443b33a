#pragma once

// The flight as a table: for every shot the pupil fires, one CSV row per pass of
// its flight, in seconds and metres, the outcome on the shot's last row.

#include <fstream>
#include <string>

#include "lesson/pages.h"

class TrailRecord final : public LessonRecord {
public:
    // Creates the file and writes the header row; throws std::runtime_error naming
    // the file when it cannot be written.
    explicit TrailRecord(const std::string& path);

    void shot_answered(const StringDesc& typed, int angle_deg) override;
    void solution_read() override { }

private:
    std::string path_;
    std::ofstream file_;
    int shots_ = 0;
};

// shot,angle_deg,pass,time_s,shell_x_m,shell_y_m,body_height_m,outcome
extern const char* const trail_header;
