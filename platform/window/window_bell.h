#pragma once

// The bell: a short square-wave tone. The sound device is opened at the first
// ring, so that a lesson that never rings does not touch the sound system;
// without a sound device the bell is silent.

#include <cstdint>

class WindowBell {
public:
    WindowBell() = default;
    ~WindowBell() { close(); }
    WindowBell(const WindowBell&) = delete;
    WindowBell& operator=(const WindowBell&) = delete;

    // A ring while the last one still sounds is not queued behind it.
    void ring();
    void close();

private:
    void open();

    std::uint32_t device_ = 0;
    bool tried_ = false;
};
