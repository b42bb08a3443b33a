/*
 * Draws circles and arcs with draw_circle and compares the canvas with an expected set of pixels.
 * Expected sets come from three sources: offsets listed by hand, pieces cut out of another circle
 * drawn by the same code, and a separate reference walk, circle_by_rule. The cut-out sets show
 * only that an arc agrees with the whole circle, so the whole circle's own shape rests on the
 * listed offsets and the walk. The CircleTest fixture clears the canvas before a drawing and hands
 * back a copy, which lets one test hold several drawings at once; the CircleRule test builds a new
 * screen for each circle and compares the count of points too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "screen/line_rule.h"
#include "support/canvas_match.h"
#include "support/fake_platform.h"
#include "support/screen_fixture.h"

namespace {

constexpr std::uint8_t white = 15;
constexpr int cx = 320;
constexpr int cy = 175;

struct Offset {
    int x;
    int y;
};

// The pixels at the centre plus each offset, with every sign of its two parts.
Canvas around_centre(std::initializer_list<Offset> offsets)
{
    // A zero part has no distinct negative, so its pixel is set twice without effect: { 3, 1 }
    // gives four pixels, { 3, 0 } two and { 0, 0 } one.
    Canvas canvas {};
    for (const Offset& offset : offsets)
        for (int x_sign : { -1, 1 })
            for (int y_sign : { -1, 1 })
                canvas.set(cx + x_sign * offset.x, cy + y_sign * offset.y, white);
    return canvas;
}

// The smallest rectangle that holds every pixel drawn.
Bounds extent_of(const Canvas& canvas)
{
    return bounds_of(canvas, [](int, int, std::uint8_t attribute) { return attribute != 0; });
}

// The canvas mirrored in the diagonal through the centre (x and y offsets exchanged).
Canvas exchanged_axes(const Canvas& canvas)
{
    // Pixels whose mirrored place falls off the canvas are dropped, so the result is a full mirror
    // image only for circles small enough to fit both ways, such as the radius 40 used below.
    Canvas mirrored {};
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < Canvas::width; ++x)
            if (canvas.at(x, y) != 0 && Canvas::contains(cx + (y - cy), cy + (x - cx)))
                mirrored.set(cx + (y - cy), cy + (x - cx), canvas.at(x, y));
    return mirrored;
}

struct CircleTest : ScreenFixture {
    Canvas circle(Single radius, std::optional<Single> start = std::nullopt, std::optional<Single> end = std::nullopt,
        std::optional<Single> aspect = std::nullopt)
    {
        // Without this, a second drawing in the same test would be merged with the first. The
        // return by value then keeps each result apart from later drawings.
        canvas().fill(0);
        screen->draw_circle(cx, cy, radius, white, start, end, aspect);
        return canvas();
    }

    // The message of the fatal error the circle must end the program with.
    std::string failure_of(Single radius, int colour, std::optional<Single> start = std::nullopt,
        std::optional<Single> aspect = std::nullopt)
    {
        // The leading :: is needed: inside the class the plain name finds this member, which hides
        // the free function that takes a callable.
        return ::failure_of([&] { screen->draw_circle(cx, cy, radius, colour, start, std::nullopt, aspect); });
    }
};

// ---- Whole circles ------------------------------------------------------------------

TEST_F(CircleTest, small_circles_set_their_pixel_sets)
{
    struct Case {
        Single radius;
        Canvas expected;
    };
    // A radius is rounded to an integer first, with halves going to the even neighbour: 0.6 draws
    // as 1 and 2.5 as 2. For radius 3 the walk visits (0, 3), (1, 3) and (2, 2); with vertical
    // offsets scaled by 187 / 256, 3 becomes 2 while 2 and 1 both become 1, which gives the five
    // offsets listed.
    const std::array cases {
        Case { 0.0f, around_centre({ { 0, 0 } }) },
        Case { 0.6f, around_centre({ { 1, 0 }, { 0, 1 } }) },
        Case { 2.5f, circle(2.0f) },
        Case { 3.0f, around_centre({ { 3, 0 }, { 3, 1 }, { 0, 2 }, { 1, 2 }, { 2, 1 } }) },
        Case { 5.0f, around_centre({ { 5, 0 }, { 5, 1 }, { 4, 2 }, { 3, 3 }, { 2, 4 }, { 1, 4 }, { 0, 4 } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        EXPECT_CANVAS_EQ(circle(c.radius), c.expected);
    }
}

TEST_F(CircleTest, default_aspect_makes_radius_30_sixty_one_wide_and_forty_five_high)
{
    // The bounds are inclusive, hence the + 1. The height follows from (187 * 30 + 128) / 256 = 22
    // rows above and below the centre row: 2 * 22 + 1 = 45.
    Bounds extent = extent_of(circle(30.0f));
    EXPECT_EQ(extent.right - extent.left + 1, 61);
    EXPECT_EQ(extent.bottom - extent.top + 1, 45);
    EXPECT_EQ(extent.left, cx - 30);
    EXPECT_EQ(extent.top, cy - 22);
}

TEST_F(CircleTest, points_off_the_screen_are_skipped)
{
    // This copy is taken before the canvas is cleared and drawn on again. Shifting it to the
    // centre (3, 2) and dropping what falls outside gives the expected picture, so a point clamped
    // to an edge or wrapped round to the other side would fail the test.
    Canvas whole = circle(10.0f);
    canvas().fill(0);
    screen->draw_circle(3, 2, 10.0f, white);
    Canvas expected {};
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < Canvas::width; ++x)
            if (whole.at(x, y) != 0 && Canvas::contains(x - cx + 3, y - cy + 2))
                expected.set(x - cx + 3, y - cy + 2, white);
    EXPECT_CANVAS_EQ(canvas(), expected);
}

// ---- The aspect argument -------------------------------------------------------------

TEST_F(CircleTest, negative_aspect_keeps_the_low_byte_of_its_fraction)
{
    struct Case {
        Single radius;
        int half_width;
        int half_height;
    };
    // -0.85 * 256 rounds to -218, whose low byte is 38. Radius 150 then reaches (38 * 150 + 128) /
    // 256 = 22 rows and radius 5 reaches 318 / 256 = 1, while the width stays unscaled.
    const std::array cases { Case { 150.0f, 150, 22 }, Case { 5.0f, 5, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        Bounds extent = extent_of(circle(c.radius, std::nullopt, std::nullopt, -0.85f));
        EXPECT_EQ(extent.left, cx - c.half_width);
        EXPECT_EQ(extent.right, cx + c.half_width);
        EXPECT_EQ(extent.top, cy - c.half_height);
        EXPECT_EQ(extent.bottom, cy + c.half_height);
    }
}

// 128 / 256 of 5 is 2.5 and 187 / 256 of 128 is 93.5: both round up.
TEST_F(CircleTest, scaled_offsets_round_exact_halves_up)
{
    struct Case {
        Single radius;
        std::optional<Single> aspect;
        int half_height;
    };
    const std::array cases { Case { 5.0f, 0.5f, 3 }, Case { 128.0f, std::nullopt, 94 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        Bounds extent = extent_of(circle(c.radius, std::nullopt, std::nullopt, c.aspect));
        EXPECT_EQ(extent.top, cy - c.half_height);
        EXPECT_EQ(extent.bottom, cy + c.half_height);
    }
}

TEST_F(CircleTest, aspect_of_minus_one_has_a_zero_low_byte_and_acts_as_one)
{
    Canvas round = circle(40.0f, std::nullopt, std::nullopt, 1.0f);
    Bounds extent = extent_of(round);
    EXPECT_EQ(extent.right - extent.left, 80);
    EXPECT_EQ(extent.bottom - extent.top, 80);
    EXPECT_CANVAS_EQ(round, exchanged_axes(round));
    // -1 * 256 = -256 also has the low byte 0, yet the result must be the round circle and not the
    // flat line that an aspect of 0 gives.
    EXPECT_CANVAS_EQ(circle(40.0f, std::nullopt, std::nullopt, -1.0f), round);
}

TEST_F(CircleTest, aspect_above_one_exchanges_the_axes)
{
    Canvas tall = circle(40.0f, std::nullopt, std::nullopt, 2.0f);
    Bounds extent = extent_of(tall);
    // Aspect 2 scales by its inverse, 128 / 256, and applies it to the horizontal offsets: 40
    // becomes 20 on each side, while the height keeps the full radius.
    EXPECT_EQ(extent.right - extent.left, 40);
    EXPECT_EQ(extent.bottom - extent.top, 80);
    EXPECT_CANVAS_EQ(tall, exchanged_axes(circle(40.0f, std::nullopt, std::nullopt, 0.5f)));
}

TEST_F(CircleTest, aspect_zero_flattens_the_circle_onto_the_centre_row)
{
    Bounds extent = extent_of(circle(12.0f, std::nullopt, std::nullopt, 0.0f));
    EXPECT_EQ(extent.top, cy);
    EXPECT_EQ(extent.bottom, cy);
    EXPECT_EQ(extent.left, cx - 12);
    EXPECT_EQ(extent.right, cx + 12);
}

// ---- Arcs -----------------------------------------------------------------------

// The arc from 1.57 to 5.3554449 at radius 30 covers positions 42 to 144 of 168:
// from straight up counter-clockwise through the left half to the lower-right point
// 18 columns right of the centre (position 6L + 18).
Canvas arc_of_radius_30(const Canvas& whole_circle)
{
    Canvas arc {};
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            int right = x - cx;
            int down = y - cy;
            // The comparisons decide who owns the end points: the centre column stays, so the top
            // point at position 42 is in the arc, while the rightmost point on the centre row
            // (down == 0) is left out. In the lower half, column 18 itself stays because it is the
            // last position.
            bool upper_right = right > 0 && down <= 0;
            bool lower_right_beyond_end = right > 18 && down > 0;
            if (whole_circle.at(x, y) != 0 && !upper_right && !lower_right_beyond_end)
                arc.set(x, y, white);
        }
    }
    return arc;
}

TEST_F(CircleTest, arc_draws_the_points_between_its_positions)
{
    Canvas expected = arc_of_radius_30(circle(30.0f));
    EXPECT_CANVAS_EQ(circle(30.0f, 1.57f, 5.3554449f), expected);
    // Guards the expected picture itself: the end point must be in it and the rightmost point must
    // not, or the comparison above could agree on a wrong arc.
    EXPECT_NE(expected.at(cx + 18, cy + 18), 0);
    EXPECT_EQ(expected.at(cx + 30, cy), 0);
}

// Angles 1.0 and 2.0 lie in the second and third octants: positions 2L - 30 cos 1
// = 26 (x = 16 right of the centre) and 2L + 30 |cos 2| = 54 (x = 12 left of it).
TEST_F(CircleTest, arc_positions_within_octants_follow_the_angle)
{
    Canvas whole = circle(30.0f);
    Canvas expected {};
    // The rows stop above the centre row because the lower half of the circle has pixels in these
    // same columns.
    for (int y = 0; y < cy; ++y)
        for (int x = cx - 12; x <= cx + 16; ++x)
            expected.set(x, y, whole.at(x, y));
    EXPECT_CANVAS_EQ(circle(30.0f, 1.0f, 2.0f), expected);
}

// Positions 0 to 4L: the four upper octants, the leftmost and rightmost points
// included.
TEST_F(CircleTest, arc_from_zero_to_pi_is_the_upper_half)
{
    Canvas whole = circle(30.0f);
    Canvas expected {};
    for (int y = 0; y <= cy; ++y)
        for (int x = 0; x < Canvas::width; ++x)
            expected.set(x, y, whole.at(x, y));
    EXPECT_CANVAS_EQ(circle(30.0f, 0.0f, 3.1415927f), expected);
}

TEST_F(CircleTest, arc_with_its_end_below_its_start_passes_through_angle_zero)
{
    Canvas whole = circle(30.0f);
    Canvas arc = circle(30.0f, 1.57f, 5.3554449f);
    Canvas through_zero = circle(30.0f, 5.3554449f, 1.57f);
    Canvas expected {};
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < Canvas::width; ++x) {
            // An arc includes both of its end positions, so the two complementary arcs share
            // exactly these pixels: position 42 at the top and position 144 at the lower right.
            // Elsewhere one arc has what the other lacks.
            bool on_both_ends = (x == cx && y == cy - 22) || (x == cx + 18 && y == cy + 18);
            if (whole.at(x, y) != 0 && (arc.at(x, y) == 0 || on_both_ends))
                expected.set(x, y, white);
        }
    EXPECT_CANVAS_EQ(through_zero, expected);
}

TEST_F(CircleTest, negative_angles_add_lines_from_the_centre_to_their_ends)
{
    Canvas expected = arc_of_radius_30(circle(30.0f));
    draw_clipped_line(expected, cx, cy, cx, cy - 22, white);
    draw_clipped_line(expected, cx, cy, cx + 18, cy + 18, white);
    EXPECT_CANVAS_EQ(circle(30.0f, -1.57f, -5.3554449f), expected);

    // Each angle's sign counts by itself: a negative start with a positive end adds the start line
    // alone, and the arc is the same as for positive angles.
    Canvas start_line_only = arc_of_radius_30(circle(30.0f));
    draw_clipped_line(start_line_only, cx, cy, cx, cy - 22, white);
    EXPECT_CANVAS_EQ(circle(30.0f, -1.57f, 5.3554449f), start_line_only);
}

TEST_F(CircleTest, start_angle_alone_runs_to_the_last_position)
{
    // A missing start stands for 0 and a missing end for a full turn.
    EXPECT_CANVAS_EQ(circle(30.0f, 1.57f), circle(30.0f, 1.57f, 6.2831855f));
    EXPECT_CANVAS_EQ(circle(30.0f, std::nullopt, 5.3554449f), circle(30.0f, 0.0f, 5.3554449f));
}

// ---- Against the rule point by point ----------------------------------------------------

struct Fraction {
    // The scale in 256ths, from 0 to 256. When exchanged is set it applies to the horizontal
    // offsets instead of the vertical ones.
    int value;
    bool exchanged;
};

// The walk with the eight points of every step, in the order of the rule's table,
// each set and counted when it lies on the screen.
long circle_by_rule(Canvas& canvas, int centre_x, int centre_y, int radius, Fraction aspect)
{
    // Adding 128 before the division rounds halves up; the offsets passed are not negative, so
    // integer division does not skew the result.
    auto scaled = [&](int offset) { return (aspect.value * offset + 128) / 256; };
    long pixels = 0;
    int x = 0;
    int y = radius;
    // For radius 3 the decision starts at -2. The first step adds 3, giving 1 at (1, 3); the next
    // takes off 4 for the lower y and adds 5, giving 2 at (2, 2), where the walk ends.
    int decision = 1 - radius;
    while (true) {
        const int p = scaled(x);
        const int q = scaled(y);
        using Points = std::array<Offset, 8>;
        const Points points = aspect.exchanged
            ? Points { { { q, -x }, { -p, -y }, { -q, x }, { p, y }, { p, -y }, { -q, -x }, { -p, y }, { q, x } } }
            : Points { { { y, -p }, { -x, -q }, { -y, p }, { x, q }, { x, -q }, { -y, -p }, { -x, q }, { y, p } } };
        for (const Offset& point : points) {
            if (!Canvas::contains(centre_x + point.x, centre_y + point.y))
                continue;
            canvas.set(centre_x + point.x, centre_y + point.y, white);
            // Counts points, not distinct pixels: radius 3 takes three steps and counts 24 points
            // for 16 pixels, and radius 0 counts 8 points for a single one.
            ++pixels;
        }
        // Tested after plotting, so the step that reaches the diagonal is drawn and radius 0 still
        // gets its one step. The walk may end just past the diagonal, as radius 1 does at (1, 0).
        if (x >= y)
            break;
        // Both additions use the coordinates from before the step, so y and x must change only
        // after their own addition.
        if (decision >= 0) {
            decision += 2 - 2 * y;
            --y;
        }
        decision += 2 * x + 3;
        ++x;
    }
    return pixels;
}

struct Placement {
    int x;
    int y;
    int radius;
};

// Random circles, and circles that just touch each edge of the screen or just
// cross it.
std::vector<Placement> placements(std::mt19937& random, Fraction aspect)
{
    std::vector<Placement> chosen;
    std::uniform_int_distribution<int> centre_x(-150, Canvas::width + 150);
    std::uniform_int_distribution<int> centre_y(-150, Canvas::height + 150);
    std::uniform_int_distribution<int> small_radius(0, 12);
    std::uniform_int_distribution<int> large_radius(13, 400);
    for (int pass = 0; pass < 40; ++pass) {
        // Braces evaluate their parts from left to right, which fixes the order in which the two
        // coordinates are drawn from the generator.
        Placement random_circle { centre_x(random), centre_y(random), 0 };
        random_circle.radius = pass % 2 == 0 ? small_radius(random) : large_radius(random);
        chosen.push_back(random_circle);
    }
    for (int radius : { 1, 7, 30 }) {
        // The same rounding as in circle_by_rule; a different one would put the circle a pixel
        // away from the edge it is meant to touch.
        const int scaled_reach = (aspect.value * radius + 128) / 256;
        const int reach_x = aspect.exchanged ? scaled_reach : radius;
        const int reach_y = aspect.exchanged ? radius : scaled_reach;
        for (int beyond : { 0, 1 }) {
            // Each circle meets two edges at once, here left and top, below right and bottom. With
            // radius 30 and 187 / 256 the centre (30, 22) reaches column 0 and row 0, and one less
            // in each reaches -1.
            chosen.push_back({ reach_x - beyond, reach_y - beyond, radius });
            chosen.push_back({ Canvas::width - 1 - reach_x + beyond, Canvas::height - 1 - reach_y + beyond, radius });
        }
    }
    return chosen;
}

// Circles of every size, inside the screen and cut by its edges, with each kind of
// aspect: the spans set the rule's pixels and count its points, shared ones twice.
TEST(CircleRule, WholeCirclesMatchTheRulePointByPoint)
{
    struct Case {
        std::optional<Single> aspect;
        Fraction fraction;
    };
    const std::array cases {
        Case { std::nullopt, { 187, false } },
        Case { 1.0f, { 256, false } },
        Case { 0.5f, { 128, false } },
        Case { 2.0f, { 128, true } },
        Case { 4.0f, { 64, true } },
        Case { -0.85f, { 38, false } },
        Case { 0.0f, { 0, false } },
    };
    // A fixed seed repeats the same circles from run to run. The generator is shared by the cases,
    // so each aspect goes on with new random circles.
    std::mt19937 random(1987);
    for (const Case& c : cases) {
        for (const Placement& at : placements(random, c.fraction)) {
            SCOPED_TRACE("aspect " + std::to_string(c.fraction.value) + (c.fraction.exchanged ? " exchanged" : "")
                + ", radius " + std::to_string(at.radius) + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y)
                + ")");
            // -1 tells a run in which no frame was reported from a circle wholly off the screen,
            // whose count is 0. Later frames overwrite earlier ones, so the value compared is that
            // of the last frame.
            long last_pixels = -1;
            FakePlatform platform;
            platform.on_frame = [&](const Frame&, const DrawCost& cost) { last_pixels = cost.pixels; };
            Screen screen(platform);
            screen.set_screen_mode(9);
            const Single radius = static_cast<Single>(at.radius);
            screen.draw_circle(at.x, at.y, radius, white, std::nullopt, std::nullopt, c.aspect);
            Canvas expected {};
            EXPECT_EQ(last_pixels, circle_by_rule(expected, at.x, at.y, at.radius, c.fraction));
            EXPECT_CANVAS_EQ(screen.state().canvas, expected);
        }
    }
}

// ---- Cursor, colour and failures ------------------------------------------------------

TEST_F(CircleTest, leaves_the_cursor_at_the_centre_and_the_colour_used)
{
    screen->set_colors(14);
    // Four values that differ from the expected ones, so a cursor field left unwritten would show.
    state().graphics_cursor = GraphicsCursor { 1, 2, 3, 4 };
    // Colour 20 must come out as 15: it is limited to the highest colour, not cut to its low four
    // bits, which would give 4.
    screen->draw_circle(50, 60, 5.0f, 20);
    EXPECT_EQ(state().draw_colour, 15);
    EXPECT_EQ(canvas().at(55, 60), 15);
    screen->draw_circle(150, 160, 5.0f, foreground_colour);
    EXPECT_EQ(state().draw_colour, 14);
    EXPECT_EQ(canvas().at(155, 160), 14);
    const GraphicsCursor& cursor = state().graphics_cursor;
    EXPECT_EQ(cursor.x, 150);
    EXPECT_EQ(cursor.y, 160);
    EXPECT_EQ(cursor.frac_x, 128);
    EXPECT_EQ(cursor.frac_y, 128);
}

TEST_F(CircleTest, refused_arguments_end_the_program_with_their_messages)
{
    struct Case {
        const char* what;
        Single radius;
        int colour;
        std::optional<Single> start;
        const char* message;
    };
    // Minus zero is not less than zero in a comparison, so its refusal depends on the sign itself.
    // 32767.5 rounds to the even 32768, one past the 16-bit range, and nextafter gives the very
    // next value above the full turn that the test below accepts.
    const std::array cases {
        Case { "colour below -1", 5.0f, -2, std::nullopt, "Illegal function call" },
        Case { "negative radius", -1.0f, white, std::nullopt, "Illegal function call" },
        Case { "radius minus zero", -0.0f, white, std::nullopt, "Illegal function call" },
        Case { "radius rounding to 32768", 32767.5f, white, std::nullopt, "Overflow" },
        Case { "angle just above 2 pi", 5.0f, white, std::nextafter(6.2831855f, 7.0f), "Illegal function call" },
        Case { "angle below -2 pi", 5.0f, white, -6.3f, "Illegal function call" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a new start, since the case before it ended the program with a
        // fatal error.
        start("");
        EXPECT_EQ(failure_of(c.radius, c.colour, c.start), std::string(c.message) + " in draw_circle");
    }
}

TEST_F(CircleTest, largest_radius_full_turn_and_huge_aspect_are_accepted)
{
    // Equal end positions with a negative angle: the line from the centre to the
    // last position, the rightmost point, replaces the arc.
    screen->draw_circle(cx, cy, 32767.4f, white, 6.2831855f, -6.2831855f);
    // 32767.4 rounds down to 32767, the largest radius allowed. The line's far end lies that many
    // columns to the right on the centre row, so only the part up to the last column shows.
    Canvas expected {};
    draw_clipped_line(expected, cx, cy, Canvas::width - 1, cy, white);
    EXPECT_CANVAS_EQ(canvas(), expected);

    // An aspect far above 1 exchanges the axes and scales the horizontal offsets to 0.
    canvas().fill(0);
    // The vertical offsets stay unscaled, so radius 1 leaves the centre pixel and the ones
    // directly above and below it.
    screen->draw_circle(cx, cy, 1.0f, white, std::nullopt, std::nullopt, 1e30f);
    EXPECT_CANVAS_EQ(canvas(), around_centre({ { 0, 1 }, { 0, 0 } }));
}

} // namespace
