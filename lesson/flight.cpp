// The flight of the shell against the falling body: a fixed-step time loop with
// no pacing and no screen. The body falls with the flight time itself, the shell
// moves with half of it.

#include "lesson/flight.h"

#include <array>
#include <atomic>
#include <memory>

#include "lesson/pages.h"
#include "lesson/scene.h"

namespace {

// ---- Aiming ---------------------------------------------------------------------

constexpr Single shell_speed = 220;
constexpr Single shell_gravity = 60;
constexpr Single target_start_height = scene::body_start_height;
constexpr Single target_gravity = 10;
constexpr Single pi = 3.14f;
constexpr Single degrees_per_half_turn = 180;
constexpr Single barrel_length = 20;
constexpr Single pivot_x = scene::gun_pivot_column;
constexpr Single pivot_height = scene::gun_pivot_height;

// ---- The flight -----------------------------------------------------------------

constexpr Single time_step = 0.05f;
constexpr Single time_limit = 7.5f;
constexpr Single half = 0.5f;
constexpr Single squared = 2;
constexpr Single halved = 2;

constexpr Single target_column = scene::body_column;
constexpr Single hit_reach = 5;
constexpr Single hit_near_x = scene::body_column - hit_reach;
constexpr Single hit_far_x = scene::body_column + hit_reach;
constexpr Single ground_height = 0;

constexpr Single vertical_angle_rad = 1.57f;

std::atomic<long> flights { 0 };

Single target_height_at(const LessonVariables& vars)
{
    return store_single(vars.target_start_height - power(vars.flight_time, squared) * vars.target_gravity / halved);
}

// The sine and cosine of the angle, which stays the same for the whole flight:
// worked out once, not on every pass.
struct Aim {
    Working cosine_of_angle;
    Working sine_of_angle;
};

Single shell_x_at(const LessonVariables& vars, const Aim& aim)
{
    return store_single(aim.cosine_of_angle * vars.shell_speed * vars.flight_time * half + vars.muzzle_x);
}

Working shell_fall_at(const LessonVariables& vars)
{
    return power(Working { vars.flight_time } * half, squared) * vars.shell_gravity / halved;
}

Single shell_height_at(const LessonVariables& vars, const Aim& aim, Working fall)
{
    Working climb = aim.sine_of_angle * vars.shell_speed * vars.flight_time * half;
    return store_single(floor_int(climb - fall + vars.muzzle_y));
}

// How far the body and the shell have fallen at a pass depends on the pass alone,
// not on the angle, and each takes a power of the working format, the dearest
// arithmetic of a pass: they are worked out once, for the lesson's own start height
// and gravities, and kept for every later shot.
struct PassFall {
    Single target_height;
    Working shell_fall;
};

bool has_lesson_falls(const LessonVariables& vars)
{
    return vars.target_start_height == target_start_height && vars.target_gravity == target_gravity
        && vars.shell_gravity == shell_gravity;
}

// Kept in place rather than on the heap, so that the first shot leaves the memory
// a session holds as it found it.
struct LessonFalls {
    // More than the flight's passes, which end at its time limit.
    static constexpr std::size_t most_passes = 160;
    std::array<PassFall, most_passes> passes {};
    std::size_t count = 0;
};

const LessonFalls& lesson_falls()
{
    static const LessonFalls falls = [] {
        LessonFalls worked_out;
        auto vars = std::make_unique<LessonVariables>();
        vars->target_start_height = target_start_height;
        vars->target_gravity = target_gravity;
        vars->shell_gravity = shell_gravity;
        for (vars->flight_time = 0; vars->flight_time <= time_limit && worked_out.count < LessonFalls::most_passes;
             vars->flight_time = store_single(Working { vars->flight_time } + time_step))
            worked_out.passes[worked_out.count++] = PassFall { target_height_at(*vars), shell_fall_at(*vars) };
        return worked_out;
    }();
    return falls;
}

bool shell_hits_target(const LessonVariables& vars)
{
    return vars.shell_height < Working { vars.target_height } + hit_reach
        && vars.shell_height > Working { vars.target_height } - hit_reach && vars.shell_x < hit_far_x
        && vars.shell_x > hit_near_x;
}

bool shell_lands_short(const LessonVariables& vars)
{
    return vars.shell_x < target_column && vars.shell_height == ground_height;
}

// On the ground line or below it short of the body's column: the shell has come
// down before the body, whether or not a fountain springs there.
bool shell_down_short(const LessonVariables& vars)
{
    return vars.shell_x < target_column && vars.shell_height <= ground_height;
}

// Adds the pass the variables hold; true when it hits.
bool flown_pass(LessonVariables& vars, Flight& flight)
{
    ShotOutcome& outcome = flight.outcome;
    FlightPass pass { vars.flight_time, vars.target_height, vars.shell_x, vars.shell_height };
    ++outcome.passes;
    outcome.came_down_short = outcome.came_down_short || shell_down_short(vars);
    bool hit = shell_hits_target(vars);
    if (!hit && shell_lands_short(vars)) {
        vars.fountain_x = vars.shell_x;
        pass.lands_short = true;
        outcome.fountain_columns.push_back(round_int(fountain_column_of(vars.fountain_x)));
    }
    flight.passes.push_back(pass);
    return hit;
}

ShotEnd end_of_time_out(const LessonVariables& vars) { return is_vertical_shot(vars) ? ShotEnd::rings : ShotEnd::miss; }

}

void aim_gun(LessonVariables& vars)
{
    vars.shell_speed = shell_speed;
    vars.shell_gravity = shell_gravity;
    vars.target_start_height = target_start_height;
    vars.target_gravity = target_gravity;
    vars.angle_rad = store_single(Working { vars.angle_deg } * pi / degrees_per_half_turn);
    vars.muzzle_x = store_single(cosine(vars.angle_rad) * barrel_length + pivot_x);
    vars.muzzle_y = store_single(sine(vars.angle_rad) * barrel_length + pivot_height);
}

Flight fly_shot(LessonVariables& vars)
{
    ++flights;
    Flight flight;
    flight.outcome.angle_deg = round_int(vars.angle_deg);
    const Aim aim { cosine(vars.angle_rad), sine(vars.angle_rad) };
    const LessonFalls* falls = has_lesson_falls(vars) ? &lesson_falls() : nullptr;
    std::size_t pass = 0;
    for (vars.flight_time = 0; vars.flight_time <= time_limit;
         vars.flight_time = store_single(Working { vars.flight_time } + time_step), ++pass) {
        PassFall fall = falls && pass < falls->count ? falls->passes[pass]
                                                     : PassFall { target_height_at(vars), shell_fall_at(vars) };
        vars.target_height = fall.target_height;
        vars.shell_x = shell_x_at(vars, aim);
        vars.shell_height = shell_height_at(vars, aim, fall.shell_fall);
        if (flown_pass(vars, flight)) {
            flight.outcome.end = ShotEnd::hit;
            return flight;
        }
    }
    flight.outcome.end = end_of_time_out(vars);
    return flight;
}

Flight flight_at_angle(int angle_deg)
{
    auto vars = std::make_unique<LessonVariables>();
    vars->angle_deg = static_cast<Single>(angle_deg);
    aim_gun(*vars);
    return fly_shot(*vars);
}

long flights_flown() { return flights.load(); }

bool is_vertical_shot(const LessonVariables& vars) { return vars.angle_rad == vertical_angle_rad; }

Single fountain_column_of(Single fountain_x) { return store_single(floor_int(fountain_x)); }
