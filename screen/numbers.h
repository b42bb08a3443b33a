#pragma once

// Numbers and texts of the lesson: rounding, the number texts read and written,
// sine, cosine and power in the working format. Pure functions; the generator
// (rnd, randomize) lives with the screen state.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "screen/types.h"

// Nearest whole number, exact halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// A result outside -32768..32767 saturates at the nearer limit (rows, columns,
// positions and coordinates of the lesson lie far inside it). Inline: it is
// called for every coordinate drawn.
inline std::int16_t round_int(Working value)
{
    if (std::isnan(value))
        return 0;
    // The processor's own rounding to nearest, ties to even: the program never
    // changes the rounding mode. A whole number in the 16-bit range is exact as a
    // double, whose conversion needs no switch of the x87 rounding mode.
    Working rounded = std::clamp<Working>(std::rint(value), std::numeric_limits<std::int16_t>::min(),
        std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(static_cast<double>(rounded));
}

// The same for a Single, such as every coordinate the lesson draws at, worked out
// in its own format: adding and taking away 1.5 x 2^23 leaves the nearest whole
// number, an exact half to the even one, of any magnitude below 2^22. Rounding
// after the limits gives what rounding before them does.
inline std::int16_t round_int(Single value)
{
    if (std::isnan(value))
        return 0;
    constexpr Single rounding_shift = 12582912.0f;
    constexpr Single lowest = std::numeric_limits<std::int16_t>::min();
    constexpr Single highest = std::numeric_limits<std::int16_t>::max();
    Single limited = std::clamp(value, lowest, highest);
    return static_cast<std::int16_t>((limited + rounding_shift) - rounding_shift);
}

// The largest whole number not above the value, kept as a floating value. Worked
// out from the nearest whole number, which is exact: std::floor switches the x87
// rounding mode twice, which costs more than all the rest of a random point.
inline Working floor_int(Working value)
{
    Working nearest = std::rint(value);
    return nearest > value ? nearest - 1 : nearest;
}

// Working-format sine and cosine of an angle in radians; sin 0 = 0, cos 0 = 1.
Working sine(Working angle);
Working cosine(Working angle);

// base ^ exponent as 2^(exponent * log2 base) for base > 0; 0 for base 0 and a
// positive exponent.
Working power(Working base, Working exponent);

// The decimal text of a Single: a blank or '-', then 7 significant digits at most,
// in fixed form or with an E exponent. An infinity reads "INF" and a NaN "NAN"
// after the sign character.
StringDesc format_number(Single value);

// The number at the start of the text (blanks anywhere skipped; sign, digits, point,
// exponent letter E or D); the first 18 significant digits count. No digits: 0.
double parse_number(const StringDesc& text);

// Rounds a working value to a narrower format: nearest, ties to even. A value that
// rounds beyond the largest finite one becomes an infinity of its sign. The range
// is tested first, since converting an out-of-range value is undefined in C++.
// 2 to the power of a whole exponent, exactly.
constexpr Working power_of_two(int exponent)
{
    Working power = 1;
    for (; exponent > 0; --exponent)
        power *= 2;
    return power;
}

template<std::floating_point Narrow>
inline Narrow round_to(Working value)
{
    using Limits = std::numeric_limits<Narrow>;
    // Halfway between the largest finite value and the next power of two: from
    // here on, rounding to nearest (the tie included, to even) gives infinity.
    // Worked out by the compiler: every value stored goes through here.
    constexpr Working overflow_threshold
        = power_of_two(Limits::max_exponent) - power_of_two(Limits::max_exponent - Limits::digits - 1);
    constexpr Working largest = Limits::max();
    Working magnitude = std::fabs(value);
    if (magnitude >= overflow_threshold) {
        return std::signbit(value) ? -Limits::infinity() : Limits::infinity();
    }
    if (magnitude > largest) {
        return std::signbit(value) ? -Limits::max() : Limits::max();
    }
    return static_cast<Narrow>(value);
}

// Stores a working value into a Single: nearest, ties to even; beyond the range of
// a Single the result is an infinity of the value's sign.
inline Single store_single(Working value) { return round_to<Single>(value); }

// Text helpers of the lesson.
inline StringDesc character_of(int code) { return StringDesc(1, static_cast<char>(code)); }
inline int code_of(const StringDesc& text) { return code_at(text, 0); }
// The one-character text at 1-based position p.
inline StringDesc character_at(const StringDesc& text, int position) { return text.substr(position - 1, 1); }
