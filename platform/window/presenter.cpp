#include "platform/window/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/window/notice_box.h"
#include "platform/window/window_life.h"

namespace {

// The 16 colours in the surface's own pixel format.
std::array<Uint32, 16> surface_colours(const Palette& palette, const SDL_PixelFormat* format)
{
    std::array<Uint32, 16> colours {};
    for (std::size_t attribute = 0; attribute < colours.size(); ++attribute) {
        Rgb rgb = colour_number_to_rgb(palette[attribute]);
        colours[attribute] = SDL_MapRGB(format, rgb.red, rgb.green, rgb.blue);
    }
    return colours;
}

bool same_span(CoveredSpan a, CoveredSpan b) { return a.first == b.first && a.last == b.last; }

// Greys the lesson's palette never shows, so that the notice cannot be taken for
// a part of the picture.
constexpr Rgb notice_box_colour { 0x18, 0x18, 0x18 };
constexpr Rgb notice_text_colour { 0xEE, 0xEE, 0xEE };

Uint32 surface_colour(Rgb rgb, const SDL_PixelFormat* format) { return SDL_MapRGB(format, rgb.red, rgb.green, rgb.blue); }

}

Presenter::Presenter(SdlWindow& window)
    : window_(window)
    , cadence_(window.frame_seconds())
{
    if (const char* log_path = std::getenv("BALLISTIKA_PRESENT_LOG"); log_path && *log_path)
        present_log_ = std::fopen(log_path, "w");
}

Presenter::~Presenter()
{
    if (present_log_)
        std::fclose(present_log_);
}

double Presenter::next_frame_due() const { return cadence_.next_due(); }

void Presenter::show_notice(std::string notice)
{
    notice_ = std::move(notice);
    must_redraw_ = true;
}

void Presenter::settle(const Frame& frame)
{
    if (dirty_ && shows(frame))
        dirty_ = false;
}

void Presenter::present_if_due(const Frame& frame, double now)
{
    if (!dirty_ && !must_redraw_)
        return;
    if (now < next_frame_due())
        return;
    present(frame);
}

bool Presenter::shows(const Frame& frame) const
{
    return shown_ && shown_palette_ == frame.palette && shown_canvas_ == frame.canvas;
}

void Presenter::fit_to(int width, int height)
{
    surface_width_ = width;
    surface_height_ = height;
    area_ = shown_area(width, height);
    column_spans_ = covered_spans(Canvas::width, area_.width);
    row_spans_ = covered_spans(Canvas::height, area_.height);
}

void Presenter::present(const Frame& frame)
{
    bool redraw = must_redraw_;
    must_redraw_ = false;
    dirty_ = false;
    if (shows(frame) && !redraw)
        return;
    SDL_Surface* surface = window_.surface();
    if (!surface || surface->format->BytesPerPixel != 4)
        return;
    if (redraw || surface->w != surface_width_ || surface->h != surface_height_) {
        fit_to(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    shown_canvas_ = frame.canvas;
    shown_palette_ = frame.palette;
    shown_ = true;

    std::array<Uint32, 16> colours = surface_colours(frame.palette, surface->format);
    SDL_LockSurface(surface);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const Uint32* previous_row = nullptr;
    for (int row = 0; row < area_.height; ++row) {
        auto* out = reinterpret_cast<Uint32*>(pixels + (area_.top + row) * surface->pitch) + area_.left;
        CoveredSpan rows = row_spans_[static_cast<std::size_t>(row)];
        if (previous_row && same_span(rows, row_spans_[static_cast<std::size_t>(row - 1)])) {
            std::memcpy(out, previous_row, static_cast<std::size_t>(area_.width) * sizeof(Uint32));
            continue;
        }
        bool one_row = rows.last - rows.first == 1;
        const std::uint8_t* canvas_row = frame.canvas.pixels.data() + rows.first * Canvas::width;
        for (int column = 0; column < area_.width; ++column) {
            CoveredSpan columns = column_spans_[static_cast<std::size_t>(column)];
            std::uint8_t attribute = one_row && columns.last - columns.first == 1
                ? canvas_row[columns.first] & 0x0F
                : covered_attribute(frame.canvas, columns, rows);
            out[column] = colours[attribute];
        }
        previous_row = out;
    }
    if (!notice_.empty())
        draw_notice_over(surface);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_.sdl_window());
    last_present_ = real_seconds();
    cadence_.shown_at(last_present_);
    log_present();
}

void Presenter::draw_notice_over(SDL_Surface* surface)
{
    PixelRows rows { static_cast<std::uint32_t*>(surface->pixels), surface->pitch / static_cast<int>(sizeof(Uint32)) };
    NoticeColours colours { surface_colour(notice_box_colour, surface->format),
        surface_colour(notice_text_colour, surface->format) };
    draw_notice(rows, lay_out_notice(notice_, area_), colours);
}

void Presenter::log_present()
{
    if (!present_log_)
        return;
    std::fprintf(present_log_, "%.6f\n", last_present_);
    std::fflush(present_log_);
}
