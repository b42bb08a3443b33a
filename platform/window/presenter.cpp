#include "platform/window/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/common/changed_area.h"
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
    if (const char* pictures_path = std::getenv("BALLISTIKA_PRESENT_PICTURES"); pictures_path && *pictures_path)
        present_pictures_ = std::fopen(pictures_path, "wb");
}

Presenter::~Presenter()
{
    if (present_log_)
        std::fclose(present_log_);
    if (present_pictures_)
        std::fclose(present_pictures_);
}

double Presenter::next_frame_due() const { return cadence_.next_due(); }

void Presenter::show_notice(std::string notice)
{
    notice_ = std::move(notice);
    must_redraw_ = true;
}

void Presenter::settle(const Frame& frame)
{
    if (dirty_ && shows(frame)) {
        dirty_ = false;
        rows_since_present_ = DrawnRows::none();
    }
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
    return shown_ && shown_palette_ == frame.palette && rows_equal(shown_canvas_, frame.canvas, rows_since_present_);
}

void Presenter::fit_to(int width, int height)
{
    surface_width_ = width;
    surface_height_ = height;
    area_ = shown_area(width, height);
    column_spans_ = covered_spans(Canvas::width, area_.width);
    row_spans_ = covered_spans(Canvas::height, area_.height);
}

// Only the picture rows that show a changed canvas row are scaled and sent to the
// display: during an animation a few dozen of the 960. A new palette, a new size
// or a window that asks for it has the whole picture drawn and sent again.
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
    if (surface->w != surface_width_ || surface->h != surface_height_)
        redraw = true;
    if (redraw) {
        fit_to(surface->w, surface->h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    bool whole = redraw || !shown_ || shown_palette_ != frame.palette;
    std::vector<SDL_Rect> sent = whole ? std::vector<SDL_Rect> {} : changed_rows(frame.canvas);
    copy_rows(frame.canvas, shown_canvas_, whole ? DrawnRows {} : rows_since_present_);
    rows_since_present_ = DrawnRows::none();
    shown_palette_ = frame.palette;
    shown_ = true;

    std::array<Uint32, 16> colours = surface_colours(frame.palette, surface->format);
    SDL_LockSurface(surface);
    if (whole)
        scale_rows(surface, frame.canvas, colours, 0, area_.height);
    for (const SDL_Rect& rows : sent)
        scale_rows(surface, frame.canvas, colours, rows.y - area_.top, rows.y - area_.top + rows.h);
    if (!notice_.empty())
        draw_notice_over(surface, whole, sent);
    SDL_UnlockSurface(surface);
    if (whole)
        SDL_UpdateWindowSurface(window_.sdl_window());
    else
        SDL_UpdateWindowSurfaceRects(window_.sdl_window(), sent.data(), static_cast<int>(sent.size()));
    last_present_ = real_seconds();
    cadence_.shown_at(last_present_);
    log_present(frame);
}

// The picture rows, in window rows, that show a canvas row that differs from the
// one shown: runs of neighbouring rows, each as one rectangle the width of the
// shown area.
std::vector<SDL_Rect> Presenter::changed_rows(const Canvas& canvas) const
{
    std::array<bool, Canvas::height> changed {};
    int last = std::min(rows_since_present_.last, Canvas::height - 1);
    for (int y = std::max(rows_since_present_.first, 0); y <= last; ++y)
        changed[static_cast<std::size_t>(y)] = !rows_equal(canvas, shown_canvas_, DrawnRows { y, y });
    std::vector<SDL_Rect> runs;
    for (int row = 0; row < area_.height; ++row) {
        CoveredSpan canvas_rows = row_spans_[static_cast<std::size_t>(row)];
        bool shows_a_change = false;
        for (int y = canvas_rows.first; y < canvas_rows.last; ++y)
            shows_a_change = shows_a_change || changed[static_cast<std::size_t>(y)];
        if (!shows_a_change)
            continue;
        int top = area_.top + row;
        if (!runs.empty() && runs.back().y + runs.back().h == top)
            ++runs.back().h;
        else
            runs.push_back(SDL_Rect { area_.left, top, area_.width, 1 });
    }
    return runs;
}

// Picture rows first..last (not included) of the shown area, scaled from the
// canvas; a row that shows the same canvas rows as the one above it is copied.
void Presenter::scale_rows(SDL_Surface* surface, const Canvas& canvas, const std::array<Uint32, 16>& colours,
    int first, int last)
{
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const Uint32* previous_row = nullptr;
    for (int row = first; row < last; ++row) {
        auto* out = reinterpret_cast<Uint32*>(pixels + (area_.top + row) * surface->pitch) + area_.left;
        CoveredSpan rows = row_spans_[static_cast<std::size_t>(row)];
        if (previous_row && same_span(rows, row_spans_[static_cast<std::size_t>(row - 1)])) {
            std::memcpy(out, previous_row, static_cast<std::size_t>(area_.width) * sizeof(Uint32));
            continue;
        }
        bool one_row = rows.last - rows.first == 1;
        const std::uint8_t* canvas_row = canvas.pixels.data() + rows.first * Canvas::width;
        for (int column = 0; column < area_.width; ++column) {
            CoveredSpan columns = column_spans_[static_cast<std::size_t>(column)];
            std::uint8_t attribute = one_row && columns.last - columns.first == 1
                ? canvas_row[columns.first] & 0x0F
                : covered_attribute(canvas, columns, rows);
            out[column] = colours[attribute];
        }
        previous_row = out;
    }
}

// The notice is drawn again over rows scaled anew beneath it, and its box is sent
// with them.
void Presenter::draw_notice_over(SDL_Surface* surface, bool whole, std::vector<SDL_Rect>& sent)
{
    NoticeBox notice = lay_out_notice(notice_, area_);
    const NoticeRect& box = notice.box;
    bool under_a_change = std::any_of(sent.begin(), sent.end(),
        [&](const SDL_Rect& rows) { return rows.y < box.top + box.height && box.top < rows.y + rows.h; });
    if (!whole && !under_a_change)
        return;
    PixelRows rows { static_cast<std::uint32_t*>(surface->pixels), surface->pitch / static_cast<int>(sizeof(Uint32)) };
    NoticeColours colours { surface_colour(notice_box_colour, surface->format),
        surface_colour(notice_text_colour, surface->format) };
    draw_notice(rows, notice, colours);
    if (!whole)
        sent.push_back(SDL_Rect { box.left, box.top, box.width, box.height });
}

void Presenter::log_present(const Frame& frame)
{
    if (present_log_) {
        std::fprintf(present_log_, "%.6f\n", last_present_);
        std::fflush(present_log_);
    }
    if (present_pictures_) {
        std::fwrite(frame.canvas.pixels.data(), 1, frame.canvas.pixels.size(), present_pictures_);
        std::fwrite(frame.palette.data(), 1, frame.palette.size(), present_pictures_);
        std::fflush(present_pictures_);
    }
}
