/*
 * Builds the teacher's answer section as one HTML string, setting two models of the same shot side
 * by side: the lesson's animation and the textbook physics. answer_page_html works both out once
 * for the whole range of angles and hands that list to the sentence builders, which filter it with
 * angles_where and print the result through angle_list. The figures are computed, while much of
 * the prose around them is fixed and has to agree with them when the physics constants change.
 */
#include "program/answer_page.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "lesson/answer_key.h"
#include "lesson/lesson_texts.h"
#include "lesson/physics.h"
#include "program/worksheet_pieces.h"

namespace {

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
    // Both ends are included. Later code finds an angle's entry with angles.at(angle), which is
    // right only while smallest_key_angle is 0 and the steps are one degree.
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle)
        angles.push_back(KeyAngle { outcome_of_angle(angle), physics::shell_flight(angle) });
    return angles;
}

// Returns the angles in degrees, not their positions, in the order of the list. key_angles builds
// it ascending, as angle_list needs to recognise neighbours.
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
    // Each round takes the longest run of neighbours, from first to last, and the next starts
    // after it: 0, 1, 2, 4, 5 gives the runs 0 to 2 and 4 to 5. The input must be ascending and
    // without duplicates, as a repeated angle would break a run in two.
    for (std::size_t first = 0; first < angles.size();) {
        std::size_t last = first;
        while (last + 1 < angles.size() && angles[last + 1] == angles[last] + 1)
            ++last;
        // A difference of 2 means three angles, enough for a span; a pair such as 4, 5 stays two
        // separate parts, giving "0–2, 4 и 5".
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

// Rounds to the nearest whole degree, a half going up: 33.4 gives 33 and 33.5 gives 34. The
// sentences and the highlighted table row share it, so that they name the same angle.
int answer_angle() { return static_cast<int>(std::lround(physics::exact_angle_deg())); }

std::string data_note()
{
    return "<p class=\"data-note\">Все числа этой страницы посчитаны по формулам задачи с её данными: Vo = "
        + whole(physics::shell_speed_m_s) + " м/с, S = " + whole(physics::distance_m) + " м, H = " + whole(physics::height_m)
        + " м и " + marked("g", "g = " + decimal(physics::gravity_m_s2, 1)) + " м/с², как в школьном учебнике физики. "
          "Орудие стоит в начале координат, время отсчитано от выстрела, высоты — от земли.</p>\n";
}

// The closing claim, that g does not matter, follows by subtraction: at x = S the shell is at S·tg
// α − g t² / 2 and the body at H − g t² / 2, so the fall cancels and S·tg α − H is left.
std::string worked_value(const LessonTexts& texts)
{
    double tangent = physics::height_m / physics::distance_m;
    // The last line of the solution is taken as the formula for the angle, so formula_lines must
    // not be empty, and a line added after it would change what is quoted here.
    const PlacedText& formula = texts.solution.formula_lines.back();
    int first_row = worksheet::first_solution_row;
    return "<p class=\"worked\"><b>Расчёт угла</b>: орудие стоит в начале координат (Xoc = 0, Yoc = 0), тело "
           "начинает падать с высоты Yoт = H = "
        + whole(physics::height_m) + " м над точкой S = " + whole(physics::distance_m)
        + " м. По формуле решения</p>\n<div class=\"solution screen-text one-line\">"
        + worksheet::placed(first_row, 1, worksheet::lesson_text(formula.text))
        + worksheet::alphas_of(PlacedText { first_row, 1, formula.text }) + "</div>\n<p>tg α = " + whole(physics::height_m)
        + " / " + whole(physics::distance_m) + " = " + decimal(tangent, 2) + ", α = arctg " + decimal(tangent, 2) + " ≈ "
        + marked("exact-angle", decimal(physics::exact_angle_deg(), 2)) + "°, целое значение угла — <b class=\"worked-angle\">"
        + std::to_string(answer_angle())
        + "°</b>. Снаряд и тело падают с одним ускорением g, поэтому на линии x = S снаряд выше тела на S·tg α − H "
          "при любом g: целиться надо прямо в тело, каким оно было в миг выстрела, и снаряд встретит его, если "
          "долетит до линии x = S раньше, чем тело упадёт на землю.</p>\n";
}

// Describes the physical flight at the rounded answer, not at the exact angle, which is why a gap
// can remain to be told. The wording treats end_time_s as the arrival at x = S, so it fits only a
// flight that ends there and not on the ground.
std::string meeting_sentence()
{
    physics::ShellFlight flight = physics::shell_flight(answer_angle());
    // The size and the side of the gap are printed apart: a gap of −0.5 becomes 0.5 м and ниже. A
    // gap of exactly 0 is worded as выше.
    std::string html = "<p class=\"meeting\"><b>Выстрел под углом " + std::to_string(answer_angle())
        + "°</b>: снаряд долетает до линии x = S через t = S / (Vo cos α) = " + marked("meeting-time", seconds(flight.end_time_s))
        + " с. Снаряд в этот миг на высоте " + marked("meeting-shell-y", metres(flight.shell_y_m)) + " м, тело — на высоте "
        + marked("meeting-body", metres(flight.body_height_m)) + " м: снаряд на " + marked("meeting-gap", metres(std::abs(flight.gap_m)))
        + " м " + marked("meeting-side", flight.gap_m < 0 ? "ниже" : "выше") + " тела. Тело падает на землю через √(2H / g) = "
        + marked("body-landing", seconds(physics::body_landing_time_s())) + " с, ";
    return html + (physics::body_landed_first(flight) ? "раньше, чем снаряд долетает до него" : "позже этой встречи") + ".</p>\n";
}

std::string animation_hit_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> hits = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::hit; });
    // Also closes the paragraph, so both returns below must append it last.
    std::string units = " Анимация летит в своих единицах картинки — столбцах и строках экрана, со своими ускорениями "
                        "для снаряда и для тела, — так что её шаги и высоты не секунды и метры задачи. Шаги анимации в точках "
                        "картинки пишет ключ --trail-pixels, полёт по физике — ключ --trail.</p>\n";
    if (hits.empty())
        return "<p class=\"hit\">В анимации урока ни один целый угол от 0 до 90° не попадает." + units;
    // The hit is an angle used as a position. The step quoted is that of the lowest hitting angle,
    // even when several are listed.
    const ShotOutcome& first = angles.at(static_cast<std::size_t>(hits.front())).outcome;
    return "<p class=\"hit\"><b>В анимации урока попадает " + std::string(hits.size() == 1 ? "только " : "")
        + "выстрел под углом " + marked("animation-hits", angle_list(hits)) + "°</b>: взрыв на "
        + marked("animation-pass", std::to_string(first.passes)) + "-м шаге её полёта, урок пишет "
        + quoted_lesson_text(texts.outcome.hit_message.text) + "." + units;
}

std::string reach_sentence(const std::vector<KeyAngle>& angles)
{
    auto reaches = [](const KeyAngle& angle) { return angle.flight.end == physics::ShellEnd::reaches_distance; };
    std::vector<int> reaching = angles_where(angles, reaches);
    // Reaching and short angles together cover the whole list, while late is a part of reaching,
    // so a late angle is named twice.
    std::vector<int> short_of = angles_where(angles, [&](const KeyAngle& angle) { return !reaches(angle); });
    std::vector<int> late = angles_where(angles, [&](const KeyAngle& angle) {
        return reaches(angle) && physics::body_landed_first(angle.flight);
    });
    // From S / (Vo cos α) ≤ 2 Vo sin α / g comes g S ≤ 2 Vo² sin α cos α = Vo² sin 2α, and
    // dividing by Vo² gives this bound. It is only printed: the lists come from how each computed
    // flight ends, so rounding it to two places moves no angle.
    double threshold = physics::gravity_m_s2 * physics::distance_m / (physics::shell_speed_m_s * physics::shell_speed_m_s);
    std::string html = "<p class=\"reach\"><b>Когда снаряд долетает до линии x = S</b>: по физике — если раньше не "
                       "упадёт на землю, то есть если S / (Vo cos α) ≤ 2 Vo sin α / g, или sin 2α ≥ g S / Vo² = "
        + marked("reach-threshold", decimal(threshold, 2)) + ". Так выходит под целыми углами "
        + marked("reaching-angles", angle_list(reaching)) + "°; под углами " + marked("short-angles", angle_list(short_of))
        + "° снаряд падает на землю, не долетев (под 90° — обратно на орудие).";
    if (!late.empty())
        html += " Под углами " + marked("late-angles", angle_list(late)) + "° он долетает, когда тело уже лежит на земле.";
    return html + "</p>\n";
}

std::string fountain_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> fountains = angles_where(angles, [](const KeyAngle& angle) { return !angle.outcome.fountain_columns.empty(); });
    // Shots that came down short without a single fountain column. They are kept out of the first
    // list, which promises a fountain, and named separately.
    std::vector<int> unseen = angles_where(angles, [](const KeyAngle& angle) {
        return angle.outcome.came_down_short && angle.outcome.fountain_columns.empty();
    });
    std::string html = "<p class=\"fountains\"><b>Недолёт в нефть</b>: в анимации под углами "
        + marked("fountain-angles", angle_list(fountains))
        + "° снаряд падает на землю, не долетев до тела, и из земли бьёт нефтяной фонтан; урок пишет "
        + quoted_lesson_text(texts.outcome.oil_message.text) + ", а после полёта — "
        + quoted_lesson_text(texts.outcome.miss_message.text) + ".";
    if (!unseen.empty())
        html += " Под углами " + marked("unseen-landing-angles", angle_list(unseen))
            + "° снаряд анимации уходит под линию земли без фонтана: его высота перескакивает через эту линию.";
    return html + "</p>\n";
}

std::string difference_sentence(const std::vector<KeyAngle>& angles)
{
    auto differing = [&](PictureDifference kind) {
        return angles_where(angles, [kind](const KeyAngle& angle) { return picture_difference(angle.outcome, angle.flight) == kind; });
    };
    std::vector<int> short_in_picture = differing(PictureDifference::comes_down_short);
    std::vector<int> hit_in_picture = differing(PictureDifference::hits_where_physics_lands_short);
    std::string html = "<p class=\"differences\"><b>Где анимация расходится с физикой</b>:";
    // Only two kinds of difference are asked about, so the sentence speaks of whether the shell
    // reaches the body, not of heights or times.
    if (short_in_picture.empty() && hit_in_picture.empty())
        return html + " ни под одним углом: долетает ли снаряд до тела, обе показывают одинаково.</p>\n";
    if (!short_in_picture.empty()) {
        const physics::ShellFlight& first = angles.at(static_cast<std::size_t>(short_in_picture.front())).flight;
        html += " под углами " + marked("picture-short-angles", angle_list(short_in_picture))
            + "° снаряд анимации опускается на землю, не долетев до тела, а по физике он долетает до линии x = S (под "
            + std::to_string(short_in_picture.front()) + "° — на высоте " + metres(first.shell_y_m) + " м).";
    }
    if (!hit_in_picture.empty())
        html += " Под углами " + marked("picture-hit-angles", angle_list(hit_in_picture))
            + "° анимация показывает попадание, а по физике снаряд падает на землю, не долетев.";
    return html + "</p>\n";
}

std::string rings_sentence(const LessonTexts& texts, const std::vector<KeyAngle>& angles)
{
    std::vector<int> rings = angles_where(angles, [](const KeyAngle& angle) { return angle.outcome.end == ShotEnd::rings; });
    // With no rings the whole paragraph is left out, and front() below is not reached on an empty
    // list.
    if (rings.empty())
        return "";
    // For a shot straight up the physical flight ends back at the gun, so end_time_s is the time
    // of the fall back, 2Vo / g. The prose speaks of 90° alone and suits only that angle.
    const physics::ShellFlight& flight = angles.at(static_cast<std::size_t>(rings.front())).flight;
    return "<p class=\"rings\"><b>Вертикальный выстрел особый</b>: под углом " + angle_list(rings)
        + "° снаряд летит прямо вверх над самим орудием (cos 90° = 0, к телу он не приближается): по физике он поднимается "
          "на Vo² / (2g) = "
        + marked("top", metres(physics::shell_top_m(flight.angle_deg))) + " м и через 2Vo / g = "
        + marked("fall-back-time", seconds(flight.end_time_s))
        + " с падает обратно на орудие. Поэтому урок не пишет промах, а рисует вокруг орудия цветные кольца и встречает "
          "стрелка словами "
        + quoted_lesson_text(texts.outcome.rings_message.text) + ".</p>\n";
}

// ---- The table of angles ------------------------------------------------------------

std::string animation_cell(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return "попадание, шаг " + std::to_string(outcome.passes);
    case ShotEnd::rings:
        return "кольца";
    // Leaves the switch for the line below, where a fountain tells two kinds of miss apart. A
    // short landing that raised no fountain reads as plain мимо here; fountain_sentence is where
    // it is named.
    case ShotEnd::miss:
        break;
    }
    return outcome.fountain_columns.empty() ? "мимо" : "фонтан нефти, мимо";
}

std::string cell(std::string_view name, const std::string& text) { return "<td class=\"" + std::string(name) + "\">" + text + "</td>"; }

std::string table_row(const KeyAngle& angle)
{
    const physics::ShellFlight& flight = angle.flight;
    // The gap compares shell and body on the line x = S, so a flight that ends on the ground gets
    // a dash there; its other cells still show the end of that flight.
    bool reaches = flight.end == physics::ShellEnd::reaches_distance;
    std::string row_class = angle.outcome.angle_deg == answer_angle() ? " class=\"answer-row\"" : "";
    return "<tr data-angle=\"" + std::to_string(angle.outcome.angle_deg) + "\"" + row_class + ">" + cell("angle", std::to_string(angle.outcome.angle_deg))
        + cell("end", reaches ? "x = S" : "на земле") + cell("time", seconds(flight.end_time_s)) + cell("shell-x", metres(flight.shell_x_m))
        + cell("shell-y", metres(flight.shell_y_m)) + cell("body", metres(flight.body_height_m))
        + cell("gap", reaches ? metres(flight.gap_m) : "—") + cell("animation", animation_cell(angle.outcome)) + "</tr>\n";
}

std::string angle_table(const std::vector<KeyAngle>& angles)
{
    std::string html = "<div class=\"angle-check\">\n<h2>Проверка по углам</h2>\n<table class=\"angles\">\n<thead><tr>"
                       "<th>α, °</th><th class=\"text\">Конец полёта</th><th>t, с</th><th>x, м</th><th>Снаряд y, м</th>"
                       "<th>Тело h, м</th><th>y − h, м</th><th class=\"text\">В анимации</th></tr></thead>\n<tbody>\n";
    // The entries serve as positions in the list, so each must lie within the key angles; at
    // throws std::out_of_range for one beyond the end.
    for (int angle : table_angles)
        html += table_row(angles.at(static_cast<std::size_t>(angle)));
    return html + "</tbody>\n</table>\n<p class=\"table-note\">Время — от выстрела до конца полёта снаряда: до линии x = S "
                  "или до земли; x — от орудия, высоты — от земли; тело, упавшее на землю, лежит на высоте 0; g = "
        + decimal(physics::gravity_m_s2, 1) + " м/с².</p>\n</div>\n";
}

}

std::string answer_page_html(const LessonTexts& texts, const ScreenPicture& hit)
{
    std::vector<KeyAngle> angles = key_angles();
    std::string html = "<section class=\"part answer-key\">\n<h1>Ответы для учителя</h1>\n";
    html += data_note();
    html += worked_value(texts);
    html += meeting_sentence();
    html += animation_hit_sentence(texts, angles);
    html += reach_sentence(angles);
    html += fountain_sentence(texts, angles);
    html += difference_sentence(angles);
    html += rings_sentence(texts, angles);
    html += "<p class=\"misses\"><b>Все остальные углы</b> — промах: в анимации тело падает на землю, урок пишет "
        + quoted_lesson_text(texts.outcome.miss_message.text) + ".</p>\n";
    html += angle_table(angles);
    // The caption is fixed at 33° and does not follow answer_angle, so the caller must pass the
    // picture of that shot.
    html += worksheet::figure(worksheet::picture_of(hit), "Выстрел под углом 33°: взрыв у тела", "", "Выстрел под углом 33°: попадание.");
    return html + "</section>\n";
}
