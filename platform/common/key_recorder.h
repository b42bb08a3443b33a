#pragma once

#include <cstddef>
#include <deque>
#include <iosfwd>

#include "screen/platform.h"

// Writes a session's keys as a key script that replays it exactly: the seed time
// as <clock> first, then each key with the number of empty keyboard reads before
// it as <idle N>. The script is flushed key by key, so that it is complete up to
// the last key read even if the run is cut short.
class KeyRecorder {
public:
    explicit KeyRecorder(std::ostream& out);

    // The clock was read for the seed; the first reading heads the script.
    void clock_read(const ClockReading& time);
    // The platform put a key into the queue.
    void key_arrived(Key key);
    // A keyboard read, after the platform has put the keys that arrived into the
    // queue. The keys taken from the queue since the previous read are written.
    void keyboard_read(const KeyQueue& queue);
    // The run ends: the keys taken since the last read are written.
    void finish(const KeyQueue& queue);

private:
    void write_taken_keys(const KeyQueue& queue);
    void write(const std::string& item);

    std::ostream& out_;
    // Keys put into the queue and not yet written, oldest first.
    std::deque<Key> arrived_;
    std::size_t empty_reads_ = 0;
    bool started_ = false;
};
