// Draws the program's icon from the lesson's own picture: the gun, the moon and the
// falling body cut from the battlefield and set on a square of sky above the ground,
// scaled by whole pixels for each size of the icon theme, and the window's icon as a
// C++ source of the window backend.
// Usage: make_icon OUT_DIR NAME WINDOW_ICON_SOURCE
//   (writes OUT_DIR/SIZExSIZE/apps/NAME.png and WINDOW_ICON_SOURCE)

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <string>

#include "packaging/battlefield_picture.h"
#include "packaging/icon_picture.h"
#include "packaging/icon_png.h"
#include "packaging/icon_source.h"

namespace {

// Where the figures stand in the battlefield picture.
constexpr Box gun_area { 0, 240, 119, 299 };
constexpr Box moon_area { 460, 0, 560, 100 };
constexpr Box body_area { 580, 0, 639, 30 };
// A point of the ground, for its colour.
constexpr int ground_x = 1;
constexpr int ground_y = 340;

// The gun stands on the ground at the left, the moon hangs at the top right, the
// body falls between them.
constexpr Placement gun_place { 0.0, 1.0 };
constexpr Placement moon_place { 1.0, 0.0 };
constexpr Placement body_place { 0.3, 0.15 };

// A picture pixel is 480/350 times as tall as it is wide on a 4:3 display, so the
// steps grow more downwards than across. The small sizes reduce the figures, filled
// solid first so that their outlines do not fall apart.
struct Recipe {
    int size;
    int margin;
    int ground_height;
    bool solid;
    Step gun;
    Step moon;
    Step body;
};
constexpr std::array recipes {
    Recipe { 16, 1, 3, true, { 6, 4, 1, 1 }, { 9, 6, 1, 1 }, { 3, 3, 1, 1 } },
    Recipe { 24, 1, 4, true, { 4, 3, 1, 1 }, { 6, 4, 1, 1 }, { 2, 2, 1, 1 } },
    Recipe { 32, 1, 4, true, { 3, 2, 1, 1 }, { 4, 3, 1, 1 }, { 2, 2, 1, 1 } },
    Recipe { 48, 2, 5, false, { 1, 1, 1, 1 }, { 5, 4, 1, 1 }, { 1, 1, 1, 1 } },
    Recipe { 64, 2, 7, false, { 1, 1, 1, 1 }, { 3, 2, 1, 1 }, { 1, 1, 1, 1 } },
    Recipe { 128, 4, 14, false, { 1, 1, 2, 3 }, { 1, 1, 1, 1 }, { 1, 1, 2, 3 } },
    Recipe { 256, 8, 28, false, { 1, 1, 3, 4 }, { 1, 1, 2, 3 }, { 1, 1, 3, 4 } },
};

// The window carries one size; the desktop scales it for its task bar.
constexpr int window_icon_size = 64;
static_assert(std::ranges::any_of(recipes, [](const Recipe& recipe) { return recipe.size == window_icon_size; }));

struct Figures {
    Figure gun;
    Figure moon;
    Figure body;
};

struct Outputs {
    std::filesystem::path out_dir;
    std::string name;
    std::string window_icon_source;
};

void write_icon(const Outputs& outputs, const Recipe& recipe, const Figures& figures, const BattlefieldPicture& picture,
    std::uint8_t ground)
{
    auto shape = [&](const Figure& figure, Step step) { return scaled(recipe.solid ? filled(figure) : figure, step); };
    IconCanvas icon(recipe.size, recipe.margin, recipe.ground_height, ground);
    icon.draw(shape(figures.moon, recipe.moon), moon_place);
    icon.draw(shape(figures.body, recipe.body), body_place);
    icon.draw(shape(figures.gun, recipe.gun), gun_place);
    std::string size = std::to_string(recipe.size);
    std::filesystem::path folder = outputs.out_dir / (size + "x" + size) / "apps";
    std::filesystem::create_directories(folder);
    write_icon_png((folder / (outputs.name + ".png")).string(), icon.size(), icon.pixels(), picture.palette);
    if (recipe.size == window_icon_size)
        write_icon_source(outputs.window_icon_source, icon.size(), icon.pixels(), picture.palette);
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
        std::uint8_t ground = picture->canvas.at(ground_x, ground_y);
        Figures figures { cut_figure(picture->canvas, gun_area, ground), cut_figure(picture->canvas, moon_area, ground),
            cut_figure(picture->canvas, body_area, ground) };
        for (const Recipe& recipe : recipes)
            write_icon(Outputs { argv[1], argv[2], argv[3] }, recipe, figures, *picture, ground);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
