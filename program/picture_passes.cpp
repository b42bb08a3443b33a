/*
 * Flies a shot by outcome_of_angle() with a watcher that adds a row at each shell movement, so the
 * outcome and the rows come from one flight.
 */
#include "program/picture_passes.h"

#include "lesson/shot.h"

namespace {

class PassTable final : public FlightWatcher {
public:
    explicit PassTable(std::vector<PicturePass>& passes)
        : passes_(passes)
    {
    }

    void target_moved(const LessonVariables&) override { }
    void shell_moved(const LessonVariables& vars) override
    {
        // The size before the push gives the number: 0 + 1 = 1 for the first.
        passes_.push_back(PicturePass { static_cast<int>(passes_.size()) + 1, vars.flight_time, vars.shell_x,
            vars.shell_height, vars.target_height });
    }
    void landed_short(LessonVariables&) override { }

private:
    std::vector<PicturePass>& passes_;
};

}

FlownShot fly_shot(int angle_deg)
{
    FlownShot shot;
    PassTable table { shot.passes };
    shot.outcome = outcome_of_angle(angle_deg, &table);
    return shot;
}
