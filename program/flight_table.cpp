/*
 * Flies a shot through the lesson's own code and records it: the watcher adds a row at each move
 * of the shell, with positions converted to metres, and the outcome is what the flight returns.
 */
#include "program/flight_table.h"

#include "lesson/shot.h"
#include "program/scene_metres.h"

namespace {

class PassTable final : public FlightWatcher {
public:
    explicit PassTable(std::vector<FlightPass>& passes)
        : passes_(passes)
    {
    }

    void target_moved(const LessonVariables&) override { }
    void shell_moved(const LessonVariables& vars) override
    {
        // The size is read before the row is added, so the first pass gets 0 + 1 = 1.
        passes_.push_back(FlightPass { static_cast<int>(passes_.size()) + 1, vars.flight_time,
            scene::metres_from_gun(vars.shell_x), scene::metres_up(vars.shell_height), scene::metres_up(vars.target_height) });
    }
    void landed_short(LessonVariables&) override { }

private:
    std::vector<FlightPass>& passes_;
};

}

FlownShot fly_shot(int angle_deg)
{
    FlownShot shot;
    PassTable table { shot.passes };
    shot.outcome = outcome_of_angle(angle_deg, &table);
    return shot;
}
