#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/platform.h"

class KeyRecorder;

// The display of the tests: keys from a list, a clock that reads what the test
// sets, and counts of what the screen services asked for. A test that wants more
// (the frames, their costs, the texts) watches through the callbacks; nothing is
// kept by itself, so that long runs hold the same memory throughout. When the keys
// are used up, the next read that finds the queue empty ends the program as a
// headless run does. Put in front of a real display, it counts and watches the
// same way and passes every call on; the keys and the clock are then the display's.
class FakePlatform final : public Platform {
public:
    // What happens at one keyboard read that finds the queue empty: first the
    // action (a look at the screen, say), then the keys typed since the read
    // before go into the queue: one, several when they were typed while the
    // program was busy, or none.
    struct Read {
        std::vector<Key> keys {};
        std::function<void()> before {};
    };

    explicit FakePlatform(std::vector<Read> reads = {});
    explicit FakePlatform(Platform& display);

    // The reads that type a key script: each key at a read of its own, and an
    // <idle N> as N reads that find nothing. Scripts with shots or a seed time
    // are refused (std::invalid_argument): those belong to a headless run.
    static std::vector<Read> reads_of(std::string_view key_script);

    void read_keyboard(KeyQueue& queue, const Frame& frame) override;
    void frame_changed(const Frame& frame, const DrawCost& cost) override;
    void text_written(const StringDesc& text, TextPlace place, TextKind kind) override;
    void picture_described(const StringDesc& words, TextPlace place) override;
    void choice_marked(const StringDesc& item, int position, int count) override;
    void page_began() override;
    ClockReading clock() override;
    void bell() override;
    void pause() override;
    void hand_back(const Frame& frame) override;

    ClockReading time { 12, 0, 0, 0 };
    // Told what a backend tells its recorder: the clock read, each key that
    // arrived, every keyboard read and the end of the run when the keys are used up.
    KeyRecorder* recorder = nullptr;

    std::function<void(const Frame&, const DrawCost&)> on_frame;
    std::function<void(const StringDesc&, TextPlace, TextKind)> on_text;

    int keyboard_reads = 0;
    int frames = 0;
    int bells = 0;
    int pauses = 0;
    int hand_backs = 0;
    int pages_begun = 0;

private:
    void type_next_keys(KeyQueue& queue);

    std::vector<Read> reads_;
    std::size_t next_read_ = 0;
    Platform* display_ = nullptr;
};
