#include "platform/window/print_screen.h"

#include <ctime>
#include <iostream>

#include "platform/common/pictures_folder.h"
#include "platform/common/png_encoder.h"
#include "platform/window/window_life.h"

namespace {

constexpr double notice_seconds = 4;

std::tm local_now()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

}

PrintScreen::PrintScreen(SdlWindow& window, PngStyle style)
    : window_(window)
    , style_(style)
{
}

bool PrintScreen::is_print_screen(const SDL_Keysym& keysym)
{
    return keysym.sym == SDLK_PRINTSCREEN && !(keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI));
}

void PrintScreen::save(const Frame& frame, double now)
{
    std::string png = encode_png(written_picture(frame, style_));
    SavedPicture saved = save_picture(pictures_folder(process_environment), png, local_now());
    notify(saved.saved ? "screen saved as " + saved.path : saved.error, now);
}

void PrintScreen::tick(double now)
{
    if (notice_until_ < 0 || now < notice_until_)
        return;
    notice_until_ = -1;
    window_.show_notice("");
}

void PrintScreen::notify(const std::string& notice, double now)
{
    std::cerr << "ballistika: " << notice << std::endl;
    window_.show_notice(notice);
    notice_until_ = now + notice_seconds;
}
