/*
 * Works out the report's numbers from the shots that were read back. class_figures goes through
 * the pupils once: pupil_figures finds a pupil's first hit and measures the time up to it, while
 * the loop adds the shots to the tallies by angle. The median and the common wrong answers come
 * last, since they read the finished list of hits and the finished tallies. Times arrive as text
 * and are cut at fixed positions, so the code leans on the form that read_row has checked.
 */
#include "program/class_report/class_figures.h"

#include <algorithm>
#include <set>

#include "lesson/answer_key.h"

namespace {

struct KnownReason {
    int angle;
    std::string_view reason;
};

// Wrong answers a pupil reaches by a reasoning of the problem's own data: S = 500
// m, H = 325 m, Vo = 100 m/s, g = 9,8 m/s².
constexpr KnownReason known_reasons[] = {
    { 45, "угол самого дальнего выстрела: так стреляют на наибольшую дальность, а здесь надо попасть в падающее тело" },
    { 57, "tg α = S / H = 1,54: катеты перепутаны, а надо tg α = H / S" },
    { 41, "sin α = H / S = 0,65: взят синус вместо тангенса" },
    { 49, "cos α = H / S = 0,65: взят косинус вместо тангенса" },
    { 15, "дальность 500 м, sin 2α = gS / Vo²: снаряд упадёт туда, куда падает тело, а не встретит его в воздухе" },
    { 75, "дальность 500 м, sin 2α = gS / Vo² (крутой выстрел): снаряд упадёт туда, куда падает тело, а не встретит его" },
    { 32, "рядом с верным: α = 33,02°, округлено не в ту сторону или посчитано грубо" },
    { 34, "рядом с верным: α = 33,02°, округлено не в ту сторону или посчитано грубо" },
    { 90, "выстрел вертикально вверх: снаряд падает обратно на пушку" },
    { 0, "выстрел горизонтально (или Enter без угла): снаряд сразу падает в землю" },
};

// Days since 1970-01-01 of a date of the Gregorian calendar.
long days_from_civil(long year, long month, long day)
{
    // The year is made to start in March, so January and February belong to the year before and a
    // leap day falls at its very end, where it shifts no other month. For 1970-01-01 the year
    // becomes 1969 and the day of the year 306; the result is 0.
    year -= month <= 2 ? 1 : 0;
    long era = (year >= 0 ? year : year - 399) / 400;
    long year_of_era = year - era * 400;
    long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// The characters are not tested for being digits here: has_the_form did so when the row was read.
long number_at(std::string_view text, std::size_t at, std::size_t digits)
{
    long number = 0;
    for (std::size_t i = at; i < at + digits && i < text.size(); ++i)
        number = number * 10 + (text[i] - '0');
    return number;
}

long seconds_of(std::string_view time)
{
    long days = days_from_civil(number_at(time, 0, 4), number_at(time, 5, 2), number_at(time, 8, 2));
    return days * 86400 + number_at(time, 11, 2) * 3600 + number_at(time, 14, 2) * 60 + number_at(time, 17, 2);
}

std::vector<int> hitting_angles()
{
    std::vector<int> angles;
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle)
        if (outcome_of_angle(angle).end == ShotEnd::hit)
            angles.push_back(angle);
    return angles;
}

std::optional<bool> read_first(const std::vector<ClassShot>& shots, std::optional<int> hit_shot)
{
    // With a hit, its own row decides, since a row's flag tells what had been shown before that
    // shot. Without one, a single yes settles the matter even beside unknown rows, but a no needs
    // a no in each row: no and unknown together give nothing.
    if (hit_shot)
        return shots[static_cast<std::size_t>(*hit_shot - 1)].solution_read;
    bool unknown = false;
    for (const ClassShot& shot : shots) {
        if (shot.solution_read == true)
            return true;
        unknown = unknown || !shot.solution_read;
    }
    return unknown ? std::nullopt : std::optional<bool>(false);
}

std::string machines_of(const std::vector<ClassShot>& shots)
{
    std::vector<std::string_view> machines;
    // A linear search keeps the machines in the order of first use, which a set would lose; rows
    // of the older files have no machine and are skipped.
    for (const ClassShot& shot : shots)
        if (!shot.machine.empty() && std::find(machines.begin(), machines.end(), shot.machine) == machines.end())
            machines.push_back(shot.machine);
    std::string text;
    for (std::string_view machine : machines)
        text += (text.empty() ? "" : ", ") + std::string(machine);
    return text;
}

PupilFigures pupil_figures(const PupilShots& pupil)
{
    PupilFigures figures;
    figures.pupil = &pupil;
    const std::vector<ClassShot>& shots = pupil.shots;
    auto hit = std::find_if(shots.begin(), shots.end(), [](const ClassShot& shot) { return shot.hit(); });
    if (hit != shots.end())
        figures.hit_shot = static_cast<int>(hit - shots.begin()) + 1;
    // For a pupil without shots size() - 1 wraps round to a huge index; the second test of the
    // loop below keeps it from being used.
    std::size_t last = figures.hit_shot ? static_cast<std::size_t>(*figures.hit_shot - 1) : shots.size() - 1;
    for (std::size_t i = 1; i <= last && i < shots.size(); ++i) {
        long pause = seconds_between(shots[i - 1].time, shots[i].time);
        // A long pause is dropped whole, not cut to the limit, and a clock set back adds nothing.
        // Shots at 10:00:00, 10:01:30 and 10:40:00 give 90 seconds.
        if (pause > 0 && pause <= longest_pause_s)
            figures.seconds_on_task += pause;
    }
    figures.solution_read_first = read_first(shots, figures.hit_shot);
    figures.machines = machines_of(shots);
    return figures;
}

std::optional<double> median(std::vector<int> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<WrongAnswer> common_wrong_answers(const ClassFigures& figures)
{
    // Two pupils make an answer common, but a class of one can reach just one. In an empty class
    // the limit is 0, so the test for pupils > 0 below is what keeps out untried angles.
    int fewest_pupils = std::min<int>(2, static_cast<int>(figures.pupils.size()));
    std::vector<WrongAnswer> common;
    for (int angle = 0; angle < angles_tried; ++angle) {
        auto at = static_cast<std::size_t>(angle);
        int pupils = figures.pupils_at_angle[at];
        bool right = std::find(figures.right_angles.begin(), figures.right_angles.end(), angle) != figures.right_angles.end();
        if (!right && pupils > 0 && pupils >= fewest_pupils)
            common.push_back({ angle, pupils, figures.shots_at_angle[at], known_reason(angle) });
    }
    // Equal numbers of pupils are settled by shots; if those are equal too, the stable sort leaves
    // the smaller angle first, as the loop added them.
    std::stable_sort(common.begin(), common.end(), [](const WrongAnswer& a, const WrongAnswer& b) {
        return a.pupils != b.pupils ? a.pupils > b.pupils : a.shots > b.shots;
    });
    if (common.size() > most_wrong_answers_named)
        common.resize(most_wrong_answers_named);
    return common;
}

}

long seconds_between(std::string_view from, std::string_view to) { return seconds_of(to) - seconds_of(from); }

std::string_view known_reason(int angle)
{
    for (const KnownReason& known : known_reasons)
        if (known.angle == angle)
            return known.reason;
    return {};
}

ClassFigures class_figures(const ClassResults& results)
{
    ClassFigures figures;
    figures.right_angles = hitting_angles();
    std::vector<int> shots_to_hit;
    for (const PupilShots& pupil : results.pupils) {
        PupilFigures& of_pupil = figures.pupils.emplace_back(pupil_figures(pupil));
        // The set counts a pupil once for an angle fired several times, while shots_at_angle
        // counts the shots. The angle serves as an index without a check here, because typed_angle
        // lets through just 0 to 90.
        std::set<int> tried;
        for (const ClassShot& shot : pupil.shots) {
            ++figures.shots_at_angle[static_cast<std::size_t>(shot.angle)];
            tried.insert(shot.angle);
        }
        for (int angle : tried)
            ++figures.pupils_at_angle[static_cast<std::size_t>(angle)];
        if (!of_pupil.hit_shot)
            continue;
        ++figures.hits;
        shots_to_hit.push_back(*of_pupil.hit_shot);
        if (of_pupil.solution_read_first == true)
            ++figures.read_solution_first;
    }
    figures.median_shots_to_hit = median(shots_to_hit);
    figures.common_wrong_answers = common_wrong_answers(figures);
    return figures;
}
