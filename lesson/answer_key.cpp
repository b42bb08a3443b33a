/*
 * Flies a shot for its outcome, and finds where that outcome and the physics disagree by looking
 * the pair up in a small table.
 */
#include "lesson/answer_key.h"

#include <array>

namespace {

// How the picture's shell fares against the body's line, as the physics tells it.
enum class PictureReach { comes_down_short, hits, neither };

PictureReach picture_reach(const ShotOutcome& outcome)
{
    // A hit is tested first, so it wins even when an earlier pass has set came_down_short.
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

ShotOutcome outcome_of_angle(int angle_deg) { return flight_at_angle(angle_deg).outcome; }

PictureDifference picture_difference(const ShotOutcome& outcome, const physics::ShellFlight& flight)
{
    for (const DifferenceRule& rule : difference_rules)
        if (rule.picture == picture_reach(outcome) && rule.physics == flight.end)
            return rule.difference;
    // A pair outside the table counts as no difference: neither gives none whatever the physics
    // says.
    return PictureDifference::none;
}
