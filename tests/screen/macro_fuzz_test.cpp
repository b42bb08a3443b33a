#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "support/fake_platform.h"
#include "support/screen_fixture.h"

namespace {

constexpr unsigned fuzz_seed = 20261223;
constexpr int macros_per_run = 12000;
constexpr int macros_between_clears = 10;

// Random macro texts, some made of loose characters and some of commands with
// arguments of every shape, so that both the reader and the pen get exercised.
class MacroGenerator {
public:
    explicit MacroGenerator(unsigned seed)
        : random_(seed)
    {
    }

    std::string next() { return chance(3) ? loose_characters() : commands(); }

private:
    bool chance(int one_in) { return pick(one_in) == 0; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    char any_of(std::string_view choices) { return choices[pick(static_cast<int>(choices.size()))]; }

    std::string loose_characters()
    {
        static constexpr std::string_view alphabet = "UDLRrEFGHMmBbNnCSsTtAaPpudlhqxz0123456789+-,;. \t=";
        std::string text;
        for (int length = pick(30); length > 0; --length)
            text += chance(40) ? static_cast<char>(pick(256)) : any_of(alphabet);
        return text;
    }

    struct CommandShape {
        std::string_view name;
        int numbers;
        int most_digits;
    };

    // Mostly well-formed commands; now and then one with the wrong number of
    // arguments or a stray separator.
    std::string commands()
    {
        static constexpr std::array<CommandShape, 16> shapes { {
            { "u", 1, 3 },
            { "d", 1, 3 },
            { "l", 1, 3 },
            { "R", 1, 3 },
            { "e", 1, 3 },
            { "f", 1, 3 },
            { "g", 1, 3 },
            { "h", 1, 3 },
            { "ta", 1, 2 },
            { "A", 1, 1 },
            { "s", 1, 2 },
            { "c", 1, 2 },
            { "m", 2, 3 },
            { "b", 0, 1 },
            { "n", 0, 1 },
            { "p", 2, 2 },
        } };
        std::string text;
        for (int count = pick(10); count > 0; --count) {
            const CommandShape& shape = shapes[pick(static_cast<int>(shapes.size()))];
            int numbers = chance(15) ? pick(3) : shape.numbers;
            text += shape.name;
            if (numbers > 0)
                text += number(shape.most_digits);
            if (numbers > 1)
                text += any_of(chance(10) ? ";. " : ",") + number(shape.most_digits);
            if (chance(4))
                text += any_of(" \t;");
        }
        return text;
    }

    std::string number(int most_digits)
    {
        std::string text;
        for (int signs = chance(3) ? pick(3) : 0; signs > 0; --signs)
            text += any_of("+-- ");
        int digits = chance(8) ? 0 : 1 + pick(most_digits) + (chance(30) ? 1 : 0);
        for (; digits > 0; --digits)
            text += any_of("0123456789 ");
        return text;
    }

    std::mt19937 random_;
};

// A text of the generator's, now and then one of a few ends after it: texts that
// share their ends, as the star bursts do, and ends that follow a number or a
// prefix without a break (so that an end read alone would read otherwise).
class SharedEndGenerator {
public:
    explicit SharedEndGenerator(unsigned seed)
        : generator_(seed)
        , random_(seed)
    {
    }

    std::string next()
    {
        if (++count_ % ends_kept_for == 1)
            for (std::string& end : ends_)
                end = generator_.next();
        std::string head = pick(4) == 0 ? "" : generator_.next();
        if (pick(3) == 0)
            return head;
        ++with_shared_end;
        return head + std::string(pick(3) == 0 ? "" : pick(2) == 0 ? " " : "7") + ends_[pick(ends_.size())];
    }

    int with_shared_end = 0;

private:
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

    static constexpr int ends_kept_for = 40;
    MacroGenerator generator_;
    std::mt19937 random_;
    std::array<std::string, 3> ends_ {};
    int count_ = 0;
};

struct MacroFuzzTest : ScreenFixture {
    // The fatal message, or the empty text when the macro ran to its end.
    std::string outcome_of(const std::string& macro)
    {
        try {
            screen->draw_macro(macro);
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 1);
            return end.message;
        }
        return "";
    }
};

// What drawing a macro did: the fatal message (empty when it ran to its end), the
// pixels it reported and the state after it.
struct MacroOutcome {
    std::string message;
    long pixels = -1;
    ScreenState state;
};

MacroOutcome outcome_on(Screen& screen, FakePlatform& platform, const std::string& macro)
{
    MacroOutcome outcome;
    platform.on_frame = [&](const Frame&, const DrawCost& cost) {
        if (outcome.pixels < 0)
            outcome.pixels = cost.pixels;
    };
    try {
        screen.draw_macro(macro);
    } catch (const ProgramEnd& end) {
        outcome.message = end.message;
    }
    outcome.state = screen.state();
    // The screen lives on after this outcome: it must not report to it any more.
    platform.on_frame = nullptr;
    return outcome;
}

bool is_refusal(const std::string& message)
{
    return message == "Illegal function call in draw_macro" || message == "Overflow in draw_macro";
}

// Every text either draws or fails with one of the refusal messages, and nothing
// beyond the pixels changes state it does not own.
TEST_F(MacroFuzzTest, any_text_draws_or_is_refused)
{
    MacroGenerator generator(fuzz_seed);
    int refused = 0;
    for (int run = 0; run < macros_per_run; ++run) {
        if (run % macros_between_clears == 0)
            screen->clear_screen();
        std::string macro = generator.next();
        std::string message = outcome_of(macro);
        if (!message.empty()) {
            ++refused;
            ASSERT_TRUE(is_refusal(message)) << "macro \"" << macro << "\" said " << message;
        }
        const ScreenState& after = state();
        ASSERT_EQ(after.palette, default_palette) << "macro \"" << macro << "\"";
        ASSERT_EQ(after.foreground, 15) << "macro \"" << macro << "\"";
        ASSERT_LE(after.draw_colour, 15) << "macro \"" << macro << "\"";
        ASSERT_LE(after.macro.turn, 360) << "macro \"" << macro << "\"";
        ASSERT_GE(after.macro.turn, 0) << "macro \"" << macro << "\"";
    }
    // Both outcomes are common, so the generator reaches past the first command.
    EXPECT_GT(refused, macros_per_run / 10);
    EXPECT_LT(refused, macros_per_run * 9 / 10);
}

// A screen remembers the macros it drew and reads a text that ends as one of
// them did only up to that end. Each text drawn there must do what it does on a
// screen that reads it afresh from the same state: the same pixels, pen,
// settings, count and refusal.
TEST_F(MacroFuzzTest, texts_that_share_their_ends_draw_as_when_read_afresh)
{
    SharedEndGenerator generator(fuzz_seed + 1);
    for (int run = 0; run < macros_per_run; ++run) {
        if (run % macros_between_clears == 0)
            screen->clear_screen();
        std::string macro = generator.next();
        FakePlatform fresh_platform;
        Screen fresh(fresh_platform);
        fresh.state() = state();
        MacroOutcome expected = outcome_on(fresh, fresh_platform, macro);
        MacroOutcome actual = outcome_on(*screen, *platform, macro);
        ASSERT_EQ(actual.message, expected.message) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.pixels, expected.pixels) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.canvas, expected.state.canvas) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.graphics_cursor.x, expected.state.graphics_cursor.x) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.graphics_cursor.y, expected.state.graphics_cursor.y) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.graphics_cursor.frac_x, expected.state.graphics_cursor.frac_x)
            << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.graphics_cursor.frac_y, expected.state.graphics_cursor.frac_y)
            << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.draw_colour, expected.state.draw_colour) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.macro.scale, expected.state.macro.scale) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.macro.turn, expected.state.macro.turn) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.text_cursor.row, expected.state.text_cursor.row) << "macro \"" << macro << "\"";
        ASSERT_EQ(actual.state.text_cursor.column, expected.state.text_cursor.column) << "macro \"" << macro << "\"";
    }
    // Most texts end as one drawn shortly before.
    EXPECT_GT(generator.with_shared_end, macros_per_run / 2);
}

}
