#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys/arriving_keys.h"
#include "platform/keys/key_recorder.h"
#include "platform/keys/key_script.h"
#include "platform/pacing/pacing.h"
#include "platform/pacing/time_control.h"
#include "platform/pictures/written_picture.h"
#include "platform/reader/screen_reader.h"
#include "platform/reader/transcript.h"
#include "platform/window/presenter.h"
#include "platform/window/print_screen.h"
#include "platform/window/speech.h"
#include "platform/window/window_bell.h"
#include "platform/window/window_life.h"
#include "platform/window/window_module.h"
#include "screen/platform.h"

union SDL_Event;


// The lesson in a desktop window: the canvas scaled to 4:3 with crisp pixels,
// keys from the keyboard (text input for characters, so the user's own layout
// gives the Russian letters), the paced clock holding animations to a pace a
// class can watch, and a beep for the bell. Everything happens inside the screen
// services' calls; only speech has a thread of its own, which the lesson never
// waits for.
class SdlPlatform final : public HeardPlatform {
public:
    explicit SdlPlatform(WindowOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void read_keyboard(KeyQueue& queue, const Frame& frame) override;
    void frame_changed(const Frame& frame, const DrawCost& cost) override;
    ClockReading clock() override;
    void bell() override { bell_.ring(); }
    void pause() override;
    void hand_back(const Frame& frame) override;

private:
    void close();

    void pump_events();
    void handle_event(const SDL_Event& event);
    void handle_key_down(const SDL_Event& event);
    [[noreturn]] void quit();

    void key_arrived(Key key);
    void time_key_pressed(TimeAction action);
    void act_on_time(TimeAction action);
    void time_changed(TimeAction action);
    void take_due_time_items();
    bool replay_takes_the_turn();
    void hold(const Frame& frame);

    void deliver_keys(KeyQueue& queue, const Frame& frame);
    void wait_quietly(const Frame& frame);
    void wait_until(double deadline, const Frame& frame);
    void remember(const Frame& frame);

    WindowOptions options_;
    const WindowWords words_ = window_words(options_.language);
    SdlWindow window_;
    Presenter presenter_ { window_ };
    PrintScreen print_screen_ { window_, presenter_, options_.png_style, words_ };
    WindowBell bell_;
    bool open_ = true;

    // The paced clock, and the teacher's pause, steps and slow motion on it.
    TimeControl time_;
    // The screen operations done so far: where a recorded pause or step stands.
    std::uint64_t operations_ = 0;
    double last_pump_ = -1;

    bool drawn_since_read_ = false;
    // The canvas and palette the screen draws on, known from its first call.
    const Canvas* canvas_ = nullptr;
    const Palette* palette_ = nullptr;
    const KeyQueue* queue_ = nullptr;
    long quiet_reads_ = 0;

    ArrivingKeys arriving_keys_;
    bool text_belongs_to_key_ = false;

    // What a screen reader would be told, heard only when it goes somewhere.
    std::optional<Transcript> transcript_;
    std::unique_ptr<Speech> speech_;

    std::optional<script::Player> player_;
    std::ofstream record_file_;
    std::unique_ptr<KeyRecorder> recorder_;
};
