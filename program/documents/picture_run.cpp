/*
 * Runs the lesson against a platform that draws nothing and keeps chosen screens in memory. The
 * lesson asks the platform for keys, the script's player answers, and a shot in the script stores
 * the frame of that moment under its name. When the script is used up, ProgramEnd carries a status
 * of its own out through the lesson, and that status tells a complete run from one that ended
 * early.
 */
#include "program/documents/picture_run.h"

#include <stdexcept>

#include "platform/common/translation.h"
#include "platform/keys/key_script.h"
#include "program/run.h"

namespace {

// Keys from the script, one to a read that finds the queue empty; the run ends
// when they are used up.
class PictureTaker final : public Platform {
public:
    PictureTaker(script::Script script, ClockReading clock)
        : player_(std::move(script))
        , clock_(clock)
    {
    }

    void read_keyboard(KeyQueue& queue, const Frame& frame) override
    {
        // Keys already waiting are read first, so the script moves on only when the lesson has
        // used them.
        if (!queue.empty())
            return;
        // Stores a copy, as the frame goes on changing; a name used twice keeps the later screen.
        auto take = [&](const std::string& name) { pictures_[name] = ScreenPicture { frame.canvas, frame.palette }; };
        if (player_.read(queue, take) == script::Player::Read::used_up)
            throw ProgramEnd { used_up_status };
    }
    void frame_changed(const Frame&, const DrawCost&) override { }
    ClockReading clock() override { return clock_; }
    void bell() override { }
    void pause() override { }
    void hand_back(const Frame&) override { }

    static constexpr int used_up_status = 3;
    // Callable only on an expiring taker, because it empties the map.
    std::map<std::string, ScreenPicture> taken() && { return std::move(pictures_); }

private:
    std::map<std::string, ScreenPicture> pictures_;
    script::Player player_;
    ClockReading clock_;
};

}

std::map<std::string, ScreenPicture> pictures_of_run(
    std::string_view script_text, ClockReading clock, Language language)
{
    script::Script script;
    try {
        script = script::parse(script_text);
    } catch (const script::Error& error) {
        throw std::runtime_error(
            filled(translated("the pictures' key script: {problem}"), { { "problem", error.what() } }));
    }
    PictureTaker taker { std::move(script), clock };
    int status = run_lesson_on(taker, nullptr, language);
    if (status != PictureTaker::used_up_status)
        throw std::runtime_error(filled(translated("the lesson ended before its pictures were taken (status {status})"),
            { { "status", std::to_string(status) } }));
    return std::move(taker).taken();
}
