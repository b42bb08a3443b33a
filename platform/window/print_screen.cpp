/*
 * Encodes the given frame as a PNG, writes it to the pictures folder and reports the outcome, good
 * or bad, on standard error and in a notice. The notice has no timer of its own: it goes only when
 * a later tick finds its time past, so the caller must keep calling tick, with times from the
 * clock that save was given.
 */
#include "platform/window/print_screen.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/common/translation.h"
#include "platform/pictures/pictures_folder.h"
#include "platform/pictures/png_encoder.h"
#include "platform/window/presenter.h"
#include "platform/window/window_life.h"
#include "platform/window/window_words.h"
#include "text/shown_text.h"

namespace {

constexpr double notice_seconds = 3;

std::tm local_now()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

// Why a picture could not be saved, in the words a teacher would use; the
// system's own words for anything rarer.
std::string reason_of(const WindowWords& words, int error)
{
    for (const auto& [number, reason] : words.reasons)
        if (number == error)
            return reason;
    return std::strerror(error);
}

std::string notice_of(const WindowWords& words, const SavedPicture& saved, const std::string& folder)
{
    if (saved.saved)
        return filled(words.picture_saved, { { "path", shown_text(saved.path) } });
    return filled(words.picture_not_saved, { { "folder", shown_text(folder) }, { "reason", reason_of(words, saved.error_number) } });
}

}

// The window, presenter and words are held by reference and must outlive this object.
PrintScreen::PrintScreen(SdlWindow& window, Presenter& presenter, PngStyle style, const WindowWords& words)
    : window_(window)
    , presenter_(presenter)
    , style_(style)
    , words_(words)
{
}

std::string PrintScreen::save(const Frame& frame, double now)
{
    std::string png = encode_png(written_picture(frame, style_));
    std::string folder = pictures_folder(process_environment);
    SavedPicture saved = save_picture(folder, png, local_now());
    std::string reported = saved.saved ? filled(translated("screen saved as {path}"), { { "path", shown_text(saved.path) } }) : saved.error;
    std::cerr << "ballistika: " << reported << std::endl;
    std::string notice = notice_of(words_, saved, folder);
    notify(notice, now);
    return notice;
}

void PrintScreen::tick(double now)
{
    // A negative time means no notice is up. One shown at 10.0 stays through a tick at 12.9 and
    // goes at 13.0.
    if (notice_until_ < 0 || now < notice_until_)
        return;
    notice_until_ = -1;
    window_.show_notice("");
    presenter_.show_notice("");
}

void PrintScreen::notify(const std::string& notice, double now)
{
    window_.show_notice(notice);
    presenter_.show_notice(notice);
    // A second save while a notice is up replaces it and starts its three seconds afresh.
    notice_until_ = now + notice_seconds;
}
