#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/common/changed_area.h"
#include "platform/common/local_time.h"
#include "platform/pacing/frame_cadence.h"
#include "platform/pictures/palette_colours.h"
#include "platform/pictures/png_encoder.h"

// The page's side of the platform (apps/web/page.js).
// The whole picture as RGBA where it lies in the module's memory, and the area of
// it that changed since the last one, the only part drawn.
EM_JS(void, js_present, (const std::uint8_t* rgba, int width, int height, int left, int top, int right, int bottom), {
    ballistikaPage.present(rgba, width, height, left, top, right - left + 1, bottom - top + 1);
});
EM_JS(void, js_bell, (), { ballistikaPage.bell(); });
EM_JS(void, js_announce, (const char* utf8), { ballistikaPage.announce(UTF8ToString(utf8)); });
EM_JS(void, js_lesson_ended, (), { ballistikaPage.lessonEnded(); });
// The badge beside the canvas and the state of the time buttons.
EM_JS(void, js_time_changed, (const char* status, int paused, int slowed),
    { ballistikaPage.timeChanged(UTF8ToString(status), paused !== 0, slowed !== 0); });
// Suspends the lesson until a key arrives, a test asks for a snapshot, or the time
// is up.
EM_JS(void, js_sleep_until_key, (int timeout_ms), {
    Asyncify.handleSleep(function(wakeUp) { ballistikaPage.sleepUntilKey(timeout_ms, wakeUp); });
});

namespace {

// A lesson that only waits for a key sleeps until one comes; it looks again this
// often all the same.
constexpr int quiet_sleep_ms = 1000;
// A loop that draws nothing new between this many reads in a row only waits; one
// unchanged read is not enough, since an animation's step may change nothing (a
// star burst off the screen, say) and must not stall it.
constexpr long quiet_reads_before_sleeping = 64;

}

// ---- WebPlatform -------------------------------------------------------------

WebPlatform::WebPlatform(WebOptions options)
    : HeardPlatform(options.language)
    , options_(std::move(options))
    , time_(options_.speed, options_.language)
    , rgba_(Canvas::width * Canvas::height * 4)
    , last_yield_ms_(emscripten_get_now())
{
    // The page's reader region takes each announcement at once, one line a line.
    reader_.listen([](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        if (!text.empty())
            js_announce(text.c_str());
    });
}

// Each read announces what changed since the last. A read is quiet when the
// picture is the same as at the previous read: the lesson only waits, and sleeps
// until a key comes. A read that finds no key is logged after any snapshot it
// takes, as a key script would have it.
void WebPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    watch_frame(frame);
    reader_.announce();
    hold();
    bool unchanged = picture_unchanged_since_last_read(frame);
    quiet_reads_ = unchanged ? quiet_reads_ + 1 : 0;
    bool quiet = quiet_reads_ >= quiet_reads_before_sleeping;
    if (!quiet)
        yield_if_due();
    arriving_keys_.deliver(queue, *this, [](Key) { });

    KeyQueue waiting = queue;
    if (std::optional<Key> next = waiting.pop()) {
        session_.key_read(*next);
        return;
    }
    if (request_ && (unchanged || !request_->settled))
        take_snapshot(frame);
    session_.empty_read();
    if (quiet && arriving_keys_.empty() && !request_) {
        present_if_changed();
        js_sleep_until_key(quiet_sleep_ms);
        last_yield_ms_ = emscripten_get_now();
    }
}

void WebPlatform::frame_changed(const Frame& frame, const DrawCost& cost)
{
    watch_frame(frame);
    changed_ = true;
    drawn_since_read_ = true;
    rows_since_read_.add(cost.rows);
    rows_since_present_.add(cost.rows);
    hold_to_pace(cost);
    hold();
}

ClockReading WebPlatform::clock()
{
    if (options_.clock)
        return *options_.clock;
    return local_time_of_day();
}

void WebPlatform::bell() { js_bell(); }

// The queue is emptied after the pause, so the keys typed until then go with it.
void WebPlatform::pause()
{
    double due_ms = emscripten_get_now() + break_pause_seconds(options_.speed) * 1000;
    sleep_until(due_ms);
    while (time_.holding()) {
        hold();
        sleep_until(due_ms);
    }
    arriving_keys_.clear();
}

void WebPlatform::hand_back(const Frame& frame)
{
    watch_frame(frame);
    reader_.announce();
    show_end();
}

void WebPlatform::show_end()
{
    if (ended_)
        return;
    ended_ = true;
    js_lesson_ended();
}

void WebPlatform::key_pressed(Key key)
{
    if (std::optional<TimeAction> action = time_.key_arrived(key, emscripten_get_now() / 1000)) {
        time_changed(*action);
        return;
    }
    arriving_keys_.arrive(key, *this);
}

void WebPlatform::time_action(TimeAction action)
{
    time_.act(action, emscripten_get_now() / 1000);
    time_changed(action);
}

// Shown in the badge and on the buttons, and told to the screen reader.
void WebPlatform::time_changed(TimeAction action)
{
    js_time_changed(time_.status().c_str(), time_.paused() ? 1 : 0, time_.slowed() ? 1 : 0);
    reader_.say_at_once(time_.announcement(action));
}

// The lesson stands still, the picture as it is on the canvas, and sleeps until a
// key or a button wakes it.
void WebPlatform::hold()
{
    if (!time_.holding())
        return;
    present_if_changed();
    while (time_.holding())
        js_sleep_until_key(quiet_sleep_ms);
    last_yield_ms_ = emscripten_get_now();
}

void WebPlatform::request_snapshot(const std::string& name, bool settled) { request_ = SnapshotRequest { name, settled }; }

const Snapshot* WebPlatform::snapshot(const std::string& name) const
{
    auto found = snapshots_.find(name);
    return found == snapshots_.end() ? nullptr : &found->second;
}

std::string WebPlatform::picture_png() const
{
    if (!canvas_)
        return {};
    return encode_png(written_picture(Frame { *canvas_, *palette_ }, options_.png_style));
}

void WebPlatform::watch_frame(const Frame& frame)
{
    canvas_ = &frame.canvas;
    palette_ = &frame.palette;
}

// Only the rows drawn in since the last read can differ from it: they alone are
// compared, and copied when they differ.
bool WebPlatform::picture_unchanged_since_last_read(const Frame& frame)
{
    if (!drawn_since_read_)
        return true;
    drawn_since_read_ = false;
    DrawnRows drawn = std::exchange(rows_since_read_, DrawnRows::none());
    if (!last_read_) {
        last_read_ = std::make_unique<Snapshot>(Snapshot { frame.canvas, frame.palette });
        return false;
    }
    if (last_read_->palette == frame.palette && rows_equal(last_read_->canvas, frame.canvas, drawn))
        return true;
    copy_rows(frame.canvas, last_read_->canvas, drawn);
    last_read_->palette = frame.palette;
    return false;
}

void WebPlatform::take_snapshot(const Frame& frame)
{
    snapshots_.insert_or_assign(request_->name, Snapshot { frame.canvas, frame.palette });
    session_.snapshot(request_->name);
    request_.reset();
}

// When paced time runs ahead of real time, the lesson sleeps until real time has
// caught up; otherwise it only takes its turns.
void WebPlatform::hold_to_pace(const DrawCost& cost)
{
    // Compared in the pace keeper's own seconds: converted back to milliseconds, a
    // "no wait" could come out a hair later than now and cost a sleep per call.
    double now_seconds = emscripten_get_now() / 1000;
    double due_seconds = time_.charge(cost, now_seconds);
    if (time_.holding())
        return;
    if (due_seconds > now_seconds) {
        wait_for_pace(due_seconds * 1000);
        return;
    }
    yield_if_due();
}

// Nothing drawn between two frames is seen, so the lesson wakes at most once a
// frame: a wait, or the rest of one, that ends before the next frame is due is
// not waited; the paced time it is owed is waited with a later one.
void WebPlatform::wait_for_pace(double due_ms)
{
    for (;;) {
        double now_ms = emscripten_get_now();
        if (changed_ && now_ms >= frame_due_ms())
            present_if_changed();
        if (due_ms <= now_ms || due_ms < frame_due_ms()) {
            yield_if_due();
            return;
        }
        double until_ms = changed_ ? std::min(due_ms, frame_due_ms()) : due_ms;
        sleep_ms(static_cast<int>(std::ceil(std::max(until_ms - now_ms, 0.0))));
    }
}

// Sleeps until the time, waking to show a changed picture when a frame is due.
void WebPlatform::sleep_until(double due_ms)
{
    for (;;) {
        double now_ms = emscripten_get_now();
        if (changed_ && now_ms >= frame_due_ms())
            present_if_changed();
        double left_ms = due_ms - now_ms;
        if (left_ms <= 0 || time_.holding())
            return;
        if (changed_)
            left_ms = std::min(left_ms, frame_due_ms() - now_ms);
        sleep_ms(static_cast<int>(std::ceil(std::max(left_ms, 0.0))));
    }
}

double WebPlatform::frame_due_ms() const { return cadence_.next_due() * 1000; }

// A browser composes the page again for the part of the canvas that is drawn
// anew, so only the changed area is drawn, and only it is converted to RGBA: the
// page reads the picture where it lies. Only the rows drawn in since the last
// present can have changed.
void WebPlatform::present_if_changed()
{
    if (!changed_ || !canvas_)
        return;
    changed_ = false;
    cadence_.shown_at(emscripten_get_now() / 1000);
    DrawnRows drawn = std::exchange(rows_since_present_, DrawnRows::none());
    constexpr CanvasArea whole { 0, 0, Canvas::width - 1, Canvas::height - 1 };
    std::optional<CanvasArea> area = whole;
    if (shown_ && shown_->palette == *palette_)
        area = changed_area(shown_->canvas, *canvas_, drawn);
    if (!area)
        return;
    if (!shown_)
        shown_ = std::make_unique<Snapshot>(Snapshot { *canvas_, *palette_ });
    copy_rows(*canvas_, shown_->canvas, DrawnRows { area->top, area->bottom });
    shown_->palette = *palette_;
    convert_to_rgba(*area);
    js_present(rgba_.data(), Canvas::width, Canvas::height, area->left, area->top, area->right, area->bottom);
}

void WebPlatform::convert_to_rgba(const CanvasArea& area)
{
    std::array<Rgb, 16> rgb = palette_colours(*palette_);
    std::array<std::uint32_t, 16> colours {};
    for (std::size_t attribute = 0; attribute < colours.size(); ++attribute) {
        const Rgb& colour = rgb[attribute];
        std::array<std::uint8_t, 4> bytes { colour.red, colour.green, colour.blue, 255 };
        std::memcpy(&colours[attribute], bytes.data(), sizeof colours[attribute]);
    }
    for (int y = area.top; y <= area.bottom; ++y) {
        const std::uint8_t* row = canvas_->pixels.data() + y * Canvas::width;
        std::uint8_t* out = rgba_.data() + (static_cast<std::size_t>(y) * Canvas::width + area.left) * 4;
        for (int x = area.left; x <= area.right; ++x, out += 4)
            std::memcpy(out, &colours[row[x] & 15], 4);
    }
}

// A turn for the browser while the lesson is busy, once a frame: its keys and
// the picture. Each turn costs at least about 4 ms, since the browser clamps
// short timeouts, so a run without pacing takes no more turns than it shows
// frames.
void WebPlatform::yield_if_due()
{
    double now_ms = emscripten_get_now();
    if (now_ms < frame_due_ms() || now_ms - last_yield_ms_ < FrameCadence::shortest_seconds * 1000)
        return;
    present_if_changed();
    sleep_ms(0);
}

void WebPlatform::sleep_ms(int milliseconds)
{
    emscripten_sleep(milliseconds);
    last_yield_ms_ = emscripten_get_now();
}
