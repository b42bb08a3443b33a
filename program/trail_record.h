#pragma once

// The flight as a table: for every shot the pupil fires, CSV rows of its flight,
// written whole as soon as it is fired. The trail holds the problem's physics in
// metres and seconds; the pixel trail the animation's own passes in picture units.

#include <fstream>
#include <string>

#include "lesson/pages.h"

struct TrailTable {
    // As error messages name the file, e.g. "the trail file".
    const char* file_name;
    const char* header;
    std::string (*rows)(int shot, int angle_deg);
};

// shot,angle_deg,time_s,shell_x_m,shell_y_m,body_height_m,gap_m: every 0.1 s up to
// the shell reaching S or the ground.
extern const TrailTable physics_trail;
// shot,angle_deg,pass,flight_time,shell_column_px,shell_height_px,body_height_px,outcome:
// a row per pass, the animation's outcome on the shot's last row.
extern const TrailTable picture_trail;

class TrailRecord final : public LessonRecord {
public:
    // Creates the file and writes the header row; throws std::runtime_error naming
    // the file when it cannot be written.
    TrailRecord(const std::string& path, const TrailTable& table);

    void shot_answered(const StringDesc& typed, int angle_deg) override;
    void solution_read() override { }

private:
    std::string path_;
    const TrailTable& table_;
    std::ofstream file_;
    int shots_ = 0;
};
