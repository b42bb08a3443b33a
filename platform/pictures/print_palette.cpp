#include "platform/pictures/print_palette.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/pictures/palette_colours.h"

namespace {

struct PaletteName {
    std::string_view name;
    PrintPalette kind;
};

constexpr std::array palette_names {
    PaletteName { "screen", PrintPalette::screen },
    PaletteName { "paper", PrintPalette::paper },
};

// One ink for each colour of the default palette. The screen's bright colours,
// which stand out on its dark background, become the darker inks, so that what
// stands out on the screen stands out on paper too; the screen's white is black.
struct PaperInk {
    std::uint8_t colour_number;
    Rgb ink;
};

constexpr std::array paper_inks {
    PaperInk { 0x00, { 0x8C, 0x8C, 0x8C } }, // black, where it is not the background
    PaperInk { 0x01, { 0x00, 0x00, 0xAA } }, // blue
    PaperInk { 0x02, { 0x00, 0x7A, 0x00 } }, // green
    PaperInk { 0x03, { 0x00, 0x6A, 0x6A } }, // cyan
    PaperInk { 0x04, { 0x9C, 0x00, 0x00 } }, // red
    PaperInk { 0x05, { 0x8C, 0x00, 0x8C } }, // magenta
    PaperInk { 0x14, { 0x7A, 0x4A, 0x00 } }, // brown
    PaperInk { 0x07, { 0x44, 0x44, 0x44 } }, // light grey
    PaperInk { 0x38, { 0x68, 0x68, 0x68 } }, // dark grey
    PaperInk { 0x39, { 0x3A, 0x5C, 0xFF } }, // light blue
    PaperInk { 0x3A, { 0x2E, 0x8B, 0x57 } }, // light green
    PaperInk { 0x3B, { 0x00, 0x8A, 0xA0 } }, // light cyan
    PaperInk { 0x3C, { 0xE0, 0x28, 0x2E } }, // light red
    PaperInk { 0x3D, { 0xCC, 0x33, 0xCC } }, // light magenta
    PaperInk { 0x3E, { 0x9A, 0x74, 0x00 } }, // yellow
    PaperInk { 0x3F, { 0x00, 0x00, 0x00 } }, // white
};

int squared_distance(Rgb a, Rgb b)
{
    auto square = [](int difference) { return difference * difference; };
    return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

double linear(std::uint8_t channel)
{
    double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}

std::optional<PrintPalette> print_palette_named(std::string_view name)
{
    for (const PaletteName& entry : palette_names)
        if (entry.name == name)
            return entry.kind;
    return std::nullopt;
}

Rgb paper_ink(std::uint8_t colour_number)
{
    Rgb colour = colour_number_to_rgb(colour_number);
    const PaperInk* nearest = &paper_inks.front();
    int nearest_distance = std::numeric_limits<int>::max();
    for (const PaperInk& entry : paper_inks) {
        int distance = squared_distance(colour, colour_number_to_rgb(entry.colour_number));
        if (distance < nearest_distance) {
            nearest = &entry;
            nearest_distance = distance;
        }
    }
    return nearest->ink;
}

std::array<Rgb, 16> written_colours(const Palette& palette, PrintPalette kind)
{
    if (kind == PrintPalette::screen)
        return palette_colours(palette);
    std::array<Rgb, 16> colours {};
    for (std::size_t attribute = 0; attribute < colours.size(); ++attribute)
        colours[attribute] = palette[attribute] == palette[0] ? paper_white : paper_ink(palette[attribute]);
    return colours;
}

double contrast_against_white(Rgb colour)
{
    double luminance = 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    return 1.05 / (luminance + 0.05);
}
