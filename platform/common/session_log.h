#pragma once

// What the keyboard reads of a run saw, for a test to replay the run headless.

#include <string>
#include <vector>

#include "screen/key.h"

// Runs of reads that found no key, the key each other read took, and the
// snapshots taken, in the order they happened.
class SessionLog {
public:
    void empty_read();
    void key_read(Key key);
    void snapshot(const std::string& name);

    // [{"idle":N},{"key":[kind,value]},{"shot":"NAME"},...]; kind 0 is a
    // character code, 1 a scan code, 2 Ctrl+Break. A name is UTF-8; what JSON
    // cannot hold as it is comes escaped.
    std::string to_json() const;

private:
    struct Entry {
        enum class Kind { idle, key, shot } kind;
        long idle_reads = 0;
        Key key {};
        std::string shot;
    };
    std::vector<Entry> entries_;
};

// The text as a JSON string, quotes included: quotes, backslashes and control
// characters escaped, valid UTF-8 kept as it is, any other byte as U+FFFD.
std::string json_string(const std::string& text);
