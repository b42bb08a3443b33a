#include <benchmark/benchmark.h>

#include "benchmarks/bench_screen.h"

namespace {

constexpr int centre_x = 320;
constexpr int centre_y = 175;
constexpr int border = 15;

// Draws on one screen at every pass, after the set-up drawn once; the canvas is
// handed to DoNotOptimize so that no pass is left out.
template <typename Draw, typename SetUp = void (*)(Screen&)>
void each_pass(benchmark::State& state, Draw draw, SetUp set_up = [](Screen&) {})
{
    BenchScreen bench;
    set_up(bench.screen);
    for (auto _ : state) {
        draw(bench.screen);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}

// Each pass fills the whole empty screen again, in the other of two colours.
void full_screen_paint(benchmark::State& state)
{
    int fill = 3;
    each_pass(state, [&](Screen& screen) {
        screen.paint(centre_x, centre_y, fill, border);
        fill = fill == 3 ? 4 : 3;
    });
    state.SetItemsProcessed(state.iterations() * Canvas::width * Canvas::height);
}
BENCHMARK(full_screen_paint)->Unit(benchmark::kMicrosecond);

// The falling target of a shot, as each pass flashes it: outline and fill, then
// both again in the background colour.
void target_flash(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) {
        constexpr int row = 150;
        screen.draw_circle(scene::body_column, row, scene::body_radius, scene::body_outline_colour);
        screen.paint(scene::body_column, row, scene::body_fill_colour, scene::body_outline_colour);
        screen.draw_circle(scene::body_column, row, scene::body_radius, scene::wipe_colour);
        screen.paint(scene::body_column, row, scene::wipe_colour, scene::wipe_colour);
    });
}
BENCHMARK(target_flash)->Unit(benchmark::kMicrosecond);

// The falling body's fill alone: its outline of radius 5 filled from the centre,
// seven short rows, in alternating colours so that every pass fills again. A shot
// has some 150 such fills and as many wipes.
void falling_body_fill(benchmark::State& state)
{
    int fill = 14;
    each_pass(
        state,
        [&](Screen& screen) {
            screen.paint(600, 150, fill, 12);
            fill = fill == 14 ? 13 : 14;
        },
        [](Screen& screen) { screen.draw_circle(600, 150, 5.0f, 12); });
}
BENCHMARK(falling_body_fill)->Unit(benchmark::kMicrosecond);

// The battlefield's ground: a wide box 49 rows high filled from inside, in
// alternating colours so that every pass fills again.
void ground_paint(benchmark::State& state)
{
    int fill = 3;
    each_pass(
        state,
        [&](Screen& screen) {
            screen.paint(1, 340, fill, 10);
            fill = fill == 3 ? 4 : 3;
        },
        [](Screen& screen) { screen.draw_line(0, 300, 635, 348, 10, LineMode::box); });
}
BENCHMARK(ground_paint)->Unit(benchmark::kMicrosecond);

// Vertical one-pixel teeth: every row of the fill is cut into 320 short runs.
void comb_paint(benchmark::State& state)
{
    int fill = 3;
    each_pass(
        state,
        [&](Screen& screen) {
            screen.paint(0, 0, fill, border);
            fill = fill == 3 ? 4 : 3;
        },
        [](Screen& screen) {
            for (int x = 1; x < Canvas::width; x += 2)
                screen.draw_line(x, 1, x, Canvas::height - 1, border, LineMode::line);
        });
}
BENCHMARK(comb_paint)->Unit(benchmark::kMicrosecond);

void circle_of_radius_5(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_circle(centre_x, centre_y, 5.0f, border); });
}
BENCHMARK(circle_of_radius_5)->Unit(benchmark::kMicrosecond);

// A spark of the explosion: radius 0.6 rounds to 1.
void circle_of_radius_0_6(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_circle(scene::body_column, 176, 0.6f, border); });
}
BENCHMARK(circle_of_radius_0_6)->Unit(benchmark::kMicrosecond);

// The largest of the rings round the gun: a flat ellipse cut by the left edge.
void flat_ring_of_radius_150(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) {
        screen.draw_circle(40, 290, 150.0f, 12, std::nullopt, std::nullopt, -0.85f);
    });
}
BENCHMARK(flat_ring_of_radius_150)->Unit(benchmark::kMicrosecond);

void circle_of_radius_250(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_circle(centre_x, centre_y, 250.0f, border); });
}
BENCHMARK(circle_of_radius_250)->Unit(benchmark::kMicrosecond);

void arc_of_radius_250(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_circle(centre_x, centre_y, 250.0f, border, 1.57f, -5.3554449f); });
}
BENCHMARK(arc_of_radius_250)->Unit(benchmark::kMicrosecond);

// The battlefield's star: the outline at scale 10, then its fill, alternating the
// fill colour so that every pass fills again.
void star_burst_at_scale_10(benchmark::State& state)
{
    const StringDesc macro = "s10 c12 bm 300, 150" + star_tail_macro;
    int fill = scene::star_fill_colour;
    each_pass(state, [&](Screen& screen) {
        screen.draw_macro(macro);
        screen.paint(300, 148, fill, scene::star_outline_colour);
        fill = fill == scene::star_fill_colour ? 13 : scene::star_fill_colour;
    });
}
BENCHMARK(star_burst_at_scale_10)->Unit(benchmark::kMicrosecond);

void clipped_diagonal_line(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_line(-100, -50, 740, 400, border, LineMode::line); });
}
BENCHMARK(clipped_diagonal_line)->Unit(benchmark::kMicrosecond);

void full_screen_filled_box(benchmark::State& state)
{
    each_pass(state, [](Screen& screen) { screen.draw_line(0, 0, 639, 349, 1, LineMode::filled_box); });
}
BENCHMARK(full_screen_filled_box)->Unit(benchmark::kMicrosecond);

} // namespace
