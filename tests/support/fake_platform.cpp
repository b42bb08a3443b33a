/*
 * Stands in for a display while the screen code runs. Without a real display behind it, keyboard
 * reads hand out the listed keys and the clock gives the test's time; with one, the calls are
 * passed on. Counters and callbacks come before the passing on, so a test sees the call first.
 */
#include "support/fake_platform.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/keys/key_recorder.h"
#include "platform/keys/key_script.h"

FakePlatform::FakePlatform(std::vector<Read> reads)
    : reads_(std::move(reads))
{
}

FakePlatform::FakePlatform(Platform& display)
    : display_(&display)
{
}

std::vector<FakePlatform::Read> FakePlatform::reads_of(std::string_view key_script)
{
    std::vector<Read> reads;
    script::Script parsed = script::parse(key_script);
    for (const script::Item& item : parsed.items()) {
        switch (item.kind) {
        case script::Item::Kind::key:
            reads.push_back(Read { { item.key } });
            break;
        case script::Item::Kind::idle:
            // Adds that many empty reads, with neither keys nor an action: a key, an idle of 2 and
            // another key make four reads.
            reads.resize(reads.size() + item.value);
            break;
        case script::Item::Kind::shot:
        case script::Item::Kind::clock:
        case script::Item::Kind::pause:
        case script::Item::Kind::step:
        case script::Item::Kind::slow:
            throw std::invalid_argument("a fake platform takes no shots, seed time or time items: '" + std::string(key_script) + "'");
        }
    }
    return reads;
}

void FakePlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    ++keyboard_reads;
    if (display_)
        return display_->read_keyboard(queue, frame);
    // The list moves on only when the queue is empty, so three keys typed in one read are all
    // taken by the program before the next entry is used.
    if (queue.empty())
        type_next_keys(queue);
    if (recorder)
        recorder->keyboard_read(queue);
}

void FakePlatform::type_next_keys(KeyQueue& queue)
{
    // The recorder must be finished before the throw, which also skips the keyboard_read call in
    // read_keyboard.
    if (next_read_ == reads_.size()) {
        if (recorder)
            recorder->finish(queue);
        throw ProgramEnd { script_exhausted_status };
    }
    // The index moves on before the action runs, so an action that throws is not run again by a
    // later read.
    const Read& read = reads_[next_read_++];
    if (read.before)
        read.before();
    for (Key key : read.keys) {
        // The push has to stand first: with the recorder tested before it, a run without one would
        // queue no keys. A key the queue turns down is not recorded.
        if (queue.push(key) && recorder)
            recorder->key_arrived(key);
    }
}

void FakePlatform::frame_changed(const Frame& frame, const DrawCost& cost)
{
    ++frames;
    if (on_frame)
        on_frame(frame, cost);
    if (display_)
        display_->frame_changed(frame, cost);
}

void FakePlatform::text_written(const StringDesc& text, TextPlace place, TextKind kind)
{
    if (on_text)
        on_text(text, place, kind);
    if (display_)
        display_->text_written(text, place, kind);
}

void FakePlatform::picture_described(const StringDesc& words, TextPlace place)
{
    if (display_)
        display_->picture_described(words, place);
}

void FakePlatform::choice_marked(const StringDesc& item, int position, int count)
{
    if (display_)
        display_->choice_marked(item, position, count);
}

void FakePlatform::page_began()
{
    ++pages_begun;
    if (display_)
        display_->page_began();
}

ClockReading FakePlatform::clock()
{
    if (display_)
        return display_->clock();
    if (recorder)
        recorder->clock_read(time);
    return time;
}

void FakePlatform::bell()
{
    ++bells;
    if (display_)
        display_->bell();
}

void FakePlatform::pause()
{
    ++pauses;
    if (display_)
        display_->pause();
}

void FakePlatform::hand_back(const Frame& frame)
{
    ++hand_backs;
    if (display_)
        display_->hand_back(frame);
}
