#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "screen/flood_fill.h"
#include "screen/line_rule.h"
#include "support/canvas_match.h"
#include "support/screen_fixture.h"

namespace {

constexpr std::uint8_t border = 15;
constexpr std::uint8_t fill = 4;
const std::map<char, int> legend { { '#', border }, { '+', fill }, { '.', 0 }, { 'o', 5 } };

// A vector, not an initializer list: the cases hold their art past the braces that
// made them, which an initializer list's array does not outlive under every compiler.
using Art = std::vector<std::string_view>;

Canvas canvas_of(const Art& rows)
{
    Canvas canvas {};
    for (int y = 10; std::string_view row : rows)
        draw_pixel_art(canvas, 10, y++, { row }, legend);
    return canvas;
}

void outline(Canvas& canvas, int left, int top, int right, int bottom, std::uint8_t attribute)
{
    draw_clipped_line(canvas, left, top, right, top, attribute);
    draw_clipped_line(canvas, left, bottom, right, bottom, attribute);
    draw_clipped_line(canvas, left, top, left, bottom, attribute);
    draw_clipped_line(canvas, right, top, right, bottom, attribute);
}

// Every pixel 4-connected to the start through pixels not of the border attribute.
Canvas filled_by_search(Canvas canvas, int x, int y, std::uint8_t fill_attribute, std::uint8_t border_attribute)
{
    std::deque<std::pair<int, int>> waiting { { x, y } };
    canvas.set(x, y, fill_attribute);
    while (!waiting.empty()) {
        auto [px, py] = waiting.front();
        waiting.pop_front();
        for (auto [nx, ny] : { std::pair { px - 1, py }, { px + 1, py }, { px, py - 1 }, { px, py + 1 } }) {
            if (!Canvas::contains(nx, ny) || canvas.at(nx, ny) == border_attribute
                || canvas.at(nx, ny) == fill_attribute)
                continue;
            canvas.set(nx, ny, fill_attribute);
            waiting.emplace_back(nx, ny);
        }
    }
    return canvas;
}

struct FloodFillTest : ScreenFixture {
    void paint(int x, int y, int fill_colour = fill, int border_colour = border)
    {
        screen->paint(x, y, fill_colour, border_colour);
    }
};

// ---- Start point --------------------------------------------------------------------

TEST_F(FloodFillTest, start_on_the_border_colour_sets_nothing_but_cursor_and_colour)
{
    outline(canvas(), 100, 100, 200, 150, border);
    Canvas before = canvas();
    paint(100, 120);
    EXPECT_CANVAS_EQ(canvas(), before);
    EXPECT_EQ(state().graphics_cursor.x, 100);
    EXPECT_EQ(state().graphics_cursor.y, 120);
    EXPECT_EQ(state().draw_colour, fill);
}

TEST_F(FloodFillTest, start_off_the_screen_moves_only_the_cursor)
{
    state().draw_colour = 9;
    state().graphics_cursor.frac_x = 3;
    paint(-1, 20);
    EXPECT_CANVAS_EQ(canvas(), Canvas {});
    EXPECT_EQ(state().graphics_cursor.x, -1);
    EXPECT_EQ(state().graphics_cursor.y, 20);
    EXPECT_EQ(state().graphics_cursor.frac_x, 128);
    EXPECT_EQ(state().draw_colour, 9);
}

// ---- Colours --------------------------------------------------------------------

TEST_F(FloodFillTest, fill_equal_to_border_fills_the_interior_whatever_it_held)
{
    canvas().fill(7);
    outline(canvas(), 50, 40, 120, 90, 10);
    outline(canvas(), 60, 50, 80, 70, 3);
    draw_clipped_line(canvas(), 51, 80, 119, 80, 5);
    canvas().set(100, 60, 10);
    Canvas expected {};
    expected.fill(7);
    for (int y = 40; y <= 90; ++y)
        for (int x = 50; x <= 120; ++x)
            expected.set(x, y, 10);

    paint(55, 45, 10, 10);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(FloodFillTest, colour_arguments_are_resolved)
{
    struct Case {
        int fill_colour;
        int border_colour;
        std::uint8_t filled_with;
    };
    screen->set_colors(12);
    const std::array cases {
        Case { foreground_colour, border, 12 },
        Case { 20, border, 15 },
        Case { 6, foreground_colour, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill_colour) + " bounded by " + std::to_string(c.border_colour));
        canvas().fill(0);
        outline(canvas(), 10, 10, 30, 20, 6);
        paint(15, 15, c.fill_colour, c.border_colour);
        EXPECT_EQ(canvas().at(15, 15), c.filled_with);
        EXPECT_EQ(canvas().at(0, 0), c.border_colour == foreground_colour ? 0 : c.filled_with);
        EXPECT_EQ(state().draw_colour, c.filled_with);
    }
}

// ---- Spreading --------------------------------------------------------------------

TEST_F(FloodFillTest, row_already_of_the_fill_colour_stops_the_spread)
{
    struct Case {
        const char* what;
        Art before;
        Art after;
    };
    const std::array cases {
        Case { "a band of the fill colour",
            { "##########", "#........#", "#........#", "#++++++++#", "#........#", "##########" },
            { "##########", "#++++++++#", "#++++++++#", "#++++++++#", "#........#", "##########" } },
        Case { "a band of another colour",
            { "##########", "#........#", "#........#", "#oooooooo#", "#........#", "##########" },
            { "##########", "#++++++++#", "#++++++++#", "#++++++++#", "#++++++++#", "##########" } },
        Case { "a band of the fill colour but for a pixel left of the run above",
            { "##########", "##......##", "#.++++++##", "#.......##", "##########" },
            { "##########", "##++++++##", "#+++++++##", "#+++++++##", "##########" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas() = canvas_of(c.before);
        paint(12, 11);
        EXPECT_CANVAS_EQ(canvas(), canvas_of(c.after));
    }
}

// The seed run covers columns 4..6; the run below it overhangs both ways. The fill
// turns back round the right overhang always, round the left only where that part
// changed.
TEST_F(FloodFillTest, overhanging_runs_turn_back_by_their_rules)
{
    struct Case {
        const char* what;
        Art before;
        Art after;
    };
    const std::array cases {
        Case { "left part already filled", { "#############", "#..#...#...##", "#+++....+++##", "#############" },
            { "#############", "#..#+++#+++##", "#++++++++++##", "#############" } },
        Case { "run below already filled", { "#############", "#..#...#...##", "#++++++++++##", "#############" },
            { "#############", "#..#+++#+++##", "#++++++++++##", "#############" } },
        Case { "left part changed", { "#############", "#..#...#...##", "#.++....+++##", "#############" },
            { "#############", "#++#+++#+++##", "#++++++++++##", "#############" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas() = canvas_of(c.before);
        paint(15, 11);
        EXPECT_CANVAS_EQ(canvas(), canvas_of(c.after));
    }
}

// Where the area already holds the fill colour, the order of the examinations
// decides which pockets are reached. Upper left: row 3 is examined over column 4
// before column 6; only the part left of column 4 counts, and it already holds the
// fill colour, so nothing turns back and the pocket above stays empty. Lower left:
// the row above the seed is examined at once, so its turn back into row 2 comes
// before row 3's and still finds column 3 unfilled, which carries the fill down to
// the corner.
TEST_F(FloodFillTest, examinations_run_first_in_first_out_after_the_row_above_the_seed)
{
    struct Case {
        const char* what;
        int x, y;
        Art before;
        Art after;
    };
    const std::array cases {
        Case { "pocket behind a filled left part", 15, 11,
            { "########", "#..#+..#", "#+.#.#.#", "#+++...#", "########" },
            { "########", "#..#+++#", "#+.#+#+#", "#++++++#", "########" } },
        Case { "corner reached from the row above", 16, 12,
            { "########", "#......#", "#++.#..#", "#.#..++#", "########" },
            { "########", "#++++++#", "#+++#++#", "#+#++++#", "########" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas() = canvas_of(c.before);
        paint(c.x, c.y);
        EXPECT_CANVAS_EQ(canvas(), canvas_of(c.after));
    }
}

TEST_F(FloodFillTest, fills_the_whole_screen)
{
    Canvas expected {};
    expected.fill(3);
    paint(320, 175, 3, border);
    EXPECT_CANVAS_EQ(canvas(), expected);

    canvas().fill(0);
    paint(639, 0, 3, foreground_colour);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(FloodFillTest, border_closed_only_by_diagonal_steps_holds)
{
    constexpr int centre = 100;
    constexpr int half = 40;
    Canvas diamond {};
    draw_clipped_line(diamond, centre, centre - half, centre + half, centre, border);
    draw_clipped_line(diamond, centre + half, centre, centre, centre + half, border);
    draw_clipped_line(diamond, centre, centre + half, centre - half, centre, border);
    draw_clipped_line(diamond, centre - half, centre, centre, centre - half, border);
    Canvas expected = diamond;
    for (int y = centre - half + 1; y < centre + half; ++y) {
        int half_width = half - std::abs(y - centre);
        for (int x = centre - half_width + 1; x < centre + half_width; ++x)
            expected.set(x, y, fill);
    }

    canvas() = diamond;
    paint(centre, centre);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

TEST_F(FloodFillTest, reaches_every_joined_pixel_through_noise)
{
    std::mt19937 random(866);
    std::bernoulli_distribution is_border(0.35);
    std::uniform_int_distribution<int> other_colour(5, 14);
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        for (auto& pixel : canvas().pixels)
            pixel = is_border(random) ? border : static_cast<std::uint8_t>(other_colour(random));
        canvas().set(320, 175, 0);
        Canvas expected = filled_by_search(canvas(), 320, 175, fill, border);
        paint(320, 175);
        EXPECT_CANVAS_EQ(canvas(), expected);
    }
}

// ---- Against the rule pixel by pixel -----------------------------------------------------

// The rule of the fill written plainly, one pixel at a time, with a queue of the
// given room (by default more than any fill needs): what the fill's word-at-a-time
// scans must reproduce, in pixels, in the count of pixels set (which paces the
// animations) and in where a full queue stops it.
struct RuleFill {
    long pixels = 0;
    FillResult result = FillResult::done;
};

RuleFill fill_by_rule(Canvas& canvas, int x, int y, std::uint8_t fill_attribute, std::uint8_t border_attribute,
    std::size_t room = Canvas::width * Canvas::height)
{
    struct Examination {
        int first, last, row, direction;
    };
    std::deque<Examination> waiting;
    RuleFill outcome;
    auto is_border = [&](int column, int row) { return canvas.at(column, row) == border_attribute; };
    auto any_unfilled = [&](int row, int first, int last) {
        for (int column = first; column <= last; ++column)
            if (canvas.at(column, row) != fill_attribute)
                return true;
        return false;
    };
    auto run_at = [&](int row, int column) {
        int first = column;
        int last = column;
        while (first > 0 && !is_border(first - 1, row))
            --first;
        while (last < Canvas::width - 1 && !is_border(last + 1, row))
            ++last;
        return std::pair { first, last };
    };
    auto paint_run = [&](int row, int first, int last) {
        for (int column = first; column <= last; ++column)
            canvas.set(column, row, fill_attribute);
        outcome.pixels += last - first + 1;
    };
    // False when the queue is full.
    auto queue = [&](int first, int last, int row, int direction) {
        if (row < 0 || row >= Canvas::height)
            return true;
        if (waiting.size() == room)
            return false;
        waiting.push_back({ first, last, row, direction });
        return true;
    };
    auto examine = [&](const Examination& next) {
        if (next.row < 0 || next.row >= Canvas::height)
            return true;
        for (int column = next.first; column <= next.last; ++column) {
            if (is_border(column, next.row))
                continue;
            auto [first, last] = run_at(next.row, column);
            bool changed = any_unfilled(next.row, first, last);
            bool left_part_changed = first <= next.first - 2 && any_unfilled(next.row, first, next.first - 1);
            paint_run(next.row, first, last);
            if (changed && !queue(first, last, next.row + next.direction, next.direction))
                return false;
            if (left_part_changed && !queue(first, next.first - 1, next.row - next.direction, -next.direction))
                return false;
            if (last >= next.last + 2 && !queue(next.last + 2, last, next.row - next.direction, -next.direction))
                return false;
            column = last;
        }
        return true;
    };
    if (is_border(x, y))
        return outcome;
    auto [first, last] = run_at(y, x);
    paint_run(y, first, last);
    bool room_left = queue(first, last, y + 1, +1) && examine({ first, last, y - 1, -1 });
    while (room_left && !waiting.empty()) {
        Examination next = waiting.front();
        waiting.pop_front();
        room_left = examine(next);
    }
    outcome.result = room_left ? FillResult::done : FillResult::out_of_memory;
    return outcome;
}

// Rows of stretches 1 to 40 pixels long, each of the border, the fill or another
// colour, so that runs and areas already filled begin and end anywhere within the
// words the fill reads at a time.
Canvas stretches(std::mt19937& random, double border_share, double fill_share)
{
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_real_distribution<double> pick(0, 1);
    Canvas canvas {};
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width;) {
            double choice = pick(random);
            std::uint8_t colour = choice < border_share ? border : choice < border_share + fill_share ? fill : 7;
            for (int end = std::min(Canvas::width, x + length(random)); x < end; ++x)
                canvas.set(x, y, colour);
        }
    }
    return canvas;
}

TEST(FloodFillRule, WordScansMatchTheRulePixelByPixel)
{
    struct Case {
        const char* what;
        double border_share;
        double fill_share;
        std::uint8_t fill_attribute;
    };
    const std::array cases {
        Case { "few borders", 0.1, 0.3, fill },
        Case { "a border in every third stretch", 0.35, 0.3, fill },
        Case { "mostly borders", 0.6, 0.2, fill },
        Case { "fill equal to border", 0.4, 0.0, border },
    };
    std::mt19937 random(1866);
    std::uniform_int_distribution<int> column(0, Canvas::width - 1);
    std::uniform_int_distribution<int> row(0, Canvas::height - 1);
    for (const Case& c : cases) {
        for (int pass = 0; pass < 6; ++pass) {
            SCOPED_TRACE(std::string(c.what) + ", pass " + std::to_string(pass));
            Canvas expected = stretches(random, c.border_share, c.fill_share);
            Canvas actual = expected;
            int x = column(random);
            int y = row(random);
            long expected_pixels = fill_by_rule(expected, x, y, c.fill_attribute, border).pixels;
            long pixels = -1;
            EXPECT_EQ(flood_fill(actual, x, y, c.fill_attribute, border, pixels), FillResult::done);
            EXPECT_EQ(pixels, expected_pixels);
            EXPECT_CANVAS_EQ(actual, expected);
        }
    }
}

// Closed shapes as the lesson fills them at every pass of a shot and in every
// star burst: circles of every size, stars at every scale, and closed polygons of
// a few corners, on the screen's edges and over short strokes of the border, the
// fill and other colours (which split rows, stop the spread or make a row turn
// back, and so leave the fill to the queue at any row), each filled from a point
// inside, also in the colour of its border and again where it is filled already.
TEST_F(FloodFillTest, shapes_are_filled_by_the_rule)
{
    // The lesson's star: its points make rows wider than the row they are reached from.
    const std::string star_outline = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";
    std::mt19937 random(600);
    std::uniform_int_distribution<int> radius(1, 40);
    std::uniform_int_distribution<int> column(-8, Canvas::width + 7);
    std::uniform_int_distribution<int> row(-8, Canvas::height + 7);
    std::uniform_int_distribution<int> count(0, 6);
    std::uniform_int_distribution<int> offset(-6, 6);
    std::uniform_int_distribution<int> corner_offset(-12, 12);
    std::uniform_int_distribution<int> stroke_length(0, 7);
    std::uniform_int_distribution<std::size_t> stroke_colour(0, 2);
    const std::array<std::uint8_t, 3> stroke_colours { border, fill, 7 };
    for (int pass = 0; pass < 3000; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        canvas().fill(0);
        int x = column(random);
        int y = row(random);
        if (pass % 3 == 0) {
            screen->draw_circle(x, y, static_cast<Single>(radius(random)), border);
        } else if (pass % 3 == 1) {
            screen->draw_macro("s" + std::to_string(1 + radius(random) % 12) + " c15 bm" + std::to_string(x) + ","
                + std::to_string(y) + star_outline);
        } else {
            int corners = 3 + count(random) / 2;
            int first_x = x + corner_offset(random);
            int first_y = y + corner_offset(random);
            int last_x = first_x;
            int last_y = first_y;
            for (int corner = 1; corner <= corners; ++corner) {
                int next_x = corner == corners ? first_x : x + corner_offset(random);
                int next_y = corner == corners ? first_y : y + corner_offset(random);
                draw_clipped_line(canvas(), last_x, last_y, next_x, next_y, border);
                last_x = next_x;
                last_y = next_y;
            }
        }
        for (int stroke = count(random); stroke > 0; --stroke) {
            int stroke_x = x + offset(random);
            int stroke_y = y + offset(random);
            draw_clipped_line(canvas(), stroke_x, stroke_y, stroke_x + stroke_length(random), stroke_y,
                stroke_colours[stroke_colour(random)]);
        }
        int start_x = std::clamp(x + offset(random) / 3, 0, Canvas::width - 1);
        int start_y = std::clamp(y + offset(random) / 3, 0, Canvas::height - 1);
        std::uint8_t fill_attribute = pass % 8 >= 6 ? border : fill;
        for (int again = 0; again < 2; ++again) {
            Canvas expected = canvas();
            long expected_pixels = fill_by_rule(expected, start_x, start_y, fill_attribute, border).pixels;
            long pixels = -1;
            ASSERT_EQ(flood_fill(canvas(), start_x, start_y, fill_attribute, border, pixels), FillResult::done);
            ASSERT_EQ(pixels, expected_pixels);
            ASSERT_TRUE(canvases_match(canvas(), expected, "shapes_are_filled_by_the_rule"));
        }
    }
}

// A fill the same as one before it, elsewhere, is painted as that one was; one
// that differs anywhere the fill reads, however little, is worked out afresh: a
// gap in the outline's bottom row or its side, a pixel already of the fill colour,
// or the screen's edge. The body's outline spans rows y-4..y+4, columns x-5..x+5.
TEST_F(FloodFillTest, a_fill_repeated_elsewhere_is_painted_as_before_unless_what_it_reads_differs)
{
    struct Case {
        const char* what;
        int x, y;
        std::function<void()> change;
    };
    const std::array<Case, 6> cases { {
        { "the same body lower down", 600, 157, [] {} },
        { "the same body half a row lower", 600, 158, [] {} },
        { "a gap at its bottom", 600, 164, [&] { canvas().set(600, 168, 0); } },
        { "a gap at its side", 600, 178, [&] { canvas().set(595, 177, 0); } },
        { "a pixel of the fill inside", 600, 191, [&] { canvas().set(598, 192, fill); } },
        { "at the top of the screen", 600, 4, [] {} },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas().fill(0);
        screen->draw_circle(600, 150, 5.0f, border);
        long pixels = -1;
        ASSERT_EQ(flood_fill(canvas(), 600, 150, fill, border, pixels), FillResult::done);
        screen->draw_circle(c.x, c.y, 5.0f, border);
        c.change();
        Canvas expected = canvas();
        long expected_pixels = fill_by_rule(expected, c.x, c.y, fill, border).pixels;
        ASSERT_EQ(flood_fill(canvas(), c.x, c.y, fill, border, pixels), FillResult::done);
        EXPECT_EQ(pixels, expected_pixels);
        EXPECT_CANVAS_EQ(canvas(), expected);
    }
}

// ---- Running out of room --------------------------------------------------------------

TEST(FloodFillQueue, full_queue_stops_the_fill_and_keeps_what_it_set)
{
    Canvas canvas {};
    for (int x = 1; x < Canvas::width; x += 2)
        draw_clipped_line(canvas, x, 1, x, Canvas::height - 1, border);
    long pixels = 0;
    EXPECT_EQ(flood_fill(canvas, 0, 0, fill, border, pixels, 4), FillResult::out_of_memory);
    EXPECT_GE(pixels, Canvas::width);
    for (int x = 0; x < Canvas::width; ++x)
        EXPECT_EQ(canvas.at(x, 0), fill) << "column " << x;
    EXPECT_EQ(canvas.at(Canvas::width - 2, Canvas::height - 1), 0);

    Canvas empty {};
    EXPECT_EQ(flood_fill(empty, 0, 0, fill, border, pixels), FillResult::done);
    EXPECT_EQ(pixels, Canvas::width * Canvas::height);
}

// A queue of little room stops a fill where the rule says, simple fills too: the
// falling body, whose fill keeps two examinations waiting, and a star, whose
// points turn back into the rows they come from.
TEST_F(FloodFillTest, simple_fills_stop_where_the_queue_is_full)
{
    struct Case {
        const char* what;
        std::function<void()> draw;
        int x, y;
    };
    const std::array<Case, 2> cases { {
        { "the falling body", [&] { screen->draw_circle(600, 150, 5.0f, border); }, 600, 150 },
        { "a star",
            [&] {
                screen->draw_macro(
                    "s2 c15 bm100,50 ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5");
            },
            100, 48 },
    } };
    for (const Case& c : cases) {
        for (std::size_t room = 0; room <= 12; ++room) {
            SCOPED_TRACE(std::string(c.what) + ", room for " + std::to_string(room));
            canvas().fill(0);
            c.draw();
            Canvas expected = canvas();
            RuleFill by_rule = fill_by_rule(expected, c.x, c.y, fill, border, room);
            long pixels = -1;
            EXPECT_EQ(flood_fill(canvas(), c.x, c.y, fill, border, pixels, room), by_rule.result);
            EXPECT_EQ(pixels, by_rule.pixels);
            EXPECT_CANVAS_EQ(canvas(), expected);
        }
    }
}

} // namespace
