#include "lesson/answer_key.h"

#include <memory>
#include <ostream>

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

std::string fountain_text(int column) { return "oil fountain at column " + std::to_string(column) + ", then "; }

std::string end_text(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return "hit on pass " + std::to_string(outcome.passes);
    case ShotEnd::rings:
        return "rings";
    case ShotEnd::miss:
        break;
    }
    return outcome.fountain_columns.empty() ? "miss" : "a miss";
}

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

std::string describe_outcome(const ShotOutcome& outcome)
{
    std::string line = std::to_string(outcome.angle_deg) + (outcome.angle_deg == 1 ? " degree: " : " degrees: ");
    for (int column : outcome.fountain_columns)
        line += fountain_text(column);
    return line + end_text(outcome);
}

void print_answer_key(std::ostream& out)
{
    for (int angle_deg = smallest_key_angle; angle_deg <= largest_key_angle; ++angle_deg)
        out << describe_outcome(outcome_of_angle(angle_deg)) << '\n';
}
