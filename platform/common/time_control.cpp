/*
 * Runs the lesson's pausing, stepping and slow motion on top of keeper_, which does the pacing.
 * Key presses become actions, act changes the state or the slow flag, and the resulting speed() is
 * handed to the keeper each time. While stepping, charge watches the keeper's clock and pauses
 * once it reaches stop_at_, which is measured on that clock and not on the callers' now.
 */
#include "platform/common/time_control.h"

#include <algorithm>
#include <cstdio>

#include "platform/common/common_words.h"
#include "platform/common/filled_text.h"

namespace {

constexpr Key space = Key::character(' ');

// Speeds as a Russian text writes numbers: "0,25".
std::string russian_number(double value)
{
    char text[32];
    // Four significant digits without trailing zeros: 0.25 gives "0,25" and 1.0 gives "1".
    std::snprintf(text, sizeof text, "%.4g", value);
    std::string written = text;
    std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

}

std::optional<TimeAction> time_key_pressed(std::string_view code, key_table::Held held)
{
    std::uint8_t form = key_table::form_of(held);
    // The forms of a key are a bit set, so one entry can match several held states.
    auto found = std::find_if(time_keys.begin(), time_keys.end(),
        [&](const TimeKey& key) { return key.code == code && (key.forms & form) != 0; });
    return found == time_keys.end() ? std::nullopt : std::optional<TimeAction>(found->action);
}

TimeControl::TimeControl(double chosen_speed)
    : keeper_(chosen_speed)
    , chosen_speed_(chosen_speed)
{
}

// Slow motion and steps need a pace: without one (speed 0) they take the lesson's
// own pace, speed 1, as their measure.
double TimeControl::speed() const
{
    double pace = chosen_speed_;
    if (slowed_)
        pace = (pace > 0 ? pace : 1.0) * slow_fraction;
    if (state_ == State::stepping && pace <= 0)
        pace = 1.0;
    return pace;
}

double TimeControl::charge(const DrawCost& cost, double now)
{
    double due = keeper_.charge(cost, now);
    // Checked after the charge, so the drawing that reaches the stop is still charged at the
    // stepping pace.
    if (state_ == State::stepping && keeper_.clock().seconds() >= stop_at_)
        set_state(State::paused, now);
    return due;
}

void TimeControl::act(TimeAction action, double now)
{
    switch (action) {
    case TimeAction::pause:
        pause_or_resume(now);
        return;
    case TimeAction::step:
        step(now);
        return;
    case TimeAction::slow:
        slowed_ = !slowed_;
        keeper_.set_speed(speed());
        return;
    }
}

std::optional<TimeAction> TimeControl::key_arrived(Key key, double now)
{
    if (!paused())
        return std::nullopt;
    // While paused, a space steps and any other key resumes, as the pause action toggles. An empty
    // result means the key was not used here.
    TimeAction action = key == space ? TimeAction::step : TimeAction::pause;
    act(action, now);
    return action;
}

void TimeControl::pause_or_resume(double now)
{
    if (paused()) {
        set_state(State::running, now);
        return;
    }
    stop_at_ = keeper_.clock().seconds();
    set_state(State::paused, now);
}

void TimeControl::step(double now)
{
    // Only a step from running starts at the current clock. Otherwise it extends the earlier stop:
    // two quick steps from a stop at 10 end at 10 plus twice step_seconds, and an overshoot of the
    // last stop doesn't add up.
    if (state_ == State::running)
        stop_at_ = keeper_.clock().seconds();
    stop_at_ += step_seconds;
    set_state(State::stepping, now);
}

// A lesson that goes on after standing still starts its pace afresh: no jump, and
// no catching up on the time it stood.
void TimeControl::set_state(State state, double now)
{
    if (state_ == State::paused && state != State::paused)
        keeper_.resume(now);
    // Must precede speed(), which reads the state to decide whether a step needs a pace.
    state_ = state;
    keeper_.set_speed(speed());
}

std::string TimeControl::status() const
{
    std::string shown = paused() ? std::string(common_words::paused_state) : "";
    if (!slowed_)
        return shown;
    std::string slowed = filled(common_words::slowed_state, { russian_number(speed()) });
    return shown.empty() ? slowed : filled(common_words::states_joined, { shown, slowed });
}

std::string TimeControl::announcement(TimeAction action) const
{
    // Describes the state after the action, so act must have run first: a pause action that
    // resumed the lesson is announced as resuming.
    switch (action) {
    case TimeAction::pause:
        return std::string(paused() ? common_words::pause_said : common_words::resume_said);
    case TimeAction::step:
        return std::string(common_words::step_said);
    case TimeAction::slow:
        return slowed_ ? filled(common_words::slow_said, { russian_number(speed()) })
                       : std::string(common_words::normal_speed_said);
    }
    return {};
}
