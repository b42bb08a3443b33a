#pragma once

// The teacher's hand on the lesson's time: a pause that freezes the lesson where it
// stands, single steps of a tenth of a second of paced time, and slow motion at a
// quarter of the chosen pace. The window and the page each keep one, so that both
// behave alike; it owns their paced clock, since a step is measured in it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pacing/pacing.h"
#include "screen/key.h"
#include "screen/key_table.h"
#include "screen/language.h"

enum class TimeAction : std::uint8_t { pause, step, slow };

// A key of the teacher's, by its physical key (a KeyboardEvent.code name) and the
// modifier forms it is taken in, as the key table gives its rows. The key table has
// no row for any of these, so they reach the lesson as nothing and taking them
// takes nothing from it. Space while paused is a key of the lesson's; it steps by
// TimeControl::key_arrived.
struct TimeKey {
    std::string_view code;
    std::uint8_t forms;
    TimeAction action;
};

// Pause and Scroll Lock, and for keyboards without them (most laptops) Ctrl with
// the space bar and Ctrl with the comma key. Ctrl+Pause is Ctrl+Break, a key of the
// lesson's, and is left to it.
inline constexpr std::array time_keys {
    TimeKey { "Pause", key_table::form::plain_or_shift, TimeAction::pause },
    TimeKey { "Space", key_table::form::ctrl, TimeAction::pause },
    TimeKey { "ScrollLock", key_table::form::plain_or_shift, TimeAction::slow },
    TimeKey { "Comma", key_table::form::ctrl, TimeAction::slow },
};

// The teacher's action of a press of the physical key with these modifiers, or
// nothing.
std::optional<TimeAction> time_key_pressed(std::string_view code, key_table::Held held);

class TimeControl {
public:
    static constexpr double step_seconds = 0.1;
    static constexpr double slow_fraction = 0.25;

    // chosen_speed is the pace as --speed gives it; 0 draws without waiting. What
    // it shows and says is in the language.
    explicit TimeControl(double chosen_speed, Language language = fallback_language);

    // An operation has finished at real time now (seconds of any steady clock): it
    // is charged, and a step that has run its time pauses the lesson. Returns the
    // real time until which to hold the lesson back, now or earlier for none.
    double charge(const DrawCost& cost, double now);

    // Pause stops a running lesson and resumes a paused one; a step runs the lesson
    // on for step_seconds of paced time from where it stands and pauses it again
    // (a running lesson pauses after it); slow switches between the chosen pace and
    // a quarter of it. Now is real time, from which a resumed lesson goes on.
    void act(TimeAction action, double now);

    // A key for the lesson has arrived. While paused the lesson does not get it:
    // Space takes a step and any other key resumes. Returns the action taken, or
    // nothing when the lesson gets the key.
    std::optional<TimeAction> key_arrived(Key key, double now);

    // The lesson must wait: it is paused and has no step to run.
    bool holding() const { return state_ == State::paused; }
    // Paused or running a step: shown as paused, and keys are kept from the lesson.
    bool paused() const { return state_ != State::running; }
    bool slowed() const { return slowed_; }
    // The pace the lesson runs at, as --speed gives it.
    double speed() const;

    const PacedClock& clock() const { return keeper_.clock(); }

    // What the window's title and the page's badge show: empty while the lesson
    // runs at the chosen pace, else "пауза", the slowed speed ("скорость 0,25"), or
    // both (in Russian; each language has its words).
    std::string status() const;
    // The line a screen reader is told after the action.
    std::string announcement(TimeAction action) const;

private:
    enum class State : std::uint8_t { running, stepping, paused };

    void pause_or_resume(double now);
    void step(double now);
    void set_state(State state, double now);

    PaceKeeper keeper_;
    double chosen_speed_;
    Language language_;
    State state_ = State::running;
    bool slowed_ = false;
    // The paced time where the lesson was paused, or where its step ends: steps
    // follow on from each other's ends, so that N steps run N tenths of a second
    // within one operation's cost.
    double stop_at_ = 0;
};
