/*
 * Writes a square picture, one palette index a byte, as a PNG with a 16-colour palette. libpng
 * reports failure by a call to on_png_error, which stores the message and jumps back into
 * write_icon_png; there it becomes a C++ exception, so none is thrown through libpng's C frames.
 */
#include "packaging/icon_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message)
{
    // The pointer is the error string given to png_create_write_struct, which therefore has to
    // outlive png.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) { }

}

void write_icon_png(const std::string& path, int size, const std::vector<std::uint8_t>& pixels, const Palette& palette)
{
    // The rows are later read by offset alone, so a shorter vector would be read past its end.
    if (pixels.size() != static_cast<std::size_t>(size * size))
        throw std::invalid_argument("icon pixels do not make a square of " + std::to_string(size));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));

    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path + ": out of memory");
    }

    png_color colours[16];
    for (int attribute = 0; attribute < 16; ++attribute) {
        Rgb rgb = colour_number_to_rgb(palette[attribute]);
        colours[attribute] = png_color { rgb.red, rgb.green, rgb.blue };
    }

    // Returns 0 when set; a libpng error in the calls below comes back here with another value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path + ": " + error);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, pixels.data() + y * size);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);

    // Buffered bytes may reach the disk only now, so a full disk can first show here.
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}
