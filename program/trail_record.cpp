/*
 * Flies each answered shot again from its angle alone and appends one CSV row per pass, to a file
 * the constructor has emptied and headed.
 */
#include "program/trail_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "program/flight_table.h"
#include "program/shot_report.h"

const char* const trail_header = "shot,angle_deg,pass,time_s,shell_x_m,shell_y_m,body_height_m,outcome";

namespace {

std::string trail_row(int shot, int angle_deg, const FlightPass& pass, const char* outcome)
{
    char row[160];
    // snprintf cuts a row at 159 characters, and its newline would go with the cut.
    std::snprintf(row, sizeof row, "%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%s\n", shot, angle_deg, pass.pass, pass.time_s,
        pass.shell_x_m, pass.shell_y_m, pass.body_height_m, outcome);
    return row;
}

}

TrailRecord::TrailRecord(const std::string& path)
    : path_(path)
    , file_(path, std::ios::binary | std::ios::trunc)
{
    if (!file_)
        throw std::runtime_error("cannot write the trail file '" + path + "': " + std::strerror(errno));
    file_ << trail_header << '\n' << std::flush;
}

// Each shot is written whole as soon as it is fired, so the file holds it however
// the run ends.
void TrailRecord::shot_answered(const StringDesc&, int angle_deg)
{
    FlownShot shot = fly_shot(angle_deg);
    ++shots_;
    std::string rows;
    // The last pass is found by its address, so the loop must take passes by reference: a copy
    // would never match. Of three rows, two end in a bare comma and the third in the outcome.
    for (const FlightPass& pass : shot.passes)
        rows += trail_row(shots_, angle_deg, pass, &pass == &shot.passes.back() ? outcome_name(shot.outcome) : "");
    file_ << rows << std::flush;
    // The stream stays failed once a write fails, so later shots throw here too.
    if (!file_)
        throw std::runtime_error("cannot write the trail file '" + path_ + "'");
}
