#include "platform/keys/key_recorder.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/keys/key_script.h"
#include "screen/key_table.h"

KeyRecorder::KeyRecorder(std::ostream& out, std::string destination)
    : out_(out)
    , destination_(std::move(destination))
{
}

void KeyRecorder::clock_read(const ClockReading& time)
{
    if (started_)
        return;
    write("<clock " + script::format_clock(time) + ">\n");
}

void KeyRecorder::key_arrived(Key key) { arrived_.push_back(key); }

// Both ways a read hands out keys, inkey and the line input's wait, take the key
// at the head of the queue as soon as the read returns.
void KeyRecorder::keyboard_read(const KeyQueue& queue)
{
    write_taken_keys(queue);
    if (queue.empty()) {
        ++empty_reads_;
        return;
    }
    if (head_written_ || arrived_.empty())
        return;
    write_key(arrived_.front());
    head_written_ = true;
}

void KeyRecorder::finish(const KeyQueue& queue) { write_taken_keys(queue); }

// A key no longer in the queue was taken by the read before this one (or thrown
// away with the queue, which the replay cannot tell apart).
void KeyRecorder::write_taken_keys(const KeyQueue& queue)
{
    while (arrived_.size() > queue.size()) {
        Key key = arrived_.front();
        arrived_.pop_front();
        if (head_written_)
            head_written_ = false;
        else
            write_key(key);
    }
}

void KeyRecorder::time_changed(script::Item::Kind kind, std::uint64_t operations)
{
    write(idle_before() + script::time_item(kind, operations));
}

// The empty reads since the last item, which the next item follows.
std::string KeyRecorder::idle_before()
{
    std::string text;
    if (empty_reads_ > 0)
        text = "<idle " + std::to_string(empty_reads_) + ">";
    empty_reads_ = 0;
    return text;
}

void KeyRecorder::write_key(Key key)
{
    std::string text = idle_before();
    if (auto item = script::key_item(key))
        text += *item + (key == key_table::key("Enter") ? "\n" : "");
    write(text);
}

void KeyRecorder::write(const std::string& item)
{
    if (failed_)
        return;
    started_ = true;
    errno = 0;
    out_ << item << std::flush;
    if (out_)
        return;
    failed_ = true;
    if (errno == 0)
        throw RecordError(filled(translated("cannot write {what}"), { { "what", destination_ } }));
    throw RecordError(filled(
        translated("cannot write {what}: {reason}"), { { "what", destination_ }, { "reason", std::strerror(errno) } }));
}
