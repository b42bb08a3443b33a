// Draws the web app's icons, the program's icon at the sizes a web app manifest
// asks for, as OUT_DIR/icon-SIZE.png. Built for node, run when the site is built.
// Usage: node make_web_icons.js OUT_DIR

#include <fstream>
#include <iostream>
#include <string>

#include "platform/pictures/palette_colours.h"
#include "platform/pictures/png_encoder.h"
#include "tools/make_icon/battlefield_picture.h"
#include "tools/make_icon/lesson_icon.h"

namespace {

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_web_icons OUT_DIR\n";
        return 2;
    }
    try {
        auto picture = draw_battlefield_picture();
        LessonIconDrawer drawer(*picture);
        for (int size : web_app_icon_sizes) {
            LessonIcon icon = drawer.draw(size);
            IndexedPicture png { icon.size, icon.size, icon.pixels, palette_colours(picture->palette) };
            write_file(std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png", encode_png(png));
        }
    } catch (const std::exception& error) {
        std::cerr << "make_web_icons: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
