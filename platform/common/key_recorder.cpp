#include "platform/common/key_recorder.h"

#include <ostream>

#include "platform/common/key_script.h"
#include "screen/key_table.h"

KeyRecorder::KeyRecorder(std::ostream& out)
    : out_(out)
{
}

void KeyRecorder::clock_read(const ClockReading& time)
{
    if (started_)
        return;
    write("<clock " + script::format_clock(time) + ">\n");
}

void KeyRecorder::key_arrived(Key key) { arrived_.push_back(key); }

void KeyRecorder::keyboard_read(const KeyQueue& queue)
{
    write_taken_keys(queue);
    if (queue.empty())
        ++empty_reads_;
}

void KeyRecorder::finish(const KeyQueue& queue) { write_taken_keys(queue); }

// A key no longer in the queue was taken by the read before this one (or thrown
// away with the queue, which the replay cannot tell apart).
void KeyRecorder::write_taken_keys(const KeyQueue& queue)
{
    if (arrived_.size() <= queue.size())
        return;
    if (empty_reads_ > 0)
        write("<idle " + std::to_string(empty_reads_) + ">");
    empty_reads_ = 0;
    while (arrived_.size() > queue.size()) {
        Key key = arrived_.front();
        arrived_.pop_front();
        if (auto item = script::key_item(key))
            write(*item + (key == key_table::key("Enter") ? "\n" : ""));
    }
}

void KeyRecorder::write(const std::string& item)
{
    started_ = true;
    out_ << item << std::flush;
}
