// The window's own notice over its picture: laid out in the shown area at every
// size the window takes, wrapped so that a long path breaks between its folders,
// and drawn as a plain box whose text is the program's font, enlarged.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/notice_box.h"
#include "screen/font.h"
#include "text/cp866.h"

namespace {

const std::string saved_notice = "Снимок сохранён: /home/uchitel/Изображения/ballistika-2026-12-31-12-05-09.png";

// The lines, in UTF-8, joined again: with the blank each line break took, the
// text they were laid out from.
std::string rejoined(const std::vector<std::string>& lines, const std::string& text)
{
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty() && joined.size() < text.size() && text[joined.size()] == ' ')
            joined += ' ';
        joined += cp866_to_utf8(line);
    }
    return joined;
}

struct AreaCase {
    const char* what;
    ShownArea area;
    int scale_x;
    int scale_y;
};

TEST(NoticeBox, is_laid_out_inside_the_shown_area_at_its_foot_at_every_size)
{
    const std::vector<AreaCase> cases {
        { "the window's 1280 x 960", { 0, 0, 1280, 960 }, 2, 3 },
        { "full screen on 1280 x 1024", { 0, 32, 1280, 960 }, 2, 3 },
        { "full screen on 1920 x 1080", { 240, 0, 1440, 1080 }, 2, 3 },
        { "full screen on 2560 x 1440", { 320, 0, 1920, 1440 }, 3, 4 },
        { "the canvas's own width", { 0, 0, 640, 480 }, 1, 1 },
        { "the smallest window", { 0, 0, 320, 240 }, 1, 1 },
    };
    for (const AreaCase& size : cases) {
        SCOPED_TRACE(size.what);
        NoticeBox notice = lay_out_notice(saved_notice, size.area);
        EXPECT_EQ(notice.scale_x, size.scale_x);
        EXPECT_EQ(notice.scale_y, size.scale_y);
        int cell_width = 8 * notice.scale_x;
        int cell_height = 14 * notice.scale_y;
        const ShownArea& area = size.area;
        const NoticeRect& box = notice.box;
        EXPECT_GE(box.left, area.left + cell_width);
        EXPECT_LE(box.left + box.width, area.left + area.width - cell_width);
        EXPECT_NEAR(box.left - area.left, area.left + area.width - (box.left + box.width), 1);
        EXPECT_EQ(box.top + box.height, area.top + area.height - cell_height);
        ASSERT_FALSE(notice.lines.empty());
        for (const std::string& line : notice.lines)
            EXPECT_LE(notice.text_left + static_cast<int>(line.size()) * cell_width, box.left + box.width - cell_width);
        EXPECT_EQ(notice.text_top + static_cast<int>(notice.lines.size()) * cell_height,
            box.top + box.height - cell_height / 2);
        EXPECT_EQ(rejoined(notice.lines, saved_notice), saved_notice);
    }
}

TEST(NoticeBox, breaks_at_blanks_and_a_long_path_between_its_folders)
{
    // 36 characters to a line at 320 x 240.
    NoticeBox notice
        = lay_out_notice("Снимок сохранён: /home/uchitel/Izobrazheniya/ballistika-2026-12-31-12-05-09-long-name.png",
            { 0, 0, 320, 240 });
    std::vector<std::string> shown;
    for (const std::string& line : notice.lines)
        shown.push_back(cp866_to_utf8(line));
    // A part with no '/' within a line's width is cut at the line's end.
    std::vector<std::string> expected {
        "Снимок сохранён:",
        "/home/uchitel/Izobrazheniya/",
        "ballistika-2026-12-31-12-05-09-long-",
        "name.png",
    };
    EXPECT_EQ(shown, expected);
}

TEST(NoticeBox, a_character_the_font_lacks_or_a_stray_byte_shows_as_a_question_mark)
{
    NoticeBox notice = lay_out_notice("Ω ok \xFF!", { 0, 0, 1280, 960 });
    ASSERT_EQ(notice.lines.size(), 1u);
    EXPECT_EQ(notice.lines[0], "? ok ?!");
}

constexpr std::uint32_t background = 0x12345678;
constexpr NoticeColours colours { 0xFF181818, 0xFFEEEEEE };

struct Drawn {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Drawn drawn(const NoticeBox& notice, int width, int height)
{
    Drawn picture { width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), background) };
    draw_notice(PixelRows { picture.pixels.data(), width }, notice, colours);
    return picture;
}

bool inside(const NoticeRect& box, int x, int y)
{
    return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

// Every pixel: outside the box as it was; the frame, one font pixel wide, and the
// glyphs' pixels in the text's colour; the rest of the box in its own.
TEST(NoticeBox, is_drawn_as_a_framed_box_of_the_fonts_glyphs_enlarged_and_nothing_else)
{
    ShownArea area { 0, 32, 1280, 960 };
    NoticeBox notice = lay_out_notice("Снимок сохранён: /tmp/a.png", area);
    Drawn picture = drawn(notice, 1280, 1024);
    const NoticeRect& box = notice.box;
    const auto& font = font_8x14();
    int cell_width = 8 * notice.scale_x;
    int cell_height = 14 * notice.scale_y;
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t expected = background;
            if (inside(box, x, y)) {
                bool frame = x < box.left + notice.scale_x || x >= box.left + box.width - notice.scale_x
                    || y < box.top + notice.scale_y || y >= box.top + box.height - notice.scale_y;
                expected = frame ? colours.text : colours.box;
                int row = (y - notice.text_top) / cell_height;
                int place = (x - notice.text_left) / cell_width;
                if (!frame && x >= notice.text_left && y >= notice.text_top
                    && row < static_cast<int>(notice.lines.size())
                    && place < static_cast<int>(notice.lines[static_cast<std::size_t>(row)].size())) {
                    auto code = static_cast<std::uint8_t>(
                        notice.lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(place)]);
                    int glyph_x = (x - notice.text_left) % cell_width / notice.scale_x;
                    int glyph_y = (y - notice.text_top) % cell_height / notice.scale_y;
                    if (font[code][static_cast<std::size_t>(glyph_y)] & (0x80 >> glyph_x))
                        expected = colours.text;
                }
            }
            wrong += picture.at(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    // The text is there: a line of glyphs, not a blank box.
    int text_pixels = 0;
    for (int y = box.top + notice.scale_y; y < box.top + box.height - notice.scale_y; ++y)
        for (int x = box.left + notice.scale_x; x < box.left + box.width - notice.scale_x; ++x)
            text_pixels += picture.at(x, y) == colours.text;
    EXPECT_GT(text_pixels, 1000);
}

// A shown area too small for a box of any use still gets nothing drawn beyond it.
TEST(NoticeBox, draws_nothing_beyond_the_shown_area)
{
    ShownArea area { 10, 5, 40, 30 };
    NoticeBox notice = lay_out_notice(saved_notice, area);
    Drawn picture = drawn(notice, 60, 40);
    int beyond = 0;
    int within = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            bool in_area = x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.height;
            (in_area ? within : beyond) += picture.at(x, y) != background;
        }
    EXPECT_EQ(beyond, 0);
    EXPECT_GT(within, 0);
}

}
