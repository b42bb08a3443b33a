#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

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

}
