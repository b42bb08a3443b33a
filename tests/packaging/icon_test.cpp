// The icon: its whole-pixel scaling and filling on small fixtures, and the built
// files: each has the size its folder claims, holds only the picture's colours
// (nothing blurred) and shows the sky, the ground, the moon and the gun.

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/make_icon/battlefield_picture.h"
#include "tools/make_icon/icon_picture.h"
#include "tools/make_icon/lesson_icon.h"

namespace {

// A figure from rows of digits and letters, one attribute per character ('.' the sky).
Figure figure_of(const std::vector<std::string>& rows)
{
    Figure figure;
    figure.height = static_cast<int>(rows.size());
    figure.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char cell : row)
            figure.pixels.push_back(cell == '.' ? 0 : static_cast<std::uint8_t>(std::stoi(std::string(1, cell), nullptr, 16)));
    return figure;
}

std::vector<std::string> rows_of(const Figure& figure)
{
    std::vector<std::string> rows;
    for (int y = 0; y < figure.height; ++y) {
        std::string row;
        for (int x = 0; x < figure.width; ++x)
            row += figure.at(x, y) == 0 ? '.' : "0123456789abcdef"[figure.at(x, y)];
        rows.push_back(row);
    }
    return rows;
}

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

RgbImage read_png(const std::string& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + image.message);
    RgbImage result { static_cast<int>(image.width), static_cast<int>(image.height), {} };
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        result.pixels.push_back(Rgb { bytes[i], bytes[i + 1], bytes[i + 2] });
    return result;
}

}

TEST(IconScaling, enlarging_makes_each_pixel_a_block)
{
    Figure figure = figure_of({ "1.", ".2" });
    EXPECT_EQ(rows_of(scaled(figure, { 1, 1, 2, 3 })),
        (std::vector<std::string> { "11..", "11..", "11..", "..22", "..22", "..22" }));
}

TEST(IconScaling, reducing_keeps_thin_strokes_and_takes_the_most_frequent_colour)
{
    // A one-pixel diagonal and a block of mixed colours, reduced by 2 x 2; the
    // short last column and row are blocks of their own.
    Figure figure = figure_of({
        "f....",
        ".f..5",
        "5ef..",
        "ee.f.",
        "....e",
    });
    EXPECT_EQ(rows_of(scaled(figure, { 2, 2, 1, 1 })), (std::vector<std::string> { "f.5", "ef.", "..e" }));
}

TEST(IconScaling, a_step_below_one_pixel_is_refused)
{
    EXPECT_THROW(scaled(figure_of({ "1" }), { 0, 1, 1, 1 }), std::invalid_argument);
    EXPECT_THROW(scaled(figure_of({ "1" }), { 1, 1, 1, 0 }), std::invalid_argument);
}

TEST(IconFilling, closed_outlines_become_solid_and_open_ones_stay)
{
    // The square's hole takes its border's colour; the hole bordered by two colours
    // takes the one that borders it most; the cup is open at the top.
    Figure figure = figure_of({
        "eeee.7.7.",
        "e..e.7.7.",
        "eeee.777.",
        ".........",
        "fff......",
        "f.c......",
        "fff......",
    });
    EXPECT_EQ(rows_of(filled(figure)), (std::vector<std::string> {
                                           "eeee.7.7.",
                                           "eeee.7.7.",
                                           "eeee.777.",
                                           ".........",
                                           "fff......",
                                           "ffc......",
                                           "fff......",
                                       }));
}

TEST(IconFigures, a_figure_is_cut_around_what_is_neither_sky_nor_ground)
{
    Canvas canvas {};
    canvas.set(10, 20, 14);
    canvas.set(12, 21, 15);
    canvas.set(11, 23, 10);
    Figure figure = cut_figure(canvas, { 0, 0, 30, 30 }, 10);
    EXPECT_EQ(rows_of(figure), (std::vector<std::string> { "e..", "..f" }));
    EXPECT_THROW(cut_figure(canvas, { 0, 0, 9, 30 }, 10), std::runtime_error);
}

TEST(IconFiles, each_size_is_square_in_the_picture_colours_and_shows_every_figure)
{
    auto picture = draw_battlefield_picture();
    std::map<Rgb, int, decltype([](Rgb a, Rgb b) { return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue); })>
        attribute_of;
    for (int attribute = 15; attribute >= 0; --attribute)
        attribute_of[colour_number_to_rgb(picture->palette[attribute])] = attribute;
    // Sky, ground, the moon's fill, the gun's carriage and the barrel.
    const std::set<int> figures { 0, 10, 5, 14, 15 };

    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(ICON_DIR))
        folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, (std::set<std::string> { "16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256" }));

    for (int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        RgbImage icon = read_png(std::string(ICON_DIR) + "/" + name + "/apps/" + APP_ID + ".png");
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        std::set<int> seen;
        int foreign = 0;
        for (Rgb pixel : icon.pixels) {
            auto known = attribute_of.find(pixel);
            if (known == attribute_of.end())
                ++foreign;
            else
                seen.insert(known->second);
        }
        EXPECT_EQ(foreign, 0) << "pixels in colours the picture does not have";
        for (int attribute : figures)
            EXPECT_TRUE(seen.contains(attribute)) << "no pixel of attribute " << attribute;
    }
}

// The web app's icons, drawn by the same code as the files: square, and with every
// figure; a size without a recipe is refused rather than drawn badly.
TEST(IconFiles, the_web_app_sizes_show_every_figure)
{
    auto picture = draw_battlefield_picture();
    LessonIconDrawer drawer(*picture);
    for (int size : web_app_icon_sizes) {
        SCOPED_TRACE(size);
        LessonIcon icon = drawer.draw(size);
        EXPECT_EQ(icon.size, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
        std::set<int> seen(icon.pixels.begin(), icon.pixels.end());
        for (int attribute : { 0, 10, 5, 14, 15 })
            EXPECT_TRUE(seen.contains(attribute)) << "no pixel of attribute " << attribute;
    }
    EXPECT_THROW(drawer.draw(100), std::invalid_argument);
}
