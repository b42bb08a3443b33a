#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/common/png_writer.h"
#include "screen/screen.h"

namespace {

const StringDesc star_tail_macro = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";

// A screen in mode 9 on a headless platform that records nothing.
struct BenchScreen {
    std::ostringstream shot_log;
    HeadlessPlatform platform { HeadlessOptions {}, shot_log };
    Screen screen { platform };

    BenchScreen() { screen.set_screen_mode(9); }
};

// A picture like the shot task's: lines of text, the ground, the target, twelve
// stars and a trail, on the blue background.
void draw_battlefield_like_picture(Screen& screen)
{
    screen.set_colors(14, 1);
    for (int row = 1; row <= 4; ++row) {
        screen.locate(row, 2);
        screen.print_text("V = 100 m/s   H = 300 m   S = 600 m   g = 9.8 m/s2   alpha = ?");
    }
    screen.draw_line(0, 300, 635, 348, 10, LineMode::box);
    screen.paint(1, 340, 10, 10);
    screen.draw_circle(600, 10, 5.0f, 12);
    screen.paint(600, 10, 14, 12);
    for (int star = 0; star < 12; ++star) {
        int x = 40 + 50 * star;
        int y = 90 + 15 * (star % 5);
        screen.draw_macro("s10 c12 bm" + std::to_string(x) + "," + std::to_string(y) + star_tail_macro);
        screen.paint(x, y - 2, 14, 12);
    }
    for (int x = 50; x < 600; x += 3)
        screen.pset(x, 290 - (x - 50) * (600 - x) / 1000, 14);
}

std::string picture_path()
{
    return (std::filesystem::temp_directory_path() / "ballistika-png-benchmark.png").string();
}

void png_of_battlefield_like_picture(benchmark::State& state)
{
    BenchScreen bench;
    draw_battlefield_like_picture(bench.screen);
    const std::string path = picture_path();
    for (auto _ : state)
        write_indexed_png(path, bench.screen.frame());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(png_of_battlefield_like_picture)->Unit(benchmark::kMicrosecond);

void png_of_empty_screen(benchmark::State& state)
{
    BenchScreen bench;
    const std::string path = picture_path();
    for (auto _ : state)
        write_indexed_png(path, bench.screen.frame());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(png_of_empty_screen)->Unit(benchmark::kMicrosecond);

} // namespace
