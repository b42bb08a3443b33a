// The worked solution: a diagram of the situation, the equations of motion, the
// conditions for a hit and the formula for the tangent of the launch angle.

#include <algorithm>
#include <array>
#include <vector>
#include <string_view>

#include "lesson/lesson_texts.h"
#include "lesson/page_drawing.h"
#include "lesson/pages.h"
#include "lesson/scene.h"

namespace {

// In the colour the data header left: the Y axis with its arrowhead, the muzzle
// speed arrow, the X axis with its arrowhead. It leaves the turn at -10.
constexpr std::string_view axes_macro = "bm180,0 ng5 nf5 d95 u15 e25 nl5 nd5 g25 l20 r280 ta10 nh5 ta-10 ng5";

constexpr int body_outline_colour = scene::body_outline_colour;
constexpr int body_fill_colour = scene::body_fill_colour;
constexpr Single body_radius = 3;

struct Point {
    int x;
    int y;
};
constexpr Point body_at_start { 410, 5 };
constexpr Point body_at_meeting { 410, 25 };
constexpr Point body_at_landing { 410, 78 };

struct Arc {
    Point centre;
    Single radius;
    int colour;
    Single start_angle;
    Single end_angle;
};
// From 80 to 136 degrees: from the meeting point back to the gun.
constexpr Arc shell_path { { 362, 205 }, 250, 13, 1.3955556f, 2.3724444f };
// From 0.1 degree (not 0) to 55 degrees.
constexpr Arc angle_mark { { 180, 80 }, 15, 14, 0.0017444445f, 0.9594445f };

// The turn back at 0, the top bar and the two parts of the height line.
constexpr std::string_view height_line_macro = "c10 bm 410,5 ta0 r30 l13 d30 bm 427,80 u20";
// The tick at x = 410, then the two parts of the distance line; leaves colour 13.
constexpr std::string_view distance_line_macro = "c10 bm 410,80 d15 u7 c13 l90 bm 180,88 r95";

// The alpha beside the angle mark; it leaves colour 14 and the turn at 0.
constexpr AlphaGlyph diagram_alpha { "c14 bm 205,67 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 5, 26 };

// After cos and sin of rows 9 and 10, after cos and sin of rows 17 and 18, after tg.
constexpr std::array formula_alphas {
    AlphaGlyph { "c14 bm 315,115 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 9, 40 },
    AlphaGlyph { "c14 bm 315,129 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 10, 40 },
    AlphaGlyph { "c14 bm 275,227 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 17, 35 },
    AlphaGlyph { "c14 bm 275,241 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 18, 35 },
    AlphaGlyph { "c14 bm 177,284 ta10 g7 ta0 l1 h1 u1 e1 r1 f3 r2 e1", 21, 23 },
};

void draw_body_outline(Screen& screen, Point at)
{
    screen.draw_circle(Coord(at.x), Coord(at.y), body_radius, body_outline_colour);
}

void fill_body(Screen& screen, Point at) { screen.paint(Coord(at.x), Coord(at.y), body_fill_colour, body_outline_colour); }

void draw_arc(Screen& screen, const Arc& arc)
{
    screen.draw_circle(Coord(arc.centre.x), Coord(arc.centre.y), arc.radius, arc.colour, arc.start_angle, arc.end_angle);
}

template<std::size_t Count>
void print_all(Screen& screen, const std::array<PlacedText, Count>& texts)
{
    for (const PlacedText& text : texts)
        print_at(screen, text);
}

void draw_braces(Screen& screen)
{
    for (const scene::Brace& brace : scene::solution_braces)
        draw_macro(screen, brace.macro);
}

void draw_diagram(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    const SolutionTexts& texts = lesson.texts.solution;
    draw_macro(screen, axes_macro);
    draw_body_outline(screen, body_at_start);
    fill_body(screen, body_at_start);
    draw_arc(screen, shell_path);
    draw_body_outline(screen, body_at_meeting);
    fill_body(screen, body_at_meeting);
    draw_arc(screen, angle_mark);
    fill_body(screen, body_at_start);
    draw_body_outline(screen, body_at_landing);
    fill_body(screen, body_at_landing);
    draw_macro(screen, height_line_macro);
    draw_macro(screen, distance_line_macro);
    print_all(screen, texts.line_labels);
    draw_alpha(lesson, diagram_alpha);
    print_all(screen, texts.axis_labels);
}

// The formula as it reads with the alphas drawn after its cos, sin and tg.
StringDesc with_alphas(const PlacedText& formula, std::string_view alpha_words)
{
    StringDesc text(formula.text);
    for (auto alpha = formula_alphas.rbegin(); alpha != formula_alphas.rend(); ++alpha) {
        if (alpha->row != formula.row)
            continue;
        std::size_t at = std::min(static_cast<std::size_t>(std::max(alpha->column - formula.column, 0)), text.size());
        text.insert(at, " " + StringDesc(alpha_words) + " ");
    }
    return text;
}

// The page in the order a pupil follows it: the data and what is sought, the
// diagram in a sentence, the equations of motion under their caption, the
// conditions of the hit under theirs, then the result; the formulas in words.
std::vector<ReadLine> solution_reading(const LessonTexts& texts)
{
    const SolutionTexts& solution = texts.solution;
    auto caption = [&](std::size_t first, std::size_t count) {
        StringDesc words;
        for (std::size_t i = first; i < first + count; ++i) {
            if (!words.empty())
                words += " ";
            words += solution.captions[i].text;
        }
        return ReadLine { words, false };
    };
    auto formulas = [&](std::size_t first, std::size_t count, std::vector<ReadLine>& lines) {
        for (std::size_t i = first; i < first + count; ++i)
            lines.push_back(ReadLine { with_alphas(solution.formula_lines[i], texts.alpha_words), true });
    };
    std::vector<ReadLine> lines;
    for (const PlacedText& data : texts.statement.data_lines)
        lines.push_back(ReadLine { StringDesc(data.text), true });
    lines.push_back(ReadLine { StringDesc(texts.reader.sought), false });
    lines.push_back(ReadLine { StringDesc(texts.reader.diagram), false });
    lines.push_back(caption(0, 2));
    formulas(0, 4, lines);
    lines.push_back(caption(2, 2));
    formulas(4, 4, lines);
    lines.push_back(caption(4, 1));
    formulas(8, 1, lines);
    return lines;
}

}

ScreenId solution_page(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    screen.clear_screen();
    draw_data_header(lesson);
    draw_diagram(lesson);
    const SolutionTexts& texts = lesson.texts.solution;
    print_all(screen, texts.formula_lines);
    draw_braces(screen);
    print_all(screen, texts.captions);
    for (const AlphaGlyph& alpha : formula_alphas)
        draw_alpha(lesson, alpha);
    screen.read_page_as(solution_reading(lesson.texts));
    if (lesson.record)
        lesson.record->solution_read();
    return menu_return_footer(lesson);
}
