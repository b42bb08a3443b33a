/*
 * Builds a printable Russian page about the lesson's shot and writes it to disk. One scripted run
 * of the lesson supplies the screen pictures, which are embedded as PNG data, while the wording
 * comes largely from the lesson's CP866 tables, converted to UTF-8 and escaped on the way. The
 * part functions each return a piece of HTML, and worksheet_html joins them in page order. The
 * optional answers are not read off the pictures: each whole angle is put through the flight
 * calculation and sorted by its outcome. write_worksheet saves the finished string.
 */
#include "program/worksheet.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "lesson/lesson_texts.h"
#include "platform/common/cp866.h"
#include "platform/common/png_encoder.h"
#include "platform/common/written_picture.h"
#include "program/flight_table.h"
#include "program/html_text.h"
#include "program/picture_run.h"
#include "program/scene_metres.h"

namespace {

// The shot task as it asks for the angle, the end of the hit at 33 degrees, and
// the solution page.
constexpr std::string_view picture_keys
    = "<Enter><Down><Enter><shot battlefield>33<Enter><shot hit>n<Down><Down><Enter><shot solution>";

// Shared by the whole pictures and the cropped diagram, so that both have the same colours and
// proportions.
constexpr PngStyle print_style { PrintPalette::paper, PictureShape::four_by_three };

// The solution page's diagram, in canvas pixels: right of the data block and above
// the equations, down to the label S.
struct CanvasBox {
    int left, top, right, bottom;
};
constexpr CanvasBox diagram_box { 120, 0, 470, 98 };

// The solution's text block: its first row on the screen, and the words after
// which the screen draws the alpha glyph into the two cells that follow.
constexpr int first_solution_row = 9;
// Plain ASCII, so the words match the CP866 bytes of the formula lines directly, before any
// conversion.
constexpr std::array<std::string_view, 3> alpha_words { "cos", "sin", "tg" };

// The braces that group the equations, by their first row and row count.
struct Brace {
    int row, rows;
};
// Rows are screen rows, like those of the formula lines. Brace { 14, 2 } spans rows 14 and 15 and
// lands 14 - 9 = 5 rows down the block.
constexpr std::array braces { Brace { 9, 4 }, Brace { 14, 2 }, Brace { 17, 2 } };

// The solution block is a character grid: a row is 1.5em high, the block's line height, and a
// column is 1ch wide, which fits only a monospaced font. The properties --row, --column and --rows
// are set inline by placed, alpha_at and solution_part, so a renamed property must change in both
// places. The block is 13 rows high, screen rows 9 to 21. The raw string passes the backslash
// escapes to CSS untouched, where they give the alpha and the quotation marks.
constexpr std::string_view style_sheet = R"css(
@page { size: A4; margin: 14mm 15mm; }
* { box-sizing: border-box; }
html { background: #fff; color: #000; font: 11pt/1.4 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
body { margin: 0 auto; max-width: 180mm; padding: 6mm 0; }
@media print { body { padding: 0; max-width: none; } }
h1 { font-size: 15pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 5mm 0 2mm; }
.pupil { display: flex; gap: 8mm; margin: 0 0 3mm; }
.pupil span { flex: 1; border-bottom: 1px solid #000; padding-top: 5mm; font-size: 9pt; }
.lesson-text { white-space: pre-wrap; }
.screen-text { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace; white-space: pre; }
.statement .line { display: block; }
.given { display: flex; gap: 6mm; align-items: flex-start; }
.data { border: 1.5px solid #000; padding: 1.5mm 3mm; line-height: 1.5; }
.data .line { display: block; }
figure { margin: 0; break-inside: avoid; }
figure img { display: block; width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #888; }
figcaption { font-size: 9pt; margin-top: 1mm; }
.given figure { flex: 1; }
.diagram { width: 62%; margin: 0 auto; }
.solution { position: relative; font-size: 9.5pt; line-height: 1.5; height: calc(13 * 1.5em); margin: 3mm 0; }
.solution .placed, .solution .alpha, .solution .brace { position: absolute; top: calc(var(--row) * 1.5em); }
.solution .placed, .solution .alpha { left: calc(var(--column) * 1ch); }
.alpha { display: inline-block; width: 2ch; text-align: center; }
.alpha::before { content: "\3B1"; }
.solution .brace { left: 12.6ch; width: 1ch; height: calc(var(--rows) * 1.5em); border: 1.5px solid #000; border-right: none; border-radius: 0.8ch 0 0 0.8ch; }
.solution.one-line { height: 1.5em; margin: 0 0 3mm 4ch; }
.solution-part { break-inside: avoid; }
.answer { margin-top: 6mm; font-size: 12pt; }
.answer .blank { display: inline-block; width: 35mm; border-bottom: 1.5px solid #000; }
.answer-key { break-before: page; }
.answer-key p { margin: 0 0 3mm; }
.answer-key figure { width: 70%; margin: 3mm auto 0; }
.quote::before { content: "\AB"; }
.quote::after { content: "\BB"; }
)css";

std::string utf8_of(std::string_view cp866) { return cp866_to_utf8(std::string(cp866)); }

// A text of the lesson's own table, as it stands there.
std::string lesson_text(std::string_view cp866, std::string_view classes = "")
{
    std::string class_list = classes.empty() ? "lesson-text" : "lesson-text " + std::string(classes);
    // Conversion comes before escaping, so the escaping sees the same UTF-8 text that goes into
    // the page. The class list is inserted unescaped and must be plain class names.
    return "<span class=\"" + class_list + "\">" + html_escaped(utf8_of(cp866)) + "</span>";
}

// The quotation marks come from the style sheet, so the inner span holds the lesson's text and
// nothing else.
std::string quoted_lesson_text(std::string_view cp866) { return "<span class=\"quote screen-text\">" + lesson_text(cp866) + "</span>"; }

std::string picture_of(const ScreenPicture& screen) { return encode_png(written_picture(screen.frame(), print_style)); }

// The box scaled as the picture's shape scales the canvas: from the first picture
// pixel that shows its first canvas pixel.
std::string part_of_picture(const ScreenPicture& screen, CanvasBox box)
{
    // The crop is taken from the scaled picture, not from the canvas, so the box has to be
    // converted to picture pixels first.
    IndexedPicture whole = written_picture(screen.frame(), print_style);
    // Division rounded up, since a picture pixel p shows canvas pixel p * canvas_size / size
    // rounded down. In a picture 480 pixels high, canvas row 98 gives (98 * 480 + 349) / 350 =
    // 135: pixel 134 still shows row 97, and 135 is the first to show row 98.
    auto first_showing = [](int place, int canvas_size, int size) { return (place * size + canvas_size - 1) / canvas_size; };
    auto across = [&](int x) { return first_showing(x, Canvas::width, whole.width); };
    auto down = [&](int y) { return first_showing(y, Canvas::height, whole.height); };
    return encode_png(cropped(whole, across(box.left), down(box.top), across(box.right), down(box.bottom)));
}

std::string figure(const std::string& png, std::string_view description, std::string_view classes = "", std::string_view caption = "")
{
    // Description and caption are escaped here, so callers pass plain text; the classes go in as
    // they are. Without classes the attribute is left out, and without a caption the figcaption.
    std::string html = "<figure" + (classes.empty() ? std::string() : " class=\"" + std::string(classes) + "\"") + ">";
    // The image travels inside the page as a data URL, so the HTML needs no picture files beside
    // it.
    html += "<img alt=\"" + html_escaped(description) + "\" src=\"" + png_data_url(png) + "\">";
    if (!caption.empty())
        html += "<figcaption>" + html_escaped(caption) + "</figcaption>";
    return html + "</figure>\n";
}

std::string placed(int row, int column, const std::string& inner)
{
    // Screen columns count from 1 and the grid from 0, so row 9, column 1 becomes 0, 0. The inner
    // text is inserted unescaped and must already be HTML.
    return "<span class=\"placed\" style=\"--row: " + std::to_string(row - first_solution_row) + "; --column: "
        + std::to_string(column - 1) + "\">" + inner + "</span>";
}

std::string alpha_at(int row, int column)
{
    // The span is empty because the style sheet draws the glyph; being decoration, it is hidden
    // from screen readers.
    return "<span class=\"alpha\" aria-hidden=\"true\" style=\"--row: " + std::to_string(row - first_solution_row)
        + "; --column: " + std::to_string(column - 1) + "\"></span>";
}

// The alpha glyphs of a formula line: in the cells after each cos, sin and tg.
std::string alphas_of(const PlacedText& line)
{
    // An offset found in the text serves as a column count because CP866 has one byte per
    // character; the same search in the UTF-8 text would drift after Cyrillic letters. With a line
    // at column 5 that starts with "tg", the alpha goes to column 5 + 0 + 2 = 7.
    std::string html;
    for (std::string_view word : alpha_words)
        for (std::size_t at = line.text.find(word); at != std::string_view::npos; at = line.text.find(word, at + 1))
            html += alpha_at(line.row, line.column + static_cast<int>(at + word.size()));
    return html;
}

// ---- The worksheet ---------------------------------------------------------------------

std::string statement_part()
{
    // The first three menu items head the statement, the data and the solution, so their order in
    // the menu table matters here.
    std::string html = "<h2>" + lesson_text(menu_texts::items[0].text) + "</h2>\n<div class=\"statement screen-text\">";
    for (const PlacedText& line : statement_texts::lines)
        html += lesson_text(line.text, "line");
    return html + "</div>\n";
}

std::string given_part(const ScreenPicture& battlefield)
{
    std::string html = "<h2>" + lesson_text(menu_texts::items[1].text) + "</h2>\n<div class=\"given\">\n<div class=\"data screen-text\">";
    for (const PlacedText& line : statement_texts::data_lines)
        html += lesson_text(line.text, "line");
    // Outside the solution block the alpha span is not positioned: it stands in the flow, two
    // characters wide, in front of the text for the sought angle.
    html += "<span class=\"line\"><span class=\"alpha\" aria-hidden=\"true\"></span>"
        + lesson_text(statement_texts::sought_angle_line.text) + "</span></div>\n";
    html += figure(picture_of(battlefield), "Поле боя: орудие, падающее тело, луна и звёзды");
    return html + "</div>\n";
}

std::string answer_line()
{
    return "<div class=\"answer\">" + lesson_text(battlefield_texts::instruction_line.text)
        + ": <span class=\"alpha\"></span> = <span class=\"blank\"></span>°</div>\n";
}

// The solution with the line for the answer below it, kept on one page.
std::string solution_part(const ScreenPicture& solution)
{
    std::string html = "<div class=\"solution-part\">\n<h2>" + lesson_text(menu_texts::items[2].text) + "</h2>\n";
    html += figure(part_of_picture(solution, diagram_box), "Чертёж решения: оси, скорость снаряда, путь снаряда и тело", "diagram");
    html += "<div class=\"solution screen-text\">\n";
    // Only the row and height are set here; the style sheet fixes the column shared by all the
    // braces.
    for (const Brace& brace : braces)
        html += "<span class=\"brace\" style=\"--row: " + std::to_string(brace.row - first_solution_row) + "; --rows: "
            + std::to_string(brace.rows) + "\"></span>";
    // Formula lines get their alphas from the words in them; the captions below are placed without
    // that search.
    for (const PlacedText& line : solution_texts::formula_lines)
        html += placed(line.row, line.column, lesson_text(line.text)) + alphas_of(line) + "\n";
    for (const PlacedText& caption : solution_texts::captions)
        html += placed(caption.row, caption.column, lesson_text(caption.text)) + "\n";
    // The first closing tag ends the text block and the last one the solution part, so the answer
    // line falls inside the element that must not break across pages.
    return html + "</div>\n" + answer_line() + "</div>\n";
}

// ---- The answers ------------------------------------------------------------------------

// A decimal with a comma, as Russian writes it.
std::string decimal(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string written = text;
    // With 0 places there is no point and the text stays as it is; 0.65 with 2 places becomes
    // "0,65".
    if (std::size_t point = written.find('.'); point != std::string::npos)
        written[point] = ',';
    return written;
}

// "0, 1, 2 и 4"
std::string listed(const std::vector<int>& numbers)
{
    // The word for "and" replaces the comma before the last number only. One number stands alone,
    // and an empty list gives an empty string.
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            list += i + 1 == numbers.size() ? " и " : ", ";
        list += std::to_string(numbers[i]);
    }
    return list;
}

// Hits and rings exclude each other, as each asks for a different end of the shot. The fountains
// are recorded whatever the end, so an angle may stand there as well as in another list.
struct KeyAngles {
    std::vector<int> hits;
    std::vector<int> fountains;
    std::vector<int> rings;
};

KeyAngles key_angles()
{
    KeyAngles angles;
    // Both bounds are included, and the rising order leaves each list sorted, which makes the
    // front of the hits the smallest hitting angle.
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle) {
        ShotOutcome outcome = outcome_of_angle(angle);
        if (outcome.end == ShotEnd::hit)
            angles.hits.push_back(angle);
        if (outcome.end == ShotEnd::rings)
            angles.rings.push_back(angle);
        if (!outcome.fountain_columns.empty())
            angles.fountains.push_back(angle);
    }
    return angles;
}

std::string hit_sentence(const std::vector<int>& hits)
{
    // Must come before front(), which is undefined on an empty vector.
    if (hits.empty())
        return "<p>Ни один целый угол от 0 до 90° не попадает.</p>\n";
    FlownShot shot = fly_shot(hits.front());
    // The last pass of a shot that hits is taken as the meeting, and the figures in the sentence
    // are those of the smallest hitting angle. The spans with classes such as pass and time have
    // no rule in the style sheet; they only mark the values in the HTML.
    const FlightPass& meeting = shot.passes.back();
    return "<p class=\"hit\"><b>Попадает только выстрел под углом " + listed(hits) + "°</b>: на <span class=\"pass\">"
        + std::to_string(meeting.pass) + "</span>-м шаге полёта, через <span class=\"time\">" + decimal(meeting.time_s, 3)
        + "</span> с после выстрела, снаряд встречает тело в <span class=\"shell-x\">" + decimal(meeting.shell_x_m, 3)
        + "</span> м от орудия на высоте <span class=\"shell-y\">" + decimal(meeting.shell_y_m, 3)
        + "</span> м (тело в этот миг на высоте <span class=\"body-height\">" + decimal(meeting.body_height_m, 3)
        + "</span> м). Урок показывает взрыв и пишет " + quoted_lesson_text(outcome_texts::hit_message.text) + ".</p>\n";
}

std::string fountain_sentence(const std::vector<int>& fountains)
{
    // Expects at least one angle, as there is no separate wording for an empty list.
    return "<p class=\"fountains\"><b>Недолёт в нефть</b>: под углами <span class=\"angles\">" + listed(fountains)
        + "</span>° снаряд падает на землю, не долетев до тела, и из земли бьёт нефтяной фонтан; урок пишет "
        + quoted_lesson_text(outcome_texts::oil_message.text) + ", а после полёта — "
        + quoted_lesson_text(outcome_texts::miss_message.text) + ".</p>\n";
}

std::string rings_sentence(const std::vector<int>& rings)
{
    // The number comes from the list, but the explanation is written for 90° alone, so it holds
    // only while no other angle ends in rings.
    return "<p class=\"rings\"><b>Вертикальный выстрел особый</b>: под углом " + listed(rings)
        + "° снаряд летит прямо вверх над самим орудием (cos 90° = 0, к телу он не приближается) и упал бы обратно "
          "на орудие. Поэтому урок не пишет промах, а рисует вокруг орудия цветные кольца и встречает стрелка словами "
        + quoted_lesson_text(outcome_texts::rings_message.text) + ".</p>\n";
}

std::string worked_value()
{
    // The angle is worked from the unrounded quotient, though the page prints the tangent to two
    // places. A height of 65 over a distance of 100, for instance, would give 0.65 and about
    // 33.02°.
    double tangent = scene::height_m / scene::distance_m;
    double degrees = std::atan(tangent) * 180 / std::numbers::pi;
    // Must be the formula for the tangent of the angle, since the text goes on to put the numbers
    // into it.
    const PlacedText& formula = solution_texts::formula_lines.back();
    // The formula is moved to the first row and column 1, the origin of the one-line block, and
    // its alphas are computed from that same place. The whole angle is rounded before it is
    // formatted because printf usually sends an exact half to the even number: 32.5 would print as
    // 32, while std::round makes it 33.
    return "<p class=\"worked\"><b>Расчёт угла</b>: орудие стоит в начале координат (Xoc = 0, Yoc = 0), тело "
           "начинает падать с высоты Yoт = H = "
        + decimal(scene::height_m, 0) + " м над точкой S = " + decimal(scene::distance_m, 0)
        + " м. По формуле решения</p>\n<div class=\"solution screen-text one-line\">"
        + placed(first_solution_row, 1, lesson_text(formula.text)) + alphas_of(PlacedText { first_solution_row, 1, formula.text })
        + "</div>\n<p>tg α = " + decimal(scene::height_m, 0) + " / "
        + decimal(scene::distance_m, 0) + " = " + decimal(tangent, 2) + ", α = arctg " + decimal(tangent, 2) + " ≈ "
        + decimal(degrees, 2) + "°, целое значение угла — <b class=\"worked-angle\">" + decimal(std::round(degrees), 0)
        + "°</b>. Целиться надо прямо в тело, каким оно было в миг выстрела: снаряд и тело падают с одним ускорением g, "
          "и снаряд встречает тело, если успевает долететь до него раньше, чем тело упадёт на землю.</p>\n";
}

std::string answer_key_part(const ScreenPicture& hit)
{
    KeyAngles angles = key_angles();
    std::string html = "<section class=\"part answer-key\">\n<h1>Ответы для учителя</h1>\n";
    html += hit_sentence(angles.hits);
    html += fountain_sentence(angles.fountains);
    html += rings_sentence(angles.rings);
    // No angles are listed here: the sentence covers whatever the three before it leave over, so
    // it has to follow them.
    html += "<p class=\"misses\"><b>Все остальные углы</b> — промах: тело падает на землю, урок пишет "
        + quoted_lesson_text(outcome_texts::miss_message.text) + ".</p>\n";
    html += worked_value();
    // The 33° in both texts is fixed and matches the angle typed in picture_keys; changing one
    // means changing the other.
    html += figure(picture_of(hit), "Выстрел под углом 33°: взрыв у тела", "", "Выстрел под углом 33°: попадание.");
    return html + "</section>\n";
}

}

std::string worksheet_html(bool with_answer_key, ClockReading clock)
{
    // The pictures are looked up by the names given in the shot marks of picture_keys; at() throws
    // std::out_of_range for a name the run did not deliver. The hit is played even when no answer
    // key is wanted.
    std::map<std::string, ScreenPicture> pictures = pictures_of_run(picture_keys, clock);
    // The declared charset must stay UTF-8, the encoding utf8_of produces.
    std::string html = "<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Рабочий лист: выстрел по падающему телу</title>\n<style>";
    html += style_sheet;
    html += "</style>\n</head>\n<body>\n<section class=\"part worksheet\">\n<h1>Рабочий лист: выстрел по падающему телу</h1>\n"
            "<div class=\"pupil\"><span>Фамилия, имя</span><span>Класс</span><span>Дата</span></div>\n";
    html += statement_part();
    html += given_part(pictures.at("battlefield"));
    html += solution_part(pictures.at("solution"));
    html += "</section>\n";
    if (with_answer_key)
        html += answer_key_part(pictures.at("hit"));
    return html + "</body>\n</html>\n";
}

void write_worksheet(const std::string& path, bool with_answer_key, std::optional<ClockReading> clock)
{
    // The page is complete before the file is opened, so a failure while building it leaves an
    // existing file untouched, where opening would already have emptied it.
    std::string html = worksheet_html(with_answer_key, clock.value_or(worksheet_seed_time));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The reason is read from errno at once, before another call can change it.
    if (!file)
        throw std::runtime_error("cannot write the worksheet '" + path + "': " + std::strerror(errno));
    file << html;
    // Pushes the buffered text out so that a failed write, such as on a full disk, shows in the
    // check below; the destructor would flush too, but could not report it.
    file.flush();
    if (!file)
        throw std::runtime_error("cannot write the worksheet '" + path + "'");
}
