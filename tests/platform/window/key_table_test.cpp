// The key table held against the places that read it: the key-script language,
// the window's keyboard and the page's keyboard, row by row; and a session holding
// the keys the table brought, recorded in the window and replayed headless.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "platform/keys/key_script.h"
#include "platform/window/key_mapping.h"
#include "platform/window/sdl_platform.h"
#include "program/run.h"
#include "screen/key_table.h"
#include "support/canvas_match.h"
#include "support/fake_platform.h"
#include "support/png_reader.h"
#include "support/read_file.h"
#include "support/run_program.h"

void PrintTo(const Key& key, std::ostream* out)
{
    static constexpr std::array kinds { "character", "extended", "ctrl_break" };
    *out << kinds[static_cast<std::size_t>(key.kind)] << ' ' << int(key.value);
}

// In a sanitizer build the leak check is left to the other tests: the display
// libraries that SDL loads and unloads keep memory that cannot be told from ours.
// The sanitizer runtime asks for its options by this reserved name.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; } // NOLINT(bugprone-reserved-identifier)

namespace {

using key_table::Held;
using key_table::Row;

// One modifier state, as each front end is told it.
struct Form {
    std::uint8_t form;
    std::string_view name;
    Uint16 sdl_mod;
    Held held;
};
constexpr std::array forms {
    Form { key_table::form::plain, "plain", KMOD_NONE, {} },
    Form { key_table::form::shift, "Shift", KMOD_LSHIFT, { true, false, false } },
    Form { key_table::form::ctrl, "Ctrl", KMOD_LCTRL, { false, true, false } },
    Form { key_table::form::alt, "Alt", KMOD_LALT, { false, false, true } },
};

// The physical keys by SDL's scan codes; both name a key by its USB usage.
struct Place {
    std::string_view code;
    SDL_Scancode scancode;
};
constexpr std::array named_places {
    Place { "Enter", SDL_SCANCODE_RETURN },
    Place { "NumpadEnter", SDL_SCANCODE_KP_ENTER },
    Place { "Escape", SDL_SCANCODE_ESCAPE },
    Place { "Tab", SDL_SCANCODE_TAB },
    Place { "Backspace", SDL_SCANCODE_BACKSPACE },
    Place { "ArrowUp", SDL_SCANCODE_UP },
    Place { "ArrowDown", SDL_SCANCODE_DOWN },
    Place { "ArrowLeft", SDL_SCANCODE_LEFT },
    Place { "ArrowRight", SDL_SCANCODE_RIGHT },
    Place { "Home", SDL_SCANCODE_HOME },
    Place { "End", SDL_SCANCODE_END },
    Place { "PageUp", SDL_SCANCODE_PAGEUP },
    Place { "PageDown", SDL_SCANCODE_PAGEDOWN },
    Place { "Insert", SDL_SCANCODE_INSERT },
    Place { "Delete", SDL_SCANCODE_DELETE },
    Place { "Pause", SDL_SCANCODE_PAUSE },
    Place { "PrintScreen", SDL_SCANCODE_PRINTSCREEN },
    Place { "Minus", SDL_SCANCODE_MINUS },
    Place { "Equal", SDL_SCANCODE_EQUALS },
    Place { "BracketLeft", SDL_SCANCODE_LEFTBRACKET },
    Place { "BracketRight", SDL_SCANCODE_RIGHTBRACKET },
    Place { "Backslash", SDL_SCANCODE_BACKSLASH },
    Place { "Space", SDL_SCANCODE_SPACE },
    Place { "Semicolon", SDL_SCANCODE_SEMICOLON },
    Place { "Numpad8", SDL_SCANCODE_KP_8 },
};

SDL_Scancode scancode_of(std::string_view code)
{
    if (code.size() == 4 && code.starts_with("Key"))
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code[3] - 'A'));
    if (code.size() == 6 && code.starts_with("Digit"))
        return code[5] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code[5] - '1'));
    if (code.starts_with("F") && code.size() <= 3 && code != "F")
        return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + std::stoi(std::string(code.substr(1))) - 1);
    for (const Place& place : named_places)
        if (place.code == code)
            return place.scancode;
    ADD_FAILURE() << "the test knows no scan code for " << code;
    return SDL_SCANCODE_UNKNOWN;
}

// The window maps by the key's place, so the symbol the layout gives is left
// unknown; Num Lock is on, as it mostly is.
std::optional<Key> window_key(std::string_view code, Uint16 mod)
{
    SDL_Keysym keysym { scancode_of(code), SDLK_UNKNOWN, static_cast<Uint16>(mod | KMOD_NUM), 0 };
    return key_of_press(keysym);
}

// What the page's web_key_for delivers.
std::optional<Key> page_key(std::string_view code, Held held)
{
    const Row* row = key_table::row_pressed(code, held);
    return row ? std::optional<Key>(row->key) : std::nullopt;
}

std::string describe(const Row& row, const Form& form)
{
    return "row <" + std::string(row.name) + "> (" + std::string(row.code) + ", " + std::string(form.name) + ")";
}

TEST(KeyTable, every_row_is_the_same_key_in_the_script_the_window_and_the_page)
{
    for (const Row& row : key_table::rows) {
        std::string item = "<" + std::string(row.name) + ">";
        auto items = script::parse(item);
        ASSERT_EQ(items.size(), 1u) << item;
        EXPECT_EQ(items[0].key, row.key) << "the script's " << item << " is another key";

        std::optional<std::string> written = script::key_item(row.key);
        ASSERT_TRUE(written) << "the script cannot write the key of " << item;
        EXPECT_EQ(*written, "<" + std::string(key_table::row_of(row.key)->name) + ">");
        EXPECT_EQ(script::parse(*written).at(0).key, row.key) << item << " is written back as " << *written;

        for (const Form& form : forms) {
            if ((row.forms & form.form) == 0)
                continue;
            EXPECT_EQ(window_key(row.code, form.sdl_mod), row.key) << "the window differs at " << describe(row, form);
            EXPECT_EQ(page_key(row.code, form.held), row.key) << "the page differs at " << describe(row, form);
        }
    }
}

// Every physical key of the table and a few without rows, with every mix of
// modifiers: where the window gives a key the page gives the same, and where one
// gives nothing so does the other.
TEST(KeyTable, the_window_and_the_page_agree_on_every_press)
{
    std::set<std::string_view> codes { "Space", "Semicolon", "Numpad8" };
    for (const Row& row : key_table::rows)
        codes.insert(row.code);
    for (std::string_view code : codes) {
        for (int mix = 0; mix < 8; ++mix) {
            Held held { (mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0 };
            Uint16 mod = (held.shift ? KMOD_LSHIFT : 0) | (held.ctrl ? KMOD_RCTRL : 0) | (held.alt ? KMOD_LALT : 0);
            EXPECT_EQ(window_key(code, mod), page_key(code, held))
                << code << (held.shift ? " Shift" : "") << (held.ctrl ? " Ctrl" : "") << (held.alt ? " Alt" : "");
        }
    }
}

TEST(KeyTable, keys_outside_the_table_give_nothing)
{
    EXPECT_EQ(page_key("PrintScreen", {}), std::nullopt) << "PrtSc alone is no lesson key";
    EXPECT_EQ(page_key("Pause", {}), std::nullopt);
    EXPECT_EQ(page_key("KeyA", {}), std::nullopt) << "letters come as typed text";
    EXPECT_EQ(page_key("ArrowUp", { false, true, false }), std::nullopt);
    EXPECT_EQ(script::named_key("PrtSc"), std::nullopt);
    EXPECT_EQ(script::named_key("Ctrl+a"), std::nullopt);
}

// ---- A recorded session ----------------------------------------------------------

// To the angle entry; then the keys the table brought, each of which changes the
// line or rings the bell; then Ctrl+C, and a key for the end.
constexpr std::string_view direct_script = "<clock 10:20:30.40><Enter><Down><Enter>"
                                           "12<Ctrl+Esc>3<Ctrl+[>4<Ctrl+Backspace>5<Ctrl+\\><Ctrl+\\>6<Ctrl+]>7"
                                           "<Ctrl+Tab>8<Ctrl+6><Ctrl+-><Ctrl+2><Ctrl+PrtSc><Alt+-><Alt+=>"
                                           "<Ctrl+C>x";

struct Replay {
    int status = -1;
    int bells = 0;
    IndexedImage end;
};

Replay replay_headless(const std::string& script_text, const std::string& folder)
{
    HeadlessOptions options;
    options.script = script::parse(script_text);
    options.out_dir = folder;
    options.screenshot = folder + "/end.png";
    options.speed = 0;
    std::ostringstream shots;
    HeadlessPlatform headless(std::move(options), shots);
    FakePlatform counted(headless);
    Replay replay;
    replay.status = run_lesson_on(counted);
    replay.bells = counted.bells;
    replay.end = read_indexed_png(folder + "/end.png");
    return replay;
}

TEST(KeyTable, a_window_session_with_the_new_keys_replays_headless_to_the_same_picture)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder = fresh_folder("key_table_session");
    std::string record = folder + "/session.keys";
    {
        WindowOptions options;
        options.speed = 0;
        options.script = script::parse(direct_script);
        options.out_dir = folder;
        options.record = record;
        SdlPlatform window(std::move(options));
        ASSERT_EQ(run_lesson_on(window), 0);
    }
    std::string recorded = read_file(record);
    for (std::string_view name : { "<Ctrl+Backspace>", "<Ctrl+\\>", "<Ctrl+]>", "<Ctrl+6>", "<Ctrl+->", "<Ctrl+2>",
             "<Ctrl+PrtSc>", "<Alt+->", "<Alt+=>" })
        EXPECT_NE(recorded.find(name), std::string::npos) << name << " is missing from the record:\n" << recorded;

    Replay direct = replay_headless(std::string(direct_script), fresh_folder("key_table_direct"));
    Replay replayed = replay_headless(recorded, fresh_folder("key_table_replayed"));
    EXPECT_EQ(direct.status, 0);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_GE(direct.bells, 6);
    EXPECT_EQ(replayed.bells, direct.bells);
    EXPECT_TRUE(canvases_match(replayed.end.canvas, direct.end.canvas, "key_table_session"));
}

}
