// The main menu: its picture, the highlight frame moved by Up and Down and held
// at both ends, and Enter opening the item under the frame.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "lesson/lesson_texts.h"
#include "lesson/pages.h"
#include "lesson/russian_texts.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

// The text colour is used twice: menu_picture writes the items and help lines in it, and the first
// test expects it as the foreground left behind by the menu.
constexpr int text_colour = 14;
constexpr int frame_colour = 10;
constexpr int blue = 1;

// The menu as it stands with the highlight frame's top at frame_y.
Canvas menu_picture(int frame_y)
{
    PictureBuilder picture;
    for (const PlacedText& item : russian_texts.menu.items)
        picture.text(item.row, item.column, item.text, text_colour);
    picture.box_outline(1, 1, 629, 349, frame_colour);
    picture.box_outline(5, 4, 625, 346, frame_colour);
    // Drawn as a pair 3 pixels apart, the inner box has to hold the highlight at every stop: at
    // its lowest the frame spans y 196 to 216, still above the inner edge at 223.
    picture.box_outline(120, 91, 470, 226, frame_colour);
    picture.box_outline(123, 94, 467, 223, frame_colour);
    for (const PlacedText& line : russian_texts.menu.help_lines)
        picture.text(line.row, line.column, line.text, text_colour);
    picture.box_outline(150, frame_y, 450, frame_y + 20, frame_colour);
    return picture.canvas();
}

struct MenuTest : LessonFixture {
    template<typename Keys>
    ScreenId run_menu(const Keys& keys)
    {
        // Each run starts the lesson again, so table cases do not inherit the frame position of
        // the case before. Keys is a template parameter because the tests pass both a key script
        // and a list of platform reads.
        start_lesson(keys);
        return menu_page(*lesson);
    }
};

TEST_F(MenuTest, draws_items_borders_help_lines_and_the_frame_on_the_first_item)
{
    // A foreground of 10 and a stray pixel are planted before the run. The pixel lies off every
    // box outline in menu_picture, so the comparison below fails if it outlasts the run.
    screen->set_colors(10);
    canvas().set(600, 300, 4);
    EXPECT_EQ(run_menu("<Enter>"), ScreenId::full_statement);

    EXPECT_CANVAS_EQ(canvas(), menu_picture(106));
    EXPECT_EQ(state().palette[0], blue);
    EXPECT_EQ(state().foreground, text_colour);
    EXPECT_EQ(lesson->vars.menu_frame_y, 106.0f);
}

TEST_F(MenuTest, arrows_move_the_frame_clamped_at_both_ends_and_enter_dispatches)
{
    struct Case {
        const char* keys;
        int frame_y;
        ScreenId page;
    };
    // The expected top is 106 + 30 for each row, held within 106 to 196. Five Downs and an Up go
    // 136, 166, 196, 196, 196, 166: if presses beyond the end were counted, the single Up would
    // still leave the frame on quit.
    constexpr std::array cases {
        Case { "<Enter>", 106, ScreenId::full_statement },
        Case { "<Down><Enter>", 136, ScreenId::shot_task },
        Case { "<Down><Down><Enter>", 166, ScreenId::solution },
        Case { "<Down><Down><Down><Enter>", 196, ScreenId::quit },
        Case { "<Down><Down><Down><Down><Enter>", 196, ScreenId::quit },
        Case { "<Up><Enter>", 106, ScreenId::full_statement },
        Case { "<Down><Down><Down><Down><Down><Up><Enter>", 166, ScreenId::solution },
        Case { "<Down><Up><Up><Down><Enter>", 136, ScreenId::shot_task },
        // Keys other than the arrows and Enter, extended ones among them, change nothing.
        Case { "x<Left><Right><F1><PgDn><Home><Esc> 5й<Enter>", 106, ScreenId::full_statement },
        Case { "<Down><Ctrl+Home><Alt+X><Tab><Enter>", 136, ScreenId::shot_task },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(run_menu(c.keys), c.page);
        EXPECT_EQ(lesson->vars.menu_frame_y, static_cast<Single>(c.frame_y));
        EXPECT_CANVAS_EQ(canvas(), menu_picture(c.frame_y));
        // Every key has been read: the next read finds the script used up.
        EXPECT_EQ(status_of([&] { screen->inkey(); }), script_exhausted_status);
    }
}

// A marker pixel on the frame's corner shows whether a key redrew the frame.
struct RedrawCase {
    // Holds nothing but Downs, three at most, because the test works out the frame's row from the
    // number of keys alone.
    std::vector<Key> keys_before;
    Key key;
    bool redraws;
};

TEST_F(MenuTest, a_key_at_either_end_redraws_the_frame_in_place_and_other_keys_draw_nothing)
{
    constexpr int marker = 3;
    const Key down = Key::extended(80), up = Key::extended(72);
    const std::array cases {
        RedrawCase { {}, up, true },
        RedrawCase { { down, down, down }, down, true },
        RedrawCase { {}, Key::character('x'), false },
        RedrawCase { {}, Key::extended(75), false },
        RedrawCase { { down }, Key::extended(59), false },
        RedrawCase { { down }, Key::character(27), false },
    };
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys_before.size() << " Downs, then key " << int(c.key.value));
        int corner_y = 106 + 30 * static_cast<int>(c.keys_before.size());
        // No attribute is -1, so the check fails if the last read's hook never runs.
        int corner_after = -1;
        std::vector<FakePlatform::Read> reads;
        for (Key key : c.keys_before)
            reads.push_back({ { key } });
        // The marker must go down after the earlier Downs have been drawn and before the key under
        // test is handled, so it is set by the read that delivers that key.
        reads.push_back({ { c.key }, [&] { canvas().set(150, corner_y, marker); } });
        // The next read comes once the key under test has been dealt with, which makes it the
        // moment to sample the corner: frame_colour if the frame was drawn again, the marker if
        // not.
        reads.push_back({ { Key::character(13) }, [&] { corner_after = canvas().at(150, corner_y); } });

        run_menu(reads);
        EXPECT_EQ(corner_after, c.redraws ? frame_colour : marker);
    }
}

}
