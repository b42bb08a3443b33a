#include "program/answer_page.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/lesson_texts.h"
#include "lesson/physics.h"
#include "platform/common/filled_text.h"
#include "program/program_words.h"
#include "program/worksheet_pieces.h"

namespace {

namespace words = program_words;
using worksheet::decimal;
using worksheet::quoted_lesson_text;

// The angles the table checks: each kind of end, the edges where it changes, and
// the angles around the answer.
constexpr std::array table_angles { 0, 10, 14, 15, 18, 20, 25, 30, 32, 33, 34, 35, 40, 45, 52, 53, 60, 75, 76, 90 };

struct KeyAngle {
    ShotOutcome outcome;
    physics::ShellFlight flight;
};

std::vector<KeyAngle> key_angles()
{
    std::vector<KeyAngle> angles;
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle)
        angles.push_back(KeyAngle { outcome_of_angle(angle), physics::shell_flight(angle) });
    return angles;
}

std::vector<int> angles_where(const std::vector<KeyAngle>& angles, const std::function<bool(const KeyAngle&)>& holds)
{
    std::vector<int> found;
    for (const KeyAngle& angle : angles)
        if (holds(angle))
            found.push_back(angle.outcome.angle_deg);
    return found;
}

// Figures as the page writes them: metres to a decimetre, seconds to a millisecond.
std::string metres(double value) { return decimal(value, 1); }
std::string seconds(double value) { return decimal(value, 3); }
std::string whole(double value) { return decimal(value, 0); }

// A figure a reader of the page can find by its name.
std::string marked(std::string_view name, const std::string& text)
{
    return "<span class=\"figure\" data-figure=\"" + std::string(name) + "\">" + text + "</span>";
}

// "0–2, 4–9, 11, 13 и 15": runs of three or more as a span.
std::string angle_list(const std::vector<int>& angles)
{
    std::vector<std::string> parts;
    for (std::size_t first = 0; first < angles.size();) {
        std::size_t last = first;
        while (last + 1 < angles.size() && angles[last + 1] == angles[last] + 1)
            ++last;
        if (last - first >= 2) {
            parts.push_back(std::to_string(angles[first]) + "–" + std::to_string(angles[last]));
        } else {
            for (std::size_t at = first; at <= last; ++at)
                parts.push_back(std::to_string(angles[at]));
        }
        first = last + 1;
    }
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " и " : ", ") + parts[i];
    return list;
}

int answer_angle() { return static_cast<int>(std::lround(physics::exact_angle_deg())); }

std::string data_note()
{
    return "<p class=\"data-note\">"
        + filled(words::data_note,
            { whole(physics::shell_speed_m_s), whole(physics::distance_m), whole(physics::height_m),
                marked("g", "g = " + decimal(physics::gravity_m_s2, 1)) })
        + "</p>\n";
}

std::string worked_value()
{
    double tangent = physics::height_m / physics::distance_m;
    const PlacedText& formula = solution_texts::formula_lines.back();
    int first_row = worksheet::first_solution_row;
    return "<p class=\"worked\">"
        + filled(words::worked_value, { whole(physics::height_m), whole(physics::distance_m) })
        + "</p>\n<div class=\"solution screen-text one-line\">"
        + worksheet::placed(first_row, 1, worksheet::lesson_text(formula.text))
        + worksheet::alphas_of(PlacedText { first_row, 1, formula.text }) + "</div>\n<p>"
        + filled(words::worked_angle,
            { whole(physics::height_m), whole(physics::distance_m), decimal(tangent, 2),
                marked("exact-angle", decimal(physics::exact_angle_deg(), 2)), std::to_string(answer_angle()) })
        + "</p>\n";
}

std::string meeting_sentence()
{
    physics::ShellFlight flight = physics::shell_flight(answer_angle());
    std::string_view side = flight.gap_m < 0 ? words::below : words::above;
    std::string_view landing = physics::body_landed_first(flight) ? words::body_landed_first : words::body_landed_later;
    return "<p class=\"meeting\">"
        + filled(words::meeting,
            { std::to_string(answer_angle()), marked("meeting-time", seconds(flight.end_time_s)),
                marked("meeting-shell-y", metres(flight.shell_y_m)),
                marked("meeting-body", metres(flight.body_height_m)),
                marked("meeting-gap", metres(std::abs(flight.gap_m))), marked("meeting-side", std::string(side)),
                marked("body-landing", seconds(physics::body_landing_time_s())), landing })
        + "</p>\n";
}

std::string animation_hit_sentence(const std::vector<KeyAngle>& angles)
{
    std::vector<int> hits = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::hit; });
    const std::string units = std::string(words::animation_units) + "</p>\n";
    if (hits.empty())
        return "<p class=\"hit\">" + std::string(words::no_animation_hit) + units;
    const ShotOutcome& first = angles.at(static_cast<std::size_t>(hits.front())).outcome;
    return "<p class=\"hit\">"
        + filled(words::animation_hit,
            { hits.size() == 1 ? words::only : "", marked("animation-hits", angle_list(hits)),
                marked("animation-pass", std::to_string(first.passes)),
                quoted_lesson_text(outcome_texts::hit_message.text) })
        + units;
}

std::string reach_sentence(const std::vector<KeyAngle>& angles)
{
    auto reaches = [](const KeyAngle& angle) { return angle.flight.end == physics::ShellEnd::reaches_distance; };
    std::vector<int> reaching = angles_where(angles, reaches);
    std::vector<int> short_of = angles_where(angles, [&](const KeyAngle& angle) { return !reaches(angle); });
    std::vector<int> late = angles_where(angles, [&](const KeyAngle& angle) {
        return reaches(angle) && physics::body_landed_first(angle.flight);
    });
    double threshold = physics::gravity_m_s2 * physics::distance_m / (physics::shell_speed_m_s * physics::shell_speed_m_s);
    std::string html = "<p class=\"reach\">"
        + filled(words::reach,
            { marked("reach-threshold", decimal(threshold, 2)), marked("reaching-angles", angle_list(reaching)),
                marked("short-angles", angle_list(short_of)) });
    if (!late.empty())
        html += filled(words::reach_late, { marked("late-angles", angle_list(late)) });
    return html + "</p>\n";
}

std::string fountain_sentence(const std::vector<KeyAngle>& angles)
{
    std::vector<int> fountains = angles_where(angles, [](const KeyAngle& angle) { return !angle.outcome.fountain_columns.empty(); });
    std::vector<int> unseen = angles_where(angles, [](const KeyAngle& angle) {
        return angle.outcome.came_down_short && angle.outcome.fountain_columns.empty();
    });
    std::string html = "<p class=\"fountains\">"
        + filled(words::fountains,
            { marked("fountain-angles", angle_list(fountains)), quoted_lesson_text(outcome_texts::oil_message.text),
                quoted_lesson_text(outcome_texts::miss_message.text) });
    if (!unseen.empty())
        html += filled(words::unseen_landing, { marked("unseen-landing-angles", angle_list(unseen)) });
    return html + "</p>\n";
}

std::string difference_sentence(const std::vector<KeyAngle>& angles)
{
    auto differing = [&](PictureDifference kind) {
        return angles_where(angles, [kind](const KeyAngle& angle) { return picture_difference(angle.outcome, angle.flight) == kind; });
    };
    std::vector<int> short_in_picture = differing(PictureDifference::comes_down_short);
    std::vector<int> hit_in_picture = differing(PictureDifference::hits_where_physics_lands_short);
    std::string html = "<p class=\"differences\">" + std::string(words::differences);
    if (short_in_picture.empty() && hit_in_picture.empty())
        return html + std::string(words::no_difference) + "</p>\n";
    if (!short_in_picture.empty()) {
        const physics::ShellFlight& first = angles.at(static_cast<std::size_t>(short_in_picture.front())).flight;
        html += filled(words::picture_short,
            { marked("picture-short-angles", angle_list(short_in_picture)), std::to_string(short_in_picture.front()),
                metres(first.shell_y_m) });
    }
    if (!hit_in_picture.empty())
        html += filled(words::picture_hit, { marked("picture-hit-angles", angle_list(hit_in_picture)) });
    return html + "</p>\n";
}

std::string rings_sentence(const std::vector<KeyAngle>& angles)
{
    std::vector<int> rings = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::rings; });
    if (rings.empty())
        return "";
    const physics::ShellFlight& flight = angles.at(static_cast<std::size_t>(rings.front())).flight;
    return "<p class=\"rings\">"
        + filled(words::rings,
            { angle_list(rings), marked("top", metres(physics::shell_top_m(flight.angle_deg))),
                marked("fall-back-time", seconds(flight.end_time_s)),
                quoted_lesson_text(outcome_texts::rings_message.text) })
        + "</p>\n";
}

// ---- The table of angles ------------------------------------------------------------

std::string animation_cell(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return filled(words::hit_on_pass, { std::to_string(outcome.passes) });
    case ShotEnd::rings:
        return std::string(words::rings_cell);
    case ShotEnd::miss:
        break;
    }
    return std::string(outcome.fountain_columns.empty() ? words::miss_cell : words::fountain_cell);
}

std::string cell(std::string_view name, std::string_view text)
{
    return "<td class=\"" + std::string(name) + "\">" + std::string(text) + "</td>";
}

std::string heading(std::string_view text, std::string_view classes = "")
{
    std::string class_list = classes.empty() ? "" : " class=\"" + std::string(classes) + "\"";
    return "<th" + class_list + ">" + std::string(text) + "</th>";
}

std::string table_row(const KeyAngle& angle)
{
    const physics::ShellFlight& flight = angle.flight;
    bool reaches = flight.end == physics::ShellEnd::reaches_distance;
    std::string row_class = angle.outcome.angle_deg == answer_angle() ? " class=\"answer-row\"" : "";
    return "<tr data-angle=\"" + std::to_string(angle.outcome.angle_deg) + "\"" + row_class + ">"
        + cell("angle", std::to_string(angle.outcome.angle_deg))
        + cell("end", reaches ? words::at_distance_line : words::on_the_ground)
        + cell("time", seconds(flight.end_time_s)) + cell("shell-x", metres(flight.shell_x_m))
        + cell("shell-y", metres(flight.shell_y_m)) + cell("body", metres(flight.body_height_m))
        + cell("gap", reaches ? metres(flight.gap_m) : std::string(words::no_figure))
        + cell("animation", animation_cell(angle.outcome)) + "</tr>\n";
}

std::string angle_table(const std::vector<KeyAngle>& angles)
{
    std::string html = "<div class=\"angle-check\">\n<h2>" + std::string(words::angle_check)
        + "</h2>\n<table class=\"angles\">\n<thead><tr>" + heading(words::angle_column)
        + heading(words::end_column, "text") + heading(words::time_column) + heading(words::x_column)
        + heading(words::shell_column) + heading(words::body_column) + heading(words::gap_column)
        + heading(words::animation_column, "text") + "</tr></thead>\n<tbody>\n";
    for (int angle : table_angles)
        html += table_row(angles.at(static_cast<std::size_t>(angle)));
    return html + "</tbody>\n</table>\n<p class=\"table-note\">"
        + filled(words::table_note, { decimal(physics::gravity_m_s2, 1) }) + "</p>\n</div>\n";
}
}

std::string answer_page_html(const ScreenPicture& hit)
{
    std::vector<KeyAngle> angles = key_angles();
    std::string html = "<section class=\"part answer-key\">\n<h1>" + std::string(words::answers_heading) + "</h1>\n";
    html += data_note();
    html += worked_value();
    html += meeting_sentence();
    html += animation_hit_sentence(angles);
    html += reach_sentence(angles);
    html += fountain_sentence(angles);
    html += difference_sentence(angles);
    html += rings_sentence(angles);
    html += "<p class=\"misses\">"
        + filled(words::other_misses, { quoted_lesson_text(outcome_texts::miss_message.text) }) + "</p>\n";
    html += angle_table(angles);
    html += worksheet::figure(worksheet::picture_of(hit), words::hit_picture, "", words::hit_caption);
    return html + "</section>\n";
}
