#include "lesson/answer_key.h"

#include <array>
#include <memory>

#include "lesson/shot.h"

namespace {

class KeyFlight final : public FlightWatcher {
public:
    KeyFlight(ShotOutcome& outcome, FlightWatcher* also)
        : outcome_(outcome)
        , also_(also)
    {
    }

    void target_moved(const LessonVariables& vars) override
    {
        if (also_)
            also_->target_moved(vars);
    }
    void shell_moved(const LessonVariables& vars) override
    {
        ++outcome_.passes;
        outcome_.came_down_short = outcome_.came_down_short || shell_down_short(vars);
        if (also_)
            also_->shell_moved(vars);
    }
    void landed_short(LessonVariables& vars) override
    {
        outcome_.fountain_columns.push_back(round_int(fountain_column_of(vars.fountain_x)));
        if (also_)
            also_->landed_short(vars);
    }

private:
    ShotOutcome& outcome_;
    FlightWatcher* also_;
};

ShotEnd end_of_flight(FlightEnd flight_end, const LessonVariables& vars)
{
    if (flight_end == FlightEnd::hit)
        return ShotEnd::hit;
    return is_vertical_shot(vars) ? ShotEnd::rings : ShotEnd::miss;
}

// How the picture's shell fares against the body's line, as the physics tells it.
enum class PictureReach { comes_down_short, hits, neither };

PictureReach picture_reach(const ShotOutcome& outcome)
{
    if (outcome.end == ShotEnd::hit)
        return PictureReach::hits;
    return outcome.came_down_short ? PictureReach::comes_down_short : PictureReach::neither;
}

struct DifferenceRule {
    PictureReach picture;
    physics::ShellEnd physics;
    PictureDifference difference;
};

constexpr std::array difference_rules {
    DifferenceRule { PictureReach::comes_down_short, physics::ShellEnd::reaches_distance, PictureDifference::comes_down_short },
    DifferenceRule { PictureReach::hits, physics::ShellEnd::lands_short, PictureDifference::hits_where_physics_lands_short },
};

}

ShotOutcome outcome_of_angle(int angle_deg, FlightWatcher* also)
{
    auto vars = std::make_unique<LessonVariables>();
    vars->angle_deg = static_cast<Single>(angle_deg);
    aim_gun(*vars);
    ShotOutcome outcome;
    outcome.angle_deg = angle_deg;
    KeyFlight flight { outcome, also };
    outcome.end = end_of_flight(fly_shell(*vars, flight), *vars);
    return outcome;
}

PictureDifference picture_difference(const ShotOutcome& outcome, const physics::ShellFlight& flight)
{
    for (const DifferenceRule& rule : difference_rules)
        if (rule.picture == picture_reach(outcome) && rule.physics == flight.end)
            return rule.difference;
    return PictureDifference::none;
}
