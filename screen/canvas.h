#pragma once

#include <array>
#include <cstdint>

// The 640 x 350 display surface: one attribute 0..15 per pixel.
struct Canvas {
    static constexpr int width = 640;
    static constexpr int height = 350;

    std::array<std::uint8_t, width * height> pixels {};

    static constexpr bool contains(int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; }
    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
    void set(int x, int y, std::uint8_t attribute) { pixels[y * width + x] = attribute; }
    void fill(std::uint8_t attribute) { pixels.fill(attribute); }

    bool operator==(const Canvas&) const = default;
};

// Canvas rows first..last, both included; none when first > last.
struct DrawnRows {
    int first = 0;
    int last = Canvas::height - 1;

    static constexpr DrawnRows none() { return DrawnRows { Canvas::height, -1 }; }
    // The rows between two, both included, as far as they lie on the canvas.
    static constexpr DrawnRows between(int one, int other)
    {
        int top = one < other ? one : other;
        int bottom = one < other ? other : one;
        return DrawnRows { top < 0 ? 0 : top, bottom >= Canvas::height ? Canvas::height - 1 : bottom };
    }
    bool empty() const { return first > last; }
    void add(DrawnRows rows)
    {
        first = rows.first < first ? rows.first : first;
        last = rows.last > last ? rows.last : last;
    }
    bool operator==(const DrawnRows&) const = default;
};

// Palette entry per attribute: a 6-bit colour number (bits 0..2 blue, green, red
// at 2/3 intensity; bits 3..5 blue, green, red at 1/3 intensity).
using Palette = std::array<std::uint8_t, 16>;

inline constexpr Palette default_palette {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
};

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Intensity of a primary: 170 for its 2/3 bit plus 85 for its 1/3 bit.
constexpr Rgb colour_number_to_rgb(std::uint8_t number)
{
    auto primary = [number](int strong_bit, int weak_bit) {
        return static_cast<std::uint8_t>(170 * ((number >> strong_bit) & 1) + 85 * ((number >> weak_bit) & 1));
    };
    return Rgb { primary(2, 5), primary(1, 4), primary(0, 3) };
}

// What a display shows: the canvas seen through the palette.
struct Frame {
    const Canvas& canvas;
    const Palette& palette;
};
