/*
 * Hands the square to the indexed PNG writer, with size as both width and height and the palette
 * converted to colours.
 */
#include "tools/make_icon/icon_png.h"

#include "platform/pictures/palette_colours.h"
#include "platform/pictures/png_writer.h"

void write_icon_png(const std::string& path, int size, const std::vector<std::uint8_t>& pixels, const Palette& palette)
{
    write_indexed_png(path, IndexedPicture { size, size, pixels, palette_colours(palette) });
}
