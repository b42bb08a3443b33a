#include "platform/window/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "platform/common/local_time.h"
#include "platform/common/translation.h"
#include "platform/files/temporary_files.h"
#include "platform/pictures/png_writer.h"
#include "platform/window/key_mapping.h"
#include "platform/window/window_words.h"
#include "text/shown_text.h"

namespace {

// A poll loop that finds nothing new this many times in a row starts to sleep in
// the event wait between polls.
constexpr long quiet_reads_before_sleeping = 200;
constexpr int quiet_sleep_ms = 100;
// Events are collected at least this often while the lesson draws: as often as
// the fastest frames, which is soon enough for a key, and costs the display's
// connection a read a frame rather than several.
constexpr double pump_seconds = FrameCadence::shortest_seconds;

int milliseconds_until(double seconds) { return std::max(static_cast<int>(std::ceil(seconds * 1000)), 1); }

}

SdlPlatform::SdlPlatform(WindowOptions options)
    : HeardPlatform(options.language)
    , options_(std::move(options))
    , window_(options_.fullscreen, words_.title)
    , time_(options_.speed, options_.language)
{
    // SIGINT and SIGTERM close the window (see quit); SIGHUP ends the program,
    // without the temporary files of this module's writes in progress.
    remove_temporary_files_on({ SIGHUP });
    if (!options_.script.empty())
        player_.emplace(std::move(options_.script));
    if (!options_.clock && player_)
        options_.clock = player_->clock();
    // Opened only once the window is, so that a start that fails keeps an earlier recording.
    if (options_.record) {
        record_file_.open(*options_.record, std::ios::binary | std::ios::trunc);
        if (!record_file_) {
            std::string reason = std::strerror(errno);
            close();
            throw WindowError(filled(translated("cannot write the record file {path}: {reason}"),
                { { "path", shown_text(*options_.record) }, { "reason", reason } }));
        }
        recorder_ = std::make_unique<KeyRecorder>(record_file_, filled(translated("the record file {path}"), { { "path", shown_text(*options_.record) } }));
    }
    if (options_.transcript) {
        try {
            transcript_.emplace(*options_.transcript);
        } catch (const std::runtime_error& error) {
            close();
            throw WindowError(error.what());
        }
    }
    if (options_.speak || screen_reader_running())
        speech_ = Speech::open(std::cerr, std::string(code_of(options_.language)));
    if (transcript_)
        reader_.listen([this](const std::vector<std::string>& lines) { transcript_->write(lines); });
    if (speech_)
        reader_.listen([this](const std::vector<std::string>& lines) { speech_->say(lines); });
}

// The window is still open here only when the run has ended by a failure; a
// record that cannot be written then is one more.
SdlPlatform::~SdlPlatform()
{
    try {
        close();
    } catch (const RecordError& error) {
        std::fprintf(stderr, "ballistika: %s\n", error.what());
    }
}

// The last keys are written once the window is gone, so that a record that
// cannot be written ends the run with the window closed.
void SdlPlatform::close()
{
    if (!open_)
        return;
    open_ = false;
    bell_.close();
    window_.close();
    if (recorder_ && queue_)
        recorder_->finish(*queue_);
}

// ---- Keyboard ------------------------------------------------------------------

void SdlPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    reader_.announce();
    queue_ = &queue;
    remember(frame);
    pump_events();
    take_due_time_items();
    if (time_.holding())
        hold(frame);
    presenter_.settle(frame);
    presenter_.present_if_due(frame, real_seconds());
    bool nothing_new = queue.empty() && arriving_keys_.empty() && (!drawn_since_read_ || !presenter_.owes_a_frame());
    drawn_since_read_ = false;
    quiet_reads_ = nothing_new ? quiet_reads_ + 1 : 0;
    if (quiet_reads_ > quiet_reads_before_sleeping)
        wait_quietly(frame);
    deliver_keys(queue, frame);
    if (recorder_)
        recorder_->keyboard_read(queue);
    if (time_.holding())
        hold(frame);
}

// Script keys come first, one to a read that finds the queue empty; the keys typed
// meanwhile wait until the script is used up.
void SdlPlatform::deliver_keys(KeyQueue& queue, const Frame& frame)
{
    if (player_ && queue.empty()) {
        KeyQueue scripted;
        auto take_shot = [&](const std::string& name) { write_shot_png(options_.out_dir, name, frame, options_.png_style); };
        auto take_time = [&](const script::Item& item) { act_on_time(script::time_action(item.kind)); };
        if (player_->read(scripted, take_shot, take_time) == script::Player::Read::used_up)
            player_.reset();
        while (auto key = scripted.pop()) {
            queue.push(*key);
            if (recorder_)
                recorder_->key_arrived(*key);
        }
    }
    if (player_)
        return;
    arriving_keys_.deliver(queue, *this, [this](Key key) {
        if (recorder_)
            recorder_->key_arrived(key);
    });
}

// Sleeps in the event wait until an event comes, the next frame is due, or a
// little time has passed.
void SdlPlatform::wait_quietly(const Frame& frame)
{
    int timeout_ms = quiet_sleep_ms;
    if (presenter_.owes_a_frame())
        timeout_ms = std::clamp(milliseconds_until(presenter_.next_frame_due() - real_seconds()), 1, quiet_sleep_ms);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms))
        handle_event(event);
    pump_events();
    presenter_.present_if_due(frame, real_seconds());
}

void SdlPlatform::pump_events()
{
    last_pump_ = real_seconds();
    print_screen_.tick(last_pump_);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle_event(event);
}

void SdlPlatform::handle_event(const SDL_Event& event)
{
    bool text_follows_key = text_belongs_to_key_;
    text_belongs_to_key_ = false;
    switch (event.type) {
    case SDL_QUIT:
        quit();
    case SDL_KEYDOWN:
        handle_key_down(event);
        break;
    case SDL_TEXTINPUT:
        if (!text_follows_key)
            for (Key key : script::typed_keys(event.text.text))
                key_arrived(key);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            presenter_.redraw_needed();
        break;
    default:
        break;
    }
}

// A key press that gives a key of its own, or that is held with Ctrl or Alt, types
// no character: the text event that follows it is dropped, so no key counts twice.
void SdlPlatform::handle_key_down(const SDL_Event& event)
{
    const SDL_Keysym& keysym = event.key.keysym;
    text_belongs_to_key_ = types_no_text(keysym.mod);
    if (saves_picture(keysym)) {
        text_belongs_to_key_ = true;
        if (!event.key.repeat && canvas_)
            reader_.say_at_once(print_screen_.save(Frame { *canvas_, *palette_ }, real_seconds()));
        return;
    }
    if (toggles_fullscreen(keysym)) {
        text_belongs_to_key_ = true;
        if (!event.key.repeat) {
            window_.toggle_fullscreen();
            presenter_.redraw_needed();
        }
        return;
    }
    if (std::optional<TimeAction> action = time_action_of_press(keysym)) {
        text_belongs_to_key_ = true;
        if (!event.key.repeat)
            time_key_pressed(*action);
        return;
    }
    std::optional<Key> key = key_of_press(keysym);
    if (!key)
        return;
    text_belongs_to_key_ = true;
    key_arrived(*key);
}

// ---- The teacher's hand on time ------------------------------------------------

// While paused the lesson gets no key: Space steps, any other key resumes.
void SdlPlatform::key_arrived(Key key)
{
    if (time_.paused() && replay_takes_the_turn())
        return;
    if (std::optional<TimeAction> action = time_.key_arrived(key, real_seconds())) {
        time_changed(*action);
        return;
    }
    arriving_keys_.arrive(key, *this);
}

void SdlPlatform::time_key_pressed(TimeAction action)
{
    if (!replay_takes_the_turn())
        act_on_time(action);
}

void SdlPlatform::act_on_time(TimeAction action)
{
    time_.act(action, real_seconds());
    time_changed(action);
}

// Shown in the title, told to the screen reader, and kept in the record with the
// screen operations done so far.
void SdlPlatform::time_changed(TimeAction action)
{
    window_.show_status(time_.status());
    if (recorder_)
        recorder_->time_changed(script::time_item_kind(action), operations_);
    reader_.say_at_once(time_.announcement(action));
}

// The replay's pauses, steps and slow-motion switches come where the lesson was
// when they were recorded, by the screen operations done. A recorded pause holds
// the replay where it stood then; each key of the teacher's goes on to the record's
// next step or resume.
void SdlPlatform::take_due_time_items()
{
    while (player_) {
        const script::Item* item = player_->due_time_item(operations_);
        if (!item || (time_.holding() && item->kind != script::Item::Kind::slow))
            return;
        TimeAction action = script::time_action(item->kind);
        player_->pass_time_item();
        act_on_time(action);
    }
}

bool SdlPlatform::replay_takes_the_turn()
{
    if (!player_ || !time_.holding())
        return false;
    const script::Item* item = player_->due_time_item(operations_);
    if (!item || item->kind == script::Item::Kind::slow)
        return false;
    TimeAction action = script::time_action(item->kind);
    player_->pass_time_item();
    act_on_time(action);
    return true;
}

// The lesson stands still: the picture as it is stays shown, and the window only
// waits for its events, the teacher's keys among them.
void SdlPlatform::hold(const Frame& frame)
{
    while (time_.holding()) {
        int timeout_ms = quiet_sleep_ms;
        if (presenter_.owes_a_frame())
            timeout_ms = std::clamp(milliseconds_until(presenter_.next_frame_due() - real_seconds()), 1, quiet_sleep_ms);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout_ms))
            handle_event(event);
        pump_events();
        take_due_time_items();
        presenter_.present_if_due(frame, real_seconds());
    }
}

// Closing the window, SIGINT and SIGTERM end the program at once, the way the
// lesson's own end does.
void SdlPlatform::quit()
{
    close();
    throw ProgramEnd { 0 };
}

// ---- Display -------------------------------------------------------------------

void SdlPlatform::frame_changed(const Frame& frame, const DrawCost& cost)
{
    remember(frame);
    drawn_since_read_ = true;
    presenter_.frame_changed(cost.rows);
    double time = real_seconds();
    double due = time_.charge(cost, time);
    ++operations_;
    if (time - last_pump_ >= pump_seconds)
        pump_events();
    take_due_time_items();
    presenter_.present_if_due(frame, real_seconds());
    if (due > time && !time_.holding() && !presenter_.next_frame_due_after(due))
        wait_until(due, frame);
    if (time_.holding())
        hold(frame);
}

void SdlPlatform::wait_until(double deadline, const Frame& frame)
{
    for (;;) {
        pump_events();
        presenter_.present_if_due(frame, real_seconds());
        double time = real_seconds();
        double left = deadline - time;
        if (left <= 0 || time_.holding())
            return;
        if (presenter_.owes_a_frame())
            left = std::min(left, std::max(presenter_.next_frame_due() - time, 0.0));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, milliseconds_until(left)))
            handle_event(event);
    }
}

void SdlPlatform::remember(const Frame& frame)
{
    canvas_ = &frame.canvas;
    palette_ = &frame.palette;
}

// ---- Clock, the break pause, the end -------------------------------------------

ClockReading SdlPlatform::clock()
{
    ClockReading time = options_.clock ? *options_.clock : local_time_of_day();
    if (recorder_)
        recorder_->clock_read(time);
    return time;
}

// The queue is emptied after the pause, so the keys typed until then go with it.
void SdlPlatform::pause()
{
    if (canvas_) {
        Frame frame { *canvas_, *palette_ };
        double deadline = real_seconds() + break_pause_seconds(options_.speed);
        wait_until(deadline, frame);
        while (time_.holding()) {
            hold(frame);
            wait_until(deadline, frame);
        }
    }
    arriving_keys_.clear();
}

void SdlPlatform::hand_back(const Frame&)
{
    reader_.announce();
    close();
}
