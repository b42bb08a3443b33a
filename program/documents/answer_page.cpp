/*
 * Writes the teacher's answer page as an HTML section: the worked angle, paragraphs on how the
 * shots end, a table of chosen angles and a picture of the hit. answer_page_html first works out
 * the animation's outcome and the physical flight for every whole angle, then passes that one list
 * to the paragraphs that compare angles and to the table. Those paragraphs filter the list with
 * angles_where and print the result with angle_list, so the angles they name follow from the
 * calculations rather than from fixed text. Messages are translated before their figures, some
 * wrapped in named spans, are filled in.
 */
#include "program/documents/answer_page.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/lesson_texts.h"
#include "lesson/physics.h"
#include "platform/common/translation.h"
#include "program/documents/worksheet_pieces.h"

namespace {

using worksheet::decimal;
using worksheet::quoted_lesson_text;

// The angles the table checks: each kind of end, the edges where it changes, and
// the angles around the answer.
constexpr std::array table_angles { 0, 10, 14, 15, 18, 20, 25, 30, 32, 33, 34, 35, 40, 45, 52, 53, 60, 75, 76, 90 };

// One angle seen both ways: the outcome in the animation and the flight by the physics. Both
// halves must come from the same angle, since the comparisons read them together.
struct KeyAngle {
    ShotOutcome outcome;
    physics::ShellFlight flight;
};

// The angles are stored in rising order without gaps from smallest_key_angle. Other functions use
// an angle as its own index, as in angles.at(33) for 33°, which holds only while the smallest
// angle is 0.
std::vector<KeyAngle> key_angles()
{
    std::vector<KeyAngle> angles;
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle)
        angles.push_back(KeyAngle { outcome_of_angle(angle), physics::shell_flight(angle) });
    return angles;
}

// Keeps the order of the list, so the result rises too: front() is the smallest matching angle,
// and angle_list can find runs by comparing neighbours. No match gives an empty list.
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
    // Name and text go into the markup as they stand, so both must already be fit for HTML.
    return "<span class=\"figure\" data-figure=\"" + std::string(name) + "\">" + text + "</span>";
}

// "0–2, 4–9, 11, 13 и 15": runs of three or more as a span.
std::string angle_list(const std::vector<int>& angles)
{
    // Works in two steps, first cutting the angles into parts and then joining them, because the
    // last separator depends on how many parts there are, not on how many angles. It expects
    // rising angles without duplicates.
    std::vector<std::string> parts;
    for (std::size_t first = 0; first < angles.size();) {
        std::size_t last = first;
        while (last + 1 < angles.size() && angles[last + 1] == angles[last] + 1)
            ++last;
        // A difference of 2 means three angles: 4, 5, 6 becomes "4–6", while the pair 4, 5 stays
        // as two separate parts.
        if (last - first >= 2) {
            parts.push_back(std::to_string(angles[first]) + "–" + std::to_string(angles[last]));
        } else {
            for (std::size_t at = first; at <= last; ++at)
                parts.push_back(std::to_string(angles[at]));
        }
        // The loop header has no step of its own; this moves past the whole run, whichever way it
        // was written.
        first = last + 1;
    }
    std::string list;
    // The test for the first part comes before the test for the last, so a single part gets no
    // "and". Three parts 0–2, 11 and 13 give "0–2, 11 and 13".
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? translated(" and ") : ", ") + parts[i];
    return list;
}

// The exact angle rounded to the nearest whole degree. The worked solution, the meeting paragraph
// and the highlighted table row all take it from here, so they agree on one angle.
int answer_angle() { return static_cast<int>(std::lround(physics::exact_angle_deg())); }

std::string paragraph(std::string_view name, const std::string& text)
{
    return "<p class=\"" + std::string(name) + "\">" + text + "</p>\n";
}

std::string data_note()
{
    return paragraph("data-note",
        filled(translated(
                   "Every figure on this page is worked with the problem's formulas and its data: Vo = {speed} m/s, "
                   "S = {distance} m, H = {height} m and {g} m/s², as in the school's physics textbook. The gun "
                   "stands at the origin, time is counted from the shot, heights from the ground."),
            { { "speed", whole(physics::shell_speed_m_s) }, { "distance", whole(physics::distance_m) },
                { "height", whole(physics::height_m) },
                { "g", marked("g", "g = " + decimal(physics::gravity_m_s2, 1)) } }));
}

// The body's start height as the formulas name it: Yo and the body's index.
std::string body_start_name(const LessonTexts& texts)
{
    // The index is the second character of the fourth formula line, so the page names the height
    // with the same letter as the formula. A change in the order of the formula lines or in how
    // that line begins changes this name.
    const std::string_view body_x = texts.solution.formula_lines[3].text;
    return worksheet::utf8_of(texts, "Yo" + std::string(body_x.substr(1, 1)));
}

std::string worked_value(const LessonTexts& texts)
{
    // Used only for the printed ratio, shown to two decimals; the angle comes from
    // exact_angle_deg, so the rounding of the printed tangent does not reach it.
    double tangent = physics::height_m / physics::distance_m;
    const PlacedText& formula = texts.solution.formula_lines.back();
    int first_row = worksheet::first_solution_row;
    std::string start
        = filled(translated("<b>Working out the angle</b>: the gun stands at the origin (Xoc = 0, Yoc = 0), "
                            "the body starts to fall from the height {body_start} = H = {height} m above the "
                            "point S = {distance} m. By the solution's formula"),
            { { "body_start", body_start_name(texts) }, { "height", whole(physics::height_m) },
                { "distance", whole(physics::distance_m) } });
    std::string worked
        = filled(translated("tg α = {height} / {distance} = {tangent}, α = arctg {tangent} ≈ {exact}°, the "
                            "angle in whole degrees: {angle}. The shell and the body fall with the same "
                            "acceleration g, so on the line x = S the shell is above the body by S·tg α − H "
                            "whatever g is: aim straight at the body as it was at the moment of the shot, "
                            "and the shell will meet it if it reaches the line x = S before the body falls "
                            "to the ground."),
            { { "height", whole(physics::height_m) }, { "distance", whole(physics::distance_m) },
                { "tangent", decimal(tangent, 2) },
                { "exact", marked("exact-angle", decimal(physics::exact_angle_deg(), 2)) },
                { "angle", "<b class=\"worked-angle\">" + std::to_string(answer_angle()) + "°</b>" } });
    // The formula stands as a block of its own between the two paragraphs, since "By the
    // solution's formula" leads into it. The text and its alphas are placed separately and must
    // get the same row and column, or the letters would not fall in their places in the formula.
    return paragraph("worked", start) + "<div class=\"solution screen-text one-line\">"
        + worksheet::placed(first_row, 1, worksheet::lesson_text(texts, formula.text))
        + worksheet::alphas_of(PlacedText { first_row, 1, formula.text }) + "</div>\n<p>" + worked + "</p>\n";
}

std::string meeting_sentence()
{
    // Uses the angle in whole degrees, not the exact one, so a small gap can remain between shell
    // and body. That gap is what the paragraph reports, its sign given by "below" or "above" and
    // its size by std::abs.
    physics::ShellFlight flight = physics::shell_flight(answer_angle());
    bool landed_first = physics::body_landed_first(flight);
    return paragraph("meeting",
        filled(translated(
                   "<b>The shot at {angle}°</b>: the shell reaches the line x = S after t = S / (Vo cos α) = {time} s. "
                   "At that moment the shell is at a height of {shell_y} m, the body at {body} m: the shell is {gap} m "
                   "{side} the body. The body falls to the ground after √(2H / g) = {landing} s, {order}."),
            { { "angle", std::to_string(answer_angle()) },
                { "time", marked("meeting-time", seconds(flight.end_time_s)) },
                { "shell_y", marked("meeting-shell-y", metres(flight.shell_y_m)) },
                { "body", marked("meeting-body", metres(flight.body_height_m)) },
                { "gap", marked("meeting-gap", metres(std::abs(flight.gap_m))) },
                { "side",
                    marked("meeting-side", translated(flight.gap_m < 0 ? message_id("below") : message_id("above"))) },
                { "landing", marked("body-landing", seconds(physics::body_landing_time_s())) },
                { "order",
                    translated(landed_first ? message_id("before the shell reaches it")
                                            : message_id("after this meeting")) } }));
}

std::string animation_hit_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> hits
        = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::hit; });
    // Built before the check for hits because both endings of the paragraph append it.
    std::string units
        = translated("The animation flies in the picture's own units — the screen's columns and rows, with "
                     "accelerations of its own for the shell and for the body — so its passes and heights are "
                     "not the problem's seconds and metres. The option --trail-pixels writes the animation's "
                     "passes in the picture's points, --trail the flight by the physics.");
    if (hits.empty())
        return paragraph(
            "hit", translated("In the lesson's animation no whole angle from 0 to 90° hits.") + " " + units);
    // The angle serves as the index here. With several hits the sentence lists all their angles
    // but gives the pass of the smallest one only.
    const ShotOutcome& first = angles.at(static_cast<std::size_t>(hits.front())).outcome;
    const char* hit = hits.size() == 1
        ? message_id(
            "<b>In the lesson's animation only the shot at {angles}° hits</b>: the explosion on pass {pass} of its "
            "flight, the lesson writes {message}.")
        : message_id("<b>In the lesson's animation the shots at {angles}° hit</b>: the explosion on pass {pass} of its "
                     "flight, the lesson writes {message}.");
    return paragraph("hit",
        filled(translated(hit),
            { { "angles", marked("animation-hits", angle_list(hits)) },
                { "pass", marked("animation-pass", std::to_string(first.passes)) },
                { "message", quoted_lesson_text(texts, texts.outcome.hit_message.text) } })
            + " " + units);
}

std::string reach_sentence(const std::vector<KeyAngle>& angles)
{
    auto reaches = [](const KeyAngle& angle) { return angle.flight.end == physics::ShellEnd::reaches_distance; };
    std::vector<int> reaching = angles_where(angles, reaches);
    // The exact complement of the reaching angles, so every whole angle falls into one of the two
    // lists printed below.
    std::vector<int> short_of = angles_where(angles, [&](const KeyAngle& angle) { return !reaches(angle); });
    // The flight must also reach the line: the sentence built from this list says the shell gets
    // there, so a shell that lands short has no place in it.
    std::vector<int> late = angles_where(
        angles, [&](const KeyAngle& angle) { return reaches(angle) && physics::body_landed_first(angle.flight); });
    // The inequality in the text, multiplied by g cos α / Vo, becomes g S / Vo² ≤ 2 sin α cos α,
    // which is sin 2α. The value is only printed, to two decimals; the lists of angles come from
    // the calculated flights, so its rounding cannot move an angle from one list to the other.
    double threshold
        = physics::gravity_m_s2 * physics::distance_m / (physics::shell_speed_m_s * physics::shell_speed_m_s);
    std::string html
        = filled(translated("<b>When the shell reaches the line x = S</b>: by the physics, if it does not come "
                            "down to the ground first, that is if S / (Vo cos α) ≤ 2 Vo sin α / g, or "
                            "sin 2α ≥ g S / Vo² = {threshold}. So it does at the whole angles {reaching}°; at "
                            "{short}° the shell comes down to the ground short of it (at 90°, back on the gun)."),
            { { "threshold", marked("reach-threshold", decimal(threshold, 2)) },
                { "reaching", marked("reaching-angles", angle_list(reaching)) },
                { "short", marked("short-angles", angle_list(short_of)) } });
    if (!late.empty())
        html += " "
            + filled(translated("At {angles}° it gets there when the body already lies on the ground."),
                { { "angles", marked("late-angles", angle_list(late)) } });
    return paragraph("reach", html);
}

std::string fountain_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> fountains
        = angles_where(angles, [](const KeyAngle& angle) { return !angle.outcome.fountain_columns.empty(); });
    // Shots that came down short yet have no fountain column. The condition on the columns keeps
    // this list apart from the fountains above, so no angle is named in both sentences.
    std::vector<int> unseen = angles_where(angles,
        [](const KeyAngle& angle) { return angle.outcome.came_down_short && angle.outcome.fountain_columns.empty(); });
    std::string html
        = filled(translated("<b>Short, into oil</b>: in the animation at {angles}° the shell comes down to the "
                            "ground short of the body, and an oil fountain gushes from the ground; the lesson "
                            "writes {oil}, and after the flight {miss}."),
            { { "angles", marked("fountain-angles", angle_list(fountains)) },
                { "oil", quoted_lesson_text(texts, texts.outcome.oil_message.text) },
                { "miss", quoted_lesson_text(texts, texts.outcome.miss_message.text) } });
    if (!unseen.empty())
        html += " "
            + filled(translated("At {angles}° the animation's shell goes below the ground line without a fountain: "
                                "its height steps past the line."),
                { { "angles", marked("unseen-landing-angles", angle_list(unseen)) } });
    return paragraph("fountains", html);
}

std::string difference_sentence(const std::vector<KeyAngle>& angles)
{
    auto differing = [&](PictureDifference kind) {
        return angles_where(
            angles, [kind](const KeyAngle& angle) { return picture_difference(angle.outcome, angle.flight) == kind; });
    };
    std::vector<int> short_in_picture = differing(PictureDifference::comes_down_short);
    std::vector<int> hit_in_picture = differing(PictureDifference::hits_where_physics_lands_short);
    std::string html = translated("<b>Where the animation and the physics part</b>:");
    // Returns early so that the heading is always followed by a statement; past this point at
    // least one of the two lists has an angle.
    if (short_in_picture.empty() && hit_in_picture.empty())
        return paragraph("differences",
            html + " " + translated("at no angle: whether the shell reaches the body, both show alike."));
    if (!short_in_picture.empty()) {
        // The example in brackets is the smallest such angle, and its height is the one from the
        // physics, not from the animation.
        const physics::ShellFlight& first = angles.at(static_cast<std::size_t>(short_in_picture.front())).flight;
        html += " "
            + filled(translated("at {angles}° the animation's shell comes down to the ground short of the body, while "
                                "by the physics it reaches the line x = S (at {first}°, at a height of {height} m)."),
                { { "angles", marked("picture-short-angles", angle_list(short_in_picture)) },
                    { "first", std::to_string(short_in_picture.front()) }, { "height", metres(first.shell_y_m) } });
    }
    if (!hit_in_picture.empty())
        html += " "
            + filled(translated("At {angles}° the animation shows a hit, while by the physics the shell comes down to "
                                "the ground short."),
                { { "angles", marked("picture-hit-angles", angle_list(hit_in_picture)) } });
    return paragraph("differences", html);
}

std::string rings_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> rings
        = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::rings; });
    // An empty string rather than an empty paragraph, so the page simply goes on without this
    // part.
    if (rings.empty())
        return "";
    // The flight ends on the ground, so its end time is the moment the shell falls back, the 2Vo /
    // g of the text. The wording assumes a vertical shot, where cos α is 0.
    const physics::ShellFlight& flight = angles.at(static_cast<std::size_t>(rings.front())).flight;
    return paragraph("rings",
        filled(translated(
                   "<b>The vertical shot is special</b>: at {angles}° the shell flies straight up above the gun itself "
                   "(cos 90° = 0, it comes no nearer the body): by the physics it rises Vo² / (2g) = {top} m and "
                   "after 2Vo / g = {time} s falls back on the gun. So the lesson writes no miss, but draws "
                   "coloured rings round the gun and greets the gunner with {message}."),
            { { "angles", angle_list(rings) }, { "top", marked("top", metres(physics::shell_top_m(flight.angle_deg))) },
                { "time", marked("fall-back-time", seconds(flight.end_time_s)) },
                { "message", quoted_lesson_text(texts, texts.outcome.rings_message.text) } }));
}

// ---- The table of angles ------------------------------------------------------------

std::string animation_cell(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return filled(translated("hit, pass {pass}"), { { "pass", std::to_string(outcome.passes) } });
    case ShotEnd::rings:
        return translated("rings");
    case ShotEnd::miss:
        break;
    }
    // The cell says only that there was a fountain; the columns themselves are not given, to keep
    // the table narrow.
    return outcome.fountain_columns.empty() ? translated("miss") : translated("oil fountain, miss");
}

std::string cell(std::string_view name, const std::string& text)
{
    return "<td class=\"" + std::string(name) + "\">" + text + "</td>";
}

std::string table_row(const KeyAngle& angle)
{
    const physics::ShellFlight& flight = angle.flight;
    // The gap compares heights at the line x = S, so a shell that lands before it gets a dash.
    // Where there is a gap it keeps its sign, unlike in the meeting paragraph: a shell below the
    // body shows a negative figure.
    bool reaches = flight.end == physics::ShellEnd::reaches_distance;
    // The leading space belongs to the attribute, which follows the closing quote of data-angle
    // directly; other rows add nothing.
    std::string row_class = angle.outcome.angle_deg == answer_angle() ? " class=\"answer-row\"" : "";
    return "<tr data-angle=\"" + std::to_string(angle.outcome.angle_deg) + "\"" + row_class + ">"
        + cell("angle", std::to_string(angle.outcome.angle_deg))
        + cell("end", reaches ? "x = S" : translated("on the ground")) + cell("time", seconds(flight.end_time_s))
        + cell("shell-x", metres(flight.shell_x_m)) + cell("shell-y", metres(flight.shell_y_m))
        + cell("body", metres(flight.body_height_m)) + cell("gap", reaches ? metres(flight.gap_m) : "—")
        + cell("animation", animation_cell(angle.outcome)) + "</tr>\n";
}

// Translates the heading itself, so callers pass the untranslated message id. Without classes the
// attribute is left out altogether.
std::string heading_cell(const char* heading, std::string_view classes = "")
{
    return "<th" + (classes.empty() ? std::string() : " class=\"" + std::string(classes) + "\"") + ">"
        + translated(heading) + "</th>";
}

std::string angle_table(const std::vector<KeyAngle>& angles)
{
    // The headings must keep the order of the cells in table_row, eight in each; a column added or
    // moved in one has to change in the other too.
    std::string html = "<div class=\"angle-check\">\n<h2>" + translated("Checking angle by angle")
        + "</h2>\n<table class=\"angles\">\n<thead><tr>" + "<th>α, °</th>"
        + heading_cell(message_id("End of flight"), "text") + heading_cell(message_id("t, s"))
        + heading_cell(message_id("x, m")) + heading_cell(message_id("Shell y, m"))
        + heading_cell(message_id("Body h, m")) + heading_cell(message_id("y − h, m"))
        + heading_cell(message_id("In the animation"), "text") + "</tr></thead>\n<tbody>\n";
    // Each angle is its own index in the full list; at() throws for one beyond the largest key
    // angle instead of reading past the end.
    for (int angle : table_angles)
        html += table_row(angles.at(static_cast<std::size_t>(angle)));
    return html + "</tbody>\n</table>\n"
        + paragraph("table-note",
            filled(
                translated(
                    "Time is from the shot to the end of the shell's flight: to the line x = S or to the ground; x "
                    "is from the gun, heights from the ground; a body that has fallen lies at height 0; g = {g} m/s²."),
                { { "g", decimal(physics::gravity_m_s2, 1) } }))
        + "</div>\n";
}

}

std::string answer_page_html(const LessonTexts& texts, const ScreenPicture& hit)
{
    // Worked out once and shared, so the paragraphs and the table rest on the same results.
    std::vector<KeyAngle> angles = key_angles();
    std::string html = "<section class=\"part answer-key\">\n<h1>" + translated("Answers for the teacher") + "</h1>\n";
    html += data_note();
    html += worked_value(texts);
    html += meeting_sentence();
    html += animation_hit_sentence(texts, angles);
    html += reach_sentence(angles);
    html += fountain_sentence(texts, angles);
    html += difference_sentence(angles);
    html += rings_sentence(texts, angles);
    // "Every other angle" refers back to the hits, fountains and rings, so this paragraph has to
    // stay after theirs.
    html += paragraph("misses",
        filled(translated("<b>Every other angle</b> is a miss: in the animation the body falls to the ground, the "
                          "lesson writes {miss}."),
            { { "miss", quoted_lesson_text(texts, texts.outcome.miss_message.text) } }));
    html += angle_table(angles);
    // Both texts name 33° outright and do not follow answer_angle(), so the caller has to pass the
    // picture of that shot.
    html += worksheet::figure(worksheet::picture_of(hit), translated("The shot at 33°: the explosion at the body"), "",
        translated("The shot at 33°: a hit."));
    return html + "</section>\n";
}
