#pragma once

// Every message that the parts the backends share give a user: those of the key
// scripts and of the files written. The teacher's time control speaks each
// lesson language's words of its own (platform/pacing/time_control.cpp). Plain data, one
// entry a text; "{1}", "{2}" mark where filled() puts the values
// (text/filled_text.h). What the screen reader makes of the screen's
// own texts is spoken_words' and spoken_text's.

#include <string_view>

namespace common_words {

// ---- Key scripts: {1} what is wrong, where ------------------------------------------

inline constexpr std::string_view script_position = "at character {1}, item {2}";
// {1} the character, {2} its byte, {3} the item.
inline constexpr std::string_view script_malformed_utf8
    = "key script: malformed UTF-8 at character {1} (byte {2}), item {3}";
inline constexpr std::string_view script_untypable = "key script: no key types the character {1}";
inline constexpr std::string_view script_unclosed = "key script: '<' without '>' {1}";
inline constexpr std::string_view script_bad_idle = "key script: idle needs a whole number of reads {1}";
// {1} the longest name, {2} where.
inline constexpr std::string_view script_bad_shot
    = "key script: a shot needs a plain file name (1 to {1} bytes of printable UTF-8, no / or \\) {2}";
inline constexpr std::string_view script_bad_clock = "key script: clock needs HH:MM:SS.hh {1}";
inline constexpr std::string_view script_late_clock = "key script: clock is allowed only as the first item {1}";
// {1} the item's name, {2} where.
inline constexpr std::string_view script_bad_time_item
    = "key script: {1} stands alone or takes 'at N', the screen operations done before it, {2}";
inline constexpr std::string_view script_unknown_item = "key script: unknown item {1}";

// ---- Files written: {1} the file, {2} why ---------------------------------------------------

inline constexpr std::string_view cannot_write = "cannot write {1}: {2}";
// {1} what the file is ("the transcript"), {2} its name, {3} why.
inline constexpr std::string_view cannot_write_named = "cannot write {1} {2}: {3}";
inline constexpr std::string_view cannot_write_at_all = "cannot write {1}";
inline constexpr std::string_view out_of_memory = "out of memory";
// {1} the folder, {2} why.
inline constexpr std::string_view cannot_save_screen = "cannot save the screen in {1}: {2}";

}
