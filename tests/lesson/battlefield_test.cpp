// The shot task's scene before the question, and the battlefield: the barrel
// turned by the angle plus 4 and erased at the next call, the wheel, the moon,
// and twelve stars placed by the sky band's rule.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/russian_texts.h"
#include "screen/line_rule.h"
#include "support/canvas_match.h"
#include "support/generator_model.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

constexpr int gun_colour = 14;
constexpr int barrel_colour = 15;
constexpr int moon_left = 470;

// The pixels of one colour left of the moon; everything else 0.
Canvas pixels_of_colour(const Canvas& canvas, int colour)
{
    Canvas only {};
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < moon_left; ++x)
            if (canvas.at(x, y) == colour)
                only.set(x, y, static_cast<std::uint8_t>(colour));
    return only;
}

bool in_sky_band(Point star) { return star.y <= 60 && star.x >= 120 && star.x <= 450; }

// The screen as the shot task has it when it draws the battlefield: colours 14
// on 1 from the menu, then cleared. Once watched, every drawing call's picture
// and graphics state are kept.
struct BattlefieldTest : LessonFixture {
    struct Moment {
        Canvas picture;
        Point cursor;
        int draw_colour;
        int turn;
    };
    std::vector<Moment> moments;

    void SetUp() override { prepare(); }
    void prepare()
    {
        start_page("");
        screen->clear_screen();
    }

    void watch()
    {
        moments.clear();
        platform->on_frame = [this](const Frame& frame, const DrawCost&) {
            const ScreenState& state = screen->state();
            moments.push_back({ frame.canvas, { state.graphics_cursor.x, state.graphics_cursor.y }, state.draw_colour,
                state.macro.turn });
        };
    }

    // The picture just before the first one in which the pixel has the colour.
    const Canvas* picture_before(Point pixel, int colour) const
    {
        for (std::size_t i = 1; i < moments.size(); ++i)
            if (moments[i].picture.at(pixel.x, pixel.y) == colour)
                return &moments[i - 1].picture;
        return nullptr;
    }

    // A star burst's outline closes on its point, in colour 12 under the turn of
    // -20 its tail leaves; the fill that follows moves the cursor 2 up.
    std::vector<Point> stars() const
    {
        std::vector<Point> found;
        for (const Moment& moment : moments)
            if (moment.draw_colour == 12 && moment.turn == 340 && moment.cursor.y >= 0)
                found.push_back(moment.cursor);
        return found;
    }
};

TEST_F(BattlefieldTest, the_barrel_turn_is_the_angle_plus_four)
{
    struct Case {
        Single angle_deg;
        const char* turn;
    };
    constexpr std::array cases { Case { 0, "ta 4" }, Case { 33, "ta 37" }, Case { 90, "ta 94" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        prepare();
        lesson->vars.angle_deg = c.angle_deg;
        draw_battlefield(*lesson);
        EXPECT_EQ(lesson->vars.barrel_turn_macro, c.turn);
    }
}

TEST_F(BattlefieldTest, the_second_call_erases_the_barrel_of_the_first)
{
    lesson->vars.angle_deg = 90;
    draw_battlefield(*lesson);
    Canvas upright_only = pixels_of_colour(canvas(), barrel_colour);

    prepare();
    lesson->vars.angle_deg = 30;
    draw_battlefield(*lesson);
    lesson->vars.angle_deg = 90;
    draw_battlefield(*lesson);

    EXPECT_CANVAS_EQ(pixels_of_colour(canvas(), barrel_colour), upright_only);
}

TEST_F(BattlefieldTest, a_new_page_erases_with_the_last_turn_of_the_run_and_draws_the_barrel_at_30)
{
    lesson->vars.angle_deg = 30;
    draw_battlefield(*lesson);
    Canvas first_shot = pixels_of_colour(canvas(), barrel_colour);

    lesson->vars.angle_deg = 75;
    draw_battlefield(*lesson);
    screen->clear_screen();
    lesson->vars.angle_deg = 30;
    draw_battlefield(*lesson);

    EXPECT_CANVAS_EQ(pixels_of_colour(canvas(), barrel_colour), first_shot);
}

TEST_F(BattlefieldTest, wheel_spokes_and_moon_and_the_state_left_behind)
{
    lesson->vars.angle_deg = 30;
    draw_battlefield(*lesson);

    // The wheel of radius 5 about the hub (50, 295), and the spokes from the hub.
    constexpr std::array<Point, 6> wheel_offsets { { { 5, 0 }, { 5, 1 }, { 4, 2 }, { 3, 3 }, { 2, 4 }, { 1, 4 } } };
    for (Point offset : wheel_offsets)
        for (int sx : { -1, 1 })
            for (int sy : { -1, 1 })
                EXPECT_EQ(canvas().at(50 + sx * offset.x, 295 + sy * offset.y), gun_colour);
    EXPECT_EQ(canvas().at(50, 291), gun_colour);
    EXPECT_EQ(canvas().at(50, 299), gun_colour);
    for (Point end :
        { Point { 50, 291 }, Point { 53, 298 }, Point { 47, 298 }, Point { 54, 294 }, Point { 46, 293 } }) {
        Canvas spoke {};
        draw_clipped_line(spoke, 50, 295, end.x, end.y, gun_colour);
        for (int y = 290; y < 300; ++y)
            for (int x = 44; x < 57; ++x)
                if (spoke.at(x, y)) {
                    EXPECT_EQ(canvas().at(x, y), gun_colour)
                        << "spoke to (" << end.x << ", " << end.y << ") at " << x << ", " << y;
                }
    }

    // The crescent is filled between the arcs; the inner circle's side stays dark.
    EXPECT_EQ(canvas().at(480, 40), 5);
    EXPECT_EQ(canvas().at(500, 50), 0);
    EXPECT_EQ(canvas().at(525, 50), 0);
    EXPECT_EQ(canvas().at(500, 28), 15) << "the outer arc's top";
    EXPECT_EQ(canvas().at(470, 50), 15) << "the outer arc's leftmost point";

    EXPECT_EQ(state().macro.scale, 4);
    EXPECT_EQ(state().macro.turn, 340);
    EXPECT_EQ(state().draw_colour, 14);
}

TEST_F(BattlefieldTest, the_first_barrel_is_turned_by_34_degrees_and_closes_on_its_start)
{
    watch();
    lesson->vars.angle_deg = 30;
    draw_battlefield(*lesson);

    // The picture before the wheel's rightmost point (55, 295) appears.
    const Canvas* before_wheel = picture_before({ 55, 295 }, gun_colour);
    ASSERT_NE(before_wheel, nullptr);
    Canvas barrel = polyline(
        { { 47, 285 }, { 45, 283 }, { 62, 275 }, { 65, 278 }, { 40, 291 }, { 37, 287 }, { 45, 283 } }, barrel_colour);
    EXPECT_CANVAS_EQ(*before_wheel, barrel);
    EXPECT_EQ(lesson->vars.barrel_turn_macro, "ta 34");
}

TEST_F(BattlefieldTest, twelve_stars_each_from_the_first_draw_pair_inside_the_sky_band)
{
    struct Case {
        const char* name;
        std::function<bool(Point)> first;
        bool accepted;
    };
    const std::array cases {
        Case { "x 120", [](Point p) { return p.x == 120 && p.y <= 60; }, true },
        Case { "x 450", [](Point p) { return p.x == 450 && p.y <= 60; }, true },
        Case { "y 60", [](Point p) { return p.y == 60 && p.x >= 120 && p.x <= 450; }, true },
        Case { "y 0", [](Point p) { return p.y == 0 && p.x >= 120 && p.x <= 450; }, true },
        Case { "x 119", [](Point p) { return p.x == 119 && p.y <= 60; }, false },
        Case { "x 451", [](Point p) { return p.x == 451 && p.y <= 60; }, false },
        Case { "y 61", [](Point p) { return p.y == 61 && p.x >= 120 && p.x <= 450; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused first pair is followed by one inside the band: both numbers are drawn again.
        std::optional<std::uint32_t> found;
        for (std::uint32_t candidate = 0; candidate < (1u << 24) && !found; ++candidate) {
            auto [first, second] = screen_points_from<2>(candidate);
            if (c.first(first) && (c.accepted || in_sky_band(second)))
                found = candidate;
        }
        ASSERT_TRUE(found);
        auto [first, second] = screen_points_from<2>(*found);

        prepare();
        watch();
        state().generator = *found;
        lesson->vars.angle_deg = 30;
        draw_battlefield(*lesson);

        std::vector<Point> drawn = stars();
        ASSERT_EQ(drawn.size(), 12u);
        EXPECT_EQ(drawn[0], c.accepted ? first : second);
        for (Point star : drawn)
            EXPECT_TRUE(in_sky_band(star)) << star.x << ", " << star.y;
    }
}

TEST_F(BattlefieldTest, header_instruction_ground_and_target_come_before_the_battlefield)
{
    watch();
    lesson->vars.barrel_turn_macro = "ta 50";
    EXPECT_EQ(status_of([&] { shot_task_page(*lesson); }), script_exhausted_status) << "the question waits";
    EXPECT_EQ(lesson->vars.angle_deg, 30.0f);
    EXPECT_EQ(lesson->vars.barrel_turn_macro, "ta 34");

    // The picture once the target is filled: the one before the barrel's far corner appears.
    const Canvas* scene = picture_before({ 62, 275 }, barrel_colour);
    ASSERT_NE(scene, nullptr);

    PictureBuilder picture;
    picture.copy_region(data_header_picture(), 0, 0, Canvas::width - 1, Canvas::height - 1);
    const PlacedText& instruction = russian_texts.battlefield.instruction_line;
    picture.text(instruction.row, instruction.column, instruction.text, 14);
    picture.filled_box(0, 300, 635, 348, 10);
    // The target: a circle of radius 5 about (600, 10) in 12, filled with 14.
    constexpr std::array<int, 9> half_widths { 2, 3, 4, 5, 5, 5, 4, 3, 2 };
    constexpr std::array<int, 9> inner_half_widths { -1, 2, 3, 4, 4, 4, 3, 2, -1 };
    for (int row = 0; row < 9; ++row) {
        int y = 6 + row;
        picture.row_line(y, 600 - half_widths[row], 600 + half_widths[row], 12);
        if (inner_half_widths[row] >= 0)
            picture.row_line(y, 600 - inner_half_widths[row], 600 + inner_half_widths[row], 14);
    }
    EXPECT_CANVAS_EQ(*scene, picture.canvas());
}

}
