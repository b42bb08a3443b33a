#include "tools/make_icon/battlefield_picture.h"

#include <stdexcept>

#include "lesson/pages.h"
#include "platform/keys/key_script.h"
#include "screen/platform.h"

namespace {

// From the title to the menu, down to the shot task, into it.
constexpr const char* keys_to_battlefield = "<clock 12:00:00.00><Enter><Down><Enter>";

struct PictureTaken { };

// Hands the lesson the keys one by one and keeps the screen at the first read
// after the last of them: the answer entry's wait for the angle.
class PicturePlatform final : public Platform {
public:
    explicit PicturePlatform(BattlefieldPicture& picture)
        : picture_(picture)
        , player_(script::parse(keys_to_battlefield))
    {
    }

    void read_keyboard(KeyQueue& queue, const Frame& frame) override
    {
        if (!queue.empty())
            return;
        if (player_.read(queue, [](const std::string&) {}) != script::Player::Read::used_up)
            return;
        picture_.canvas = frame.canvas;
        picture_.palette = frame.palette;
        throw PictureTaken {};
    }
    void frame_changed(const Frame&, const DrawCost&) override { }
    ClockReading clock() override { return *player_.clock(); }
    void bell() override { }
    void pause() override { }
    void hand_back(const Frame&) override { }

private:
    BattlefieldPicture& picture_;
    script::Player player_;
};

}

std::unique_ptr<BattlefieldPicture> draw_battlefield_picture()
{
    auto picture = std::make_unique<BattlefieldPicture>();
    PicturePlatform platform(*picture);
    Screen screen(platform);
    Lesson lesson { screen };
    try {
        run_lesson(lesson, lesson_pages());
    } catch (const PictureTaken&) {
        return picture;
    } catch (const ProgramEnd&) {
        throw std::runtime_error("the lesson ended before the battlefield was drawn");
    }
}
