#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/headless/headless_platform.h"
#include "screen/screen.h"

namespace {

constexpr int centre_x = 320;
constexpr int centre_y = 175;
constexpr int border = 15;

const StringDesc star_tail_macro = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";

// A screen in mode 9 on a headless platform that records nothing.
struct BenchScreen {
    std::ostringstream shot_log;
    HeadlessPlatform platform { HeadlessOptions {}, shot_log };
    Screen screen { platform };

    BenchScreen() { screen.set_screen_mode(9); }
};

// Each pass fills the whole empty screen again, in the other of two colours.
void full_screen_paint(benchmark::State& state)
{
    BenchScreen bench;
    int fill = 3;
    for (auto _ : state) {
        bench.screen.paint(centre_x, centre_y, fill, border);
        fill = fill == 3 ? 4 : 3;
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * Canvas::width * Canvas::height);
}
BENCHMARK(full_screen_paint)->Unit(benchmark::kMicrosecond);

// The falling target of a shot, as each pass flashes it: outline and fill, then
// both again in the background colour.
void target_flash(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(600, 150, 5.0f, 12);
        bench.screen.paint(600, 150, 14, 12);
        bench.screen.draw_circle(600, 150, 5.0f, 0);
        bench.screen.paint(600, 150, 0, 0);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(target_flash)->Unit(benchmark::kMicrosecond);

// The battlefield's ground: a wide box 49 rows high filled from inside, in
// alternating colours so that every pass fills again.
void ground_paint(benchmark::State& state)
{
    BenchScreen bench;
    bench.screen.draw_line(0, 300, 635, 348, 10, LineMode::box);
    int fill = 3;
    for (auto _ : state) {
        bench.screen.paint(1, 340, fill, 10);
        fill = fill == 3 ? 4 : 3;
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(ground_paint)->Unit(benchmark::kMicrosecond);

// Vertical one-pixel teeth: every row of the fill is cut into 320 short runs.
void comb_paint(benchmark::State& state)
{
    BenchScreen bench;
    for (int x = 1; x < Canvas::width; x += 2)
        bench.screen.draw_line(x, 1, x, Canvas::height - 1, border, LineMode::line);
    int fill = 3;
    for (auto _ : state) {
        bench.screen.paint(0, 0, fill, border);
        fill = fill == 3 ? 4 : 3;
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(comb_paint)->Unit(benchmark::kMicrosecond);

void circle_of_radius_5(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(centre_x, centre_y, 5.0f, border);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(circle_of_radius_5)->Unit(benchmark::kMicrosecond);

// A spark of the explosion: radius 0.6 rounds to 1.
void circle_of_radius_0_6(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(600, 176, 0.6f, border);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(circle_of_radius_0_6)->Unit(benchmark::kMicrosecond);

// The largest of the rings round the gun: a flat ellipse cut by the left edge.
void flat_ring_of_radius_150(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(40, 290, 150.0f, 12, std::nullopt, std::nullopt, -0.85f);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(flat_ring_of_radius_150)->Unit(benchmark::kMicrosecond);

void circle_of_radius_250(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(centre_x, centre_y, 250.0f, border);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(circle_of_radius_250)->Unit(benchmark::kMicrosecond);

void arc_of_radius_250(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_circle(centre_x, centre_y, 250.0f, border, 1.57f, -5.3554449f);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(arc_of_radius_250)->Unit(benchmark::kMicrosecond);

// The battlefield's star: the outline at scale 10, then its fill, alternating the
// fill colour so that every pass fills again.
void star_burst_at_scale_10(benchmark::State& state)
{
    BenchScreen bench;
    const StringDesc macro = "s10 c12 bm 300, 150" + star_tail_macro;
    int fill = 14;
    for (auto _ : state) {
        bench.screen.draw_macro(macro);
        bench.screen.paint(300, 148, fill, 12);
        fill = fill == 14 ? 13 : 14;
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(star_burst_at_scale_10)->Unit(benchmark::kMicrosecond);

void clipped_diagonal_line(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_line(-100, -50, 740, 400, border, LineMode::line);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(clipped_diagonal_line)->Unit(benchmark::kMicrosecond);

void full_screen_filled_box(benchmark::State& state)
{
    BenchScreen bench;
    for (auto _ : state) {
        bench.screen.draw_line(0, 0, 639, 349, 1, LineMode::filled_box);
        benchmark::DoNotOptimize(bench.screen.state().canvas.pixels.data());
    }
}
BENCHMARK(full_screen_filled_box)->Unit(benchmark::kMicrosecond);

} // namespace
