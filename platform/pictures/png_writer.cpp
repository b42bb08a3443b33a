#include "platform/pictures/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/common/translation.h"
#include "platform/files/atomic_file.h"
#include "platform/keys/key_script.h"
#include "text/shown_text.h"

namespace {

// A write that failed is told by the system's reason too, a full disk for one.
[[noreturn]] void on_png_error(png_structp png, png_const_charp message)
{
    int reason = errno;
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    if (reason != 0)
        error->append(" (").append(std::strerror(reason)).append(")");
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) { }

}

void write_indexed_png(const std::string& path, const Frame& frame, const PngStyle& style)
{
    write_indexed_png(path, written_picture(frame, style));
}

void write_indexed_png(const std::string& path, const IndexedPicture& picture)
{
    AtomicFile file(path);
    errno = 0;

    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error(filled(translated("cannot write {path}: {reason}"),
            { { "path", shown_text(path) }, { "reason", translated("out of memory") } }));
    }

    png_color colours[16];
    const std::array<Rgb, 16>& palette = picture.colours;
    for (std::size_t attribute = 0; attribute < palette.size(); ++attribute)
        colours[attribute] = png_color { palette[attribute].red, palette[attribute].green, palette[attribute].blue };

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(
            filled(translated("cannot write {path}: {reason}"), { { "path", shown_text(path) }, { "reason", error } }));
    }
    png_init_io(png, file.stream());
    // A 16-colour picture is long runs of equal bytes. Without row filters, with
    // zlib's run-length strategy at its fastest level and a small hash table (which
    // that strategy never searches, but zlib keeps sliding) it is written in a
    // quarter of the instructions of the default settings, the files a few per cent
    // larger. Attributes never exceed 15, so libpng's scan of every pixel for the
    // largest palette index, which could only warn, is skipped.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_mem_level(png, 4);
    png_set_check_for_invalid_index(png, 0);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    file.commit();
}

void write_shot_png(const std::string& folder, std::string_view name, const Frame& frame, const PngStyle& style)
{
    std::filesystem::create_directories(folder);
    write_indexed_png(script::shot_file(folder, name).string(), frame, style);
}
