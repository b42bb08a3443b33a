#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "support/program_end.h"
#include "screen/screen.h"

// A fresh screen in mode 9 on a headless platform, fed by a key script.
struct ScreenFixture : ::testing::Test {
    std::ostringstream shot_log;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Screen> screen;

    void SetUp() override { start(""); }

    // Starts over with a new screen whose keyboard types the script.
    void start(const std::string& key_script)
    {
        HeadlessOptions options;
        options.script = script::parse(key_script);
        options.out_dir = TEST_OUTPUT_DIR;
        options.clock = ClockReading { 12, 0, 0, 0 };
        screen.reset();
        platform = std::make_unique<HeadlessPlatform>(std::move(options), shot_log);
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
