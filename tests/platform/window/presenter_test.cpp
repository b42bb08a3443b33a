// The window's presenting: a frame that changes some rows is scaled and sent only
// there, and the window then shows what drawing the whole frame anew shows, the
// notice over it included. Runs on SDL's invisible offscreen driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/window/presenter.h"
#include "platform/window/window_life.h"
#include "screen/line_rule.h"

namespace {

// Late enough that a frame is always due.
constexpr double any_time = 1e9;

struct PresenterTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    SdlWindow window { false, "Presenter test" };
    Presenter presenter { window };
    Canvas canvas {};
    Palette palette = default_palette;

    void present(DrawnRows drawn = {})
    {
        presenter.frame_changed(drawn);
        presenter.present_if_due(Frame { canvas, palette }, any_time);
    }

    // The window's pixels, row by row.
    std::vector<std::uint32_t> shown() const
    {
        SDL_Surface* surface = window.surface();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * surface->w,
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<std::size_t>(surface->w) * sizeof(std::uint32_t));
        SDL_UnlockSurface(surface);
        return pixels;
    }

    // Presents the frame as it stands, told the rows drawn in, then the same frame
    // drawn whole; both must leave the same pixels in the window.
    void expect_shown_as_whole(const std::string& what, DrawnRows drawn = {})
    {
        SCOPED_TRACE(what);
        present(drawn);
        std::vector<std::uint32_t> changed_only = shown();
        presenter.redraw_needed();
        present();
        std::vector<std::uint32_t> whole = shown();
        ASSERT_EQ(changed_only.size(), whole.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            differing += changed_only[i] != whole[i];
        EXPECT_EQ(differing, 0u) << "window pixels differ";
    }
};

TEST_F(PresenterTest, a_frame_changed_in_some_rows_is_shown_as_the_whole_frame_would_be)
{
    std::mt19937 random(350);
    std::uniform_int_distribution<int> colour(1, 15);
    for (auto& pixel : canvas.pixels)
        pixel = static_cast<std::uint8_t>(colour(random) & 7);
    present();

    // A dot in the first row and one in the last: rows at the picture's edges.
    canvas.set(0, 0, 9);
    canvas.set(Canvas::width - 1, Canvas::height - 1, 9);
    expect_shown_as_whole("the first and the last row");

    // A few runs of rows apart from each other, as a star burst and a falling body make.
    for (int y : { 40, 41, 42, 43, 200, 201, 300 })
        draw_clipped_line(canvas, 100, y, 400, y, static_cast<std::uint8_t>(colour(random)));
    expect_shown_as_whole("runs of rows");
    for (int y : { 60, 61, 90 })
        draw_clipped_line(canvas, 0, y, 639, y, static_cast<std::uint8_t>(colour(random)));
    expect_shown_as_whole("runs of rows told as drawn", DrawnRows { 60, 90 });

    // Rows under the notice, and rows away from it, while the notice shows.
    presenter.show_notice("Снимок сохранён: /home/pupil/Pictures/ballistika-2026-12-24-10-15-41.png");
    present();
    for (int y = Canvas::height - 30; y < Canvas::height; ++y)
        draw_clipped_line(canvas, 0, y, Canvas::width - 1, y, static_cast<std::uint8_t>(colour(random)));
    expect_shown_as_whole("rows under the notice");
    draw_clipped_line(canvas, 10, 20, 30, 20, 14);
    expect_shown_as_whole("a row away from the notice");
    presenter.show_notice("");
    canvas.set(320, 175, 3);
    expect_shown_as_whole("the notice gone");

    // A new palette recolours rows that did not change.
    palette[1] = 0x3F;
    canvas.set(5, 5, 2);
    expect_shown_as_whole("a new palette");

    // In a window smaller than the canvas some picture rows cover two canvas rows:
    // a change in either shows (on the background, which the other lets through).
    SDL_SetWindowSize(window.sdl_window(), 700, 260);
    SDL_PumpEvents();
    ASSERT_EQ(window.surface()->h, 260);
    for (int y = 100; y < 110; ++y) {
        canvas.fill(0);
        presenter.redraw_needed();
        present();
        canvas.set(200, y, 12);
        expect_shown_as_whole("canvas row " + std::to_string(y) + " alone in a smaller window");
    }
}

}
