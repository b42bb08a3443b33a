/*
 * Runs the program with keys from a script player, pictures written as PNG files and drawing costs
 * charged to a paced clock. Each keyboard read lets the screen reader announce first and asks the
 * player only when the queue is empty; once the script is used up, the read writes the final
 * picture, if one is wanted, and throws ProgramEnd.
 */
#include "platform/headless/headless_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/common/local_time.h"
#include "platform/common/translation.h"
#include "platform/pictures/png_writer.h"
#include "text/shown_text.h"

// options_ is declared before player_, so it is filled before its script is moved out; from then
// on the player holds the script.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, std::ostream& shot_log)
    : HeardPlatform(options.language)
    , options_(std::move(options))
    , shot_log_(shot_log)
    , player_(std::move(options_.script))
    , paced_clock_(options_.speed)
{
    if (!options_.clock)
        options_.clock = player_.clock();
    if (!options_.transcript)
        return;
    transcript_.emplace(*options_.transcript);
    // The callback keeps this, so the object has to stay where it is while the reader may call it.
    reader_.listen([this](const std::vector<std::string>& lines) { transcript_->write(lines); });
}

void HeadlessPlatform::read_keyboard(KeyQueue& queue, const Frame& frame)
{
    reader_.announce();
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

void HeadlessPlatform::frame_changed(const Frame&, const DrawCost& cost) { paced_clock_.charge(cost); }

void HeadlessPlatform::hand_back(const Frame& frame)
{
    reader_.announce();
    if (options_.screenshot)
        write_indexed_png(*options_.screenshot, frame, options_.png_style);
}

void HeadlessPlatform::take_shot(const std::string& name, const Frame& frame)
{
    write_shot_png(options_.out_dir, name, frame, options_.png_style);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", paced_clock_.seconds());
    // Cleared so that a value found after a failure comes from this write; zero then means no
    // cause is known.
    errno = 0;
    // endl flushes, so a failed write shows in the check below.
    shot_log_ << name << ' ' << seconds << std::endl;
    if (!shot_log_) {
        if (errno == 0)
            throw std::runtime_error(filled(translated("cannot write the line of the shot {name} to the standard output"), { { "name", shown_text(name) } }));
        throw std::runtime_error(filled(translated("cannot write the line of the shot {name} to the standard output: {reason}"),
            { { "name", shown_text(name) }, { "reason", std::strerror(errno) } }));
    }
}
