/*
 * Plays a key script into the program in place of a keyboard and writes frames as PNG files. A
 * keyboard read that finds the queue empty, with no idle reads left, moves on from next_item_
 * until a key or an idle item ends the read. Shots on the way are written at once, and the end of
 * the script writes the final picture, if one is wanted, and throws ProgramEnd.
 */
#include "platform/headless_platform.h"

#include <ctime>
#include <filesystem>
#include <ostream>

#include "platform/png_writer.h"

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, std::ostream& shot_log)
    : options_(std::move(options))
    , shot_log_(shot_log)
{
    if (!options_.script.empty()) {
        const script::Item& head = options_.script.front();
        if (head.kind == script::Item::Kind::clock) {
            // A clock given in the options wins; the head item is skipped either way.
            if (!options_.clock)
                options_.clock = head.time;
            next_item_ = 1;
        }
    }
}

void HeadlessPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    ++keyboard_reads_;
    if (!queue.empty())
        return;
    if (idle_reads_left_ > 0) {
        --idle_reads_left_;
        return;
    }
    while (next_item_ < options_.script.size()) {
        const script::Item& item = options_.script[next_item_++];
        switch (item.kind) {
        case script::Item::Kind::key:
            // A refused key rings the bell and is not tried again, since next_item_ has already
            // moved on.
            if (!queue.push(item.key))
                bell();
            return;
        case script::Item::Kind::shot:
            take_shot(item.name, frame);
            continue;
        case script::Item::Kind::idle:
            if (item.reads == 0)
                continue;
            // This read counts as the first: with 3 reads, 2 are left for later ones that find the
            // queue empty.
            idle_reads_left_ = item.reads - 1;
            return;
        case script::Item::Kind::clock:
            continue;
        }
    }
    if (options_.screenshot)
        write_indexed_png(*options_.screenshot, frame);
    throw ProgramEnd { script_exhausted_status };
}

ClockReading HeadlessPlatform::clock()
{
    if (options_.clock)
        return *options_.clock;
    std::timespec now {};
    std::timespec_get(&now, TIME_UTC);
    std::tm local {};
    localtime_r(&now.tv_sec, &local);
    // Nanoseconds become whole hundredths, rounded down: 987,654,321 gives 98.
    return ClockReading { local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000) };
}

void HeadlessPlatform::hand_back(const Frame& frame)
{
    if (options_.screenshot)
        write_indexed_png(*options_.screenshot, frame);
}

void HeadlessPlatform::take_shot(const std::string& name, const Frame& frame)
{
    std::filesystem::create_directories(options_.out_dir);
    write_indexed_png((std::filesystem::path(options_.out_dir) / (name + ".png")).string(), frame);
    shot_log_ << name << std::endl;
}
