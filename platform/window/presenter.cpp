#include "platform/window/presenter.h"

#include <SDL.h>

#include <cstdint>

#include "platform/common/palette_colours.h"
#include "platform/window/window_life.h"

Presenter::Presenter(SdlWindow& window)
    : window_(window)
{
}

double Presenter::next_frame_due() const { return last_present_ + window_.frame_seconds(); }

void Presenter::settle(const Frame& frame)
{
    if (dirty_ && shows(frame))
        dirty_ = false;
}

void Presenter::present_if_due(const Frame& frame, double now)
{
    if (!dirty_ && !must_redraw_)
        return;
    if (now - last_present_ < window_.frame_seconds())
        return;
    present(frame);
}

bool Presenter::shows(const Frame& frame) const
{
    return shown_ && shown_palette_ == frame.palette && shown_canvas_ == frame.canvas;
}

void Presenter::present(const Frame& frame)
{
    bool redraw = must_redraw_;
    must_redraw_ = false;
    dirty_ = false;
    if (shows(frame) && !redraw)
        return;
    shown_canvas_ = frame.canvas;
    shown_palette_ = frame.palette;
    shown_ = true;
    std::array<std::uint32_t, 16> argb = palette_argb(frame.palette);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(window_.texture(), nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < Canvas::height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < Canvas::width; ++x)
                row[x] = argb[frame.canvas.at(x, y) & 0x0F];
        }
        SDL_UnlockTexture(window_.texture());
    }
    SDL_RenderClear(window_.renderer());
    SDL_RenderCopy(window_.renderer(), window_.texture(), nullptr, nullptr);
    SDL_RenderPresent(window_.renderer());
    last_present_ = real_seconds();
}
