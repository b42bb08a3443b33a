#pragma once

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "platform/common/translation.h"
#include "platform/keys/key_script.h"
#include "screen/platform.h"

// The record cannot be written: the run ends, since a key the program acted on
// would be missing from it.
struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a session's keys as a key script that replays it exactly: the seed time
// as <clock> first, then each key with the number of empty keyboard reads before
// it as <idle N>, and the teacher's pauses, steps and slow-motion switches with the
// screen operations done before them. Each key is written and flushed before the
// program acts on it, so that a run cut short, even by SIGKILL, leaves every key it
// took.
class KeyRecorder {
public:
    // The record is named in messages as the destination says, for example
    // "the record file 'session.keys'".
    explicit KeyRecorder(std::ostream& out, std::string destination = translated("the record"));

    // The clock was read for the seed; the first reading heads the script.
    void clock_read(const ClockReading& time);
    // The platform put a key into the queue.
    void key_arrived(Key key);
    // A keyboard read, after the platform has put the keys that arrived into the
    // queue. The keys taken from the queue since the previous read are written,
    // and the key at its head, which the program takes as soon as the read returns.
    void keyboard_read(const KeyQueue& queue);
    // The teacher paused, stepped or switched slow motion after the lesson had done
    // this many screen operations.
    void time_changed(script::Item::Kind kind, std::uint64_t operations);
    // The run ends: the keys taken since the last read are written.
    void finish(const KeyQueue& queue);

    // Each of these throws RecordError when the record cannot be written; after
    // that the recorder writes nothing more.

private:
    void write_taken_keys(const KeyQueue& queue);
    void write_key(Key key);
    std::string idle_before();
    void write(const std::string& item);

    std::ostream& out_;
    std::string destination_;
    // Keys put into the queue and not yet taken, oldest first.
    std::deque<Key> arrived_;
    // The oldest of them is written already: it was at the head of the queue.
    bool head_written_ = false;
    std::size_t empty_reads_ = 0;
    bool started_ = false;
    bool failed_ = false;
};
