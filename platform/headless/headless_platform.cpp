#include "platform/headless/headless_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/common/local_time.h"
#include "platform/common/png_writer.h"
#include "platform/common/shown_text.h"
#include "platform/common/translation.h"

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, std::ostream& shot_log)
    : options_(std::move(options))
    , shot_log_(shot_log)
    , player_(std::move(options_.script))
    , paced_clock_(options_.speed)
    , spoken_(options_.language)
{
    if (!options_.clock)
        options_.clock = player_.clock();
    if (options_.transcript)
        transcript_.emplace(*options_.transcript);
}

void HeadlessPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    announce();
    if (!queue.empty())
        return;
    auto take_shot = [&](const std::string& name) { this->take_shot(name, frame); };
    if (player_.read(queue, take_shot) != script::Player::Read::used_up)
        return;
    if (options_.screenshot)
        write_indexed_png(*options_.screenshot, frame, options_.png_style);
    throw ProgramEnd { script_exhausted_status };
}

ClockReading HeadlessPlatform::clock()
{
    if (options_.clock)
        return *options_.clock;
    return local_time_of_day();
}

void HeadlessPlatform::frame_changed(const Frame&, const DrawCost& cost)
{
    paced_clock_.charge(cost);
    if (transcript_ && cost.pixels >= Canvas::width * Canvas::height)
        spoken_.screen_wiped();
}

void HeadlessPlatform::text_written(const StringDesc& text, TextPlace place, TextKind kind)
{
    if (transcript_)
        spoken_.written(text, place, kind);
}

void HeadlessPlatform::picture_described(const StringDesc& words, TextPlace place)
{
    if (transcript_)
        spoken_.picture_described(words, place);
}

void HeadlessPlatform::choice_marked(const StringDesc& item, int position, int count)
{
    if (transcript_)
        spoken_.choice_marked(item, position, count);
}

void HeadlessPlatform::page_read_as(const std::vector<ReadLine>& lines)
{
    if (transcript_)
        spoken_.page_read_as(lines);
}

void HeadlessPlatform::said(const StringDesc& words)
{
    if (transcript_)
        spoken_.said(words);
}

void HeadlessPlatform::line_cursor(const StringDesc& line, std::size_t position, bool insert_mode)
{
    if (transcript_)
        spoken_.line_cursor(line, position, insert_mode);
}

void HeadlessPlatform::announce()
{
    if (transcript_)
        transcript_->write(spoken_.take_announcements());
}

void HeadlessPlatform::hand_back(const Frame& frame)
{
    announce();
    if (options_.screenshot)
        write_indexed_png(*options_.screenshot, frame, options_.png_style);
}

void HeadlessPlatform::take_shot(const std::string& name, const Frame& frame)
{
    write_shot_png(options_.out_dir, name, frame, options_.png_style);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", paced_clock_.seconds());
    errno = 0;
    shot_log_ << name << ' ' << seconds << std::endl;
    if (!shot_log_) {
        if (errno == 0)
            throw std::runtime_error(filled(translated("cannot write the line of the shot {name} to the standard output"), { { "name", shown_text(name) } }));
        throw std::runtime_error(filled(translated("cannot write the line of the shot {name} to the standard output: {reason}"),
            { { "name", shown_text(name) }, { "reason", std::strerror(errno) } }));
    }
}
