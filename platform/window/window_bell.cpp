/*
 * Synthesises a tone once, keeps the samples, and queues them on an SDL audio device that the
 * first ring opens and close releases.
 */
#include "platform/window/window_bell.h"

#include <SDL.h>

#include <vector>

namespace {

constexpr int bell_sample_rate = 22050;
constexpr int bell_hertz = 800;
constexpr double bell_seconds = 0.15;
constexpr Sint16 bell_amplitude = 6000;

std::vector<Sint16> bell_samples()
{
    int count = static_cast<int>(bell_sample_rate * bell_seconds);
    // Whole-number division gives 22050 / 1600 = 13 samples per half wave, so the tone sounds at
    // 22050 / 26, about 848 Hz, a little above bell_hertz.
    int half_period = bell_sample_rate / (2 * bell_hertz);
    std::vector<Sint16> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = (i / half_period) % 2 == 0 ? bell_amplitude : Sint16(-bell_amplitude);
    return samples;
}

}

void WindowBell::open()
{
    // Set before the first step that can fail, so that a failed opening is not tried again at each
    // ring.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted {};
    wanted.freq = bell_sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

void WindowBell::ring()
{
    if (!tried_)
        open();
    if (device_ == 0)
        return;
    static const std::vector<Sint16> samples = bell_samples();
    Uint32 bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
    if (SDL_GetQueuedAudioSize(device_) >= bytes)
        return;
    SDL_QueueAudio(device_, samples.data(), bytes);
}

void WindowBell::close()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}
