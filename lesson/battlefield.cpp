// The shot task's scene up to the question for the angle, and the battlefield:
// the gun with its barrel at angle_deg, the moon and twelve stars.

#include <array>
#include <string_view>
#include <utility>

#include "lesson/lesson_texts.h"
#include "lesson/page_drawing.h"
#include "lesson/random_point.h"
#include "lesson/scene.h"
#include "lesson/shot.h"

namespace {

// The ground: a rectangle from (0, 300) to (635, 348), filled from inside.
constexpr std::string_view ground_macro = "c10 bm0,300 r635 d48 l635 u 48";
constexpr int ground_colour = 10;
constexpr int ground_seed_x = 1;
constexpr int ground_seed_y = 340;

constexpr Single first_angle_deg = 30;

// The barrel pivots on (47, 285); the outline reaches 20 forward and 10 back.
constexpr std::string_view barrel_erase_head = "c0 bm47,285";
constexpr std::string_view barrel_draw_head = "c15 bm47,285";
constexpr std::string_view barrel_outline_macro = "u2 r20 d4 l30 u4 r10";
constexpr Single barrel_extra_turn = 4;

constexpr int hub_x = 50;
constexpr int hub_y = 295;
constexpr Single wheel_radius = 5;

struct Point {
    int x;
    int y;
};
constexpr std::array spoke_ends {
    Point { 50, 291 },
    Point { 53, 298 },
    Point { 47, 298 },
    Point { 54, 294 },
    Point { 46, 293 },
};

// Drawn in the colour the spokes left; it ends with the turn at 0.
constexpr std::string_view carriage_macro = "bm50,295 ta-38 g15 ta-10 u5 ta-38 e10 ta0 u5 e3 r3 f3 d5";

struct Arc {
    Point centre;
    Single radius;
    Single start_angle;
    Single end_angle;
};
constexpr int moon_outline_colour = 15;
constexpr int moon_fill_colour = 5;
// Angles in radians: 90 to 307 degrees outside, 142 to 249 degrees inside.
constexpr std::array moon_arcs {
    Arc { { 500, 50 }, 30, 1.57f, 5.355445f },
    Arc { { 528, 44 }, 35, 2.477111f, 4.343667f },
};
// Inside the outer circle, outside the inner one.
constexpr Point crescent_seed { 480, 40 };

constexpr Single first_star = 1;
constexpr Single last_star = 300;
constexpr Single star_step = 25;
constexpr std::string_view sky_burst_head = "s10 c12 bm";

// Stars stay in the band right of the data header and left of the moon.
constexpr Single sky_bottom = 60;
constexpr Single sky_left = 120;
constexpr Single sky_right = 450;

StringDesc turn_for(Single angle_deg)
{
    return "ta" + format_number(store_single(Working { angle_deg } + barrel_extra_turn));
}

void draw_barrel(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    StringDesc& last_turn = lesson.vars.barrel_turn_macro;
    draw_macro(screen, barrel_erase_head);
    screen.draw_macro(last_turn);
    draw_macro(screen, barrel_outline_macro);

    StringDesc new_turn = turn_for(lesson.vars.angle_deg);
    draw_macro(screen, barrel_draw_head);
    screen.draw_macro(new_turn);
    draw_macro(screen, barrel_outline_macro);
    last_turn = std::move(new_turn);
}

void draw_wheel_and_carriage(Screen& screen)
{
    screen.draw_circle(Coord(hub_x), Coord(hub_y), wheel_radius, foreground_colour);
    for (const Point& end : spoke_ends)
        screen.draw_line(Coord(hub_x), Coord(hub_y), Coord(end.x), Coord(end.y), foreground_colour, LineMode::line);
    draw_macro(screen, carriage_macro);
}

void draw_moon(Screen& screen)
{
    for (const Arc& arc : moon_arcs)
        screen.draw_circle(Coord(arc.centre.x), Coord(arc.centre.y), arc.radius, moon_outline_colour, arc.start_angle,
            arc.end_angle);
    screen.paint(Coord(crescent_seed.x), Coord(crescent_seed.y), moon_fill_colour, moon_outline_colour);
}

bool in_sky_band(RandomPoint star)
{
    if (star.y > sky_bottom)
        return false;
    if (star.x < sky_left)
        return false;
    return !(star.x > sky_right);
}

void draw_stars(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    const StringDesc burst_head(sky_burst_head);
    for (Single k = first_star; k <= last_star; k = store_single(Working { k } + star_step)) {
        RandomPoint star = random_screen_point(screen);
        while (!in_sky_band(star))
            star = random_screen_point(screen);
        draw_star_burst(lesson, star.x, star.y, burst_head);
    }
}

}

void draw_battlefield(Lesson& lesson)
{
    draw_barrel(lesson);
    draw_wheel_and_carriage(lesson.screen);
    draw_moon(lesson.screen);
    draw_stars(lesson);
}

void draw_shot_scene(Lesson& lesson)
{
    Screen& screen = lesson.screen;
    screen.clear_screen();
    draw_data_header(lesson);
    print_at(screen, lesson.texts.battlefield.instruction_line);
    draw_macro(screen, ground_macro);
    screen.paint(Coord(ground_seed_x), Coord(ground_seed_y), ground_colour, ground_colour);
    screen.draw_circle(
        Coord(scene::body_column), Coord(scene::body_start_row), scene::body_radius, scene::body_outline_colour);
    screen.paint(
        Coord(scene::body_column), Coord(scene::body_start_row), scene::body_fill_colour, scene::body_outline_colour);
    lesson.vars.angle_deg = first_angle_deg;
    draw_battlefield(lesson);
}
