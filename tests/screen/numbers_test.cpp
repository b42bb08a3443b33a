#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screen/numbers.h"
#include "support/screen_fixture.h"

namespace {

constexpr Single time_step = 0.05f;
constexpr int flight_passes = 150;

// The Single loop counter of the flight: 0, then + 0.05 stored each pass.
Single advance(Single counter) { return store_single(Working { counter } + time_step); }

TEST(FormatNumber, writes_the_decimal_text_of_a_single)
{
    struct Case {
        Single value;
        const char* text;
    };
    const std::array cases {
        Case { 0.0f, " 0" },
        Case { -0.0f, " 0" },
        Case { 34.0f, " 34" },
        Case { 639.0f, " 639" },
        Case { 123.0f, " 123" },
        Case { -5.0f, "-5" },
        Case { 0.5f, " .5" },
        Case { -0.25f, "-.25" },
        Case { 0.05f, " .05" },
        Case { 3.14f, " 3.14" },
        Case { 100.5f, " 100.5" },
        Case { 2.0f / 3.0f, " .6666667" },
        Case { -2.0f / 3.0f, "-.6666667" },
        Case { 1000000.0f, " 1000000" },
        Case { 9999999.0f, " 9999999" },
        Case { -9999999.0f, "-9999999" },
        Case { 1.0f, " 1" },
        Case { 10000000.0f, " 1E+07" },
        Case { 10000001.0f, " 1E+07" },
        Case { 10000010.0f, " 1.000001E+07" },
        Case { 12345678.0f, " 1.234568E+07" },
        Case { -12345678.0f, "-1.234568E+07" },
        Case { 0.0000001f, " .0000001" },
        Case { 0.000001234f, " 1.234E-06" },
        Case { 0.000000015f, " 1.5E-08" },
        // The flight counter after 150 passes, 7.50001049...
        Case { 7.5000105f, " 7.50001" },
        // 0.000001 is 9.99999997e-7 as a float: rounding carries through all digits.
        Case { 0.000001f, " .000001" },
        Case { 0.00000001f, " 1E-08" },
        // 0.1 is 0.100000001490116...: the digits after the eighth never round up.
        Case { 0.1f, " .1" },
        Case { std::numeric_limits<Single>::max(), " 3.402823E+38" },
        Case { std::numeric_limits<Single>::denorm_min(), " 1.401298E-45" },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text);
        EXPECT_EQ(format_number(example.value), example.text);
    }
}

TEST(FormatNumber, rounds_from_the_exact_value_of_the_single)
{
    // The float nearest 0.12345675 is 0.1234567463...: its eighth digit is 4. Taken
    // to eight digits first it would read 0.12345675 and then round up.
    EXPECT_EQ(format_number(0.12345675f), " .1234567");
    EXPECT_EQ(format_number(std::nextafter(0.12345675f, 1.0f)), " .1234568");
    // The float after 1 is 1.000000119...
    EXPECT_EQ(format_number(std::nextafter(1.0f, 2.0f)), " 1");
}

TEST(ParseNumber, reads_the_number_at_the_start_of_the_text)
{
    struct Case {
        std::string text;
        double value;
    };
    const std::array cases {
        Case { "", 0.0 },
        Case { "abc", 0.0 },
        Case { "-", 0.0 },
        Case { ".", 0.0 },
        Case { "E5", 0.0 },
        Case { "090", 90.0 },
        Case { "045", 45.0 },
        Case { "91", 91.0 },
        Case { std::string(20, '0') + "45", 45.0 },
        Case { std::string(40, '9'), 1e40 },
        Case { " 4 5 ", 45.0 },
        Case { "\t-1 2.5\r\n", -12.5 },
        Case { "+ .5", 0.5 },
        Case { "12abc", 12.0 },
        Case { "3.25.5", 3.25 },
        Case { "1.5E3", 1500.0 },
        Case { "1.5e-1", 0.15 },
        Case { "2D2", 200.0 },
        Case { "2d-2", 0.02 },
        Case { "3e+1", 30.0 },
        Case { "7 e 1", 70.0 },
        Case { "7e", 7.0 },
        Case { "7ex", 7.0 },
        Case { "0.000000000000000000000012345", 1.2345e-23 },
        Case { "1e400", std::numeric_limits<double>::infinity() },
        Case { "-1e400", -std::numeric_limits<double>::infinity() },
        Case { "1e-400", 0.0 },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE("\"" + example.text + "\"");
        EXPECT_EQ(parse_number(example.text), example.value);
    }
}

TEST(ParseNumber, only_the_first_eighteen_significant_digits_count)
{
    // 1000000000000000320 lies halfway between the doubles 10^18 + 256 and
    // 10^18 + 384 and goes to the even one, 10^18 + 256. With the 19th digit 9
    // taken into account (or rounding the 18 digits) it would be 10^18 + 384.
    constexpr double even_neighbour = 1000000000000000256.0;
    struct Case {
        const char* text;
        double value;
    };
    const std::array cases {
        Case { "1000000000000000329", even_neighbour },
        Case { "1000000000000000329.999", even_neighbour },
        Case { "100000000000000032.9e1", even_neighbour },
        Case { "00001000000000000000329", even_neighbour },
        Case { "0.0001000000000000000329e22", even_neighbour },
        // Dropped digits still count for the magnitude: 10^21 + 320000 rounds to
        // 10^21 + 2 x 2^17, where 10^21 + 329000 would give 10^21 + 3 x 2^17.
        Case { "1000000000000000329000", 1000000000000000262144.0 },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text);
        EXPECT_EQ(parse_number(example.text), example.value);
    }
}

TEST(RoundInt, rounds_halves_to_even)
{
    struct Case {
        Working value;
        int rounded;
    };
    const std::array cases {
        Case { 2.5L, 2 },
        Case { 3.5L, 4 },
        Case { -2.5L, -2 },
        Case { -3.5L, -4 },
        Case { 7.0L, 7 },
        Case { 0.5L, 0 },
        Case { -0.5L, 0 },
        Case { 2.4999999L, 2 },
        Case { 2.5000001L, 3 },
        Case { -2.6L, -3 },
        Case { 599.5L, 600 },
        Case { 32767.0L, 32767 },
        Case { -32768.0L, -32768 },
        Case { 40000.0L, 32767 },
        Case { -40000.0L, -32768 },
        Case { 1.5L, 2 },
        Case { -1.5L, -2 },
        Case { 0.49999999999999999995L, 0 },
        Case { -0.50000000000000000005L, -1 },
        Case { 32767.5L, 32767 },
        Case { -32768.5L, -32768 },
        Case { 1e30L, 32767 },
        Case { -1e30L, -32768 },
        Case { std::numeric_limits<Working>::infinity(), 32767 },
        Case { -std::numeric_limits<Working>::infinity(), -32768 },
        Case { std::numeric_limits<Working>::quiet_NaN(), 0 },
        Case { std::numeric_limits<Working>::denorm_min(), 0 },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(static_cast<double>(example.value));
        EXPECT_EQ(round_int(example.value), example.rounded);
    }
}

// A Single is rounded in its own format to what its exact value in the working
// format rounds to: every quarter from beyond one limit to beyond the other, the
// values next to the halves, and the values no whole number lies near.
TEST(RoundInt, rounds_a_single_as_its_working_value)
{
    std::vector<Single> values { 0.0f, -0.0f, 1e30f, -1e30f, 16777216.0f, -8388609.0f,
        std::numeric_limits<Single>::infinity(), -std::numeric_limits<Single>::infinity(),
        std::numeric_limits<Single>::denorm_min(), std::numeric_limits<Single>::max() };
    for (Single value = -40000.0f; value <= 40000.0f; value += 0.25f) {
        values.push_back(value);
        values.push_back(std::nextafter(value + 0.25f, value));
        values.push_back(std::nextafter(value + 0.25f, value + 1));
    }
    for (Single value : values)
        ASSERT_EQ(round_int(value), round_int(Working { value })) << value;
    EXPECT_EQ(round_int(std::numeric_limits<Single>::quiet_NaN()), 0);
}

TEST(FloorInt, rounds_towards_minus_infinity)
{
    struct Case {
        Working value;
        Working floor;
    };
    constexpr Working below_one = 1 - 0x1p-64L;
    constexpr Working infinity = std::numeric_limits<Working>::infinity();
    // Halves and values that round up to the next whole number test the way the
    // floor is worked out from the nearest one; zeros keep their sign.
    const std::array cases {
        Case { 598.9502L, 598 },
        Case { -0.0001L, -1 },
        Case { 120, 120 },
        Case { 3.7L, 3 },
        Case { -0.5L, -1 },
        Case { -3, -3 },
        Case { 1e10L + 0.5L, 1e10L },
        Case { 2.5L, 2 },
        Case { 3.5L, 3 },
        Case { -2.5L, -3 },
        Case { -3.5L, -4 },
        Case { 0.5L, 0 },
        Case { 0.7L, 0 },
        Case { below_one, 0 },
        Case { -below_one, -1 },
        Case { 2 - 0x1p-62L, 1 },
        Case { 0.0L, 0.0L },
        Case { -0.0L, -0.0L },
        Case { -0.3L, -1 },
        Case { 0x1p63L + 2, 0x1p63L + 2 },
        Case { -0x1p64L, -0x1p64L },
        Case { infinity, infinity },
        Case { -infinity, -infinity },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(static_cast<double>(example.value));
        EXPECT_EQ(floor_int(example.value), example.floor);
        EXPECT_EQ(std::signbit(floor_int(example.value)), std::signbit(example.floor));
    }
    EXPECT_TRUE(std::isnan(floor_int(std::numeric_limits<Working>::quiet_NaN())));
}

TEST(StoreSingle, rounds_to_nearest_with_ties_to_even)
{
    constexpr Working one_ulp = 0x1p-23L;
    EXPECT_EQ(store_single(1 + one_ulp / 2), 1.0f);
    EXPECT_EQ(store_single(1 + 3 * one_ulp / 2), 1.0f + 2 * static_cast<Single>(one_ulp));
    EXPECT_EQ(store_single(1 + one_ulp / 2 + 0x1p-60L), 1.0f + static_cast<Single>(one_ulp));
}

TEST(StoreSingle, values_beyond_the_range_become_infinities)
{
    constexpr Single infinity = std::numeric_limits<Single>::infinity();
    constexpr Single largest = std::numeric_limits<Single>::max();
    // Halfway between the largest Single and 2^128: the tie goes to "even", 2^128.
    constexpr Working halfway = 0x1p128L - 0x1p103L;
    struct Case {
        Working value;
        Single stored;
    };
    const std::array cases {
        Case { 1e39L, infinity },
        Case { -1e39L, -infinity },
        Case { 1e4000L, infinity },
        Case { std::numeric_limits<Working>::infinity(), infinity },
        Case { halfway, infinity },
        Case { -halfway, -infinity },
        Case { std::nextafter(halfway, Working { 0 }), largest },
        Case { -std::nextafter(halfway, Working { 0 }), -largest },
        Case { largest, largest },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(static_cast<double>(example.value));
        EXPECT_EQ(store_single(example.value), example.stored);
    }
    EXPECT_EQ(store_single(parse_number(std::string(39, '9'))), infinity);
}

TEST(SingleArithmetic, counter_drifts_from_the_exact_multiples)
{
    Single counter = 0;
    for (int pass = 0; pass < flight_passes; ++pass) {
        counter = advance(counter);
    }
    EXPECT_EQ(counter, 7.5000105f);
    EXPECT_GT(counter, 7.5f);
}

TEST(SingleArithmetic, only_ninety_degrees_gives_the_constant_one_point_fifty_seven)
{
    constexpr Single pi = 3.14f;
    auto radians = [](Single degrees) { return store_single(Working { degrees } * pi / 180); };
    EXPECT_EQ(radians(90), 1.57f);
    EXPECT_NE(radians(89), 1.57f);
    EXPECT_EQ(1.57f, 1.5700000524520874);
}

TEST(SineCosine, are_exact_at_zero_and_accurate_in_the_working_format)
{
    EXPECT_EQ(sine(0), 0);
    EXPECT_EQ(cosine(0), 1);
    const Working quarter_turn = std::acos(Working { 0 });
    EXPECT_NEAR(static_cast<double>(sine(quarter_turn / 3)), 0.5, 1e-18);
    EXPECT_NEAR(static_cast<double>(cosine(quarter_turn * 2 / 3)), 0.5, 1e-18);
}

TEST(Power, zero_base_gives_exactly_zero)
{
    EXPECT_EQ(power(0, 2), 0);
    EXPECT_EQ(power(3, 2), 9);
    EXPECT_NEAR(static_cast<double>(power(2, 0.5L)), std::sqrt(2.0), 1e-15);
}

// The squares of the flight: t^2 and (t/2)^2 for the time of every pass are
// within a few units of the 64-bit significand of the product t * t. What the
// flight makes of them is held by its known outcomes (the hit on pass 117 at 33
// degrees, the fountain at column 220 at 0 degrees).
TEST(Power, squares_of_the_flight_times_are_within_eight_units_of_the_product)
{
    constexpr Working significand_ulp = 0x1p-63L;
    Single flight_time = 0;
    for (int pass = 0; pass < flight_passes; ++pass, flight_time = advance(flight_time)) {
        SCOPED_TRACE(flight_time);
        for (Working base : { Working { flight_time }, Working { flight_time } * 0.5f }) {
            Working product = base * base;
            EXPECT_LE(std::fabs(power(base, 2) - product), 8 * significand_ulp * product);
        }
    }
}

// ---- The generator ----------------------------------------------------------------

using GeneratorTest = ScreenFixture;

constexpr std::uint32_t state_after_zero_seed = 0xC39EC3;
constexpr Single two_to_24 = 16777216.0f;

TEST_F(GeneratorTest, zero_seed_gives_the_increment_first)
{
    screen->randomize(0.0);
    EXPECT_EQ(state().generator, 0u);
    Single first = screen->rnd();
    EXPECT_EQ(state().generator, state_after_zero_seed);
    EXPECT_EQ(first, static_cast<Single>(state_after_zero_seed) / two_to_24);
    EXPECT_NEAR(first, 0.7641413, 5e-8);
}

TEST_F(GeneratorTest, steps_the_state_modulo_2_to_24)
{
    state().generator = 0xFFFFFF;
    Single value = screen->rnd();
    // (2^24 - 1) * 0xFD43FD + 0xC39EC3 = 0xC39EC3 - 0xFD43FD (mod 2^24).
    constexpr std::uint32_t expected = (0xC39EC3 + 0x1000000 - 0xFD43FD);
    EXPECT_EQ(state().generator, expected);
    EXPECT_EQ(value, static_cast<Single>(expected) / two_to_24);
    EXPECT_LT(value, 1.0f);
}

TEST_F(GeneratorTest, seeding_keeps_the_low_byte)
{
    state().generator = 0x1234AB;
    screen->randomize(0.0);
    EXPECT_EQ(state().generator, 0x0000ABu);
    // -2.0 is 0xC000000000000000: 0xC000 ^ 0x0000 into bits 8..23.
    screen->randomize(-2.0);
    EXPECT_EQ(state().generator, 0xC000ABu);
}

TEST_F(GeneratorTest, seeds_from_the_clock)
{
    // The fixture's clock reads 12:00:00.00.
    Single seconds = screen->time_of_day();
    EXPECT_EQ(seconds, 43200.0f);
    // 43200 = 1.318359375 x 2^15: exponent 1023 + 15 = 0x40E, fraction bits
    // 0101 0001 1000 0...: the double 0x40E5'1800'0000'0000. Its top words
    // 0x40E5 ^ 0x1800 = 0x58E5 go to bits 8..23 over the start state's low byte 0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(43200.0), 0x40E5'1800'0000'0000u);
    screen->randomize(seconds);
    EXPECT_EQ(state().generator, 0x58E500u);
}

TEST_F(GeneratorTest, time_of_day_counts_hundredths)
{
    // 23:59:59.99 is 8639999 hundredths; divided by 100 and stored it is the
    // Single nearest 86399.99.
    platform->time = ClockReading { 23, 59, 59, 99 };
    EXPECT_EQ(screen->time_of_day(), 86399.99f);
}

}
