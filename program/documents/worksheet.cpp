/*
 * Builds the printable page as one string: a hidden run of the lesson yields named screens, the
 * lesson's text tables yield the wording, and the section functions join the two into HTML that
 * the style sheet lays out. The run comes first, then the message language is set, then the
 * pupil's sheet and the sections asked for are appended. The shot names in the key script are the
 * keys by which the pictures are looked up, so the two must change together.
 */
#include "program/documents/worksheet.h"

#include <map>
#include <string_view>

#include "lesson/lesson_texts.h"
#include "lesson/physics.h"
#include "lesson/scene.h"
#include "platform/common/translation.h"
#include "platform/files/whole_file.h"
#include "platform/pictures/png_encoder.h"
#include "platform/pictures/written_picture.h"
#include "program/documents/answer_page.h"
#include "program/documents/picture_run.h"
#include "program/documents/worksheet_pieces.h"

namespace {

using worksheet::lesson_text;

// The shot task as it asks for the angle, the end of the hit at 33 degrees, and
// the solution page.
constexpr std::string_view picture_keys
    = "<Enter><Down><Enter><shot battlefield>33<Enter><shot hit>n<Down><Down><Enter><shot solution>";

// The rules share names with the HTML built here and in the worksheet pieces: --row, --column and
// --rows arrive as inline styles, and calc turns them into lengths. A row is 1.5em, the solution's
// line height, and a column is 1ch, which fits the text only in a monospaced font. A line with
// --row 2 and --column 4 sits 3em down and 4ch in. The alpha comes from .alpha::before, so its
// spans are empty in the HTML. print-color-adjust asks the browser to print the ruled lines, which
// are a background.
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
.data .textbook-g { display: block; border-top: 1px solid #000; margin-top: 1mm; padding-top: 1mm; }
figure { margin: 0; break-inside: avoid; }
figure img { display: block; width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #888; }
figcaption { font-size: 9pt; margin-top: 1mm; }
.given figure { flex: 0 1 118mm; margin-left: auto; }
.work-part { break-inside: avoid; }
.work { height: 64mm; border: 1px solid #000; -webkit-print-color-adjust: exact; print-color-adjust: exact;
  background: repeating-linear-gradient(to bottom, transparent 0, transparent calc(8mm - 1px), #bbb calc(8mm - 1px), #bbb 8mm); }
.diagram { width: 62%; margin: 0 auto; }
.solution { position: relative; font-size: 9.5pt; line-height: 1.5; height: calc(13 * 1.5em); margin: 3mm 0; }
.solution .placed, .solution .alpha, .solution .brace { position: absolute; top: calc(var(--row) * 1.5em); }
.solution .placed, .solution .alpha { left: calc(var(--column) * 1ch); }
.alpha { display: inline-block; width: 2ch; text-align: center; }
.alpha::before { content: "\3B1"; }
.solution .brace { left: 12.6ch; width: 1ch; height: calc(var(--rows) * 1.5em); border: 1.5px solid #000; border-right: none; border-radius: 0.8ch 0 0 0.8ch; }
.solution.one-line { height: 1.5em; margin: 0 0 3mm 4ch; }
.answer { margin-top: 6mm; font-size: 12pt; }
.answer .blank { display: inline-block; width: 35mm; border-bottom: 1.5px solid #000; }
.solution-page, .answer-key { break-before: page; }
.answer-key p { margin: 0 0 3mm; }
.answer-key figure { width: 70%; margin: 3mm auto 0; }
.angle-check { break-inside: avoid; }
table.angles tr.answer-row { font-weight: bold; }
table.angles { border-collapse: collapse; font-size: 9pt; width: 100%; margin: 0 0 2mm; }
table.angles th, table.angles td { border: 1px solid #000; padding: 0.5mm 1.5mm; text-align: right; }
table.angles td.end, table.angles td.animation, table.angles th.text { text-align: left; }
.table-note { font-size: 9pt; }
.quote::before { content: "\AB"; }
.quote::after { content: "\BB"; }
)css";

// Cuts the box out after the whole screen has been scaled, so the part has the same shape and
// palette as the full pictures. The box is in canvas pixels and has to be converted first.
std::string part_of_picture(const ScreenPicture& screen, scene::CanvasBox box)
{
    // The box scaled as the picture's shape scales the canvas: from the first
    // picture pixel that shows its first canvas pixel.
    IndexedPicture whole = written_picture(screen.frame(), worksheet::print_style);
    // A division rounded up: with a canvas 4 wide shown 6 wide, canvas pixel 3 begins at (3 * 6 +
    // 3) / 4 = 5. Rounding down would give 4, a pixel that still shows canvas pixel 2.
    auto first_showing
        = [](int place, int canvas_size, int size) { return (place * size + canvas_size - 1) / canvas_size; };
    auto across = [&](int x) { return first_showing(x, Canvas::width, whole.width); };
    auto down = [&](int y) { return first_showing(y, Canvas::height, whole.height); };
    return encode_png(cropped(whole, across(box.left), down(box.top), across(box.right), down(box.bottom)));
}

// ---- The pupil's sheet ------------------------------------------------------------------

std::string statement_part(const LessonTexts& texts)
{
    std::string html
        = "<h2>" + lesson_text(texts, texts.menu.items[0].text) + "</h2>\n<div class=\"statement screen-text\">";
    // The line class makes each text a block of its own, so no line breaks are needed between
    // them; the lesson-text class keeps the spaces inside.
    for (const PlacedText& line : texts.statement.lines)
        html += lesson_text(texts, line.text, "line");
    return html + "</div>\n";
}

// The lesson's data, and the g the pupils' textbook uses, which the lesson leaves
// unsaid but every time and height of the answers depends on.
std::string given_part(const LessonTexts& texts, const ScreenPicture& battlefield)
{
    std::string html = "<h2>" + lesson_text(texts, texts.menu.items[1].text)
        + "</h2>\n<div class=\"given\">\n<div class=\"data screen-text\">";
    for (const PlacedText& line : texts.statement.data_lines)
        html += lesson_text(texts, line.text, "line");
    // The alpha is not in the line's text: the style sheet draws it in the empty span, which
    // screen readers are told to pass over.
    html += "<span class=\"line\"><span class=\"alpha\" aria-hidden=\"true\"></span>"
        + lesson_text(texts, texts.statement.sought_angle_line.text) + "</span>";
    // Written with the decimal mark of the message language, so 9.8 becomes 9,8 on a Russian page.
    html += "<span class=\"textbook-g\">"
        + filled(translated("g = {g} m/s²"), { { "g", worksheet::decimal(physics::gravity_m_s2, 1) } })
        + "</span></div>\n";
    html += worksheet::figure(worksheet::picture_of(battlefield),
        translated("The battlefield: the gun, the falling body, the moon and the stars"));
    return html + "</div>\n";
}

std::string work_space()
{
    // The box stays empty: its writing lines are a background repeated every 8 mm, about eight of
    // them in the height of 64 mm.
    return "<h2>" + translated("Solution") + "</h2>\n<div class=\"work\" aria-label=\""
        + translated("Room for the solution") + "\"></div>\n";
}

std::string answer_line(const LessonTexts& texts)
{
    return "<div class=\"answer\">" + lesson_text(texts, texts.battlefield.instruction_line.text)
        + ": <span class=\"alpha\"></span> = <span class=\"blank\"></span>°</div>\n";
}

std::string pupil_part(const LessonTexts& texts, const ScreenPicture& battlefield)
{
    std::string html = "<section class=\"part worksheet\">\n<h1>" + translated("Worksheet: a shot at a falling body")
        + "</h1>\n" + "<div class=\"pupil\"><span>" + translated("Name") + "</span><span>" + translated("Class")
        + "</span><span>" + translated("Date") + "</span></div>\n";
    // The room for the solution and the answer line share one block, which the style sheet asks
    // the browser not to split between two pages.
    return html + statement_part(texts) + given_part(texts, battlefield) + "<div class=\"work-part\">\n" + work_space()
        + answer_line(texts) + "</div>\n</section>\n";
}

// ---- The worked solution ------------------------------------------------------------------

std::string solution_part(const LessonTexts& texts, const ScreenPicture& solution)
{
    std::string html
        = "<section class=\"part solution-page\">\n<h1>" + lesson_text(texts, texts.menu.items[2].text) + "</h1>\n";
    // Just the diagram goes in as a picture; the formulas and captions are set as text below.
    html += worksheet::figure(part_of_picture(solution, scene::solution_diagram),
        translated("The solution's diagram: the axes, the shell's speed, the shell's path and the body"), "diagram");
    html += "<div class=\"solution screen-text\">\n";
    // Rows are counted from the first row of equations, so a brace that starts there gets --row 0.
    // Its column is fixed in the style sheet, and --rows sets its height.
    for (const scene::Brace& brace : scene::solution_braces)
        html += "<span class=\"brace\" style=\"--row: " + std::to_string(brace.row - worksheet::first_solution_row)
            + "; --rows: " + std::to_string(brace.rows) + "\"></span>";
    // The formula and its alphas are separate spans laid over each other by position; both take
    // row and column from the same line, so moving a line in the table moves them together.
    for (const PlacedText& line : texts.solution.formula_lines)
        html += worksheet::placed(line.row, line.column, lesson_text(texts, line.text)) + worksheet::alphas_of(line)
            + "\n";
    for (const PlacedText& caption : texts.solution.captions)
        html += worksheet::placed(caption.row, caption.column, lesson_text(texts, caption.text)) + "\n";
    return html + "</div>\n</section>\n";
}

}

// The lesson is run even for the pupil's sheet alone, since the battlefield picture comes from it.
// One run takes the three pictures, whichever parts are asked for.
std::string worksheet_html(WorksheetParts parts, ClockReading clock, Language language)
{
    const LessonTexts& texts = lesson_texts(language);
    std::map<std::string, ScreenPicture> pictures = pictures_of_run(picture_keys, clock, language);
    // From here on translated() answers in the page's language; the run above is given the
    // language as an argument instead.
    MessagesIn in_language(language);
    std::string html = "<!doctype html>\n<html lang=\"" + std::string(code_of(language))
        + "\">\n<head>\n<meta charset=\"utf-8\">\n" + "<title>" + translated("Worksheet: a shot at a falling body")
        + "</title>\n<style>";
    html += style_sheet;
    html += "</style>\n</head>\n<body>\n";
    // at() throws on a name the script did not produce, where operator[] would quietly put a blank
    // screen on the page.
    html += pupil_part(texts, pictures.at("battlefield"));
    if (parts.solution)
        html += solution_part(texts, pictures.at("solution"));
    if (parts.answer_key)
        html += answer_page_html(texts, pictures.at("hit"));
    return html + "</body>\n</html>\n";
}

// The HTML is finished before WholeFile is given it, so a lesson run that throws does so before
// the file is touched. Without a clock the fixed seed time is used, which gives the same stars
// each time.
void write_worksheet(
    const std::string& path, WorksheetParts parts, std::optional<ClockReading> clock, Language language)
{
    // Whole or not at all: a full disk or a signal leaves the earlier page as it was.
    WholeFile(path, "the worksheet", worksheet_html(parts, clock.value_or(worksheet_seed_time), language));
}
