#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/platform.h"

// A platform for watching a page at work: keys from a list, each of which may
// first run an action (mark a pixel, say), and a callback after every drawing
// call. When the keys are used up the program ends as a headless run does.
class WatchingPlatform final : public Platform {
public:
    struct Step {
        Key key;
        std::function<void()> before {};
    };

    explicit WatchingPlatform(std::vector<Step> steps = {})
        : steps_(std::move(steps))
    {
    }

    std::function<void(const Frame&)> on_frame;

    void read_keyboard(KeyQueue& queue, const Frame&) override
    {
        if (!queue.empty())
            return;
        if (next_ == steps_.size())
            throw ProgramEnd { script_exhausted_status };
        const Step& step = steps_[next_++];
        if (step.before)
            step.before();
        queue.push(step.key);
    }
    void frame_changed(const Frame& frame, const DrawCost&) override
    {
        if (on_frame)
            on_frame(frame);
    }
    ClockReading clock() override { return ClockReading { 12, 0, 0, 0 }; }
    void bell() override { }
    void pause() override { }
    void hand_back(const Frame&) override { }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};
