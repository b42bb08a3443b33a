// How a shot ends: the explosion, the oil fountain, the rings, the target on the
// ground with the miss message, and the replay prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lesson/lesson_texts.h"
#include "lesson/russian_texts.h"
#include "lesson/shot.h"
#include "screen/console.h"
#include "support/canvas_match.h"
#include "support/lesson_fixture.h"
#include "support/picture_builder.h"

namespace {

// Rows and columns count from 1, so row 1, column 1 starts at pixel (0, 0). The right and bottom
// edges are exclusive, and the width takes one cell for each element of the text. The rings test
// uses this to leave the message's own pixels out of its colour checks.
bool in_cells(const PlacedText& message, int x, int y)
{
    int left = (message.column - 1) * cell_width;
    int top = (message.row - 1) * cell_height;
    return y >= top && y < top + cell_height && x >= left
        && x < left + static_cast<int>(message.text.size()) * cell_width;
}

// The cells of the message hold its text in yellow, as the console writes it.
::testing::AssertionResult shows(const Canvas& canvas, const PlacedText& message)
{
    return shows_text(canvas, message.row, message.column, message.text, 14);
}

// One outcome step on a screen in the lesson's colours, its operations counted.
struct OutcomeTest : LessonFixture {
    Canvas snapshot {};

    void SetUp() override
    {
        // No keys are supplied, since the outcome steps are called directly. The counter is
        // cleared after the page has started, so that frames counts only what the test itself
        // draws.
        start_page("");
        platform->frames = 0;
    }

    // Keeps the canvas as it stands after the operation that reports the given
    // frame from now on.
    void snapshot_after(int frame)
    {
        // The count starts when the hook is installed, so this must be called before the drawing
        // under test. The canvas is copied on the one matching frame, and later frames leave the
        // copy alone.
        platform->on_frame = [this, frame, seen = 0](const Frame& shown, const DrawCost&) mutable {
            if (++seen == frame)
                snapshot = shown.canvas;
        };
    }
};

// The pixels of one small particle circle at the explosion's centre.
std::vector<std::pair<int, int>> centre_particle_pixels()
{
    PictureBuilder scratch;
    // Drawing with the screen's own circle routine gives the exact pixels that a radius of 0.6
    // covers, with no need to list them by hand.
    scratch.screen().draw_circle(600, 176, 0.6f, 15);
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            if (scratch.canvas().at(x, y) == 15)
                pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

void expect_centre_in(const Canvas& canvas, int colour)
{
    auto pixels = centre_particle_pixels();
    // With no pixels the loop below would check nothing and pass.
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : pixels)
        EXPECT_EQ(canvas.at(x, y), colour) << "at (" << x << ", " << y << ")";
}

// The particles as the explosion must place them from the generator's state.
struct Particles {
    // Slots are numbered like the particles, from 1 to 300. Slot 0 is never filled and stays zero,
    // and the explosion test compares it too.
    std::array<Single, LessonVariables::burst_slots> dx {};
    std::array<Single, LessonVariables::burst_slots> dy {};
};

Particles particles_from(std::uint32_t state)
{
    Particles particles;
    // Each particle takes one step of the generator, and that one random number sets the distance
    // for both dx and dy. A second draw per particle would shift all the later ones.
    for (int index = 1; index <= 300; ++index) {
        // Only the low 24 bits are kept, so unsigned overflow in the product does no harm, and
        // dividing by 16777216 (2 to the 24th) gives a number from 0 up to but not including 1.
        state = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
        Single random = static_cast<Single>(state) / 16777216.0f;
        long double distance = std::floor(static_cast<long double>(random) * 30);
        // The index itself is the angle in radians, and floor rounds towards minus infinity. At
        // distance 10, particle 1 gets dx 5 and dy 8 (from 5.40 and 8.41), while particle 3 gets
        // dx -10 (from -9.90).
        particles.dx[index] = static_cast<Single>(std::floor(std::cos(static_cast<long double>(index)) * distance));
        particles.dy[index] = static_cast<Single>(std::floor(std::sin(static_cast<long double>(index)) * distance));
    }
    return particles;
}

// A fixed seed lets draw_explosion and particles_from walk through the same random sequence.
constexpr std::uint32_t explosion_seed = 0x654321;

TEST_F(OutcomeTest, explosion_particles_fly_at_their_own_index_as_an_angle)
{
    state().generator = explosion_seed;
    draw_explosion(*lesson);
    Particles expected = particles_from(explosion_seed);
    for (int slot = 0; slot < LessonVariables::burst_slots; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ASSERT_EQ(lesson->vars.burst_dx[slot], expected.dx[slot]);
        ASSERT_EQ(lesson->vars.burst_dy[slot], expected.dy[slot]);
    }
}

// 1200 particle circles, then the smoke's circle and fill: a disc of colour 1 at
// (600, 176); outside it only wiped pixels and red sparks drawn after a wipe.
TEST_F(OutcomeTest, explosion_ends_in_a_filled_smoke_disc)
{
    state().generator = explosion_seed;
    Particles particles = particles_from(explosion_seed);
    // This is a condition on the seed, not on the drawing: another explosion_seed may place
    // particle 300 too near the centre for the snapshot check to hold.
    ASSERT_GT(std::abs(particles.dx[300]) + std::abs(particles.dy[300]), 2.0f) << "particle 300 would wipe the centre";
    // Frame 1200 is the last one before the smoke covers the centre; the circle and its fill make
    // up the 1202 counted below.
    snapshot_after(1200);
    draw_explosion(*lesson);
    EXPECT_EQ(platform->frames, 1202);
    // The last 150 red circles fall on the centre.
    expect_centre_in(snapshot, 12);

    PictureBuilder smoke;
    smoke.screen().draw_circle(600, 176, 30.0f, 1);
    smoke.screen().paint(600, 176, 1, 1);
    for (int y = 0; y < Canvas::height; ++y) {
        for (int x = 0; x < Canvas::width; ++x) {
            // ASSERT stops at the first wrong pixel, where EXPECT could report thousands.
            int attribute = canvas().at(x, y);
            if (smoke.canvas().at(x, y) == 1)
                ASSERT_EQ(attribute, 1) << "at (" << x << ", " << y << ")";
            else
                ASSERT_TRUE(attribute == 0 || attribute == 12) << "at (" << x << ", " << y << "): " << attribute;
        }
    }
}

TEST_F(OutcomeTest, explosion_glows_at_the_centre_after_the_even_particles)
{
    state().generator = explosion_seed;
    // Halfway through the 1200 circles: the centre is still 14 here, and colour 12, which the
    // finished explosion has there before the smoke, must not have appeared anywhere yet.
    snapshot_after(600);
    draw_explosion(*lesson);
    expect_centre_in(snapshot, 14);
    Bounds others = bounds_of(
        snapshot, [](int, int, int attribute) { return attribute != 0 && attribute != 13 && attribute != 14; });
    EXPECT_EQ(others, Bounds {}) << "only the sparks of colours 13 and 14";
}

// 220.99997 is rounded down: the strokes leave the ground at column 220.
TEST_F(OutcomeTest, oil_fountain_springs_from_the_column_below_the_shell)
{
    // Rounding to the nearest whole number would give 221, so this value tells rounding down apart
    // from it.
    lesson->vars.fountain_x = 220.99997f;
    draw_oil_fountain(*lesson);
    EXPECT_EQ(lesson->vars.fountain_column, 220.0f);
    for (int y = 280; y <= 300; ++y)
        EXPECT_EQ(canvas().at(220, y), 11) << "the upright stroke at y " << y;
    Bounds strokes = bounds_of(canvas(), [](int, int, int attribute) { return attribute == 11; });
    EXPECT_EQ(strokes.bottom, 300);
    EXPECT_EQ(strokes.top, 280);
    // Strokes may reach at most 20 pixels to either side of column 220, and the two checks further
    // down require some to lean more than 5 pixels each way.
    EXPECT_GE(strokes.left, 200);
    EXPECT_LE(strokes.right, 240);
    EXPECT_LT(strokes.left, 215) << "strokes lean to both sides";
    EXPECT_GT(strokes.right, 225);
    EXPECT_TRUE(shows(canvas(), russian_texts.outcome.oil_message));
}

// On a green field: 360 rings drawn, 31 wiping rings, one message.
TEST_F(OutcomeTest, ninety_rings_are_drawn_flat_round_the_gun_and_wiped_from_the_outside_in)
{
    // The field must be neither 0 nor 12: on a screen of attribute 0, a wiped ring could not be
    // told from ground that was never drawn on.
    constexpr int field = 10;
    canvas().fill(field);
    // The first ring spans 35 to 45, so the rings centre on x = 40. The widest reaches 150 pixels
    // to the right, to 190, and is cut off on the left at the screen's edge.
    const Bounds widest_ring { 0, 268, 190, 312 };

    snapshot_after(12);
    draw_ninety_rings(*lesson);
    EXPECT_EQ(platform->frames, 360 + 31 + 1);
    Bounds first_ring = bounds_of(snapshot, [](int, int, int attribute) { return attribute != field; });
    EXPECT_EQ(first_ring.left, 35);
    EXPECT_EQ(first_ring.right, 45);
    EXPECT_EQ(bounds_of(snapshot, [](int, int, int a) { return a != field && a != 12; }), Bounds {});

    EXPECT_TRUE(shows(canvas(), russian_texts.outcome.rings_message));
    auto outside_message = [](int x, int y) { return !in_cells(russian_texts.outcome.rings_message, x, y); };
    // Wiping leaves 0 rather than the field colour, so the touched area must still have the widest
    // ring's bounds. The check after it finds nothing but 0 inside that area.
    EXPECT_EQ(
        bounds_of(canvas(), [&](int x, int y, int a) { return outside_message(x, y) && a != field; }), widest_ring);
    EXPECT_EQ(bounds_of(canvas(), [&](int x, int y, int a) { return outside_message(x, y) && a != field && a != 0; }),
        Bounds {})
        << "every ring is wiped";
}

TEST_F(OutcomeTest, ninety_rings_stand_in_colour_12_before_the_wipe)
{
    constexpr int field = 10;
    canvas().fill(field);
    // Frame 360 is the last ring drawn, just before the first of the 31 wiping rings.
    snapshot_after(360);
    draw_ninety_rings(*lesson);
    EXPECT_EQ(bounds_of(snapshot, [](int, int, int a) { return a != field; }), (Bounds { 0, 268, 190, 312 }));
    EXPECT_EQ(bounds_of(snapshot, [](int, int, int a) { return a != field && a != 12; }), Bounds {});
}

// ---- Whole shots --------------------------------------------------------------------

struct ShotTest : LessonFixture {
    int shoot(const std::string& keys)
    {
        start_page(keys);
        return status_of([&] { shot_task_page(*lesson); });
    }

    bool target_on_ground()
    {
        // All three points must match, the middle in 14 and both sides in 12, so that one stray
        // pixel does not pass for the target.
        return canvas().at(600, 300) == 14 && canvas().at(595, 300) == 12 && canvas().at(605, 300) == 12;
    }
};

TEST_F(ShotTest, every_outcome_shows_its_own_pictures_and_messages_then_the_replay_prompt)
{
    struct Case {
        const char* keys;
        bool explosion;
        bool fountain;
        bool rings;
        bool on_ground_with_miss;
    };
    // Each flag is checked both ways, so a picture or message that belongs to another outcome
    // fails the case as well. Outcomes can combine: at 0 degrees the fountain appears along with
    // the target on the ground and the miss message.
    const std::array cases {
        Case { "33<Enter>", true, false, false, false },
        Case { "0<Enter>", false, true, false, true },
        Case { "45<Enter>", false, false, false, true },
        Case { "90<Enter>", false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(shoot(c.keys), script_exhausted_status) << "the replay prompt waits";
        EXPECT_TRUE(shows(canvas(), russian_texts.outcome.replay_prompt));
        EXPECT_EQ(shows(canvas(), russian_texts.outcome.hit_message), c.explosion);
        // The smoke disc is centred on this point, and the fountain's probe at (220, 290) lies
        // halfway up its upright stroke.
        EXPECT_EQ(canvas().at(600, 176) == 1, c.explosion) << "the smoke";
        EXPECT_EQ(shows(canvas(), russian_texts.outcome.oil_message), c.fountain);
        EXPECT_EQ(canvas().at(220, 290) == 11, c.fountain);
        EXPECT_EQ(shows(canvas(), russian_texts.outcome.rings_message), c.rings);
        EXPECT_EQ(target_on_ground(), c.on_ground_with_miss);
        EXPECT_EQ(shows(canvas(), russian_texts.outcome.miss_message), c.on_ground_with_miss);
    }
}

// ---- The replay prompt ------------------------------------------------------------

struct ReplayTest : LessonFixture {
    // The page the prompt names, or nothing when it was still waiting as the keys
    // ran out.
    std::optional<ScreenId> reply(const std::string& keys)
    {
        start_page(keys);
        try {
            return ask_replay(*lesson);
        } catch (const ProgramEnd& end) {
            // Only running out of keys counts as still waiting; a program end with any other
            // status fails here instead of passing as an empty reply.
            EXPECT_EQ(end.status, script_exhausted_status);
            return std::nullopt;
        }
    }
};

TEST_F(ReplayTest, takes_y_and_n_in_both_scripts_and_ignores_every_other_key)
{
    struct Case {
        const char* keys;
        std::optional<ScreenId> named;
    };
    // Capital Latin letters are accepted but capital Cyrillic ones are not. The last two cases put
    // ignored keys in front of a valid one, to show that the prompt goes on reading after them.
    const std::array cases {
        Case { "y", ScreenId::shot_task },
        Case { "Y", ScreenId::shot_task },
        Case { "н", ScreenId::shot_task },
        Case { "n", ScreenId::menu },
        Case { "N", ScreenId::menu },
        Case { "т", ScreenId::menu },
        Case { "<Enter>", std::nullopt },
        Case { "<Esc>", std::nullopt },
        Case { "7", std::nullopt },
        Case { "<Up>", std::nullopt },
        Case { "<Down>", std::nullopt },
        Case { "<F1>", std::nullopt },
        Case { "Н", std::nullopt },
        Case { "Т", std::nullopt },
        Case { "<Enter><Up>Н7т", ScreenId::menu },
        Case { "<Esc>Т<idle 3>y", ScreenId::shot_task },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(reply(c.keys), c.named);
        EXPECT_TRUE(shows(canvas(), russian_texts.outcome.replay_prompt));
    }
}

TEST_F(ReplayTest, a_replayed_shot_task_starts_from_a_cleared_screen_at_30_degrees)
{
    // The shot at 33 degrees is a hit, so it leaves an explosion and a message to clear. After y
    // the keys run out in the new shot task, before another angle is entered.
    EXPECT_EQ(run_pages("<Enter><Down><Enter>33<Enter>y"), script_exhausted_status);
    EXPECT_EQ(lesson->vars.angle_deg, 30.0f);
    // The window reaches 36 pixels above and below the explosion's centre at (600, 176) and about
    // 40 to each side, enough for the smoke's radius of 30 and for particles thrown up to 29
    // pixels.
    Bounds explosion_left = bounds_of(
        canvas(), [](int x, int y, int a) { return a != 0 && x >= 560 && x <= 639 && y >= 140 && y <= 212; });
    EXPECT_EQ(explosion_left, Bounds {}) << "the explosion is gone";
    EXPECT_FALSE(shows(canvas(), russian_texts.outcome.hit_message));
    EXPECT_FALSE(shows(canvas(), russian_texts.outcome.replay_prompt));
}

}
