#pragma once

// The program's icon: the gun, the moon and the falling body cut from the lesson's
// battlefield and set on a square of sky above the ground, scaled by whole pixels,
// at each size it has a recipe for.

#include <cstdint>
#include <vector>

#include "tools/make_icon/battlefield_picture.h"
#include "tools/make_icon/icon_picture.h"

// The sizes of the desktop's icon theme, and those a web app's manifest asks for.
inline constexpr int theme_icon_sizes[] { 16, 24, 32, 48, 64, 128, 256 };
inline constexpr int web_app_icon_sizes[] { 192, 512 };

struct LessonIcon {
    int size = 0;
    // size x size attributes, in the battlefield's palette.
    std::vector<std::uint8_t> pixels;
};

// Cuts the figures from the battlefield once, and draws the icon from them.
class LessonIconDrawer {
public:
    explicit LessonIconDrawer(const BattlefieldPicture& picture);

    // Throws std::invalid_argument for a size without a recipe.
    LessonIcon draw(int size) const;

private:
    std::uint8_t ground_;
    Figure gun_;
    Figure moon_;
    Figure body_;
};
