#pragma once

// The browser's display, keyboard, clock and bell: the canvas of the page, its key
// events, the time of day and a short tone. The lesson's blocking loops give the
// browser its turn inside these calls, suspended by asyncify.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/changed_area.h"
#include "platform/common/session_log.h"
#include "platform/keys/arriving_keys.h"
#include "platform/pacing/frame_cadence.h"
#include "platform/pacing/pacing.h"
#include "platform/pacing/time_control.h"
#include "platform/pictures/written_picture.h"
#include "platform/reader/screen_reader.h"
#include "screen/language.h"
#include "screen/platform.h"

struct WebOptions {
    // The time of day that seeds the generator; without it, the real clock.
    std::optional<ClockReading> clock;
    // Multiplies the pace of the animations; 0 turns pacing off.
    double speed = 1;
    // The shape and colours of the pictures the page saves.
    PngStyle png_style;
    // The language the lesson speaks, for what a screen reader is told.
    Language language = fallback_language;
};

// The picture at one keyboard read, kept for a test.
struct Snapshot {
    Canvas canvas;
    Palette palette;
};

class WebPlatform final : public HeardPlatform {
public:
    explicit WebPlatform(WebOptions options);

    void read_keyboard(KeyQueue& queue, const Frame& frame) override;
    void frame_changed(const Frame& frame, const DrawCost& cost) override;
    ClockReading clock() override;
    void bell() override;
    void pause() override;
    void hand_back(const Frame& frame) override;

    // From the page's key handler; a key beyond the queue's capacity is dropped
    // with the bell. While the lesson is paused it gets no key: Space steps, and
    // any other key resumes.
    void key_pressed(Key key);
    // The teacher's pause, step or slow-motion switch, from a key or a button.
    void time_action(TimeAction action);
    // The paced time so far, in seconds, for a test.
    double paced_seconds() const { return time_.clock().seconds(); }

    // The next keyboard read that finds no key takes a snapshot; a settled one
    // waits for a read that sees the same picture as the read before it.
    void request_snapshot(const std::string& name, bool settled);
    const Snapshot* snapshot(const std::string& name) const;
    const SessionLog& session() const { return session_; }

    // The screen as it stands as a PNG, in the pictures' style; empty before the
    // lesson has drawn anything.
    std::string picture_png() const;

    // The page shows that the lesson has ended and offers to start it again; once,
    // however the run ended.
    void show_end();

private:
    void watch_frame(const Frame& frame);
    bool picture_unchanged_since_last_read(const Frame& frame);
    void take_snapshot(const Frame& frame);
    void hold_to_pace(const DrawCost& cost);
    void time_changed(TimeAction action);
    void hold();
    void wait_for_pace(double due_ms);
    void sleep_until(double due_ms);
    void present_if_changed();
    void convert_to_rgba(const CanvasArea& area);
    void yield_if_due();
    void sleep_ms(int milliseconds);
    double frame_due_ms() const;

    WebOptions options_;
    // The paced clock, and the teacher's pause, steps and slow motion on it.
    TimeControl time_;
    ArrivingKeys arriving_keys_;
    const Canvas* canvas_ = nullptr;
    const Palette* palette_ = nullptr;
    // The picture as RGBA, kept between presents: each converts only what changed.
    std::vector<std::uint8_t> rgba_;
    bool changed_ = false;
    // The rows drawn in since the last present and since the last keyboard read.
    DrawnRows rows_since_present_ {};
    DrawnRows rows_since_read_ {};
    double last_yield_ms_ = 0;
    FrameCadence cadence_;
    // What the canvas shows, so that an unchanged picture is not drawn again.
    std::unique_ptr<Snapshot> shown_;

    // The picture at the last keyboard read, and whether anything was drawn since.
    std::unique_ptr<Snapshot> last_read_;
    bool drawn_since_read_ = true;
    long quiet_reads_ = 0;

    bool ended_ = false;
    SessionLog session_;

    struct SnapshotRequest {
        std::string name;
        bool settled;
    };
    std::optional<SnapshotRequest> request_;
    std::map<std::string, Snapshot> snapshots_;
};
