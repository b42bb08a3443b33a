#include "tools/make_icon/lesson_icon.h"

#include <array>
#include <stdexcept>
#include <string>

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
    Recipe { 192, 6, 21, false, { 1, 1, 2, 3 }, { 2, 2, 3, 4 }, { 1, 1, 2, 3 } },
    Recipe { 256, 8, 28, false, { 1, 1, 3, 4 }, { 1, 1, 2, 3 }, { 1, 1, 3, 4 } },
    Recipe { 512, 16, 56, false, { 1, 1, 6, 8 }, { 1, 1, 4, 6 }, { 1, 1, 6, 8 } },
};

// Written without std::ranges, which the web build's library lacks.
constexpr const Recipe* find_recipe(int size)
{
    for (const Recipe& recipe : recipes)
        if (recipe.size == size)
            return &recipe;
    return nullptr;
}

template<std::size_t count>
constexpr bool all_have_recipes(const int (&sizes)[count])
{
    for (int size : sizes)
        if (!find_recipe(size))
            return false;
    return true;
}
static_assert(all_have_recipes(theme_icon_sizes) && all_have_recipes(web_app_icon_sizes));

}

LessonIconDrawer::LessonIconDrawer(const BattlefieldPicture& picture)
    : ground_(picture.canvas.at(ground_x, ground_y))
    , gun_(cut_figure(picture.canvas, gun_area, ground_))
    , moon_(cut_figure(picture.canvas, moon_area, ground_))
    , body_(cut_figure(picture.canvas, body_area, ground_))
{
}

LessonIcon LessonIconDrawer::draw(int size) const
{
    const Recipe* found = find_recipe(size);
    if (!found)
        throw std::invalid_argument("no icon recipe for " + std::to_string(size) + " pixels");
    const Recipe& recipe = *found;
    auto shape = [&](const Figure& figure, Step step) { return scaled(recipe.solid ? filled(figure) : figure, step); };
    IconCanvas icon(recipe.size, recipe.margin, recipe.ground_height, ground_);
    icon.draw(shape(moon_, recipe.moon), moon_place);
    icon.draw(shape(body_, recipe.body), body_place);
    icon.draw(shape(gun_, recipe.gun), gun_place);
    return LessonIcon { icon.size(), icon.pixels() };
}
