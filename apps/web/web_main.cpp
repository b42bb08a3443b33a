// The browser's entry: the parameters of the page's address, the platform, the lesson's run, and
// the functions the page calls (its key handler and the test hooks).

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "apps/web/page_record.h"
#include "platform/keys/key_script.h"
#include "platform/web/web_platform.h"
#include "program/cli/options.h"
#include "program/run.h"
#include "screen/key_table.h"
#include "text/cp866.h"
#include "text/shown_text.h"

namespace {

WebPlatform* platform = nullptr;
std::string session_text;
std::string saved_picture;

// The page's functions are JavaScript, which the C++ formatter would break.
// clang-format off
// The notice, in the page's language, that the parameter's value (as shown_text
// names it) cannot be used.
EM_JS(void, js_refusal_notice, (const char* name, const char* shown), {
    ballistikaPage.notice(ballistikaLanguage.refusal(UTF8ToString(name), UTF8ToString(shown)));
});

// The language the page chose, by its two-letter code.
EM_JS(int, js_language_size, (), { return lengthBytesUTF8(ballistikaLanguage.code); });
EM_JS(void, js_language_bytes, (char* bytes, int size), { stringToUTF8(ballistikaLanguage.code, bytes, size + 1); });
// clang-format on

Language page_language()
{
    std::string code(static_cast<std::size_t>(js_language_size()), '\0');
    js_language_bytes(code.data(), static_cast<int>(code.size()));
    return language_of_code(code).value_or(fallback_language);
}

// clang-format off
// The value of a parameter of the page's address is taken whole, by its length: it
// may hold a NUL (%00), which would cut a C string short. -1 when the address has no
// such parameter.
EM_JS(int, js_parameter_size, (const char* name), {
    var value = ballistikaPage.parameter(UTF8ToString(name));
    return value === null ? -1 : lengthBytesUTF8(value);
});
// Writes the value's bytes and a NUL after them.
EM_JS(void, js_parameter_bytes, (const char* name, char* bytes, int size),
    { stringToUTF8(ballistikaPage.parameter(UTF8ToString(name)), bytes, size + 1); });
// clang-format on

std::optional<std::string> address_parameter(const char* name)
{
    int size = js_parameter_size(name);
    if (size < 0)
        return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    js_parameter_bytes(name, value.data(), size);
    return value;
}

// A parameter of the page's address that cannot be used is named on the page
// itself, and on the console; the lesson starts without it.
void refuse_parameter(const std::string& problem, const char* name, const std::string& value)
{
    std::fprintf(stderr, "ballistika: %s\n", problem.c_str());
    js_refusal_notice(name, shown_text(value).c_str());
}

void take_clock(WebOptions& options, const std::string& value)
{
    options.clock = script::parse_clock(value);
    if (!options.clock)
        refuse_parameter(
            "clock needs HH:MM:SS.hh, not " + shown_text(value) + "; using the real clock", "clock", value);
}

void take_speed(WebOptions& options, const std::string& value)
{
    try {
        options.speed = parse_speed(value);
    } catch (const UsageError& error) {
        refuse_parameter(error.problem + "; using the default pace", "speed", value);
    }
}

void take_palette(WebOptions& options, const std::string& value)
{
    try {
        options.png_style.palette = parse_print_palette(value);
    } catch (const UsageError& error) {
        refuse_parameter(error.problem + "; saving pictures in the screen's colours", "palette", value);
    }
}

void take_shape(WebOptions& options, const std::string& value)
{
    try {
        options.png_style.shape = parse_picture_shape(value);
    } catch (const UsageError& error) {
        refuse_parameter(error.problem + "; saving pictures at 640 x 350", "shape", value);
    }
}

// The page itself takes ?lang= before the lesson starts; an unknown one is named
// here, and the page is then in Russian.
void take_language(WebOptions&, const std::string& value)
{
    try {
        parse_language(value);
    } catch (const UsageError& error) {
        refuse_parameter(error.problem + "; the lesson is in Russian", "lang", value);
    }
}

// The parameters of the page's address: ?clock=HH:MM:SS.hh fixes the seed time,
// ?speed=X sets the pace, ?palette=P and ?shape=S the style of the pictures it
// saves, each as the option of the same name does, and ?lang=L the language.
struct AddressParameter {
    const char* name;
    void (*take)(WebOptions& options, const std::string& value);
};

constexpr AddressParameter address_parameters[] {
    { "clock", take_clock },
    { "speed", take_speed },
    { "palette", take_palette },
    { "shape", take_shape },
    { "lang", take_language },
};

WebOptions options_from_address()
{
    WebOptions options;
    options.language = page_language();
    for (const AddressParameter& parameter : address_parameters)
        if (std::optional<std::string> value = address_parameter(parameter.name))
            parameter.take(options, *value);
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

// A press of one of the teacher's time keys (Pause, Scroll Lock, Ctrl+Space,
// Ctrl+comma): 1 when it was one, and the lesson's time was paused or slowed.
// A key held down repeats nothing.
EMSCRIPTEN_KEEPALIVE int web_time_key(const char* code, int shift, int ctrl, int alt, int repeat)
{
    std::optional<TimeAction> action = time_key_pressed(code, { shift != 0, ctrl != 0, alt != 0 });
    if (!platform || !action)
        return 0;
    if (repeat == 0)
        platform->time_action(*action);
    return 1;
}

// A button of the page's: 0 pauses or resumes, 1 takes a step, 2 switches slow
// motion.
EMSCRIPTEN_KEEPALIVE void web_time_button(int button)
{
    constexpr TimeAction actions[] { TimeAction::pause, TimeAction::step, TimeAction::slow };
    if (platform && button >= 0 && button < 3)
        platform->time_action(actions[button]);
}

EMSCRIPTEN_KEEPALIVE double web_paced_seconds() { return platform ? platform->paced_seconds() : 0; }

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

int main()
{
    static WebPlatform web(options_from_address());
    platform = &web;
    static PageRecord record;
    int status = run_lesson_on(web, &record, page_language());
    record.lesson_ended();
    if (status != 0)
        web.show_end();
    return status;
}
