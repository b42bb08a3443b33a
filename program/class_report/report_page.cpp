/*
 * Writes the report as one HTML page with its style sheet and chart inside. report_page joins the
 * parts in order: the period, the class with its chart, the common wrong answers and the pupils.
 * The chart is SVG text whose pieces share the measures of frame and one CountScale, so that grid,
 * bars and labels agree on the height of a shot. The helpers return strings and keep no state.
 * Names, machines and outcomes pass through html_escaped before they enter the markup.
 */
#include "program/class_report/report_page.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "program/documents/html_text.h"

namespace {

// The class names here are the ones the functions below write, so a name has to be changed in both
// places. The print rules repeat a table's head on a new sheet and keep a row or the chart from
// being split.
constexpr std::string_view style_sheet = R"css(
@page { size: A4; margin: 12mm 12mm; }
* { box-sizing: border-box; }
html { background: #fff; color: #000; font: 10.5pt/1.4 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
body { margin: 0 auto; max-width: 190mm; padding: 6mm 0; }
@media print { body { padding: 0; max-width: none; } }
h1 { font-size: 15pt; margin: 0 0 1mm; }
h2 { font-size: 12.5pt; margin: 5mm 0 2mm; }
.period { margin: 0 0 3mm; color: #333; }
.figures { display: grid; grid-template-columns: max-content auto; gap: 0.5mm 4mm; margin: 0 0 3mm; }
.figures dt { font-weight: normal; }
.figures dd { margin: 0; font-weight: bold; }
figure { margin: 0; break-inside: avoid; }
figure svg { display: block; width: 100%; height: auto; }
figcaption { font-size: 9pt; margin-top: 1mm; }
svg text { font-family: inherit; font-size: 10px; }
svg .axis { stroke: #000; stroke-width: 1; }
svg .grid { stroke: #bbb; stroke-width: 0.5; }
svg .bar { fill: #5a6f8c; }
svg .bar.right { fill: #1a8a3a; }
svg .right-mark { stroke: #1a8a3a; stroke-width: 1; stroke-dasharray: 3 2; }
svg .right-label { fill: #136b2c; font-weight: bold; }
svg .wrong-label { fill: #8a1a1a; }
table { border-collapse: collapse; width: 100%; font-size: 9.5pt; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th, td { border: 1px solid #888; padding: 1mm 1.5mm; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number { text-align: right; white-space: nowrap; }
td.shots { width: 36%; }
td.name { width: 17%; }
.shots span { white-space: nowrap; }
.shots .hit { font-weight: bold; color: #136b2c; }
.shots .after { color: #777; }
.note { font-size: 9pt; color: #333; }
)css";

// ---- Words and numbers -----------------------------------------------------------------

// The Russian form of a noun after a count: 1 выстрел, 2 выстрела, 5 выстрелов.
std::string counted(long count, std::string_view one, std::string_view few, std::string_view many)
{
    // 11 to 14 take the many form in spite of their last digit, so they are tested first: 11 and
    // 112 take many, 21 takes one and 22 takes few.
    long last_two = count % 100, last = count % 10;
    std::string_view form = (last_two >= 11 && last_two <= 14) ? many : last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
    return std::to_string(count) + " " + std::string(form);
}

// A number of at most two decimals, with a comma, without trailing zeros.
std::string decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string written = text;
    // The point stops the loop, so zeros of the whole part stay: 10.00 becomes 10 and 2.50 becomes
    // 2,5.
    while (written.back() == '0')
        written.pop_back();
    if (written.back() == '.')
        written.pop_back();
    std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

// "24.12.2026 10:15" of "2026-12-24 10:15:03".
std::string date_and_time(const std::string& time)
{
    // Cuts at fixed positions, as the form checked by read_row allows.
    return time.substr(8, 2) + "." + time.substr(5, 2) + "." + time.substr(0, 4) + " " + time.substr(11, 5);
}

std::string two_digits(long number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string angles_listed(const std::vector<int>& angles)
{
    std::string list;
    for (int angle : angles)
        list += (list.empty() ? "" : ", ") + std::to_string(angle) + "°";
    return list;
}

// ---- The chart ----------------------------------------------------------------------------

struct ChartFrame {
    // Measures in the units of the viewBox. y grows downwards, so base lies below top and a bar
    // can be 250 - 70 = 180 high. The 91 slots end at 36 + 91 * 7.4 = 709.4, inside the width.
    double width = 720, height = 290;
    double left = 36, top = 70, base = 250; // room above the bars for the labels of wrong answers
    double slot = 7.4; // the width given to each angle
    double bar_gap = 1.4;
    double label_width = 26, label_height = 11; // of a label such as "45°"
};
constexpr ChartFrame frame;

// A count as high as the highest bar or more, of a step of 1, 2 or 5 times a
// power of ten, in at most five steps.
struct CountScale {
    int step = 1;
    int top = 1;
};

// Tries the steps 1, 2, 5, 10, 20 and so on until five of them reach most. For 37 the step is 10,
// since 5 * 5 is too low, and top is rounded up to 40. For 0 the step is 1 and top is held at 1,
// so that the height can still be divided by top.
CountScale count_scale(int most)
{
    CountScale scale;
    for (int power = 1;; power *= 10)
        for (int factor : { 1, 2, 5 })
            if (most <= factor * power * 5) {
                scale.step = factor * power;
                scale.top = std::max(1, (most + scale.step - 1) / scale.step) * scale.step;
                return scale;
            }
}

// Unlike decimal it keeps the point and the zeros, as an SVG coordinate is written with a point,
// not a comma.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The left edge of the angle's slot; angles_tried, one past the last angle, gives the right edge
// of the chart.
double bar_x(int angle) { return frame.left + angle * frame.slot; }

std::string chart_axes(const CountScale& scale)
{
    double right = bar_x(angles_tried);
    double per_count = (frame.base - frame.top) / scale.top;
    std::string svg;
    // Begins at the first step, because the axis drawn below stands for zero. top is a multiple of
    // step, so the last line lies at frame.top.
    for (int count = scale.step; count <= scale.top; count += scale.step) {
        std::string y = number(frame.base - count * per_count);
        svg += "<line class=\"grid\" x1=\"" + number(frame.left) + "\" x2=\"" + number(right) + "\" y1=\"" + y + "\" y2=\"" + y
            + "\"/><text x=\"" + number(frame.left - 4) + "\" y=\"" + y + "\" dy=\"3\" text-anchor=\"end\">"
            + std::to_string(count) + "</text>\n";
    }
    svg += "<line class=\"axis\" x1=\"" + number(frame.left) + "\" x2=\"" + number(right) + "\" y1=\"" + number(frame.base)
        + "\" y2=\"" + number(frame.base) + "\"/>\n";
    for (int angle = 0; angle < angles_tried; angle += 10)
        svg += "<text x=\"" + number(bar_x(angle) + frame.slot / 2) + "\" y=\"" + number(frame.base + 14)
            + "\" text-anchor=\"middle\">" + std::to_string(angle) + "°</text>\n";
    svg += "<text x=\"" + number(right) + "\" y=\"" + number(frame.base + 30) + "\" text-anchor=\"end\">угол, градусы</text>\n";
    svg += "<text x=\"" + number(frame.left - 30) + "\" y=\"" + number(frame.top - 10)
        + "\">выстрелов</text>\n";
    return svg;
}

bool is_right(const ClassFigures& figures, int angle)
{
    return std::find(figures.right_angles.begin(), figures.right_angles.end(), angle) != figures.right_angles.end();
}

std::string chart_bars(const ClassFigures& figures, const CountScale& scale)
{
    double per_count = (frame.base - frame.top) / scale.top;
    std::string svg;
    for (int angle = 0; angle < angles_tried; ++angle) {
        // An angle without shots still gets a bar, of height 0, so there is one rect for each
        // angle from 0 to 90.
        int count = figures.shots_at_angle[static_cast<std::size_t>(angle)];
        double height = count * per_count;
        svg += "<rect class=\"bar" + std::string(is_right(figures, angle) ? " right" : "") + "\" data-angle=\""
            + std::to_string(angle) + "\" data-count=\"" + std::to_string(count) + "\" x=\""
            + number(bar_x(angle) + frame.bar_gap / 2) + "\" y=\"" + number(frame.base - height) + "\" width=\""
            + number(frame.slot - frame.bar_gap) + "\" height=\"" + number(height) + "\"><title>" + std::to_string(angle)
            + "°: " + counted(count, "выстрел", "выстрела", "выстрелов") + "</title></rect>\n";
    }
    return svg;
}

// The right angle: a dashed line up the chart, its angle under the axis.
std::string right_marks(const ClassFigures& figures)
{
    std::string svg;
    // Starting 20 above frame.top, the line stands out even over a bar of full height.
    for (int angle : figures.right_angles) {
        std::string middle = number(bar_x(angle) + frame.slot / 2);
        svg += "<g class=\"right-answer\" data-angle=\"" + std::to_string(angle) + "\"><line class=\"right-mark\" x1=\"" + middle
            + "\" x2=\"" + middle + "\" y1=\"" + number(frame.top - 20) + "\" y2=\"" + number(frame.base)
            + "\"/><text class=\"right-label\" x=\"" + middle + "\" y=\"" + number(frame.base + 14)
            + "\" text-anchor=\"middle\">" + std::to_string(angle) + "°</text><text class=\"right-label\" x=\"" + middle
            + "\" y=\"" + number(frame.base + 26) + "\" text-anchor=\"middle\">верно</text></g>\n";
    }
    return svg;
}

// The common wrong answers, each named above its bar; a label that would meet
// its neighbour's on the left goes above it.
std::string wrong_labels(const ClassFigures& figures, const CountScale& scale)
{
    std::vector<int> angles;
    for (const WrongAnswer& answer : figures.common_wrong_answers)
        angles.push_back(answer.angle);
    // The answers come with most pupils first, but the test against the left neighbour needs them
    // by angle.
    std::sort(angles.begin(), angles.end());
    double per_count = (frame.base - frame.top) / scale.top;
    // Far enough to the left that the first label meets no neighbour.
    double last_x = -1000, last_y = 0;
    std::string svg;
    for (int angle : angles) {
        double x = bar_x(angle) + frame.slot / 2;
        double y = frame.base - figures.shots_at_angle[static_cast<std::size_t>(angle)] * per_count - 4;
        // A smaller y is higher. Labels at 45 and 47 are 14.8 apart, under the 26 of a label's
        // width, so with bars of equal height the second goes up by 11; four degrees make 29.6 and
        // leave it alone. Keeping the raised y in last_y lets a third label climb above the
        // second.
        if (x - last_x < frame.label_width && y > last_y - frame.label_height)
            y = last_y - frame.label_height;
        svg += "<text class=\"wrong-label\" data-angle=\"" + std::to_string(angle) + "\" x=\"" + number(x) + "\" y=\""
            + number(y) + "\" text-anchor=\"middle\">" + std::to_string(angle) + "°</text>\n";
        last_x = x;
        last_y = y;
    }
    return svg;
}

// ---- The parts of the page -------------------------------------------------------------------

std::string period_of(const ClassResults& results)
{
    std::string first, last;
    for (const PupilShots& pupil : results.pupils)
        for (const ClassShot& shot : pupil.shots) {
            // An empty string sorts before a time, so the minimum needs this test at the first
            // shot, while the maximum does not.
            first = first.empty() ? shot.time : std::min(first, shot.time);
            last = std::max(last, shot.time);
        }
    std::string files = counted(results.files, "файл", "файла", "файлов") + " результатов";
    if (first.empty())
        return "<p class=\"period\">Выстрелов нет; прочитано файлов результатов: " + std::to_string(results.files) + ".</p>\n";
    return "<p class=\"period\">Выстрелы с " + date_and_time(first) + " по " + date_and_time(last) + "; " + files + ".</p>\n";
}

// value goes in as markup and is not escaped here, since callers pass spans; a text from a results
// file would need html_escaped first.
std::string figure_line(std::string_view term, const std::string& value)
{
    return "<dt>" + std::string(term) + "</dt><dd>" + value + "</dd>\n";
}

std::string class_part(const ClassResults& results, const ClassFigures& figures)
{
    long shots = 0;
    for (int count : figures.shots_at_angle)
        shots += count;
    int pupils = static_cast<int>(figures.pupils.size());
    std::string html = "<section class=\"class\">\n<h2>Класс</h2>\n<dl class=\"figures\">\n";
    html += figure_line("Учеников", "<span class=\"pupils\">" + std::to_string(pupils) + "</span>");
    html += figure_line("Попали в цель", "<span class=\"hits\">" + std::to_string(figures.hits) + "</span> из " + std::to_string(pupils));
    html += figure_line("Выстрелов до попадания (медиана)", "<span class=\"median\">"
        + (figures.median_shots_to_hit ? decimal(*figures.median_shots_to_hit) : std::string("—")) + "</span>");
    // Counted out of the pupils who hit, not of the class, because read_solution_first is raised
    // for those alone.
    html += figure_line("Прочитали решение до попадания", "<span class=\"read-first\">"
        + std::to_string(figures.read_solution_first) + "</span> из " + std::to_string(figures.hits));
    html += figure_line("Выстрелов всего", "<span class=\"shots\">" + std::to_string(shots) + "</span>");
    html += "</dl>\n";
    if (results.rows_left_out > 0)
        html += "<p class=\"note\">Не прочитано строк: " + std::to_string(results.rows_left_out)
            + " (какие — программа написала в терминал).</p>\n";
    html += "<figure class=\"angles\">\n" + angles_chart(figures) + "<figcaption>Сколько раз класс стрелял под каждым углом от 0 до 90°. "
        "Зелёный столбец и пунктир — верный ответ " + angles_listed(figures.right_angles)
        + "; подписаны частые неверные ответы.</figcaption>\n</figure>\n";
    return html + "</section>\n";
}

std::string wrong_answers_part(const ClassFigures& figures)
{
    std::string html = "<section class=\"wrong\">\n<h2>Частые неверные ответы</h2>\n";
    // Returns before the table is begun, so that no head stands over an empty body.
    if (figures.common_wrong_answers.empty())
        return html + "<p>Ни один неверный угол не пробовали двое или больше.</p>\n</section>\n";
    html += "<table>\n<thead><tr><th>Угол</th><th>Учеников</th><th>Выстрелов</th><th>Откуда такой ответ</th></tr></thead>\n<tbody>\n";
    for (const WrongAnswer& answer : figures.common_wrong_answers)
        html += "<tr data-angle=\"" + std::to_string(answer.angle) + "\"><td class=\"number\">" + std::to_string(answer.angle)
            + "°</td><td class=\"number\">" + std::to_string(answer.pupils) + "</td><td class=\"number\">"
            + std::to_string(answer.shots) + "</td><td>"
            + (answer.reason.empty() ? std::string("—") : html_escaped(answer.reason)) + "</td></tr>\n";
    return html + "</tbody>\n</table>\n</section>\n";
}

std::string shots_in_order(const PupilFigures& pupil)
{
    std::string html;
    const std::vector<ClassShot>& shots = pupil.pupil->shots;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        // With the first hit on the third of five shots, the first two are try, the third is hit
        // and the last two are after, even if one of them hit again. Without a hit the comparison
        // with number is false and the shots are try.
        std::string kind = pupil.hit_shot == number ? "hit" : (pupil.hit_shot && number > *pupil.hit_shot) ? "after" : "try";
        html += (i == 0 ? "" : ", ") + std::string("<span class=\"") + kind + "\" title=\"" + html_escaped(shots[i].outcome)
            + "\">" + std::to_string(shots[i].angle) + "</span>";
    }
    return html;
}

// Three answers: the dash stands for rows that do not say.
std::string yes_no(std::optional<bool> answer) { return !answer ? "—" : *answer ? "да" : "нет"; }

std::string pupil_row(const PupilFigures& pupil, int number)
{
    std::size_t shots = pupil.pupil->shots.size();
    // From one shot to itself there is no time to measure, so a dash is written instead of 0
    // seconds. A hit with the first shot counts as such even if more shots followed.
    bool one_shot_to_the_end = (pupil.hit_shot ? *pupil.hit_shot : static_cast<int>(shots)) <= 1;
    std::string time = one_shot_to_the_end ? "—" : duration_words(pupil.seconds_on_task);
    return "<tr class=\"pupil\"><td class=\"number\">" + std::to_string(number) + "</td><td class=\"name\">"
        + html_escaped(pupil.pupil->pupil) + "</td><td class=\"machine\">" + html_escaped(pupil.machines)
        + "</td><td class=\"shots\">" + shots_in_order(pupil) + "</td><td class=\"number count\">" + std::to_string(shots)
        + "</td><td class=\"number hit-shot\">" + (pupil.hit_shot ? std::to_string(*pupil.hit_shot) : std::string("нет"))
        + "</td><td class=\"number time\">" + time + "</td><td class=\"read-first\">" + yes_no(pupil.solution_read_first)
        + "</td></tr>\n";
}

std::string pupils_part(const ClassFigures& figures)
{
    std::string html = "<section class=\"pupils\">\n<h2>Ученики</h2>\n<table>\n<thead><tr><th>№</th><th>Ученик</th>"
                       "<th>Компьютер</th><th>Углы по порядку (попадание выделено)</th><th>Выстрелов</th>"
                       "<th>Попал с выстрела</th><th>Время до попадания</th><th>Решение прочитано до попадания</th></tr></thead>\n<tbody>\n";
    int number = 0;
    for (const PupilFigures& pupil : figures.pupils)
        html += pupil_row(pupil, ++number);
    // The limit is taken from longest_pause_s, so the note follows when that is changed; the
    // division expects whole minutes.
    html += "</tbody>\n</table>\n<p class=\"note\">Время — от первого выстрела до попадания (без попадания — до последнего "
            "выстрела); перерывы между выстрелами дольше "
        + std::to_string(longest_pause_s / 60) + " минут не считаются. «—» в столбце решения: файл записан прежней "
          "версией программы, которая этого не отмечала.</p>\n";
    return html + "</section>\n";
}

}

// Drops the seconds once there are hours, and pads the smaller unit to two digits: 45 gives 45 с,
// 125 gives 2 мин 05 с and 3725 gives 1 ч 02 мин.
std::string duration_words(long seconds)
{
    long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0)
        return std::to_string(hours) + " ч " + two_digits(minutes) + " мин";
    if (minutes > 0)
        return std::to_string(minutes) + " мин " + two_digits(rest) + " с";
    return std::to_string(rest) + " с";
}

std::string angles_chart(const ClassFigures& figures)
{
    // The array has a fixed 91 places, so there is a largest count to take, 0 if there were no
    // shots.
    int most = *std::max_element(figures.shots_at_angle.begin(), figures.shots_at_angle.end());
    CountScale scale = count_scale(most);
    // SVG paints in the order of the text, so the marks and labels come after the bars to lie over
    // them.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(frame.width) + " " + number(frame.height)
        + "\" role=\"img\" aria-labelledby=\"angles-title\"><title id=\"angles-title\">Углы, под которыми стрелял класс, "
          "и сколько раз</title>\n"
        + chart_axes(scale) + chart_bars(figures, scale) + right_marks(figures) + wrong_labels(figures, scale) + "</svg>\n";
}

// figures must have been made from these same results: the pupils' rows read names and shots
// through its pointers, while the period and the count of rows left out come from results
// directly.
std::string report_page(const ClassResults& results, const ClassFigures& figures)
{
    std::string html = "<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Отчёт по классу: выстрел по падающему телу</title>\n<style>";
    html += style_sheet;
    html += "</style>\n</head>\n<body>\n<h1>Отчёт по классу: выстрел по падающему телу</h1>\n";
    html += period_of(results);
    html += class_part(results, figures);
    html += wrong_answers_part(figures);
    html += pupils_part(figures);
    return html + "</body>\n</html>\n";
}
