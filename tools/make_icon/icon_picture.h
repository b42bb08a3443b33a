#pragma once

#include <cstdint>
#include <vector>

#include "screen/canvas.h"

// A piece of the lesson's picture: attributes 0..15, where 0 (the sky) lets
// whatever lies beneath show through.
struct Figure {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

inline constexpr std::uint8_t sky_attribute = 0;

// A rectangle of the picture, edges included.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// The smallest rectangle within the box around every pixel that is neither sky nor
// ground_attribute. An empty box is an error: the figure is not where it was sought.
Figure cut_figure(const Canvas& canvas, Box where, std::uint8_t ground_attribute);

// Scaling by whole pixels: first each block of reduce_x x reduce_y pixels becomes one
// pixel of its most frequent colour other than the sky (so that strokes one pixel
// thin survive), then each pixel becomes a block of enlarge_x x enlarge_y. No
// colours are mixed.
struct Step {
    int reduce_x = 1;
    int reduce_y = 1;
    int enlarge_x = 1;
    int enlarge_y = 1;
};
Figure scaled(const Figure& figure, Step step);

// The figure with its holes filled: every patch of sky that does not reach the
// edge of the figure takes the colour that borders it most. An outline becomes a
// solid shape, which stays legible when it is reduced.
Figure filled(const Figure& figure);

// Where a figure goes on a square of the given size: the fractions of the room
// left around it (0 at the left or top margin, 1 at the right margin or the ground).
struct Placement {
    double across;
    double down;
};

// A square of sky with a strip of ground at the bottom; figures are drawn on it in
// turn, their sky pixels leaving what lies beneath.
class IconCanvas {
public:
    IconCanvas(int size, int margin, int ground_height, std::uint8_t ground_attribute);

    void draw(const Figure& figure, Placement placement);

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int size_;
    int margin_;
    int ground_top_;
    std::vector<std::uint8_t> pixels_;
};
