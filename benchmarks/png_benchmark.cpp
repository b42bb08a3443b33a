/*
 * Times write_indexed_png on a drawn scene and on a newly built screen, so a busy picture can be
 * set against an undrawn one. Both benchmarks hand a finished screen to png_each_pass, whose timed
 * loop only writes it, so the drawing is not measured. The size of the file goes out as the bytes
 * counter.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "benchmarks/bench_screen.h"
#include "platform/pictures/png_writer.h"

namespace {

// A picture like the shot task's: lines of text, the ground, the target, twelve
// stars and a trail, on the blue background.
void draw_battlefield_like_picture(Screen& screen)
{
    screen.set_colors(14, 1);
    for (int row = 1; row <= 4; ++row) {
        screen.locate(row, 2);
        screen.print_text("V = 100 m/s   H = 300 m   S = 600 m   g = 9.8 m/s2   alpha = ?");
    }
    screen.draw_line(0, scene::ground_line, 635, 348, 10, LineMode::box);
    screen.paint(1, 340, 10, 10);
    screen.draw_circle(scene::body_column, scene::body_start_row, scene::body_radius, scene::body_outline_colour);
    screen.paint(scene::body_column, scene::body_start_row, scene::body_fill_colour, scene::body_outline_colour);
    for (int star = 0; star < 12; ++star) {
        int x = 40 + 50 * star;
        // Five heights repeat along the row: star 7 stands at (390, 120).
        int y = 90 + 15 * (star % 5);
        screen.draw_macro("s10 c12 bm" + std::to_string(x) + "," + std::to_string(y) + star_tail_macro);
        screen.paint(x, y - 2, scene::star_fill_colour, scene::star_outline_colour);
    }
    // Integer arithmetic bends the trail into an arc: y is 290 at x = 50, 215 at x = 323 and 290
    // again at x = 599.
    for (int x = 50; x < 600; x += 3)
        screen.pset(x, 290 - (x - 50) * (600 - x) / 1000, 14);
}

// Writes the screen's picture to one file at every pass; its size is reported.
void png_each_pass(benchmark::State& state, const BenchScreen& bench)
{
    const std::string path = (std::filesystem::temp_directory_path() / "ballistika-png-benchmark.png").string();
    for (auto _ : state)
        write_indexed_png(path, bench.screen.frame());
    // The passes share one path, so this is the last pass's size, read before the file is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void png_of_battlefield_like_picture(benchmark::State& state)
{
    BenchScreen bench;
    draw_battlefield_like_picture(bench.screen);
    png_each_pass(state, bench);
}
BENCHMARK(png_of_battlefield_like_picture)->Unit(benchmark::kMicrosecond);

void png_of_empty_screen(benchmark::State& state)
{
    png_each_pass(state, BenchScreen {});
}
BENCHMARK(png_of_empty_screen)->Unit(benchmark::kMicrosecond);

} // namespace
