/*
 * Looks up the colour of each of a palette's 16 entries; palette_argb builds on palette_colours
 * and packs the results into words.
 */
#include "platform/pictures/palette_colours.h"

std::array<Rgb, 16> palette_colours(const Palette& palette)
{
    std::array<Rgb, 16> colours {};
    for (std::size_t attribute = 0; attribute < colours.size(); ++attribute)
        colours[attribute] = colour_number_to_rgb(palette[attribute]);
    return colours;
}

std::array<std::uint32_t, 16> palette_argb(const Palette& palette)
{
    std::array<std::uint32_t, 16> argb {};
    std::array<Rgb, 16> colours = palette_colours(palette);
    for (std::size_t attribute = 0; attribute < argb.size(); ++attribute) {
        const Rgb& rgb = colours[attribute];
        // Red 0xAA, green 0x55 and blue 0 give 0xFFAA5500; the top byte makes the colour opaque.
        argb[attribute] = 0xFF000000u | (std::uint32_t(rgb.red) << 16) | (std::uint32_t(rgb.green) << 8) | rgb.blue;
    }
    return argb;
}
