// How a shot ends: the explosion of a hit, the oil fountain of a shell landing
// short, the rings of a vertical shot, the target on the ground after a miss,
// and the prompt to shoot again.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "lesson/cp866_text.h"
#include "lesson/lesson_texts.h"
#include "lesson/placed_text.h"
#include "lesson/scene.h"
#include "lesson/shot.h"

namespace {

constexpr Single counter_step = 1;

// Advances a loop counter kept in the lesson's variables, where it outlives the loop:
// particle_index is left at 301.
Single counted(Single counter, Single step) { return store_single(Working { counter } + step); }

// ---- Explosion ------------------------------------------------------------------

constexpr Single burst_centre_x = scene::body_column;
constexpr Single burst_centre_y = 176;
constexpr Single particle_count = 300;
// The random factor is below 1, so the floored radii run from 0 to 29.
constexpr Single burst_reach = 30;
constexpr Single particle_size = 0.6f;
constexpr Single every_other = 2;

constexpr int spark_colour = 13;
constexpr int glow_colour = 14;
constexpr int flicker_colour = 12;
constexpr int wipe_colour = scene::wipe_colour;
constexpr int smoke_colour = 1;
constexpr int smoke_x = scene::body_column;
constexpr int smoke_y = 176;
constexpr Single smoke_radius = 30;

// Particles count from 1, so slot 0 stays unused. The highest slot asked for is 2 * 300 = 600,
// within the 741 of the arrays; a larger particle_count must respect that bound.
std::size_t slot_of(Working index) { return static_cast<std::size_t>(round_int(index)); }

void draw_particle(Screen& screen, Single dx, Single dy, int colour)
{
    screen.draw_circle(store_single(Working { burst_centre_x } + dx), store_single(Working { burst_centre_y } + dy),
        particle_size, colour);
}

// Draws from the stored offsets, so scatter_particles must run first; otherwise the offsets of an
// earlier explosion would be used.
void draw_particle_at_slot(Lesson& lesson, std::size_t slot, int colour)
{
    draw_particle(lesson.screen, lesson.vars.burst_dx[slot], lesson.vars.burst_dy[slot], colour);
}

// Each particle flies at the angle of its own index, in radians.
void scatter_particles(Lesson& lesson)
{
    LessonVariables& vars = lesson.vars;
    for (vars.particle_index = 1; vars.particle_index <= particle_count;
         vars.particle_index = counted(vars.particle_index, counter_step)) {
        vars.burst_radius = store_single(floor_int(Working { lesson.screen.rnd() } * burst_reach));
        // Particle 1 with radius 15 gets dx = floor(0.54 * 15) = 8 and dy = floor(0.84 * 15) = 12.
        // Flooring takes negative offsets away from zero: -6.2 becomes -7.
        Single dx = store_single(floor_int(cosine(vars.particle_index) * vars.burst_radius));
        Single dy = store_single(floor_int(sine(vars.particle_index) * vars.burst_radius));
        std::size_t slot = slot_of(vars.particle_index);
        vars.burst_dx[slot] = dx;
        vars.burst_dy[slot] = dy;
        draw_particle(lesson.screen, dx, dy, spark_colour);
    }
}

// The even particles, then the slots beyond 300, which hold 0: the centre.
void glow_even_particles(Lesson& lesson)
{
    LessonVariables& vars = lesson.vars;
    // Indexes 1 to 150 reach particles 2 to 300; 151 to 300 reach slots 302 to 600, so the arrays
    // must be longer than the particle count.
    for (vars.particle_index = 1; vars.particle_index <= particle_count;
         vars.particle_index = counted(vars.particle_index, counter_step))
        draw_particle_at_slot(lesson, slot_of(every_other * Working { vars.particle_index }), glow_colour);
}

// A red front runs over the even particles while each particle in turn is wiped.
void flicker_and_wipe(Lesson& lesson)
{
    LessonVariables& vars = lesson.vars;
    for (vars.flicker_index = 1; vars.flicker_index <= particle_count;
         vars.flicker_index = counted(vars.flicker_index, counter_step)) {
        // An even particle is lit at half its index and wiped at its index: particle 100 turns red
        // at step 50 and goes at step 100. Odd particles are only wiped.
        draw_particle_at_slot(lesson, slot_of(every_other * Working { vars.flicker_index }), flicker_colour);
        draw_particle_at_slot(lesson, slot_of(vars.flicker_index), wipe_colour);
    }
}

void draw_smoke(Screen& screen)
{
    // The circle comes first because the fill spreads from the centre until it meets this colour.
    // The fill also covers what the particles left inside the circle.
    screen.draw_circle(smoke_x, smoke_y, smoke_radius, smoke_colour);
    screen.paint(smoke_x, smoke_y, smoke_colour, smoke_colour);
}

// ---- Oil fountain --------------------------------------------------------------------

const StringDesc fountain_head = "c11 bm ";
// Follows the column number in the macro: the pen moves to y = 300 without drawing, then makes
// seven strokes of length 20, turned from 30 to -30 degrees in steps of 10. The n prefix returns
// the pen to the foot after each stroke.
const StringDesc fountain_strokes = ",300 ta30 nu20 ta20 nu20 ta10 nu20 ta0 nu20 ta-10 nu20 ta-20 nu20 ta-30 nu20";

// ---- Rings ------------------------------------------------------------------------------

constexpr int ring_centre_x = 40;
constexpr int ring_centre_y = 290;
constexpr Single ring_aspect = -0.85f;
constexpr Single ring_spacing = 5;
constexpr Single smallest_ring = 5;
constexpr Single largest_ring = 150;
// One gap beyond the largest ring, since draw_ninety_rings subtracts wiping_gap before drawing:
// 155 wipes radius 150, and the last value, 5, wipes radius 0.
constexpr Single first_wipe = 155;
constexpr Single first_ring_colour = 1;
constexpr Single last_ring_colour = 12;
constexpr Single wiping_gap = 5;

void draw_ring(Screen& screen, Single radius, int colour)
{
    // The two nullopts only fill the places before the aspect.
    screen.draw_circle(ring_centre_x, ring_centre_y, radius, colour, std::nullopt, std::nullopt, ring_aspect);
}

// ---- After the flight ----------------------------------------------------------------

void draw_target_on_ground(Screen& screen)
{
    // The outline must be closed before the fill, which stops at the outline's colour.
    screen.draw_circle(scene::body_column, scene::ground_line, scene::body_radius, scene::body_outline_colour);
    screen.paint(scene::body_column, scene::ground_line, scene::body_fill_colour, scene::body_outline_colour);
}

// ---- Replay ---------------------------------------------------------------------------

// The capitals of the two Cyrillic letters are not accepted.
constexpr std::array replies_to_shoot_again { std::string_view { "y" }, std::string_view { "Y" }, u8"н"_cp866 };
// The Cyrillic letters sit on the Y and N keys of the Russian keyboard layout, so the same keys
// answer with that layout on.
constexpr std::array replies_to_stop { std::string_view { "n" }, std::string_view { "N" }, u8"т"_cp866 };

// An empty key, meaning that nothing was pressed, matches no reply. The array size is part of the
// type, so both lists must hold three entries.
bool is_one_of(const StringDesc& key, const std::array<std::string_view, 3>& replies)
{
    return std::find(replies.begin(), replies.end(), key) != replies.end();
}

}

// The order matters: scattering stores the offsets that the next two steps read, and the smoke
// goes over what they leave.
void draw_explosion(Lesson& lesson)
{
    scatter_particles(lesson);
    glow_even_particles(lesson);
    flicker_and_wipe(lesson);
    draw_smoke(lesson.screen);
}

void show_hit_message(Lesson& lesson) { print_at(lesson.screen, lesson.texts.outcome.hit_message); }

void show_miss_message(Lesson& lesson) { print_at(lesson.screen, lesson.texts.outcome.miss_message); }

// Needs fountain_x set to the shell's column beforehand. A shot may have several fountains; the
// message is printed in the same place each time.
void draw_oil_fountain(Lesson& lesson)
{
    LessonVariables& vars = lesson.vars;
    vars.fountain_column = fountain_column_of(vars.fountain_x);
    lesson.screen.draw_macro(fountain_head + format_number(vars.fountain_column) + fountain_strokes);
    print_at(lesson.screen, lesson.texts.outcome.oil_message);
}

// Every ring is drawn in the colours 1 to 12 in turn, then all are wiped from the
// outside in, down to radius 0.
void draw_ninety_rings(Lesson& lesson)
{
    LessonVariables& vars = lesson.vars;
    // Radii 5 to 150 in steps of 5 make 30 rings, each drawn 12 times, so a ring is left in colour
    // 12 before the next begins.
    for (vars.ring_radius = smallest_ring; vars.ring_radius <= largest_ring;
         vars.ring_radius = counted(vars.ring_radius, ring_spacing)) {
        for (vars.ring_colour = first_ring_colour; vars.ring_colour <= last_ring_colour;
             vars.ring_colour = counted(vars.ring_colour, counter_step))
            draw_ring(lesson.screen, vars.ring_radius, round_int(vars.ring_colour));
    }
    for (vars.ring_radius = first_wipe; vars.ring_radius >= smallest_ring;
         vars.ring_radius = counted(vars.ring_radius, -ring_spacing))
        draw_ring(lesson.screen, store_single(Working { vars.ring_radius } - wiping_gap), wipe_colour);
    // Printed after the wiping, so that no ring is drawn across the message.
    print_at(lesson.screen, lesson.texts.outcome.rings_message);
}

// Draws only the ending; the fountains belong to the flight and are drawn before it. A hit and the
// rings return from the switch, so the body on the ground and the miss message are left to a miss.
void draw_outcome(Lesson& lesson, const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        draw_explosion(lesson);
        show_hit_message(lesson);
        return;
    case ShotEnd::rings:
        draw_ninety_rings(lesson);
        return;
    case ShotEnd::miss:
        break;
    }
    draw_target_on_ground(lesson.screen);
    show_miss_message(lesson);
}

// Polls until an accepted reply arrives and ignores other keys. The prompt is printed again on
// every turn, and the last key read stays in reply_key.
ScreenId ask_replay(Lesson& lesson)
{
    for (;;) {
        print_at(lesson.screen, lesson.texts.outcome.replay_prompt);
        lesson.vars.reply_key = lesson.screen.inkey();
        if (is_one_of(lesson.vars.reply_key, replies_to_shoot_again))
            return ScreenId::shot_task;
        if (is_one_of(lesson.vars.reply_key, replies_to_stop))
            return ScreenId::menu;
    }
}
