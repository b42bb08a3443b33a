#include "lesson/answer_key.h"

#include <array>
#include <cmath>
#include <ostream>

#include "lesson/decimal_text.h"

namespace {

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

std::string metres(double value) { return decimal_text(value, 1) + " m"; }
std::string seconds(double value) { return decimal_text(value, 3) + " s"; }
std::string distance_line() { return decimal_text(physics::distance_m, 0) + " m"; }

// Nearer than the last decimal shown, the shell comes down on the gun itself.
constexpr double on_the_gun_m = 0.05;

std::string landing_text(const physics::ShellFlight& flight)
{
    std::string where = flight.shell_x_m < on_the_gun_m ? "on the gun" : metres(flight.shell_x_m) + " from the gun";
    return "lands " + where + " at " + seconds(flight.end_time_s) + ", never reaching " + distance_line();
}

std::string physics_text(const physics::ShellFlight& flight)
{
    if (flight.end == physics::ShellEnd::lands_short)
        return landing_text(flight);
    std::string reached = "reaches " + distance_line() + " at " + seconds(flight.end_time_s) + ", ";
    if (physics::body_landed_first(flight))
        return reached + metres(flight.shell_y_m) + " up, the body on the ground since "
            + seconds(physics::body_landing_time_s());
    return reached + metres(std::abs(flight.gap_m)) + (flight.gap_m < 0 ? " below" : " above") + " the body";
}

std::string difference_text(PictureDifference difference)
{
    switch (difference) {
    case PictureDifference::comes_down_short:
        return "; the picture differs: its shell comes down short of the body, by the physics it reaches "
            + distance_line();
    case PictureDifference::hits_where_physics_lands_short:
        return "; the picture differs: it hits, by the physics the shell lands short";
    case PictureDifference::none:
        break;
    }
    return "";
}

}

ShotOutcome outcome_of_angle(int angle_deg) { return flight_at_angle(angle_deg).outcome; }

PictureDifference picture_difference(const ShotOutcome& outcome, const physics::ShellFlight& flight)
{
    for (const DifferenceRule& rule : difference_rules)
        if (rule.picture == picture_reach(outcome) && rule.physics == flight.end)
            return rule.difference;
    return PictureDifference::none;
}

std::string describe_outcome(const ShotOutcome& outcome)
{
    std::string line = std::to_string(outcome.angle_deg) + (outcome.angle_deg == 1 ? " degree: " : " degrees: ");
    for (int column : outcome.fountain_columns)
        line += fountain_text(column);
    physics::ShellFlight flight = physics::shell_flight(outcome.angle_deg);
    return line + end_text(outcome) + "; physics: " + physics_text(flight)
        + difference_text(picture_difference(outcome, flight));
}

void print_answer_key(std::ostream& out)
{
    for (int angle_deg = smallest_key_angle; angle_deg <= largest_key_angle; ++angle_deg)
        out << describe_outcome(outcome_of_angle(angle_deg)) << '\n';
}
