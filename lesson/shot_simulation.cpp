// The flight drawn: each pass of the flight flown beforehand, as the lesson shows
// it, with no pacing of its own (each screen operation costs its paced time).

#include "lesson/scene.h"
#include "lesson/shot.h"

namespace {

// The body is drawn and wiped within the pass: a flicker down its column.
void flash_target(Screen& screen, Single target_height)
{
    Single target_y = store_single(Working { scene::ground_line } - target_height);
    screen.draw_circle(scene::body_column, target_y, scene::body_radius, scene::body_outline_colour);
    screen.paint(scene::body_column, target_y, scene::body_fill_colour, scene::body_outline_colour);
    screen.draw_circle(scene::body_column, target_y, scene::body_radius, scene::wipe_colour);
    screen.paint(scene::body_column, target_y, scene::wipe_colour, scene::wipe_colour);
}

void draw_shell(Screen& screen, const FlightPass& pass)
{
    screen.pset(pass.shell_x, store_single(Working { scene::ground_line } - pass.shell_height));
}
}

void draw_flight(Lesson& lesson, const Flight& flight)
{
    for (const FlightPass& pass : flight.passes) {
        flash_target(lesson.screen, pass.target_height);
        draw_shell(lesson.screen, pass);
        if (!pass.lands_short)
            continue;
        lesson.vars.fountain_x = pass.shell_x;
        draw_oil_fountain(lesson);
    }
}
