// Pictures at 4:3: each canvas pixel two columns wide and two or three rows high
// as the window shows it, the attributes and colours kept; parts of a picture; the
// PNG encoder's files read back by libpng.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/pictures/png_encoder.h"
#include "platform/pictures/written_picture.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

// The first three columns spell the row's number in hexadecimal digits, lowest
// first; the others are (x + y) % 16.
std::uint8_t pattern_at(int x, int y) { return static_cast<std::uint8_t>(x < 3 ? (y >> (4 * x)) & 15 : (x + y) % 16); }

// Marks each row with its own number, so a test can tell which canvas row it is looking at. Row
// 349 is 0x15D and starts with the pixels 13, 5, 1.
Canvas patterned_canvas()
{
    Canvas canvas;
    for (int y = 0; y < Canvas::height; ++y)
        for (int x = 0; x < Canvas::width; ++x)
            canvas.set(x, y, pattern_at(x, y));
    return canvas;
}

TEST(PictureShape, at_4_3_columns_double_and_each_canvas_row_fills_two_or_three_rows_in_order)
{
    Canvas canvas = patterned_canvas();
    IndexedPicture picture
        = written_picture(Frame { canvas, default_palette }, { PrintPalette::screen, PictureShape::four_by_three });
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 960);
    EXPECT_EQ(picture.colours, written_colours(default_palette, PrintPalette::screen));
    // Reads the row number back from its three digits. Columns are doubled, so canvas columns 0, 1
    // and 2 stand at 0, 2 and 4: 13 | 5 << 4 | 1 << 8 = 349.
    auto canvas_row_of = [&](int y) { return picture.at(0, y) | picture.at(2, y) << 4 | picture.at(4, y) << 8; };

    struct Row {
        int picture_row;
        int canvas_row;
    };
    // Picture row Y shows canvas row Y * 350 / 960, rounded down.
    const Row rows[]
        = { { 0, 0 }, { 2, 0 }, { 3, 1 }, { 5, 1 }, { 6, 2 }, { 480, 175 }, { 957, 348 }, { 958, 349 }, { 959, 349 } };
    // Checks fixed points at both ends and in the middle. Picture row 2 gives 700 / 960, so canvas
    // row 0; row 3 gives 1050 / 960, so canvas row 1.
    for (const Row& row : rows)
        EXPECT_EQ(canvas_row_of(row.picture_row), row.canvas_row) << "picture row " << row.picture_row;

    // Starting at -1 lets picture row 0 pass the step rule below as canvas row 0.
    int previous = -1, height = 0;
    for (int y = 0; y < picture.height; ++y) {
        int shown = canvas_row_of(y);
        // A picture row repeats the canvas row above it or moves on by one, so no canvas row is
        // skipped or shown out of order.
        ASSERT_TRUE(shown == previous || shown == previous + 1) << "picture row " << y << " shows canvas row " << shown;
        // A canvas row's height is known once the next one begins, so the first change has nothing
        // to check. The last canvas row never gets here; the table above pins it to picture rows
        // 958 and 959.
        if (shown != previous && previous >= 0) {
            EXPECT_TRUE(height == 2 || height == 3) << "canvas row " << previous << " is " << height << " rows high";
        }
        height = shown == previous ? height + 1 : 1;
        previous = shown;
        // Counts the differences so that a bad row fails once and not up to 1280 times.
        int differing = 0;
        for (int x = 0; x < picture.width; ++x)
            differing += picture.at(x, y) != pattern_at(x / 2, shown);
        ASSERT_EQ(differing, 0) << "picture row " << y;
    }
    // With the start at 0 and steps of at most one, reaching the last row proves that the whole
    // canvas is shown.
    EXPECT_EQ(previous, Canvas::height - 1);
}

TEST(PictureShape, the_canvas_shape_is_the_canvas_itself)
{
    Canvas canvas = patterned_canvas();
    // Empty options must mean the canvas shape.
    IndexedPicture picture = written_picture(Frame { canvas, default_palette }, {});
    ASSERT_EQ(picture.width, Canvas::width);
    ASSERT_EQ(picture.height, Canvas::height);
    // This form of std::equal takes its length from the picture alone, so the sizes are asserted
    // first.
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), canvas.pixels.begin()));
    EXPECT_EQ(picture_shape_named("4:3"), PictureShape::four_by_three);
    EXPECT_EQ(picture_shape_named("canvas"), PictureShape::canvas);
    EXPECT_EQ(picture_shape_named("16:9"), std::nullopt);
}

TEST(PictureShape, a_part_of_a_picture_keeps_its_pixels_and_is_held_within_it)
{
    Canvas canvas = patterned_canvas();
    IndexedPicture picture = written_picture(Frame { canvas, default_palette }, {});
    // The arguments are left, top, right and bottom, with right and bottom just outside the part:
    // 30 - 10 = 20 columns and 25 - 20 = 5 rows. The last pixel, (19, 4), is therefore (29, 24) of
    // the whole.
    IndexedPicture part = cropped(picture, 10, 20, 30, 25);
    ASSERT_EQ(part.width, 20);
    ASSERT_EQ(part.height, 5);
    EXPECT_EQ(part.at(0, 0), pattern_at(10, 20));
    EXPECT_EQ(part.at(19, 4), pattern_at(29, 24));
    // Right and bottom lie past the 640 by 350 canvas and are cut back to its edges, leaving 640 -
    // 630 and 350 - 340.
    IndexedPicture beyond = cropped(picture, 630, 340, 700, 400);
    EXPECT_EQ(beyond.width, 10);
    EXPECT_EQ(beyond.height, 10);
}

TEST(PictureShape, a_run_at_4_3_writes_the_canvas_pictures_scaled_with_their_palette)
{
    std::string folder = fresh_folder("shape_pictures");
    // The shot is the last key, so the screenshot taken at the end should show the same screen as
    // the shot.
    const std::string keys = "<Enter><Down><Enter>33<Enter><shot hit>";
    ProgramRun plain
        = run_program({ "--headless", "--clock", "12:00:00.00", "--keys", keys, "--out", "canvas" }, folder);
    ProgramRun scaled = run_program({ "--headless", "--clock", "12:00:00.00", "--shape", "4:3", "--keys", keys, "--out",
                                        "scaled", "--screenshot", "end.png" },
        folder);
    ASSERT_EQ(plain.status, 3) << plain.err;
    ASSERT_EQ(scaled.status, 3) << scaled.err;

    PngFile canvas = read_png_file(folder + "/canvas/hit.png");
    for (std::string written : { "/scaled/hit.png", "/end.png" }) {
        SCOPED_TRACE(written);
        PngFile picture = read_png_file(folder + written);
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 960);
        EXPECT_EQ(picture.palette, canvas.palette);
        int differing = 0;
        // Works out the scaling here, by whole-number division, from the file of the unscaled run:
        // pixel (5, 3) must equal canvas pixel (2, 1).
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 1280; ++x)
                differing += picture.at(x, y) != canvas.at(x / 2, y * 350 / 960);
        EXPECT_EQ(differing, 0);
    }
}

// ---- The encoder -----------------------------------------------------------------------

IndexedPicture noise_picture(int width, int height)
{
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 generator(7);
    IndexedPicture picture { width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height), {} };
    for (std::uint8_t& pixel : picture.pixels)
        pixel = static_cast<std::uint8_t>(generator() % 16);
    // Red climbs from 0 to 240 and green falls from 255 to 240, so the 16 entries all differ and a
    // swapped or shifted colour table shows.
    for (std::size_t entry = 0; entry < picture.colours.size(); ++entry)
        picture.colours[entry]
            = Rgb { static_cast<std::uint8_t>(entry * 16), static_cast<std::uint8_t>(255 - entry), 7 };
    return picture;
}

TEST(PngEncoder, libpng_reads_back_every_pixel_and_colour)
{
    Canvas canvas = patterned_canvas();
    canvas.fill(0);
    for (int x = 100; x < 500; ++x)
        canvas.set(x, 200, 14);
    IndexedPicture tall_thin = noise_picture(1, 40);
    // The picture is one pixel wide, so a pixel's index is its row. Rows 20 to 39 copy row 19,
    // after twenty rows of noise.
    for (int y = 20; y < 40; ++y)
        tall_thin.pixels[static_cast<std::size_t>(y)] = tall_thin.pixels[19];
    struct Case {
        const char* name;
        IndexedPicture picture;
    };
    const Case cases[] = {
        { "a lesson-like picture at 4:3, on paper",
            written_picture(Frame { canvas, default_palette }, { PrintPalette::paper, PictureShape::four_by_three }) },
        { "the patterned canvas", written_picture(Frame { patterned_canvas(), default_palette }, {}) },
        { "noise, no repeats to find", noise_picture(301, 7) },
        { "one pixel", noise_picture(1, 1) },
        { "a column that repeats its row above", tall_thin },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoding is libpng's, so a mistake in the encoder cannot be cancelled by the same
        // mistake in a reader.
        PngFile read = read_png_bytes(encode_png(c.picture));
        // Colour type 3 is PNG's indexed colour; at depth 8 each pixel takes a whole byte, though
        // 16 colours would fit in four bits.
        EXPECT_EQ(read.colour_type, 3);
        EXPECT_EQ(read.bit_depth, 8);
        ASSERT_EQ(read.width, c.picture.width);
        ASSERT_EQ(read.height, c.picture.height);
        EXPECT_TRUE(read.pixels == c.picture.pixels);
        ASSERT_EQ(read.palette.size(), 16u);
        EXPECT_TRUE(std::equal(read.palette.begin(), read.palette.end(), c.picture.colours.begin()));
    }
}

TEST(PngEncoder, flat_colours_and_repeated_rows_take_little_room)
{
    Canvas canvas;
    canvas.fill(1);
    for (int x = 0; x < Canvas::width; ++x)
        for (int y = 300; y < 349; ++y)
            canvas.set(x, y, 10);
    IndexedPicture picture
        = written_picture(Frame { canvas, default_palette }, { PrintPalette::paper, PictureShape::four_by_three });
    // At 1280 by 960 the picture has 1,228,800 pixels, so the file must stay under 24,576 bytes.
    EXPECT_LT(encode_png(picture).size(), picture.pixels.size() / 50);
}

}
