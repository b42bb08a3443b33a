/*
 * Bounds a display's waiting keys by the lesson queue's capacity.
 */
#include "platform/keys/arriving_keys.h"

void ArrivingKeys::arrive(Key key, Platform& bell)
{
    if (keys_.size() >= KeyQueue::capacity) {
        bell.bell();
        return;
    }
    keys_.push_back(key);
}
