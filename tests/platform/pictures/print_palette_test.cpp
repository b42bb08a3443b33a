// The paper palette: inks that read on white and are told apart, the background
// and what the screen shows in its colour white, and every pixel of a run
// written as the screen palette writes it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pictures/palette_colours.h"
#include "platform/pictures/print_palette.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

// Tests the paper palette first through its colour functions and then through the program's own
// pictures. The helpers turn a colour into linear light, then into CIELAB, and measure the
// distance between two colours there; the tests hold contrast with white and that distance to the
// two limits below. The last test plays the same keys once in each palette and compares the files
// written. Pixels there are palette indices, so the pictures must agree index for index while
// their colour tables differ.
constexpr double readable_on_white = 3.0;
// CIE 1976 colour difference; about 2 is just noticeable, 10 plainly different.
constexpr double told_apart = 10.0;

// Undoes the sRGB transfer curve: a straight segment near black, a power curve above it. Channel
// 255 gives 1.0; 0x76 is 118 / 255 = 0.463 and gives about 0.181.
double linear(std::uint8_t channel)
{
    double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Goes from linear RGB to XYZ, divided by the D65 white point, and then to L*, a*, b*. White
// brings x, y and z to about 1, so it comes out near (100, 0, 0).
std::array<double, 3> lab_of(Rgb colour)
{
    double r = linear(colour.red), g = linear(colour.green), b = linear(colour.blue);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is infinitely steep at zero, so CIELAB uses a straight line for small values.
    // For black, f(0) = 16 / 116, which makes L* exactly 116 * 16 / 116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return { 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)) };
}

// Straight-line distance in CIELAB. It is the same in either order, so the callers compare a pair
// once. Black against white is about 100.
double difference(Rgb a, Rgb b)
{
    std::array<double, 3> la = lab_of(a), lb = lab_of(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Serves failure messages and also as the map key in the run test; the commas keep different
// colours from sharing a text.
std::string text_of(Rgb colour)
{
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

TEST(PaperPalette, contrast_is_the_ratio_of_relative_luminances)
{
    struct Case {
        Rgb colour;
        double contrast;
    };
    // The ratio is 1.05 / (luminance + 0.05): black gives 1.05 / 0.05 = 21, and grey 0x76, with
    // luminance 0.181, gives 4.54. The neighbouring greys 0x76 and 0x77 differ by 0.06, well
    // beyond the tolerance of 0.005.
    const Case cases[] = {
        { { 255, 255, 255 }, 1.0 },
        { { 0, 0, 0 }, 21.0 },
        { { 0x76, 0x76, 0x76 }, 4.54 },
        { { 0x77, 0x77, 0x77 }, 4.48 },
        { { 255, 255, 85 }, 1.07 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text_of(c.colour));
        EXPECT_NEAR(contrast_against_white(c.colour), c.contrast, 0.005);
    }
}

TEST(PaperPalette, every_ink_reads_on_white_and_is_told_apart_from_white_and_the_others)
{
    std::vector<Rgb> inks;
    // Keeps the palette's order, so that inks[i] is the ink of default_palette[i], as the trace
    // below relies on.
    for (std::uint8_t number : default_palette)
        inks.push_back(paper_ink(number));
    // Entry 0 is included: its ink must be readable too, though as the background it would print
    // white.
    for (std::size_t i = 0; i < inks.size(); ++i) {
        SCOPED_TRACE("ink of colour " + std::to_string(default_palette[i]) + ": " + text_of(inks[i]));
        EXPECT_GE(contrast_against_white(inks[i]), readable_on_white);
        EXPECT_GE(difference(inks[i], paper_white), told_apart);
        for (std::size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_GE(difference(inks[i], inks[j]), told_apart) << "against " << text_of(inks[j]);
    }
}

TEST(PaperPalette, the_background_and_its_colour_print_white_every_other_attribute_its_ink)
{
    Palette blue_page = default_palette;
    // Attribute 0 now has the same colour number as attribute 1, so paper must turn both white.
    blue_page[0] = 0x01;
    struct Case {
        const char* name;
        Palette palette;
        std::set<std::size_t> white;
    };
    const Case cases[] = {
        { "black background", default_palette, { 0 } },
        { "blue background: attribute 1 is blue too", blue_page, { 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Rgb, 16> colours = written_colours(c.palette, PrintPalette::paper);
        for (std::size_t attribute = 0; attribute < colours.size(); ++attribute) {
            // The ink follows from the colour number the palette holds, not from the attribute, so
            // a changed palette changes the expected inks with it.
            Rgb expected = c.white.count(attribute) ? paper_white : paper_ink(c.palette[attribute]);
            EXPECT_EQ(colours[attribute], expected) << "attribute " << attribute;
        }
        EXPECT_EQ(written_colours(c.palette, PrintPalette::screen), palette_colours(c.palette));
    }
}

TEST(PaperPalette, a_colour_outside_the_default_palette_takes_the_ink_of_the_nearest)
{
    constexpr std::uint8_t dark_yellow = 0x06; // 170, 170, 0: nearest is brown, 170, 85, 0
    constexpr std::uint8_t brown = 0x14;
    // Compares two inks instead of naming an RGB value, so an ink can be retuned without touching
    // this test. The two screen colours differ by 85 in green alone.
    EXPECT_EQ(paper_ink(dark_yellow), paper_ink(brown));
}

TEST(PaperPalette, palettes_are_named_screen_and_paper)
{
    EXPECT_EQ(print_palette_named("screen"), PrintPalette::screen);
    EXPECT_EQ(print_palette_named("paper"), PrintPalette::paper);
    EXPECT_EQ(print_palette_named("Paper"), std::nullopt);
    EXPECT_EQ(print_palette_named(""), std::nullopt);
}

// Every page and the three kinds of ending, written once in each palette.
constexpr const char* tour_keys = "<idle 30><shot title><Enter><shot menu><Enter><shot statement><Enter><Down><Enter>"
                                  "<shot battlefield>33<Enter><shot hit>y0<Enter><shot fountain>y90<Enter><shot rings>"
                                  "n<Down><Down><Enter><shot solution>";
// These names must match the shot marks in tour_keys, since each is read back as a file. A mark
// missing here goes unchecked.
constexpr std::array tour_shots { "title", "menu", "statement", "battlefield", "hit", "fountain", "rings", "solution" };

TEST(PaperPictures, a_run_on_paper_keeps_every_pixel_and_prints_each_colour_in_use_readably_and_apart)
{
    std::string folder = fresh_folder("paper_pictures");
    for (std::string palette : { "screen", "paper" }) {
        // The palette's name is also the output folder, so the runs land side by side. Clock and
        // keys are the same for both, which leaves the palette as the difference between the
        // pictures.
        ProgramRun run = run_program(
            { "--headless", "--clock", "12:00:00.00", "--palette", palette, "--keys", tour_keys, "--out", palette },
            folder);
        ASSERT_EQ(run.status, 3) << run.err;
    }
    for (const char* shot : tour_shots) {
        SCOPED_TRACE(shot);
        PngFile screen = read_png_file(folder + "/screen/" + shot + ".png");
        PngFile paper = read_png_file(folder + "/paper/" + shot + ".png");
        // Must hold before the loop below indexes the palette by attribute.
        ASSERT_EQ(paper.palette.size(), 16u);
        EXPECT_EQ(paper.width, screen.width);
        EXPECT_EQ(paper.height, screen.height);
        EXPECT_TRUE(paper.pixels == screen.pixels) << "a pixel's attribute differs";

        std::set<std::uint8_t> in_use(screen.pixels.begin(), screen.pixels.end());
        // Keyed by the colour on screen: attributes that look alike there form one entry, and so
        // are not required to differ on paper.
        std::map<std::string, Rgb> ink_of_screen_colour;
        for (std::uint8_t attribute : in_use) {
            Rgb shown = screen.palette[attribute], printed = paper.palette[attribute];
            SCOPED_TRACE(
                "attribute " + std::to_string(attribute) + " shown " + text_of(shown) + " printed " + text_of(printed));
            // Covers attribute 0 and any other attribute showing the same colour. They stay out of
            // the map, because white has no contrast with itself.
            if (shown == screen.palette[0]) {
                EXPECT_EQ(printed, paper_white);
                continue;
            }
            EXPECT_GE(contrast_against_white(printed), readable_on_white);
            ink_of_screen_colour.emplace(text_of(shown), printed);
        }
        for (auto a = ink_of_screen_colour.begin(); a != ink_of_screen_colour.end(); ++a)
            for (auto b = std::next(a); b != ink_of_screen_colour.end(); ++b)
                EXPECT_GE(difference(a->second, b->second), told_apart) << a->first << " and " << b->first;
    }
}

}
