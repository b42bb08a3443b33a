/*
 * Lays out a class's results as a workbook of five sheets: the class's totals, the pupils, the
 * angles with their chart, the common wrong answers and every shot. report_workbook calls one
 * builder for each sheet, and the builders share no state; each reads the results or the figures
 * worked out beforehand and fills rows whose cells must stand in the order of that sheet's
 * headings. Small helpers turn counts, optional values and outcome words into cells, so that a
 * value that is absent leaves an empty cell and not a zero.
 */
#include "program/class_report/report_workbook.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct OutcomeWords {
    std::string_view outcome;
    std::string_view words;
};

constexpr std::array outcome_words {
    OutcomeWords { "hit", "попадание" },
    OutcomeWords { "miss", "мимо" },
    OutcomeWords { "oil fountain", "нефтяной фонтан" },
    OutcomeWords { "rings", "кольца" },
};

// An outcome that is not in the table comes back as it was given, so a new one still shows in the
// sheet, untranslated, until it gets a row above.
std::string words_of(std::string_view outcome)
{
    for (const OutcomeWords& known : outcome_words)
        if (known.outcome == outcome)
            return std::string(known.words);
    return std::string(outcome);
}

WorkbookCell number_or_empty(std::optional<double> value)
{
    return value ? WorkbookCell(*value) : WorkbookCell(std::monostate {});
}

// Three states come out: yes, no, and an empty cell where the answer is not known.
WorkbookCell yes_no(std::optional<bool> answer)
{
    return answer ? WorkbookCell(std::string(*answer ? "да" : "нет")) : WorkbookCell(std::monostate {});
}

WorkbookCell count(int value) { return static_cast<double>(value); }

WorkbookSheet class_sheet(const ClassResults& results, const ClassFigures& figures)
{
    std::string first, last;
    for (const PupilShots& pupil : results.pupils)
        for (const ClassShot& shot : pupil.shots) {
            // An empty text sorts before any other, so it would win every std::min; the first time
            // is therefore taken as it is. The last time needs no such case, as std::max drops the
            // empty start by itself. Times are compared as text, so their form must sort in time
            // order. With no shots both cells stay empty.
            first = first.empty() ? shot.time : std::min(first, shot.time);
            last = std::max(last, shot.time);
        }
    int shots = 0;
    for (int at_angle : figures.shots_at_angle)
        shots += at_angle;
    WorkbookSheet sheet;
    sheet.name = "Класс";
    sheet.headings = { "Показатель", "Значение" };
    sheet.rows = {
        { std::string("Учеников"), count(static_cast<int>(figures.pupils.size())) },
        { std::string("Попали в цель"), count(figures.hits) },
        { std::string("Выстрелов до попадания (медиана)"), number_or_empty(figures.median_shots_to_hit) },
        { std::string("Прочитали решение до попадания"), count(figures.read_solution_first) },
        { std::string("Выстрелов всего"), count(shots) },
        { std::string("Первый выстрел"), first },
        { std::string("Последний выстрел"), last },
        { std::string("Файлов результатов"), count(results.files) },
        { std::string("Не прочитано строк"), count(results.rows_left_out) },
    };
    return sheet;
}

std::string angles_in_order(const PupilShots& pupil)
{
    // Shots at 30, 45 and 33 degrees give "30, 45, 33"; a pupil without shots gives an empty text.
    std::string list;
    // Built by appending: GCC 12 warns at -O3 about a text prepended to another.
    for (const ClassShot& shot : pupil.shots) {
        if (!list.empty())
            list.append(", ");
        list.append(std::to_string(shot.angle));
    }
    return list;
}

WorkbookSheet pupils_sheet(const ClassFigures& figures)
{
    WorkbookSheet sheet;
    sheet.name = "Ученики";
    sheet.headings = { "№", "Ученик", "Компьютер", "Выстрелов", "Попал с выстрела, №", "Время до попадания, с",
        "Решение прочитано до попадания", "Углы по порядку, °" };
    int number = 0;
    for (const PupilFigures& pupil : figures.pupils) {
        std::optional<double> hit;
        if (pupil.hit_shot)
            hit = *pupil.hit_shot;
        // The name, the shots and the angles are reached through pupil.pupil, so the PupilShots it
        // points to must still exist while the sheet is built.
        sheet.rows.push_back({ count(++number), pupil.pupil->pupil, pupil.machines,
            count(static_cast<int>(pupil.pupil->shots.size())), number_or_empty(hit),
            static_cast<double>(pupil.seconds_on_task), yes_no(pupil.solution_read_first), angles_in_order(*pupil.pupil) });
    }
    return sheet;
}

WorkbookSheet shots_sheet(const ClassResults& results)
{
    WorkbookSheet sheet;
    sheet.name = "Выстрелы";
    sheet.headings = { "Ученик", "Выстрел, №", "Время", "Угол, °", "Исход", "Решение прочитано до выстрела", "Компьютер" };
    for (const PupilShots& pupil : results.pupils) {
        // Starts again for each pupil, so the number is the shot's place among that pupil's own
        // shots.
        int number = 0;
        for (const ClassShot& shot : pupil.shots)
            sheet.rows.push_back({ pupil.pupil, count(++number), shot.time, count(shot.angle), words_of(shot.outcome),
                yes_no(shot.solution_read), shot.machine });
    }
    return sheet;
}

// Positions of the cells in a row of angles_sheet, counted from 0. The chart finds its data by
// them, so a column moved in the headings and rows must move here too.
enum AngleColumn { angle_column, wrong_column, right_column, pupils_column };

WorkbookSheet angles_sheet(const ClassFigures& figures)
{
    WorkbookSheet sheet;
    sheet.name = "Углы";
    sheet.headings = { "Угол, °", "Неверно, выстрелов", "Верно, выстрелов", "Учеников" };
    for (int angle = 0; angle < angles_tried; ++angle) {
        auto at = static_cast<std::size_t>(angle);
        // The count goes into one of two columns and the other stays empty, which lets the chart
        // draw right angles as a series of their own. Five shots at a right angle give an empty
        // wrong cell and 5 in the right one.
        bool right = std::find(figures.right_angles.begin(), figures.right_angles.end(), angle) != figures.right_angles.end();
        WorkbookCell shots = count(figures.shots_at_angle[at]);
        sheet.rows.push_back({ count(angle), right ? WorkbookCell(std::monostate {}) : shots,
            right ? shots : WorkbookCell(std::monostate {}), count(figures.pupils_at_angle[at]) });
    }
    WorkbookChart chart;
    chart.kind = WorkbookChart::Kind::stacked_column;
    chart.title = "Углы, под которыми стрелял класс (верно: 33°)";
    chart.x_axis = "Угол, °";
    chart.y_axis = "Выстрелов";
    // Rows are added for each angle from 0 up, so a row's index equals its angle and this is the
    // index of the final row.
    int last = angles_tried - 1;
    chart.series = { { "Неверно", angle_column, wrong_column, 0, last, false },
        { "Верно", angle_column, right_column, 0, last, false } };
    sheet.charts = { chart };
    return sheet;
}

WorkbookSheet wrong_answers_sheet(const ClassFigures& figures)
{
    WorkbookSheet sheet;
    sheet.name = "Частые ошибки";
    sheet.headings = { "Угол, °", "Учеников", "Выстрелов", "Откуда такой ответ" };
    for (const WrongAnswer& answer : figures.common_wrong_answers)
        sheet.rows.push_back({ count(answer.angle), count(answer.pupils), count(answer.shots),
            answer.reason.empty() ? WorkbookCell(std::monostate {}) : WorkbookCell(std::string(answer.reason)) });
    return sheet;
}

}

Workbook report_workbook(const ClassResults& results, const ClassFigures& figures)
{
    return { { class_sheet(results, figures), pupils_sheet(figures), angles_sheet(figures), wrong_answers_sheet(figures),
        shots_sheet(results) } };
}
