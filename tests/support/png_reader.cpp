#include "support/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

IndexedImage read_indexed_png(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("cannot read " + path);
    }
    png_init_io(png, file.get());
    png_read_info(png, info);

    IndexedImage image;
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.colour_type = png_get_color_type(png, info);
    image.bit_depth = png_get_bit_depth(png, info);
    if (image.width != Canvas::width || image.height != Canvas::height || image.bit_depth != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error(path + " is not a 640 x 350 8-bit image");
    }
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count)) {
        image.palette_size = count;
        for (int i = 0; i < count; ++i)
            image.palette[i] = Rgb { colours[i].red, colours[i].green, colours[i].blue };
    }
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < image.width; ++x)
            image.canvas.set(x, y, row[x]);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
