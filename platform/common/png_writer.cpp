/*
 * Encodes a frame with libpng as an 8-bit palette image into an AtomicFile, which is committed
 * only after the end of the PNG is written. An error inside libpng calls on_png_error, which
 * stores the message and jumps back into write_indexed_png; there the structs are freed and an
 * exception is thrown, so the commit is skipped.
 */
#include "platform/common/png_writer.h"

#include <png.h>

#include <array>
#include <stdexcept>

#include "platform/common/atomic_file.h"
#include "platform/common/palette_colours.h"

namespace {

[[noreturn]] void on_png_error(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // libpng requires that its error callback does not return; the jump lands at the setjmp below.
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) { }

}

void write_indexed_png(const std::string& path, const Frame& frame)
{
    AtomicFile file(path);

    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path + ": out of memory");
    }

    png_color colours[16];
    std::array<Rgb, 16> palette = palette_colours(frame.palette);
    for (std::size_t attribute = 0; attribute < palette.size(); ++attribute)
        colours[attribute] = png_color { palette[attribute].red, palette[attribute].green, palette[attribute].blue };

    // Objects with destructors are built before this point, so a jump back here skips none of
    // them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path + ": " + error);
    }
    png_init_io(png, file.stream());
    png_set_IHDR(png, info, Canvas::width, Canvas::height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < Canvas::height; ++y)
        png_write_row(png, frame.canvas.pixels.data() + y * Canvas::width);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    file.commit();
}
