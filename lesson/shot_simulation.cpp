// The flight of the shell against the falling target: a fixed-step time loop
// with no pacing. The target falls with the flight time itself, the shell moves
// with half of it.

#include "lesson/shot.h"

namespace {

constexpr Single time_step = 0.05f;
constexpr Single time_limit = 7.5f;
constexpr Single half = 0.5f;
constexpr Single squared = 2;
constexpr Single halved = 2;

constexpr Single ground_line_y = 300;
constexpr Single target_column = 600;
constexpr Single target_radius = 5;
constexpr Single hit_reach = 5;
constexpr Single hit_near_x = 595;
constexpr Single hit_far_x = 605;
constexpr Single ground_height = 0;

constexpr int target_outline_colour = 12;
constexpr int target_fill_colour = 14;
constexpr int wipe_colour = 0;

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

Single shell_height_at(const LessonVariables& vars, const Aim& aim)
{
    Working climb = aim.sine_of_angle * vars.shell_speed * vars.flight_time * half;
    Working fall = power(Working { vars.flight_time } * half, squared) * vars.shell_gravity / halved;
    return store_single(floor_int(climb - fall + vars.muzzle_y));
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

}

bool shell_down_short(const LessonVariables& vars)
{
    return vars.shell_x < target_column && vars.shell_height <= ground_height;
}

namespace {

// The target is drawn and wiped within the pass: a flicker down its column.
void flash_target(Screen& screen, Single target_height)
{
    Single target_y = store_single(Working { ground_line_y } - target_height);
    screen.draw_circle(target_column, target_y, target_radius, target_outline_colour);
    screen.paint(target_column, target_y, target_fill_colour, target_outline_colour);
    screen.draw_circle(target_column, target_y, target_radius, wipe_colour);
    screen.paint(target_column, target_y, wipe_colour, wipe_colour);
}

class ScreenFlight final : public FlightWatcher {
public:
    explicit ScreenFlight(Lesson& lesson)
        : lesson_(lesson)
    {
    }

    void target_moved(const LessonVariables& vars) override { flash_target(lesson_.screen, vars.target_height); }

    void shell_moved(const LessonVariables& vars) override
    {
        lesson_.screen.pset(vars.shell_x, store_single(Working { ground_line_y } - vars.shell_height));
    }

    void landed_short(LessonVariables&) override { draw_oil_fountain(lesson_); }

private:
    Lesson& lesson_;
};

}

FlightEnd fly_shell(LessonVariables& vars, FlightWatcher& watcher)
{
    const Aim aim { cosine(vars.angle_rad), sine(vars.angle_rad) };
    for (vars.flight_time = 0; vars.flight_time <= time_limit;
         vars.flight_time = store_single(Working { vars.flight_time } + time_step)) {
        vars.target_height = target_height_at(vars);
        watcher.target_moved(vars);
        vars.shell_x = shell_x_at(vars, aim);
        vars.shell_height = shell_height_at(vars, aim);
        watcher.shell_moved(vars);
        if (shell_hits_target(vars))
            return FlightEnd::hit;
        if (shell_lands_short(vars)) {
            vars.fountain_x = vars.shell_x;
            watcher.landed_short(vars);
        }
    }
    return FlightEnd::time_out;
}

ScreenId shot_simulation(Lesson& lesson)
{
    ScreenFlight flight { lesson };
    if (fly_shell(lesson.vars, flight) == FlightEnd::time_out)
        return after_flight(lesson);
    draw_explosion(lesson);
    show_hit_message(lesson);
    return ask_replay(lesson);
}
