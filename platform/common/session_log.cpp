/*
 * Keeps keyboard reads and snapshots in one ordered list and writes it out as a JSON array.
 * Consecutive empty reads share one counted entry, which the next key or snapshot closes. Snapshot
 * names go through json_string, so their bytes cannot break the array.
 */
#include "platform/common/session_log.h"

#include <cstdio>

#include "text/utf8.h"

void SessionLog::empty_read()
{
    // Reads of empty, empty, key, empty become idle 2, the key, idle 1.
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
        // A size of 1 is the bracket alone, so the first entry gets no comma.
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

std::string json_string(const std::string& text)
{
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        // Unsigned, because with a signed char the bytes from 0x80 up would be negative and pass
        // for control characters.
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
        } else if (auto character = first_utf8_character(std::string_view(text).substr(at))) {
            json.append(text, at, character->length);
            at += character->length;
        } else {
            // Stepping over just one byte lets a valid character right after a malformed one
            // survive.
            json += "\\ufffd";
            ++at;
        }
    }
    return json + "\"";
}
