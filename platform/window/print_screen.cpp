#include "platform/window/print_screen.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/common/filled_text.h"
#include "platform/common/pictures_folder.h"
#include "platform/common/png_encoder.h"
#include "platform/common/shown_text.h"
#include "platform/window/presenter.h"
#include "platform/window/window_life.h"
#include "platform/window/window_words.h"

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
struct Reason {
    int error;
    std::string_view words;
};
constexpr std::array reasons {
    Reason { EROFS, window_words::read_only_disk },
    Reason { EACCES, window_words::no_right_to_write },
    Reason { EPERM, window_words::no_right_to_write },
    Reason { ENOSPC, window_words::disk_full },
    Reason { EDQUOT, window_words::disk_full },
    Reason { ENOENT, window_words::no_such_folder },
    Reason { ENOTDIR, window_words::file_in_place_of_folder },
    Reason { EEXIST, window_words::every_name_taken },
};

std::string reason_of(int error)
{
    for (const Reason& reason : reasons)
        if (reason.error == error)
            return std::string(reason.words);
    return std::strerror(error);
}

std::string notice_of(const SavedPicture& saved, const std::string& folder)
{
    if (saved.saved)
        return filled(window_words::picture_saved, { shown_text(saved.path) });
    return filled(window_words::picture_not_saved, { shown_text(folder), reason_of(saved.error_number) });
}

}

PrintScreen::PrintScreen(SdlWindow& window, Presenter& presenter, PngStyle style)
    : window_(window)
    , presenter_(presenter)
    , style_(style)
{
}

std::string PrintScreen::save(const Frame& frame, double now)
{
    std::string png = encode_png(written_picture(frame, style_));
    std::string folder = pictures_folder(process_environment);
    SavedPicture saved = save_picture(folder, png, local_now());
    std::cerr << "ballistika: "
              << (saved.saved ? filled(window_words::screen_saved_as, { shown_text(saved.path) }) : saved.error)
              << std::endl;
    std::string notice = notice_of(saved, folder);
    notify(notice, now);
    return notice;
}

void PrintScreen::tick(double now)
{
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
    notice_until_ = now + notice_seconds;
}
