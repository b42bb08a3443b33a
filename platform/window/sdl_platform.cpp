#include "platform/window/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/headless/headless_platform.h"
#include "platform/common/png_writer.h"
#include "platform/common/shown_text.h"

namespace {

constexpr const char* window_title = "Ballistika";
constexpr const char* no_display_message
    = "there is no display to open the window on (is DISPLAY set?); use --headless for runs without one";

// The canvas is shown at 4:3, the shape its pixel aspect gives it.
constexpr int shown_width = 640;
constexpr int shown_height = 480;
constexpr int default_window_width = 1280;
constexpr int default_window_height = 960;

// A poll loop that finds nothing new this many times in a row starts to sleep in
// the event wait between polls.
constexpr long quiet_reads_before_sleeping = 200;
constexpr int quiet_sleep_ms = 100;
// Events are collected at least this often while the lesson draws.
constexpr double pump_seconds = 0.005;
constexpr double break_pause_seconds = 0.5;

constexpr int bell_sample_rate = 22050;
constexpr int bell_hertz = 800;
constexpr double bell_seconds = 0.15;
constexpr Sint16 bell_amplitude = 6000;

// The keys without a character code, by the names key scripts give them. A
// missing name means the key with that modifier types nothing.
struct SpecialKey {
    SDL_Keycode sym;
    const char* plain;
    const char* shift;
    const char* ctrl;
    const char* alt;
};

constexpr std::array special_keys {
    SpecialKey { SDLK_RETURN, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_RETURN2, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_KP_ENTER, "Enter", "Enter", "Ctrl+Enter", nullptr },
    SpecialKey { SDLK_ESCAPE, "Esc", "Esc", nullptr, nullptr },
    SpecialKey { SDLK_BACKSPACE, "Backspace", "Backspace", nullptr, nullptr },
    SpecialKey { SDLK_TAB, "Tab", "Shift+Tab", nullptr, nullptr },
    SpecialKey { SDLK_UP, "Up", "Up", nullptr, nullptr },
    SpecialKey { SDLK_DOWN, "Down", "Down", nullptr, nullptr },
    SpecialKey { SDLK_LEFT, "Left", "Left", "Ctrl+Left", nullptr },
    SpecialKey { SDLK_RIGHT, "Right", "Right", "Ctrl+Right", nullptr },
    SpecialKey { SDLK_HOME, "Home", "Home", "Ctrl+Home", nullptr },
    SpecialKey { SDLK_END, "End", "End", "Ctrl+End", nullptr },
    SpecialKey { SDLK_PAGEUP, "PgUp", "PgUp", "Ctrl+PgUp", nullptr },
    SpecialKey { SDLK_PAGEDOWN, "PgDn", "PgDn", "Ctrl+PgDn", nullptr },
    SpecialKey { SDLK_INSERT, "Ins", "Ins", nullptr, nullptr },
    SpecialKey { SDLK_DELETE, "Del", "Del", nullptr, nullptr },
    SpecialKey { SDLK_PAUSE, nullptr, nullptr, "Ctrl+Break", nullptr },
    SpecialKey { SDLK_F1, "F1", "Shift+F1", "Ctrl+F1", "Alt+F1" },
    SpecialKey { SDLK_F2, "F2", "Shift+F2", "Ctrl+F2", "Alt+F2" },
    SpecialKey { SDLK_F3, "F3", "Shift+F3", "Ctrl+F3", "Alt+F3" },
    SpecialKey { SDLK_F4, "F4", "Shift+F4", "Ctrl+F4", "Alt+F4" },
    SpecialKey { SDLK_F5, "F5", "Shift+F5", "Ctrl+F5", "Alt+F5" },
    SpecialKey { SDLK_F6, "F6", "Shift+F6", "Ctrl+F6", "Alt+F6" },
    SpecialKey { SDLK_F7, "F7", "Shift+F7", "Ctrl+F7", "Alt+F7" },
    SpecialKey { SDLK_F8, "F8", "Shift+F8", "Ctrl+F8", "Alt+F8" },
    SpecialKey { SDLK_F9, "F9", "Shift+F9", "Ctrl+F9", "Alt+F9" },
    SpecialKey { SDLK_F10, "F10", "Shift+F10", "Ctrl+F10", "Alt+F10" },
    SpecialKey { SDLK_F11, nullptr, "Shift+F11", "Ctrl+F11", "Alt+F11" },
    SpecialKey { SDLK_F12, "F12", "Shift+F12", "Ctrl+F12", "Alt+F12" },
};

// The keypad's navigation keys, while Num Lock is off; with it on they type digits.
constexpr std::array keypad_keys {
    SpecialKey { SDLK_KP_8, "Up", "Up", nullptr, nullptr },
    SpecialKey { SDLK_KP_2, "Down", "Down", nullptr, nullptr },
    SpecialKey { SDLK_KP_4, "Left", "Left", "Ctrl+Left", nullptr },
    SpecialKey { SDLK_KP_6, "Right", "Right", "Ctrl+Right", nullptr },
    SpecialKey { SDLK_KP_7, "Home", "Home", "Ctrl+Home", nullptr },
    SpecialKey { SDLK_KP_1, "End", "End", "Ctrl+End", nullptr },
    SpecialKey { SDLK_KP_9, "PgUp", "PgUp", "Ctrl+PgUp", nullptr },
    SpecialKey { SDLK_KP_3, "PgDn", "PgDn", "Ctrl+PgDn", nullptr },
    SpecialKey { SDLK_KP_0, "Ins", "Ins", nullptr, nullptr },
    SpecialKey { SDLK_KP_PERIOD, "Del", "Del", nullptr, nullptr },
};

// Right Alt is left alone: on many layouts it is AltGr and types characters.
bool alt_held(Uint16 mod) { return (mod & KMOD_LALT) != 0; }
bool ctrl_held(Uint16 mod) { return (mod & KMOD_CTRL) != 0; }
bool shift_held(Uint16 mod) { return (mod & KMOD_SHIFT) != 0; }

const char* name_for_modifiers(const SpecialKey& key, Uint16 mod)
{
    if (alt_held(mod))
        return key.alt;
    if (ctrl_held(mod))
        return key.ctrl;
    if (shift_held(mod))
        return key.shift;
    return key.plain;
}

template<std::size_t size>
const SpecialKey* find_key(const std::array<SpecialKey, size>& table, SDL_Keycode sym)
{
    auto found = std::find_if(table.begin(), table.end(), [sym](const SpecialKey& key) { return key.sym == sym; });
    return found == table.end() ? nullptr : &*found;
}

// The Latin letter of a key: its symbol in a Latin layout, its place on the
// keyboard in any other, so that Ctrl+C works in a Russian layout too.
std::optional<char> letter_of(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
        return static_cast<char>('A' + (keysym.sym - SDLK_a));
    if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('A' + (keysym.scancode - SDL_SCANCODE_A));
    return std::nullopt;
}

std::optional<char> digit_of(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9)
        return static_cast<char>('0' + (keysym.sym - SDLK_0));
    if (keysym.scancode >= SDL_SCANCODE_1 && keysym.scancode <= SDL_SCANCODE_9)
        return static_cast<char>('1' + (keysym.scancode - SDL_SCANCODE_1));
    if (keysym.scancode == SDL_SCANCODE_0)
        return '0';
    return std::nullopt;
}

// The name of the key a key press gives, when it is not a character typed through
// text input.
std::optional<std::string> key_name(const SDL_Keysym& keysym)
{
    Uint16 mod = keysym.mod;
    const SpecialKey* special = find_key(special_keys, keysym.sym);
    if (!special && !(mod & KMOD_NUM))
        special = find_key(keypad_keys, keysym.sym);
    if (special) {
        const char* name = name_for_modifiers(*special, mod);
        return name ? std::optional<std::string>(name) : std::nullopt;
    }
    if (alt_held(mod)) {
        if (auto letter = letter_of(keysym))
            return std::string("Alt+") + *letter;
        if (auto digit = digit_of(keysym))
            return std::string("Alt+") + *digit;
        return std::nullopt;
    }
    if (ctrl_held(mod)) {
        if (auto letter = letter_of(keysym))
            return std::string("Ctrl+") + *letter;
    }
    return std::nullopt;
}

bool toggles_fullscreen(const SDL_Keysym& keysym)
{
    bool plain_f11 = keysym.sym == SDLK_F11 && !(keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT));
    bool alt_enter = (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
    return plain_f11 || alt_enter;
}

// Without any of these SDL would only find its invisible drivers.
bool display_named()
{
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
}

bool driver_was_asked_for(const char* driver)
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

// SDL falls back to an invisible driver when there is no display.
bool is_invisible_driver(const char* driver)
{
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Up to 1280 x 960; smaller, at 4:3, when the screen cannot hold that.
SDL_Point window_size()
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return { default_window_width, default_window_height };
    double fit = std::min({ 1.0, double(usable.w) / default_window_width, double(usable.h) / default_window_height });
    return { int(default_window_width * fit), int(default_window_height * fit) };
}

std::vector<Sint16> bell_samples()
{
    int count = static_cast<int>(bell_sample_rate * bell_seconds);
    int half_period = bell_sample_rate / (2 * bell_hertz);
    std::vector<Sint16> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = (i / half_period) % 2 == 0 ? bell_amplitude : Sint16(-bell_amplitude);
    return samples;
}

}

SdlPlatform::SdlPlatform(WindowOptions options)
    : options_(std::move(options))
    , paced_clock_(options_.speed)
{
    if (!options_.script.empty())
        player_.emplace(options_.script);
    if (!options_.clock && player_)
        options_.clock = player_->clock();
    // Opened only once the window is, so that a start that fails keeps an earlier recording.
    open_window();
    if (options_.record) {
        record_file_.open(*options_.record, std::ios::binary | std::ios::trunc);
        if (!record_file_) {
            close();
            throw WindowError("cannot write the record file '" + *options_.record + "'");
        }
        recorder_ = std::make_unique<KeyRecorder>(record_file_, "the record file " + shown_text(*options_.record));
    }
}

SdlPlatform::~SdlPlatform() { close(); }

void SdlPlatform::open_window()
{
    if (!display_named())
        throw WindowError(no_display_message);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, window_title);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start the display: ") + SDL_GetError());
    open_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (is_invisible_driver(driver) && !driver_was_asked_for(driver)) {
        close();
        throw WindowError(no_display_message);
    }
    SDL_Point size = window_size();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window_)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Canvas::width, Canvas::height);
    if (!texture_) {
        std::string error = SDL_GetError();
        close();
        throw WindowError("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, shown_width / 2, shown_height / 2);
    SDL_RenderSetLogicalSize(renderer_, shown_width, shown_height);
    SDL_DisplayMode mode {};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 && mode.refresh_rate > 0)
        frame_seconds_ = 1.0 / mode.refresh_rate;
    SDL_StartTextInput();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

// Opened at the first bell, so that a lesson that never rings does not touch the
// sound system. Without a sound device the bell is silent.
void SdlPlatform::open_audio()
{
    audio_tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted {};
    wanted.freq = bell_sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio_device_ != 0)
        SDL_PauseAudioDevice(audio_device_, 0);
}

void SdlPlatform::close()
{
    if (!open_)
        return;
    open_ = false;
    if (recorder_ && queue_)
        recorder_->finish(*queue_);
    if (audio_device_ != 0)
        SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

double SdlPlatform::now() const
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// ---- Keyboard ------------------------------------------------------------------

void SdlPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    queue_ = &queue;
    remember(frame);
    pump_events();
    if (dirty_ && shows(frame))
        dirty_ = false;
    present_if_due(frame);
    bool nothing_new = queue.empty() && arrived_keys_.empty() && (!drawn_since_read_ || !dirty_);
    drawn_since_read_ = false;
    quiet_reads_ = nothing_new ? quiet_reads_ + 1 : 0;
    if (quiet_reads_ > quiet_reads_before_sleeping)
        wait_quietly(frame);
    deliver_keys(queue, frame);
    if (recorder_)
        recorder_->keyboard_read(queue);
}

// Script keys come first, one to a read that finds the queue empty; the keys typed
// meanwhile wait until the script is used up.
void SdlPlatform::deliver_keys(KeyQueue& queue, const Frame& frame)
{
    if (player_ && queue.empty()) {
        KeyQueue scripted;
        auto take_shot = [&](const std::string& name) {
            std::filesystem::create_directories(options_.out_dir);
            write_indexed_png((std::filesystem::path(options_.out_dir) / (name + ".png")).string(), frame);
        };
        if (player_->read(scripted, take_shot) == script::Player::Read::used_up)
            player_.reset();
        while (auto key = scripted.pop()) {
            queue.push(*key);
            if (recorder_)
                recorder_->key_arrived(*key);
        }
    }
    if (player_)
        return;
    while (!arrived_keys_.empty()) {
        Key key = arrived_keys_.front();
        arrived_keys_.pop_front();
        if (!queue.push(key)) {
            bell();
            continue;
        }
        if (recorder_)
            recorder_->key_arrived(key);
    }
}

// Sleeps in the event wait until an event comes, the next frame is due, or a
// little time has passed.
void SdlPlatform::wait_quietly(const Frame& frame)
{
    int timeout_ms = quiet_sleep_ms;
    if (dirty_) {
        double until_due = last_present_ + frame_seconds_ - now();
        timeout_ms = std::clamp(static_cast<int>(std::ceil(until_due * 1000)), 1, quiet_sleep_ms);
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms))
        handle_event(event);
    pump_events();
    present_if_due(frame);
}

void SdlPlatform::pump_events()
{
    last_pump_ = now();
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
            handle_text(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            must_redraw_ = true;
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
    text_belongs_to_key_ = ctrl_held(keysym.mod) || alt_held(keysym.mod);
    if (toggles_fullscreen(keysym)) {
        text_belongs_to_key_ = true;
        if (!event.key.repeat)
            toggle_fullscreen();
        return;
    }
    auto name = key_name(keysym);
    if (!name)
        return;
    text_belongs_to_key_ = true;
    if (auto key = script::named_key(*name))
        arrive(*key);
}

void SdlPlatform::handle_text(const char* utf8)
{
    for (Key key : script::typed_keys(utf8))
        arrive(key);
}

void SdlPlatform::arrive(Key key)
{
    if (arrived_keys_.size() >= KeyQueue::capacity) {
        bell();
        return;
    }
    arrived_keys_.push_back(key);
}

void SdlPlatform::toggle_fullscreen()
{
    bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    must_redraw_ = true;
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
    dirty_ = true;
    double paced = paced_clock_.charge(cost);
    double time = now();
    if (time - last_pump_ >= pump_seconds)
        pump_events();
    present_if_due(frame);
    if (!paced_clock_.pacing())
        return;
    double due = pace_gate_.wait_until(time, paced);
    if (due > time)
        wait_until(due, frame);
}

void SdlPlatform::wait_until(double deadline, const Frame& frame)
{
    for (;;) {
        pump_events();
        present_if_due(frame);
        double time = now();
        double left = deadline - time;
        if (left <= 0)
            return;
        if (dirty_)
            left = std::min(left, std::max(last_present_ + frame_seconds_ - time, 0.0));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(static_cast<int>(std::ceil(left * 1000)), 1)))
            handle_event(event);
    }
}

void SdlPlatform::remember(const Frame& frame)
{
    canvas_ = &frame.canvas;
    palette_ = &frame.palette;
}

void SdlPlatform::present_if_due(const Frame& frame)
{
    if (!dirty_ && !must_redraw_)
        return;
    if (now() - last_present_ < frame_seconds_)
        return;
    present(frame);
}

bool SdlPlatform::shows(const Frame& frame) const
{
    return shown_ && shown_palette_ == frame.palette && shown_canvas_ == frame.canvas;
}

void SdlPlatform::present(const Frame& frame)
{
    bool redraw = must_redraw_;
    must_redraw_ = false;
    dirty_ = false;
    if (shows(frame) && !redraw)
        return;
    shown_canvas_ = frame.canvas;
    shown_palette_ = frame.palette;
    shown_ = true;
    std::array<Uint32, 16> argb {};
    for (std::size_t attribute = 0; attribute < argb.size(); ++attribute) {
        Rgb rgb = colour_number_to_rgb(frame.palette[attribute]);
        argb[attribute] = 0xFF000000u | (Uint32(rgb.red) << 16) | (Uint32(rgb.green) << 8) | rgb.blue;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < Canvas::height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < Canvas::width; ++x)
                row[x] = argb[frame.canvas.at(x, y) & 0x0F];
        }
        SDL_UnlockTexture(texture_);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    last_present_ = now();
}

// ---- Clock, bell, the end ------------------------------------------------------

ClockReading SdlPlatform::clock()
{
    ClockReading time = options_.clock ? *options_.clock : local_time_of_day();
    if (recorder_)
        recorder_->clock_read(time);
    return time;
}

void SdlPlatform::bell()
{
    if (!audio_tried_)
        open_audio();
    if (audio_device_ == 0)
        return;
    static const std::vector<Sint16> samples = bell_samples();
    Uint32 bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
    if (SDL_GetQueuedAudioSize(audio_device_) >= bytes)
        return;
    SDL_QueueAudio(audio_device_, samples.data(), bytes);
}

// The queue is emptied after the pause, so the keys typed until then go with it.
void SdlPlatform::pause()
{
    if (canvas_)
        wait_until(now() + break_pause_seconds / std::max(options_.speed, 1.0), Frame { *canvas_, *palette_ });
    arrived_keys_.clear();
}

void SdlPlatform::hand_back(const Frame&) { close(); }
