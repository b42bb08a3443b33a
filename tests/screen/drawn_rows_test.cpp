// Every screen operation tells the display the rows it may have drawn in, and a
// display looks at no others for what changed: so no pixel outside them may
// change. Checked at every operation of whole runs of the lesson's pages.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/lesson_fixture.h"

namespace {

struct DrawnRowsTest : LessonFixture {
    Canvas before {};
    long operations = 0;
    long narrow_operations = 0;

    void watch()
    {
        platform->on_frame = [this](const Frame& frame, const DrawCost& cost) {
            ++operations;
            narrow_operations += cost.rows != DrawnRows {};
            for (int y = 0; y < Canvas::height; ++y) {
                if (y >= cost.rows.first && y <= cost.rows.last)
                    continue;
                const std::uint8_t* now = frame.canvas.pixels.data() + y * Canvas::width;
                const std::uint8_t* then = before.pixels.data() + y * Canvas::width;
                ASSERT_EQ(std::memcmp(now, then, Canvas::width), 0)
                    << "row " << y << " changed outside rows " << cost.rows.first << ".." << cost.rows.last
                    << " (operation " << operations << ")";
            }
            before = frame.canvas;
        };
    }
};

TEST_F(DrawnRowsTest, no_operation_changes_a_row_it_does_not_tell)
{
    // The title's slides and bursts, the statement, the solution, the shot task with
    // a hit, the oil, the rings, a miss and the line editor's keys, back to the menu
    // and out.
    const std::string keys = "<idle 40><Enter><Down><Up><Enter><Enter><Down><Down><Enter><Enter><Down><Enter>"
                             "45<Enter>y33<Enter>y0<Enter>y90<Enter>y9<Backspace>1<Left><Ins>2<Home><Del><Esc>"
                             "200<Enter>7<Enter>n<Down><Down><Down><Enter>";
    start_lesson(keys);
    watch();
    EXPECT_EQ(status_of([&] { run_lesson(*lesson, lesson_pages()); }), 0);
    // Most operations tell fewer rows than all: the check looks at what they drew.
    EXPECT_GT(operations, 5000);
    EXPECT_GT(narrow_operations, operations * 9 / 10);
}

}
