#include "platform/headless_platform.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <type_traits>

#include "platform/png_writer.h"

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, std::ostream& shot_log)
    : options_(std::move(options))
    , shot_log_(shot_log)
{
    if (!options_.script.empty()) {
        if (auto* head = std::get_if<script::SetClock>(&options_.script.front())) {
            if (!options_.clock)
                options_.clock = head->time;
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
        if (auto* key = std::get_if<Key>(&item)) {
            if (!queue.push(*key))
                bell();
            return;
        }
        if (auto* shot = std::get_if<script::Shot>(&item)) {
            take_shot(shot->name, frame);
            continue;
        }
        if (auto* idle = std::get_if<script::Idle>(&item)) {
            if (idle->reads == 0)
                continue;
            idle_reads_left_ = idle->reads - 1;
            return;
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
