#include "screen/macro_step.h"

#include <array>
#include <cmath>

namespace {

constexpr float radians_per_degree = 0.017453292f;
constexpr double aspect_factor = pixel_aspect / 256.0;
constexpr std::int64_t subpixels = 256;
constexpr int unscaled = 4;

// A value in 1/256 pixel, nearest, exact halves to even.
std::int64_t to_subpixels(double pixels) { return static_cast<std::int64_t>(std::nearbyint(subpixels * pixels)); }

struct Axis {
    std::int64_t end;
    std::uint8_t frac;
};

// The pen's whole position and remainder on one axis after adding a step of
// `turned` 1/256 pixels.
Axis advance(std::int64_t position, std::uint8_t frac, std::int64_t turned)
{
    std::int64_t whole = turned >> 8;
    std::int64_t carried = frac + (turned - whole * subpixels);
    if (carried >= subpixels) {
        ++whole;
        carried -= subpixels;
    }
    return Axis { position + whole, static_cast<std::uint8_t>(carried) };
}

}

TurnCoefficients turn_coefficients(int turn_degrees)
{
    double angle = turn_degrees * static_cast<double>(radians_per_degree);
    double sine = std::sin(angle);
    return TurnCoefficients {
        static_cast<float>(std::cos(angle)),
        static_cast<float>(-(sine * aspect_factor)),
        static_cast<float>(sine / aspect_factor),
    };
}

long scaled_length(long length, std::uint8_t scale)
{
    if (scale == 0)
        return length;
    return length * scale / unscaled;
}

namespace {

// Every step of a macro needs the coefficients of its turn, whose sine and cosine
// cost more than the rest of the step: they are worked out once for each turn.
TurnCoefficients coefficients_of_turn(int turn_degrees)
{
    constexpr int full_turn = 360;
    static const std::array<TurnCoefficients, full_turn + 1> coefficients = [] {
        std::array<TurnCoefficients, full_turn + 1> table {};
        for (int degrees = 0; degrees <= full_turn; ++degrees)
            table[static_cast<std::size_t>(degrees)] = turn_coefficients(degrees);
        return table;
    }();
    if (turn_degrees < 0 || turn_degrees > full_turn)
        return turn_coefficients(turn_degrees);
    return coefficients[static_cast<std::size_t>(turn_degrees)];
}

}

PenStep pen_step(const GraphicsCursor& pen, const MacroState& settings, long dx, long dy)
{
    TurnCoefficients turn = coefficients_of_turn(settings.turn);
    double scaled_x = static_cast<double>(scaled_length(dx, settings.scale));
    double scaled_y = static_cast<double>(scaled_length(dy, settings.scale));
    std::int64_t turned_x = to_subpixels(scaled_x * turn.c + scaled_y * turn.w);
    std::int64_t turned_y = to_subpixels(scaled_y * turn.c + scaled_x * turn.u);
    Axis x = advance(pen.x, pen.frac_x, turned_x);
    Axis y = advance(pen.y, pen.frac_y, turned_y);
    return PenStep { x.end, y.end, x.frac, y.frac };
}
