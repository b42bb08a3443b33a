// Answer entry: which typed answers are taken as the angle, and what a refused
// answer leaves on the screen.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "lesson/shot.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"

namespace {

constexpr int ground_colour = 10;

// Answer entry on a screen covered with one colour, so that anything it draws
// outside its own area shows.
struct AnswerEntryTest : LessonFixture {
    // True when an angle was accepted, false when the keys ran out while it asked.
    bool answer(const std::string& keys)
    {
        start_page(keys);
        screen->draw_line(0, 0, Canvas::width - 1, Canvas::height - 1, ground_colour, LineMode::filled_box);
        try {
            accept_angle(*lesson);
            return true;
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, script_exhausted_status);
            return false;
        }
    }

    // The screen while the first question waits for its answer.
    Canvas first_question()
    {
        answer("");
        return canvas();
    }
};

TEST_F(AnswerEntryTest, accepts_whole_angles_from_0_to_90)
{
    struct Case {
        const char* keys;
        Single angle_deg;
    };
    const std::array cases {
        Case { "33<Enter>", 33 },
        Case { "0<Enter>", 0 },
        Case { "90<Enter>", 90 },
        Case { "090<Enter>", 90 },
        Case { "0033<Enter>", 33 },
        Case { "<Enter>", 0 },
        Case { "  33  <Enter>", 33 },
        Case { "\"33\"<Enter>", 33 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_TRUE(answer(c.keys));
        EXPECT_EQ(lesson->vars.angle_deg, c.angle_deg);
        EXPECT_EQ(lesson->vars.target_start_height, 0.0f) << "answer entry aims nothing";
    }
}

// Once an angle is in, the page aims and flies it and covers the question; the
// shot runs to the replay prompt, where the keys run out.
TEST_F(AnswerEntryTest, the_page_aims_and_flies_an_accepted_angle_and_covers_the_question)
{
    for (const char* keys : { "33<Enter>", "<Enter>", "090<Enter>" }) {
        SCOPED_TRACE(keys);
        start_page(keys);
        EXPECT_EQ(status_of([&] { shot_task_page(*lesson); }), script_exhausted_status);
        EXPECT_EQ(lesson->vars.target_start_height, 290.0f) << "the shot was prepared";
        EXPECT_GT(lesson->vars.flight_time, 0.0f) << "and flown";
        EXPECT_EQ(canvas().at(0, 0), 1) << "the top strip is covered";
        EXPECT_EQ(canvas().at(0, 70), 1);
        EXPECT_EQ(canvas().at(0, 71), 0) << "the answer area stays wiped below the strip";
    }
}

// A refused answer is wiped and the same question stands again: the screen is
// as it was at the first question.
TEST_F(AnswerEntryTest, refuses_anything_but_digits_worth_at_most_90_and_asks_again)
{
    const Canvas asking = first_question();
    // The last two lie beyond the range of a Single.
    const std::array refused {
        std::string("91"),
        std::string("100"),
        std::string("-5"),
        std::string("3.5"),
        std::string("3a"),
        std::string("3д"),
        std::string("3 3"),
        std::string("1e1"),
        std::string(39, '9'),
        std::string(40, '9'),
    };
    for (const std::string& typed : refused) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(answer(typed + "<Enter>"));
        EXPECT_CANVAS_EQ(canvas(), asking);
        EXPECT_TRUE(answer(typed + "<Enter>33<Enter>"));
        EXPECT_EQ(lesson->vars.angle_deg, 33.0f);
    }
}

// The line input answers a comma itself, lower on the screen; the question is not
// wiped and asked again by answer entry.
TEST_F(AnswerEntryTest, a_comma_is_answered_by_the_line_input_without_the_wipe)
{
    const Canvas asking = first_question();
    EXPECT_FALSE(answer("3,3"));
    const Canvas typed = canvas();
    EXPECT_FALSE(answer("3,3<Enter>"));
    EXPECT_FALSE(canvas() == asking);
    // Rows 1 to 6 up to the end of "= ? 3,3"; the cell after it held the edit cursor.
    const int end_of_answer_row = 6 * 14;
    const int end_of_typed_line = 11 * 8;
    for (int y = 0; y < end_of_answer_row; ++y) {
        for (int x = 0; x < end_of_typed_line; ++x)
            ASSERT_EQ(canvas().at(x, y), typed.at(x, y)) << "at (" << x << ", " << y << ")";
    }
    EXPECT_TRUE(answer("3,3<Enter>33<Enter>"));
    EXPECT_EQ(lesson->vars.angle_deg, 33.0f);
}

}
