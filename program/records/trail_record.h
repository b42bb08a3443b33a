#pragma once

// The flight as a table: for every shot the pupil fires, CSV rows of its flight,
// written whole as soon as it is fired. The trail holds the problem's physics in
// metres and seconds; the pixel trail the animation's own passes in picture units
// (the lesson's flight time, the shell's column, heights in picture rows above the
// ground line), which are not the problem's metres and seconds: the picture has
// its own scale on each axis and its own gravities.

#include <memory>
#include <optional>
#include <string>

#include "lesson/pages.h"
#include "platform/files/whole_file.h"

struct TrailTable {
    // As error messages name the file, e.g. "the trail file".
    const char* file_name;
    const char* header;
    std::string (*rows)(int shot, const Flight& flight);
};

// shot,angle_deg,time_s,shell_x_m,shell_y_m,body_height_m,gap_m: every 0.1 s up to
// the shell reaching S or the ground.
extern const TrailTable physics_trail;
// shot,angle_deg,pass,flight_time,shell_column_px,shell_height_px,body_height_px,outcome:
// a row per pass, the animation's outcome on the shot's last row.
extern const TrailTable picture_trail;

class TrailRecord final : public LessonRecord {
public:
    // Creates the file and writes the header row into it; throws
    // std::runtime_error naming the file when it cannot be written.
    TrailRecord(const std::string& path, const TrailTable& table);

    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override { }

private:
    const TrailTable& table_;
    WholeFile file_;
    int shots_ = 0;
};

// The table's record in the file given, or none without one. Throws UsageError
// when the file cannot take the header (a full disk, a pipe closed at the
// reader), so that it is refused before the run starts.
std::unique_ptr<TrailRecord> open_trail_record(const std::optional<std::string>& path, const TrailTable& table);
