/*
 * Runs a small state machine over the lesson's paced time. Actions reach act, either directly or
 * through key_arrived while the lesson is paused; they change the state or the slow flag and then
 * hand the result of speed() to the keeper, so that the charged pace follows both. charge advances
 * the paced clock and is where a step ends, once the clock reaches stop_at_. status and
 * announcement read the state as it stands, so they describe an action only after act has run.
 */
#include "platform/pacing/time_control.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr Key space = Key::character(' ');

// What the time shows and says, in each language.
struct TimeWords {
    Language language;
    std::string_view paused;
    std::string_view speed;
    std::string_view pause;
    std::string_view resumed;
    std::string_view step;
    std::string_view slowed;
    std::string_view normal;
    char decimal_point;
};

// The rows fill the fields of TimeWords in their order of declaration. The texts share one type,
// so two of them swapped would still compile.
constexpr std::array time_words {
    TimeWords { Language::ru, "пауза", "скорость", "Пауза", "Урок продолжается", "Шаг", "Замедление, скорость",
        "Обычная скорость", ',' },
    TimeWords { Language::en, "paused", "speed", "Paused", "The lesson goes on", "Step", "Slow motion, speed",
        "Normal speed", '.' },
    TimeWords { Language::uk, "пауза", "швидкість", "Пауза", "Урок триває", "Крок", "Сповільнення, швидкість",
        "Звичайна швидкість", ',' },
    TimeWords { Language::be, "паўза", "хуткасць", "Паўза", "Урок працягваецца", "Крок", "Запаволенне, хуткасць",
        "Звычайная хуткасць", ',' },
    TimeWords { Language::kk, "үзіліс", "жылдамдық", "Үзіліс", "Сабақ жалғасады", "Қадам", "Баяулату, жылдамдық",
        "Қалыпты жылдамдық", ',' },
};

// The language must have a row in time_words, since the iterator found is dereferenced directly.
const TimeWords& words_of(Language language)
{
    return *std::find_if(time_words.begin(), time_words.end(),
        [language](const TimeWords& words) { return words.language == language; });
}

// Speeds as the language writes numbers: "0,25" in Russian.
std::string written_number(double value, char decimal_point)
{
    char text[32];
    // Up to four significant digits without trailing zeros: a pace of 1 slowed to a quarter reads
    // "0.25", and 0.5 reads "0.5".
    std::snprintf(text, sizeof text, "%.4g", value);
    std::string written = text;
    std::replace(written.begin(), written.end(), '.', decimal_point);
    return written;
}

}

std::optional<TimeAction> time_key_pressed(std::string_view code, key_table::Held held)
{
    std::uint8_t form = key_table::form_of(held);
    // A row matches when its forms share a bit with the form held, so one row can serve several
    // modifier forms.
    auto found = std::find_if(time_keys.begin(), time_keys.end(),
        [&](const TimeKey& key) { return key.code == code && (key.forms & form) != 0; });
    return found == time_keys.end() ? std::nullopt : std::optional<TimeAction>(found->action);
}

TimeControl::TimeControl(double chosen_speed, Language language)
    : keeper_(chosen_speed)
    , chosen_speed_(chosen_speed)
    , language_(language)
{
}

// Slow motion and steps need a pace: without one (speed 0) they take the lesson's
// own pace, speed 1, as their measure.
double TimeControl::speed() const
{
    // Worked through: a chosen 2 slows to 0.5; a chosen 0 slows to 0.25; a step at a chosen 0 runs
    // at 1, for the clock would otherwise stand still and the step never end.
    double pace = chosen_speed_;
    if (slowed_)
        pace = (pace > 0 ? pace : 1.0) * slow_fraction;
    if (state_ == State::stepping && pace <= 0)
        pace = 1.0;
    return pace;
}

double TimeControl::charge(const DrawCost& cost, double now)
{
    // The operation is charged before the test, because its own cost may be what completes the
    // step. The wait it earned is returned even when the lesson pauses here.
    double due = keeper_.charge(cost, now);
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
    // Resuming goes through the pause action, which toggles: here the lesson is paused or
    // stepping, so it leads to running.
    TimeAction action = key == space ? TimeAction::step : TimeAction::pause;
    act(action, now);
    return action;
}

void TimeControl::pause_or_resume(double now)
{
    // A running step counts as paused too, so a pause action during a step lets the lesson run on
    // rather than stopping it.
    if (paused()) {
        set_state(State::running, now);
        return;
    }
    stop_at_ = keeper_.clock().seconds();
    set_state(State::paused, now);
}

void TimeControl::step(double now)
{
    // Only a running lesson measures from the clock. Otherwise the previous end counts: paused at
    // 2.0, a step ends at 2.1; if its last operation reaches 2.13, the next step still ends at
    // 2.2. A step taken during a step extends it.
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
    // The state must be stored before speed() is asked, since speed() depends on whether a step is
    // running.
    state_ = state;
    keeper_.set_speed(speed());
}

std::string TimeControl::status() const
{
    const TimeWords& words = words_of(language_);
    // The lesson shows as paused during a step as well, so the text does not flicker between
    // steps. Paused and slowed from pace 1, it reads "paused, speed 0.25" in English.
    std::string shown = paused() ? std::string(words.paused) : "";
    if (slowed_)
        shown += (shown.empty() ? "" : ", ") + std::string(words.speed) + " "
            + written_number(speed(), words.decimal_point);
    return shown;
}

std::string TimeControl::announcement(TimeAction action) const
{
    const TimeWords& words = words_of(language_);
    switch (action) {
    case TimeAction::pause:
        return std::string(paused() ? words.pause : words.resumed);
    case TimeAction::step:
        return std::string(words.step);
    case TimeAction::slow:
        return slowed_ ? std::string(words.slowed) + " " + written_number(speed(), words.decimal_point)
                       : std::string(words.normal);
    }
    return {};
}
