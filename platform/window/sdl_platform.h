#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/key_recorder.h"
#include "platform/common/key_script.h"
#include "platform/common/pacing.h"
#include "screen/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

struct WindowOptions {
    bool fullscreen = false;
    // The pace of the animations; 0 draws as fast as the machine can.
    double speed = 1.0;
    // The seed time; without it, a <clock> at the head of the script, or the real clock.
    std::optional<ClockReading> clock;
    // Keys replayed before the keyboard takes over; their shots go to out_dir.
    script::Script script;
    std::string out_dir = ".";
    // Where the session's keys are written as a key script.
    std::optional<std::string> record;
};

// The window cannot be opened: there is no display, or the library failed.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lesson in a desktop window: the canvas scaled to 4:3 with crisp pixels,
// keys from the keyboard (text input for characters, so the user's own layout
// gives the Russian letters), the paced clock holding animations to a pace a
// class can watch, and a beep for the bell. Everything happens inside the screen
// services' calls; there is no thread of its own.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(WindowOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void read_keyboard(KeyQueue& queue, const Frame& frame) override;
    void frame_changed(const Frame& frame, const DrawCost& cost) override;
    ClockReading clock() override;
    void bell() override;
    void pause() override;
    void hand_back(const Frame& frame) override;

private:
    void open_window();
    void open_audio();
    void close();

    void pump_events();
    void handle_event(const SDL_Event& event);
    void handle_key_down(const SDL_Event& event);
    void handle_text(const char* utf8);
    void arrive(Key key);
    void toggle_fullscreen();
    [[noreturn]] void quit();

    void deliver_keys(KeyQueue& queue, const Frame& frame);
    void wait_quietly(const Frame& frame);
    void wait_until(double deadline, const Frame& frame);
    void remember(const Frame& frame);
    void present_if_due(const Frame& frame);
    void present(const Frame& frame);
    bool shows(const Frame& frame) const;
    double now() const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t audio_device_ = 0;
    bool audio_tried_ = false;
    bool open_ = false;

    PacedClock paced_clock_;
    PaceGate pace_gate_;
    double frame_seconds_ = 1.0 / 60;
    double last_present_ = -1;
    double last_pump_ = -1;

    // What the window shows, to present only what changed.
    Canvas shown_canvas_ {};
    Palette shown_palette_ {};
    bool shown_ = false;
    bool dirty_ = false;
    bool drawn_since_read_ = false;
    bool must_redraw_ = false;
    // The canvas and palette the screen draws on, known from its first call.
    const Canvas* canvas_ = nullptr;
    const Palette* palette_ = nullptr;
    const KeyQueue* queue_ = nullptr;
    long quiet_reads_ = 0;

    std::deque<Key> arrived_keys_;
    bool text_belongs_to_key_ = false;

    std::optional<script::Player> player_;
    std::ofstream record_file_;
    std::unique_ptr<KeyRecorder> recorder_;
};
