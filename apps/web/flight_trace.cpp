// Prints the lesson's arithmetic that decides its pictures: every pass of the shot
// at each whole angle from 0 to 90, and the explosion's particle offsets for every
// particle and radius. Values are printed exactly (hexadecimal floating point), so
// that the web build, whose working format is not the desktop's, can be compared
// with the desktop build line by line.

#include <cstdio>

#include "lesson/answer_key.h"
#include "lesson/flight.h"
#include "lesson/pages.h"

namespace {

constexpr int particle_count = 300;
constexpr int burst_reach = 30;

void print_single(Single value) { std::printf(" %a", static_cast<double>(value)); }

void trace_pass(const FlightPass& pass)
{
    std::printf("pass t");
    print_single(pass.flight_time);
    std::printf(" target");
    print_single(pass.target_height);
    std::printf(" shell");
    print_single(pass.shell_x);
    print_single(pass.shell_height);
    std::printf("\n");
    if (!pass.lands_short)
        return;
    std::printf("fountain");
    print_single(pass.shell_x);
    std::printf("\n");
}

void trace_shot(int angle_deg)
{
    LessonVariables vars;
    vars.angle_deg = static_cast<Single>(angle_deg);
    aim_gun(vars);
    std::printf("angle %d rad", angle_deg);
    print_single(vars.angle_rad);
    std::printf(" muzzle");
    print_single(vars.muzzle_x);
    print_single(vars.muzzle_y);
    std::printf("\n");
    Flight flight = fly_shot(vars);
    for (const FlightPass& pass : flight.passes)
        trace_pass(pass);
    std::printf("end %s\n", flight.outcome.end == ShotEnd::hit ? "hit" : "time out");
}

// The offsets store_single(floor(cos(index) * radius)) and the same with sin.
void trace_particles()
{
    for (int index = 1; index <= particle_count; ++index) {
        std::printf("particle %d", index);
        for (int radius = 0; radius < burst_reach; ++radius) {
            Working angle = static_cast<Single>(index);
            print_single(store_single(floor_int(cosine(angle) * radius)));
            print_single(store_single(floor_int(sine(angle) * radius)));
        }
        std::printf("\n");
    }
}

}

int main()
{
    for (int angle = smallest_key_angle; angle <= largest_key_angle; ++angle)
        trace_shot(angle);
    trace_particles();
}
