#pragma once

// Keys a display has received and the lesson has not yet been handed: they wait
// here between the display's events and the lesson's next keyboard read.

#include <deque>

#include "screen/key.h"
#include "screen/platform.h"

class ArrivingKeys {
public:
    // Keeps the key; when as many keys wait as the lesson's queue holds, the key
    // is dropped and the bell rung, as a full keyboard buffer does.
    void arrive(Key key, Platform& bell);

    // Hands the waiting keys to the lesson's queue, oldest first; a key the full
    // queue cannot take is dropped with the bell. Each key taken is told to
    // `taken`, so that a recording sees it.
    template<typename Taken>
    void deliver(KeyQueue& queue, Platform& bell, Taken&& taken)
    {
        while (!keys_.empty()) {
            Key key = keys_.front();
            keys_.pop_front();
            if (!queue.push(key)) {
                bell.bell();
                continue;
            }
            taken(key);
        }
    }

    // The break path's pause ends by dropping the keys typed during it.
    void clear() { keys_.clear(); }
    bool empty() const { return keys_.empty(); }

private:
    std::deque<Key> keys_;
};
