/*
 * Writes the icon as C++ source text: each attribute is looked up in the palette and printed as a
 * hexadecimal ARGB constant, followed by the definition of program_icon that refers to the array.
 */
#include "tools/make_icon/icon_source.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/pictures/palette_colours.h"

namespace {

constexpr int values_per_line = 8;

std::string hex(std::uint32_t value)
{
    // Room for "0x", eight digits and the closing zero.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

}

void write_icon_source(
    const std::string& path, int size, const std::vector<std::uint8_t>& pixels, const Palette& palette)
{
    // Checked before the file is opened, since opening truncates what was there.
    if (pixels.size() != static_cast<std::size_t>(size * size))
        throw std::invalid_argument("icon pixels do not make a square of " + std::to_string(size));
    std::array<std::uint32_t, 16> colours = palette_argb(palette);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "// Written by make_icon when the program is built: the window's icon, the same\n"
        << "// picture as the " << size << " x " << size << " icon file.\n\n"
        << "#include \"platform/window/window_icon.h\"\n\n"
        << "namespace {\n\nconstexpr std::uint32_t icon_argb[] = {";
    // A line starts at values 0, 8, 16 and so on; the mask keeps the index within the 16 colours.
    for (std::size_t at = 0; at < pixels.size(); ++at)
        out << (at % values_per_line == 0 ? "\n    " : " ") << hex(colours[pixels[at] & 0x0F]) << ",";
    out << "\n};\n\n}\n\nconst IconPixels program_icon { " << size << ", icon_argb };\n";
    // Closing flushes the buffer, so a late write error shows in the stream's state just before it
    // is tested.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
