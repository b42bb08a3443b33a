/*
 * Builds the answer key as plain text, one line per whole angle, setting how the lesson's
 * animation ends a shot beside what the physics gives for the same angle. print_answer_key works
 * out the outcome of each angle and hands it to describe_outcome, which joins the pieces of the
 * line in order: angle, fountains, end, physics, difference. The pieces are translated messages
 * with their figures filled in, and several carry the punctuation that links them to their
 * neighbour.
 */
#include "program/documents/answer_key_text.h"

#include <cmath>
#include <ostream>

#include "lesson/decimal_text.h"
#include "platform/common/translation.h"

namespace {

// A decimal as the language of the messages writes it: 5.962 in English, 5,962 in Russian.
std::string decimal(double value, int places)
{
    // Only the first character of the translated mark is used, so a translation has to be
    // non-empty and its mark a single byte.
    return decimal_text(value, places, translated_in_context("decimal mark", ".").front());
}

std::string metres(double value) { return filled(translated("{value} m"), { { "value", decimal(value, 1) } }); }
std::string seconds(double value) { return filled(translated("{value} s"), { { "value", decimal(value, 3) } }); }
std::string distance_line()
{
    return filled(translated("{value} m"), { { "value", decimal(physics::distance_m, 0) } });
}

std::string fountain_text(int column)
{
    return filled(translated("oil fountain at column {column}, then "), { { "column", std::to_string(column) } });
}

// After a fountain the line already reads "..., then ", so the miss takes its article: "then a
// miss"; without a fountain it is just "miss".
std::string end_text(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return filled(translated("hit on pass {pass}"), { { "pass", std::to_string(outcome.passes) } });
    case ShotEnd::rings:
        return translated("rings");
    case ShotEnd::miss:
        break;
    }
    return outcome.fountain_columns.empty() ? translated("miss") : translated("a miss");
}

// Nearer than the last decimal shown, the shell comes down on the gun itself.
constexpr double on_the_gun_m = 0.05;

std::string landing_text(const physics::ShellFlight& flight)
{
    std::string where = flight.shell_x_m < on_the_gun_m
        ? translated("on the gun")
        : filled(translated("{distance} from the gun"), { { "distance", metres(flight.shell_x_m) } });
    return filled(translated("lands {where} at {time}, never reaching {distance}"),
        { { "where", where }, { "time", seconds(flight.end_time_s) }, { "distance", distance_line() } });
}

std::string physics_text(const physics::ShellFlight& flight)
{
    // Tested first: the phrases below take end_time_s as the moment the shell reaches the
    // distance, which a short flight never does.
    if (flight.end == physics::ShellEnd::lands_short)
        return landing_text(flight);
    std::string reached = filled(translated("reaches {distance} at {time}, "),
        { { "distance", distance_line() }, { "time", seconds(flight.end_time_s) } });
    if (physics::body_landed_first(flight))
        return reached
            + filled(translated("{height} up, the body on the ground since {time}"),
                { { "height", metres(flight.shell_y_m) }, { "time", seconds(physics::body_landing_time_s()) } });
    // The sign picks the phrase and the number is printed without it: -0.3 gives "0.3 m below the
    // body", and a gap of exactly zero counts as above.
    const char* side = flight.gap_m < 0 ? message_id("{gap} below the body") : message_id("{gap} above the body");
    return reached + filled(translated(side), { { "gap", metres(std::abs(flight.gap_m)) } });
}

// The text starts with its own "; " and is empty when picture and physics agree, so the caller can
// append it unconditionally.
std::string difference_text(PictureDifference difference)
{
    switch (difference) {
    case PictureDifference::comes_down_short:
        return filled(
            translated(
                "; the picture differs: its shell comes down short of the body, by the physics it reaches {distance}"),
            { { "distance", distance_line() } });
    case PictureDifference::hits_where_physics_lands_short:
        return translated("; the picture differs: it hits, by the physics the shell lands short");
    case PictureDifference::none:
        break;
    }
    return "";
}

}

std::string describe_outcome(const ShotOutcome& outcome)
{
    std::string line = filled(translated_plural("{angle} degree: ", "{angle} degrees: ", outcome.angle_deg),
        { { "angle", std::to_string(outcome.angle_deg) } });
    for (int column : outcome.fountain_columns)
        line += fountain_text(column);
    physics::ShellFlight flight = physics::shell_flight(outcome.angle_deg);
    return line
        + filled(translated("{end}; physics: {physics}"),
            { { "end", end_text(outcome) }, { "physics", physics_text(flight) } })
        + difference_text(picture_difference(outcome, flight));
}

void print_answer_key(std::ostream& out)
{
    for (int angle_deg = smallest_key_angle; angle_deg <= largest_key_angle; ++angle_deg)
        out << describe_outcome(outcome_of_angle(angle_deg)) << '\n';
}
