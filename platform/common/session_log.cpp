#include "platform/common/session_log.h"

#include <cstdio>

void SessionLog::empty_read()
{
    if (!entries_.empty() && entries_.back().kind == Entry::Kind::idle) {
        ++entries_.back().idle_reads;
        return;
    }
    entries_.push_back(Entry { Entry::Kind::idle, 1, {}, {} });
}

void SessionLog::key_read(Key key) { entries_.push_back(Entry { Entry::Kind::key, 0, key, {} }); }

void SessionLog::snapshot(const std::string& name) { entries_.push_back(Entry { Entry::Kind::shot, 0, {}, name }); }

std::string SessionLog::to_json() const
{
    std::string json = "[";
    for (const Entry& entry : entries_) {
        if (json.size() > 1)
            json += ",";
        switch (entry.kind) {
        case Entry::Kind::idle:
            json += "{\"idle\":" + std::to_string(entry.idle_reads) + "}";
            break;
        case Entry::Kind::key:
            json += "{\"key\":[" + std::to_string(static_cast<int>(entry.key.kind)) + ","
                + std::to_string(entry.key.value) + "]}";
            break;
        case Entry::Kind::shot:
            json += "{\"shot\":" + json_string(entry.shot) + "}";
            break;
        }
    }
    return json + "]";
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of the bytes, or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t utf8_sequence_length(const std::string& text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(at + 1);
    bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    bool surrogate = lead == 0xED && second >= 0xA0;
    bool beyond = lead == 0xF4 && second >= 0x90;
    return overlong || surrogate || beyond ? 0 : length;
}

}

std::string json_string(const std::string& text)
{
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
            ++at;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
            ++at;
        } else if (byte < 0x80) {
            json += static_cast<char>(byte);
            ++at;
        } else if (std::size_t length = utf8_sequence_length(text, at)) {
            json.append(text, at, length);
            at += length;
        } else {
            json += "\\ufffd";
            ++at;
        }
    }
    return json + "\"";
}
