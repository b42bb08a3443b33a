// The title page: the lines that slide into place, the burst loop that reads
// one key per pass, and the star burst shared with the battlefield.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/russian_texts.h"
#include "support/canvas_match.h"
#include "support/generator_model.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

// Checks the title page and the star burst it draws by predicting the random numbers behind them.
// Each pass of the page takes two draws, the burst's x and y, so a known generator state fixes
// where the bursts land and how far the generator moves. Keys are pushed straight into the queue
// before the page runs, which sets the number of passes.
constexpr int title_colour = 10;
// The leading space parts the tail from the y digits before it. The tail ends by restoring scale 4
// but leaves the turn at -20.
constexpr const char* star_tail = " ta20 u5 ta-20 l7 ta30 r7 ta-20 u5 ta20 d5 ta-20 r7 ta30 l7 ta-20 d5 s4";

struct TitleTest : LessonFixture {
    // Keys typed before the page reads any: they wait in the queue.
    void type_ahead(std::initializer_list<Key> keys)
    {
        for (Key key : keys)
            state().keys.push(key);
    }
};

TEST_F(TitleTest, keys_typed_during_the_slides_are_read_one_per_pass_and_enter_ends_its_pass)
{
    const std::uint32_t start_state = 0x123456;
    state().generator = start_state;
    type_ahead({ Key::character('x'), Key::extended(80), Key::character(13), Key::character('z') });

    EXPECT_EQ(title_page(*lesson), ScreenId::menu);

    std::uint32_t after_three_passes = start_state;
    // Three keys up to and including Enter make three passes of two draws each, hence six steps;
    // Enter's own pass still draws its burst.
    for (int draw = 0; draw < 6; ++draw)
        after_three_passes = next_generator_state(after_three_passes);
    EXPECT_EQ(state().generator, after_three_passes);
    ASSERT_EQ(state().keys.size(), 1u);
    EXPECT_EQ(state().keys.pop(), Key::character('z'));
}

TEST_F(TitleTest, ends_with_the_texts_in_place_and_the_last_burst_over_them)
{
    // A generator state whose first burst falls wholly inside the first line's cells
    // (row 5: y 56..69, x 160..447) and whose second falls clear of every text.
    std::optional<std::uint32_t> found;
    // The generator state has 24 bits, so this tries each one until a candidate fits. The limits
    // on y leave 6 pixels of the text row above and below the first point.
    for (std::uint32_t candidate = 0; candidate < (1u << 24) && !found; ++candidate) {
        auto [first, second] = screen_points_from<2>(candidate);
        bool first_on_text = first.x >= 200 && first.x <= 400 && first.y >= 62 && first.y <= 63;
        bool second_clear = second.y >= 290 && second.y <= 340 && second.x >= 20 && second.x <= 620;
        if (first_on_text && second_clear)
            found = candidate;
    }
    ASSERT_TRUE(found);
    state().generator = *found;
    type_ahead({ Key::character('a'), Key::character(13) });

    EXPECT_EQ(title_page(*lesson), ScreenId::menu);

    PictureBuilder picture;
    for (const PlacedText& line : russian_texts.title.lines)
        picture.text(line.row, line.column, line.text, title_colour);
    // Index 1 is the burst of the Enter pass. The first burst is left out of the picture, as the
    // line's cells must have been printed over it by then.
    Point last = screen_points_from<2>(*found)[1];
    picture.macro("s2 c12 bm " + std::to_string(last.x) + ", " + std::to_string(last.y) + star_tail);
    // The fill spreads colour 14 up to the outline of colour 12, starting two pixels above the
    // burst's point, within the star.
    picture.screen().paint(Coord(last.x), Coord(last.y - 2), 14, 12);
    EXPECT_CANVAS_EQ(canvas(), picture.canvas());
}

TEST_F(TitleTest, a_star_burst_is_its_head_the_position_texts_and_the_tail_then_a_fill_above_the_point)
{
    struct Case {
        const char* head;
        int x;
        int y;
        const char* macro;
    };
    constexpr std::array cases {
        Case { "s2 c12 bm", 123, 45, "s2 c12 bm 123, 45" },
        Case { "s10 c12 bm", 300, 30, "s10 c12 bm 300, 30" },
        Case { "s2 c12 bm", 0, 349, "s2 c12 bm 0, 349" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        // Each case needs a fresh screen, because the expected picture holds a single star.
        start_lesson("");
        draw_star_burst(*lesson, static_cast<Single>(c.x), static_cast<Single>(c.y), c.head);

        PictureBuilder picture;
        picture.macro(std::string(c.macro) + star_tail);
        picture.screen().paint(Coord(c.x), Coord(c.y - 2), 14, 12);
        EXPECT_CANVAS_EQ(canvas(), picture.canvas());
        EXPECT_EQ(state().macro.scale, 4);
        // The tail's last turn of -20 is stored as 360 - 20 = 340, and the fill's 14 replaces the
        // head's 12 as draw colour.
        EXPECT_EQ(state().macro.turn, 340);
        EXPECT_EQ(state().draw_colour, 14);
    }
}

}
