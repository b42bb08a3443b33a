// Draws the program's icon from the lesson's own picture for each size of the icon
// theme, and the window's icon as a C++ source of the window backend.
// Usage: make_icon OUT_DIR NAME WINDOW_ICON_SOURCE
//   (writes OUT_DIR/SIZExSIZE/apps/NAME.png and WINDOW_ICON_SOURCE)

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/make_icon/battlefield_picture.h"
#include "tools/make_icon/icon_png.h"
#include "tools/make_icon/icon_source.h"
#include "tools/make_icon/lesson_icon.h"

namespace {

// The window carries one size; the desktop scales it for its task bar.
constexpr int window_icon_size = 64;
static_assert(std::ranges::find(theme_icon_sizes, window_icon_size) != std::end(theme_icon_sizes));

struct Outputs {
    std::filesystem::path out_dir;
    std::string name;
    std::string window_icon_source;
};

void write_icon(const Outputs& outputs, const LessonIcon& icon, const BattlefieldPicture& picture)
{
    std::string size = std::to_string(icon.size);
    std::filesystem::path folder = outputs.out_dir / (size + "x" + size) / "apps";
    std::filesystem::create_directories(folder);
    write_icon_png((folder / (outputs.name + ".png")).string(), icon.size, icon.pixels, picture.palette);
    if (icon.size == window_icon_size)
        write_icon_source(outputs.window_icon_source, icon.size, icon.pixels, picture.palette);
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: make_icon OUT_DIR NAME WINDOW_ICON_SOURCE\n";
        return 2;
    }
    try {
        auto picture = draw_battlefield_picture();
        LessonIconDrawer drawer(*picture);
        for (int size : theme_icon_sizes)
            write_icon(Outputs { argv[1], argv[2], argv[3] }, drawer.draw(size), *picture);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
