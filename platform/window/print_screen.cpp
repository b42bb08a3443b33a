#include "platform/window/print_screen.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/common/pictures_folder.h"
#include "platform/common/png_encoder.h"
#include "platform/common/shown_text.h"
#include "platform/window/presenter.h"
#include "platform/window/window_life.h"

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
    const char* words;
};
constexpr std::array reasons {
    Reason { EROFS, "диск только для чтения" },
    Reason { EACCES, "нет права на запись" },
    Reason { EPERM, "нет права на запись" },
    Reason { ENOSPC, "на диске нет места" },
    Reason { EDQUOT, "на диске нет места" },
    Reason { ENOENT, "нет такой папки" },
    Reason { ENOTDIR, "на месте папки файл" },
    Reason { EEXIST, "все имена файлов заняты" },
};

std::string reason_of(int error)
{
    for (const Reason& reason : reasons)
        if (reason.error == error)
            return reason.words;
    return std::strerror(error);
}

std::string notice_of(const SavedPicture& saved, const std::string& folder)
{
    if (saved.saved)
        return "Снимок сохранён: " + shown_text(saved.path);
    return "Снимок не сохранён в " + shown_text(folder) + ": " + reason_of(saved.error_number);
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
    std::cerr << "ballistika: " << (saved.saved ? "screen saved as " + shown_text(saved.path) : saved.error) << std::endl;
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
