#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "support/fake_platform.h"
#include "support/program_end.h"

// A fresh screen in mode 9 on a fake platform whose clock reads 12:00:00.00,
// typing a key script or a list of reads.
struct ScreenFixture : ::testing::Test {
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<Screen> screen;

    void SetUp() override { start(""); }

    // Starts over with a new screen whose keyboard types the script.
    void start(const std::string& key_script) { start(FakePlatform::reads_of(key_script)); }
    void start(std::vector<FakePlatform::Read> reads)
    {
        screen.reset();
        platform = std::make_unique<FakePlatform>(std::move(reads));
        screen = std::make_unique<Screen>(*platform);
        screen->set_screen_mode(9);
    }

    Canvas& canvas() { return screen->state().canvas; }
    ScreenState& state() { return screen->state(); }

    // Runs an operation that must end the program; returns its exit status.
    template<typename Operation>
    int status_of(Operation operation)
    {
        return exit_status_of(operation);
    }
};
