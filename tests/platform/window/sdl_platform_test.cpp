// The window's keyboard and its end: SDL's key and text events as the lesson's
// keys, the quit event (window closed, SIGINT, SIGTERM) from every kind of wait,
// the break path's pause, the bell without a sound device and the check for a
// missing display. Runs on SDL's invisible offscreen driver, asked for by name.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/key_mapping.h"
#include "platform/window/sdl_platform.h"
#include "program/run.h"
#include "screen/key_table.h"
#include "support/build_catalogues.h"
#include "support/png_reader.h"
#include "support/program_end.h"
#include "support/run_program.h"
#include "text/shown_text.h"

// In a sanitizer build the leak check is left to the other tests: the display
// libraries that SDL loads and unloads keep memory that cannot be told from ours.
// The sanitizer runtime asks for its options by this reserved name.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; } // NOLINT(bugprone-reserved-identifier)

namespace {

struct WindowTest : ::testing::Test {
    Canvas canvas {};
    Palette palette = default_palette;
    KeyQueue queue;
    std::unique_ptr<SdlPlatform> window;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A test started in the background of a script inherits SIGINT ignored,
        // and SDL leaves an ignored signal alone.
        std::signal(SIGINT, SIG_DFL);
        // The pictures the picture keys save go into the tests' own folder.
        setenv("XDG_PICTURES_DIR", (std::string(TEST_OUTPUT_DIR) + "/window_pictures").c_str(), 1);
        open_window(0);
    }

    void open_window(double speed)
    {
        window.reset();
        WindowOptions options;
        options.speed = speed;
        window = std::make_unique<SdlPlatform>(options);
    }

    Frame frame() const { return Frame { canvas, palette }; }

    // One keyboard read; the keys it put into the queue, oldest first.
    std::vector<Key> read_keys()
    {
        window->read_keyboard(queue, frame());
        std::vector<Key> keys;
        while (auto key = queue.pop())
            keys.push_back(*key);
        return keys;
    }

    // A key press as SDL reports it: the key, the text it types (if any), the release.
    static void press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, const char* text = nullptr)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym = SDL_Keysym { scancode, sym, mod, 0 };
        SDL_PushEvent(&event);
        if (text) {
            SDL_Event typed {};
            typed.type = SDL_TEXTINPUT;
            SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
            SDL_PushEvent(&typed);
        }
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
    }

    template<typename Operation>
    int status_of(Operation operation)
    {
        return exit_status_of(operation);
    }
};

struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    const char* text;
    std::vector<Key> expected;
};

constexpr SDL_Keycode cyrillic_en = 0x43D;
constexpr SDL_Keycode cyrillic_es = 0x441;
constexpr SDL_Keycode cyrillic_ha = 0x445;

TEST_F(WindowTest, every_key_gives_its_key_text_once)
{
    const std::vector<KeyCase> cases {
        { "Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, nullptr, { Key::character(13) } },
        { "keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, nullptr, { Key::character(13) } },
        { "Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, nullptr, { Key::character(10) } },
        { "Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, nullptr, { Key::character(8) } },
        { "Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, nullptr, { Key::character(9) } },
        { "Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr, { Key::extended(15) } },
        { "Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr, { Key::character(27) } },
        { "Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, nullptr, { Key::extended(72) } },
        { "Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, nullptr, { Key::extended(80) } },
        { "Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, nullptr, { Key::extended(75) } },
        { "Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, nullptr, { Key::extended(77) } },
        { "Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, nullptr, { Key::extended(71) } },
        { "End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, nullptr, { Key::extended(79) } },
        { "PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, nullptr, { Key::extended(73) } },
        { "PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, nullptr, { Key::extended(81) } },
        { "Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, nullptr, { Key::extended(82) } },
        { "Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, nullptr, { Key::extended(83) } },
        { "keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, nullptr, { Key::extended(72) } },
        { "keypad 8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, "8", { Key::character('8') } },
        { "Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, nullptr, { Key::extended(115) } },
        { "Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, nullptr, { Key::extended(116) } },
        { "Ctrl+End", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, nullptr, { Key::extended(117) } },
        { "Ctrl+PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, nullptr, { Key::extended(118) } },
        { "Ctrl+Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, nullptr, { Key::extended(119) } },
        { "Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, nullptr, { Key::extended(132) } },
        { "F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, nullptr, { Key::extended(59) } },
        { "F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, nullptr, { Key::extended(68) } },
        { "F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, nullptr, { Key::extended(134) } },
        { "Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, nullptr, { Key::extended(84) } },
        { "Shift+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_RSHIFT, nullptr, { Key::extended(135) } },
        { "Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, nullptr, { Key::extended(103) } },
        { "Ctrl+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, nullptr, { Key::extended(138) } },
        { "Alt+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, nullptr, { Key::extended(104) } },
        { "Alt+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LALT, nullptr, { Key::extended(140) } },
        { "Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, "q", { Key::extended(16) } },
        { "Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, nullptr, { Key::extended(50) } },
        { "Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, nullptr, { Key::extended(120) } },
        { "Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, nullptr, { Key::extended(129) } },
        { "a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a", { Key::character('a') } },
        { "Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", { Key::character('A') } },
        { "blank", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, " ", { Key::character(' ') } },
        { "Russian н", cyrillic_en, SDL_SCANCODE_Y, KMOD_NONE, "н", { Key::character(0xAD) } },
        { "Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, nullptr, { Key::character(1) } },
        { "Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, nullptr, { Key::character(26) } },
        { "Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, nullptr, { Key::character(3) } },
        { "Ctrl+C in a Russian layout", cyrillic_es, SDL_SCANCODE_C, KMOD_LCTRL, "с", { Key::character(3) } },
        { "Ctrl+Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, nullptr, { Key::break_key() } },
        { "Ctrl+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, nullptr, {} },
        { "Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, nullptr, { Key::character(127) } },
        { "Ctrl+[ in a Russian layout", cyrillic_ha, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, "х",
            { Key::character(27) } },
        { "Alt+= with its text", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, "=", { Key::extended(131) } },
        { "Ctrl+PrtSc", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, nullptr, { Key::extended(114) } },
        { "PrtSc alone", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, nullptr, {} },
        { "Ctrl+1 (a picture)", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, nullptr, {} },
        { "Ctrl+Alt+1 is Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL | KMOD_LALT, nullptr, { Key::extended(120) } },
        { "Ctrl+Shift+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL | KMOD_LSHIFT, "!", {} },
        { "F11 (full screen)", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, nullptr, {} },
        { "Alt+Enter (full screen)", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, nullptr, {} },
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.what);
        press(key.sym, key.scancode, key.mod, key.text);
        EXPECT_EQ(read_keys(), key.expected);
    }
}

// Pause and Ctrl+Space pause the lesson and Scroll Lock and Ctrl+comma slow it,
// and the lesson reads none of them; while paused Space steps and any other key
// resumes, and neither reaches the lesson. Each is said and recorded.
TEST_F(WindowTest, the_time_keys_pause_step_and_slow_the_lesson_and_give_it_no_key)
{
    std::string folder = fresh_folder("window_time_keys");
    window.reset();
    WindowOptions options;
    options.transcript = folder + "/said.txt";
    options.record = folder + "/session.keys";
    window = std::make_unique<SdlPlatform>(options);

    press(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE);
    press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a");
    EXPECT_EQ(read_keys(), std::vector<Key> {});
    press(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LCTRL);
    press(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, " ");
    press(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LSHIFT);
    EXPECT_EQ(read_keys(), std::vector<Key> {});
    press(SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, KMOD_NONE);
    press(SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_RCTRL);
    press(SDLK_b, SDL_SCANCODE_B, KMOD_NONE, "b");
    EXPECT_EQ(read_keys(), std::vector<Key> { Key::character('b') });
    window.reset();

    std::vector<std::string> said;
    std::ifstream said_file(folder + "/said.txt");
    for (std::string line; std::getline(said_file, line);)
        said.push_back(line);
    EXPECT_EQ(said,
        (std::vector<std::string> { "Пауза", "Урок продолжается", "Пауза", "Шаг", "Урок продолжается",
            "Замедление, скорость 0,25", "Обычная скорость" }));
    std::ifstream record(folder + "/session.keys");
    std::string recorded((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
    EXPECT_EQ(recorded,
        "<pause at 0><pause at 0><idle 1><pause at 0><step at 0><pause at 0><idle 1>"
        "<slow at 0><slow at 0>b");
}

// PrtSc, and Ctrl+1 with either Ctrl, save the screen as it stands, each into a
// file of its own; the lesson reads none of them, and each notice is said. Held
// with other modifiers they save nothing.
TEST_F(WindowTest, the_picture_keys_save_the_screen_and_say_where_it_went)
{
    std::string folder = fresh_folder("window_picture_keys");
    std::string pictures = folder + "/pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    window.reset();
    WindowOptions options;
    options.transcript = folder + "/said.txt";
    window = std::make_unique<SdlPlatform>(options);
    canvas.fill(1);
    canvas.set(10, 20, 14);
    read_keys();

    press(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE);
    press(SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL);
    press(SDLK_1, SDL_SCANCODE_1, KMOD_RCTRL);
    press(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT);
    press(SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL | KMOD_LSHIFT, "!");
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_keys(), std::vector<Key> {});
    std::string logged = testing::internal::GetCapturedStderr();

    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
        saved.push_back(entry.path().string());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 3u) << logged;
    std::vector<std::string> expected_said;
    for (const std::string& path : saved) {
        EXPECT_EQ(read_indexed_png(path).canvas, canvas) << path;
        EXPECT_NE(logged.find("ballistika: screen saved as " + shown_text(path) + "\n"), std::string::npos) << logged;
        expected_said.push_back("Снимок сохранён: " + shown_text(path));
    }
    std::sort(expected_said.begin(), expected_said.end());
    std::vector<std::string> said;
    std::ifstream said_file(folder + "/said.txt");
    for (std::string line; std::getline(said_file, line);)
        said.push_back(line);
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, expected_said);
}

// The second picture key reaches the lesson as nothing anyway: the key table has
// no row for it, whichever Ctrl, with Shift too.
TEST(PictureKeys, ctrl_1_is_no_key_of_the_key_table)
{
    for (Uint16 mod : std::initializer_list<Uint16> { KMOD_LCTRL, KMOD_RCTRL, KMOD_LCTRL | KMOD_LSHIFT }) {
        SCOPED_TRACE(mod);
        SDL_Keysym keysym { SDL_SCANCODE_1, SDLK_1, mod, 0 };
        EXPECT_EQ(key_of_press(keysym), std::nullopt);
        EXPECT_TRUE(types_no_text(keysym.mod));
    }
    EXPECT_EQ(key_table::row_pressed("Digit1", key_table::Held { false, true, false }), nullptr);
    EXPECT_TRUE(saves_picture(SDL_Keysym { SDL_SCANCODE_1, SDLK_1, KMOD_RCTRL, 0 }));
    EXPECT_FALSE(saves_picture(SDL_Keysym { SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL | KMOD_LALT, 0 }));
    EXPECT_FALSE(saves_picture(SDL_Keysym { SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL, 0 }));
}

TEST_F(WindowTest, keys_typed_while_the_lesson_draws_arrive_in_order)
{
    press(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE);
    press(SDLK_3, SDL_SCANCODE_3, KMOD_NONE, "3");
    press(cyrillic_en, SDL_SCANCODE_Y, KMOD_NONE, "н");
    press(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
    press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window->frame_changed(frame(), DrawCost { 100, 0 });

    EXPECT_EQ(read_keys(),
        (std::vector<Key> {
            Key::extended(72), Key::character('3'), Key::character(0xAD), Key::character(3), Key::character(13) }));
}

// Keys typed before or during the pause are thrown away with the queue after it;
// only a key typed after the pause ends the program.
TEST_F(WindowTest, keys_typed_during_the_break_pause_are_thrown_away)
{
    read_keys();
    press(SDLK_x, SDL_SCANCODE_X, KMOD_NONE, "x");
    window->pause();
    queue.clear();
    EXPECT_EQ(read_keys(), std::vector<Key> {});

    press(SDLK_y, SDL_SCANCODE_Y, KMOD_NONE, "y");
    EXPECT_EQ(read_keys(), std::vector<Key> { Key::character('y') });
}

// Closing the window, SIGINT and SIGTERM end the program with status 0 from a
// keyboard read, a drawing, an animation held back to its pace and the break pause.
TEST_F(WindowTest, the_quit_event_ends_the_program_from_every_wait)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(status_of([&] { read_keys(); }), 0);

    open_window(0);
    std::raise(SIGINT);
    EXPECT_EQ(status_of([&] { read_keys(); }), 0);

    open_window(0);
    std::raise(SIGTERM);
    // While the lesson draws, the window looks for events every 5 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(status_of([&] { window->frame_changed(frame(), DrawCost { 1, 0 }); }), 0);

    open_window(1);
    window->frame_changed(frame(), DrawCost {});
    std::raise(SIGTERM);
    // Paced for far longer than it takes to draw, so the window waits.
    EXPECT_EQ(status_of([&] { window->frame_changed(frame(), DrawCost { 0, 2000 }); }), 0);

    open_window(0);
    read_keys();
    std::raise(SIGINT);
    EXPECT_EQ(status_of([&] { window->pause(); }), 0);
}

TEST_F(WindowTest, the_bell_is_silent_without_a_sound_device)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    open_window(0);
    window->bell();
    window->bell();
    press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a");
    EXPECT_EQ(read_keys(), std::vector<Key> { Key::character('a') });
}

// SDL falls back to its offscreen driver on a display it cannot reach.
TEST_F(WindowTest, an_invisible_driver_not_asked_for_means_no_display)
{
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":no-such-display", 1);
    try {
        SdlPlatform unseen { WindowOptions {} };
        ADD_FAILURE() << "a window opened without a display";
    } catch (const WindowError& error) {
        EXPECT_NE(std::string(error.what()).find("--headless"), std::string::npos) << error.what();
    }
}

// A teacher's earlier recording survives a start that fails.
TEST_F(WindowTest, a_window_that_cannot_open_leaves_the_record_file_as_it_was)
{
    window.reset();
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    std::string record = std::string(TEST_OUTPUT_DIR) + "/kept.keys";
    std::ofstream(record) << "<clock 09:00:00.00>\n45<Enter>\n";
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WindowOptions options;
    options.record = record;
    EXPECT_THROW(SdlPlatform { options }, WindowError);

    std::ostringstream kept;
    kept << std::ifstream(record).rdbuf();
    EXPECT_EQ(kept.str(), "<clock 09:00:00.00>\n45<Enter>\n");
}

// A session whose keys cannot be kept is not run: the record's first line, the
// seed time, already fails, and the lesson ends with status 1 and says why.
TEST_F(WindowTest, a_record_that_cannot_be_written_ends_the_lesson_with_status_1_at_once)
{
    window.reset();
    WindowOptions options;
    options.record = "/dev/full";
    window = std::make_unique<SdlPlatform>(options);
    testing::internal::CaptureStderr();
    int status = run_lesson_on(*window);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "ballistika: cannot write the record file '/dev/full': No space left on device\n");
    window.reset();
}

}
