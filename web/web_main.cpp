// The browser's entry: the page's arguments, the platform, the lesson's run, and
// the functions the page calls (its key handler and the test hooks).

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/cp866.h"
#include "platform/common/key_script.h"
#include "platform/common/shown_text.h"
#include "platform/web/web_platform.h"
#include "program/options.h"
#include "program/run.h"
#include "screen/key_table.h"
#include "web/page_record.h"

namespace {

WebPlatform* platform = nullptr;
std::string session_text;
std::string saved_picture;

EM_JS(void, js_notice, (const char* utf8), { ballistikaPage.notice(UTF8ToString(utf8)); });

// A parameter of the page's address that cannot be used is named on the page
// itself, and on the console; the lesson starts without it.
void refuse_parameter(const std::string& problem, const std::string& notice)
{
    std::fprintf(stderr, "ballistika: %s\n", problem.c_str());
    js_notice(notice.c_str());
}

// The page passes "--clock HH:MM:SS.hh" when its address fixes the seed time,
// "--speed X" when it sets the pace, and "--palette P" and "--shape S" for the
// pictures it saves.
WebOptions options_from(int argc, char** argv)
{
    WebOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--clock") {
            options.clock = script::parse_clock(value);
            if (!options.clock)
                refuse_parameter("clock needs HH:MM:SS.hh, not " + shown_text(value) + "; using the real clock",
                    "clock=" + shown_text(value) + " в адресе не подходит (нужно ЧЧ:ММ:СС.сс): время берётся с часов компьютера.");
        } else if (option == "--palette" || option == "--shape") {
            try {
                if (option == "--palette")
                    options.png_style.palette = parse_print_palette(value);
                else
                    options.png_style.shape = parse_picture_shape(value);
            } catch (const UsageError& error) {
                std::fprintf(stderr, "ballistika: %s; saving pictures as shown\n", error.problem.c_str());
            }
        } else if (option == "--speed") {
            try {
                options.speed = parse_speed(value);
            } catch (const UsageError& error) {
                refuse_parameter(error.problem + "; using the default pace",
                    "speed=" + shown_text(value) + " в адресе не подходит (нужно 0 или число от 0.01 до 100): урок идёт в обычном темпе.");
            }
        }
    }
    return options;
}

}

extern "C" {

// A key press that gives a key of the key table: the physical key by its
// KeyboardEvent.code name and the modifiers held. 1 when the lesson got a key,
// 0 when the press is no key of the table (and may type a character).
EMSCRIPTEN_KEEPALIVE int web_key_for(const char* code, int shift, int ctrl, int alt)
{
    const key_table::Row* row = key_table::row_pressed(code, { shift != 0, ctrl != 0, alt != 0 });
    if (!platform || !row)
        return 0;
    platform->key_pressed(row->key);
    return 1;
}

// A typed character, as a Unicode code point; 0 when code page 866 has no such
// character, and the key is then dropped.
EMSCRIPTEN_KEEPALIVE int web_character(int point)
{
    std::optional<std::uint8_t> code = unicode_to_cp866(static_cast<char32_t>(point));
    if (!platform || !code || *code == 0)
        return 0;
    platform->key_pressed(Key::character(*code));
    return 1;
}

EMSCRIPTEN_KEEPALIVE void web_request_snapshot(const char* name, int settled)
{
    if (platform)
        platform->request_snapshot(name, settled != 0);
}

EMSCRIPTEN_KEEPALIVE const char* web_session()
{
    session_text = platform ? platform->session().to_json() : "[]";
    return session_text.c_str();
}

// The screen as it stands as a PNG, for the page to download: its size in bytes
// (0 before anything is drawn); web_saved_picture() holds the bytes until the
// next call.
EMSCRIPTEN_KEEPALIVE int web_save_picture()
{
    saved_picture = platform ? platform->picture_png() : std::string();
    return static_cast<int>(saved_picture.size());
}

EMSCRIPTEN_KEEPALIVE const char* web_saved_picture() { return saved_picture.data(); }

// The snapshot's 640 x 350 attributes, or null when it has not been taken.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_snapshot_attributes(const char* name)
{
    const Snapshot* shot = platform ? platform->snapshot(name) : nullptr;
    return shot ? shot->canvas.pixels.data() : nullptr;
}

// The snapshot's 16 palette entries (colour numbers 0..63).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_snapshot_palette(const char* name)
{
    const Snapshot* shot = platform ? platform->snapshot(name) : nullptr;
    return shot ? shot->palette.data() : nullptr;
}
}

int main(int argc, char** argv)
{
    static WebPlatform web(options_from(argc, argv));
    platform = &web;
    static PageRecord record;
    int status = run_lesson_on(web, &record);
    record.lesson_ended();
    if (status != 0)
        web.show_end();
    return status;
}
