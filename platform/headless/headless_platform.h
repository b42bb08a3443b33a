#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys/key_script.h"
#include "platform/pacing/pacing.h"
#include "platform/pictures/written_picture.h"
#include "platform/reader/screen_reader.h"
#include "platform/reader/transcript.h"
#include "screen/language.h"
#include "screen/platform.h"

// Exit status of a headless run whose key script was used up.
inline constexpr int script_exhausted_status = 3;

struct HeadlessOptions {
    script::Script script;
    std::string out_dir = ".";
    std::optional<std::string> screenshot;
    // Overrides a <clock> at the head of the script; without either, the real clock.
    std::optional<ClockReading> clock;
    // The pace of the paced clock whose time each shot reports; 0 stops it.
    double speed = 1.0;
    // The shape and colours of every picture written.
    PngStyle png_style;
    // Where what a screen reader would be told is written, one announcement a line.
    std::optional<std::string> transcript;
    // The language the lesson speaks, for what a screen reader is told.
    Language language = fallback_language;
};

// Keys from a script, delivered one at a time just when the program looks for one;
// screenshots as indexed PNGs, each reported with the paced time; nothing waits
// and the bell is silent.
class HeadlessPlatform final : public HeardPlatform {
public:
    HeadlessPlatform(HeadlessOptions options, std::ostream& shot_log);

    void read_keyboard(KeyQueue& queue, const Frame& frame) override;
    void frame_changed(const Frame&, const DrawCost& cost) override;
    ClockReading clock() override;
    void bell() override { }
    void pause() override { }
    void hand_back(const Frame& frame) override;

private:
    void take_shot(const std::string& name, const Frame& frame);

    HeadlessOptions options_;
    std::ostream& shot_log_;
    script::Player player_;
    PacedClock paced_clock_;
    // Only a run with a transcript hears the texts.
    std::optional<Transcript> transcript_;
};
