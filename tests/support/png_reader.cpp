/*
 * Decodes a PNG through libpng, from bytes in memory or from a file, into plain structs that tests
 * can compare. read_indexed_png calls read_png_file, which loads the file and hands its bytes to
 * read_png_bytes, and each layer adds checks of its own. Failures reach the caller as
 * std::runtime_error.
 */
#include "support/png_reader.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

struct ByteSource {
    std::string_view bytes;
    std::size_t at = 0;
};

// libpng calls this for each piece of input it wants. The position never passes the end, so the
// subtraction cannot wrap; png_error does not return, so a short source never reaches the copy.
void read_from_bytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < count)
        png_error(png, "the PNG ends early");
    std::copy_n(source->bytes.data() + source->at, count, reinterpret_cast<char*>(out));
    source->at += count;
}

}

PngFile read_png_bytes(std::string_view bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass; a later libpng error jumps back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("not a readable PNG");
    }
    ByteSource source { bytes };
    png_set_read_fn(png, &source, read_from_bytes);
    png_read_info(png, info);

    PngFile file;
    file.width = static_cast<int>(png_get_image_width(png, info));
    file.height = static_cast<int>(png_get_image_height(png, info));
    file.colour_type = png_get_color_type(png, info);
    file.bit_depth = png_get_bit_depth(png, info);
    // A 640-pixel row of 8-bit RGB takes 1920 bytes and is refused; palette and greyscale rows
    // take 640 and pass.
    if (file.bit_depth != 8 || png_get_rowbytes(png, info) != static_cast<png_size_t>(file.width)) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("not an 8-bit image of one byte per pixel");
    }
    png_colorp colours = nullptr;
    int count = 0;
    // An image without a palette leaves the list empty.
    if (png_get_PLTE(png, info, &colours, &count))
        for (int i = 0; i < count; ++i)
            file.palette.push_back(Rgb { colours[i].red, colours[i].green, colours[i].blue });
    file.pixels.resize(static_cast<std::size_t>(file.width) * file.height);
    for (int y = 0; y < file.height; ++y)
        png_read_row(png, file.pixels.data() + static_cast<std::size_t>(y) * file.width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return file;
}

PngFile read_png_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        return read_png_bytes(bytes.str());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

IndexedImage read_indexed_png(const std::string& path)
{
    PngFile file = read_png_file(path);
    // Checked before the pixels are copied, because the canvas has a fixed size.
    if (file.width != Canvas::width || file.height != Canvas::height)
        throw std::runtime_error(path + " is not a 640 x 350 8-bit image");
    IndexedImage image;
    image.width = file.width;
    image.height = file.height;
    image.colour_type = file.colour_type;
    image.bit_depth = file.bit_depth;
    image.palette_size = static_cast<int>(file.palette.size());
    std::copy(file.palette.begin(), file.palette.end(), image.palette);
    std::copy(file.pixels.begin(), file.pixels.end(), image.canvas.pixels.begin());
    return image;
}
