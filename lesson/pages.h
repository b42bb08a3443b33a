#pragma once

// The lesson's pages, the shared steps they call and the variables that outlive
// a page.

#include <array>

#include "lesson/lesson_texts.h"
#include "screen/screen.h"

struct Flight;

enum class ScreenId { title, menu, full_statement, shot_task, solution, quit };

// The lesson's variables: zero or empty when the program starts.
struct LessonVariables {
    Single menu_frame_y = 0;
    Single angle_deg = 0;
    StringDesc barrel_turn_macro;
    Single angle_rad = 0;

    // Answer entry
    StringDesc answer_text;
    Single answer_length = 0;
    Single char_index = 0;
    Single shell_speed = 0;
    Single shell_gravity = 0;
    Single target_start_height = 0;
    Single target_gravity = 0;
    Single muzzle_x = 0;
    Single muzzle_y = 0;

    // Shot simulation
    Single flight_time = 0;
    Single target_height = 0;
    Single shell_x = 0;
    Single shell_height = 0;
    Single fountain_x = 0;

    // Outcomes
    static constexpr int burst_slots = 741;
    std::array<Single, burst_slots> burst_dx {};
    std::array<Single, burst_slots> burst_dy {};
    Single burst_radius = 0;
    Single particle_index = 0;
    Single flicker_index = 0;
    Single fountain_column = 0;
    Single ring_radius = 0;
    Single ring_colour = 0;
    StringDesc reply_key;
};

// What the pupil did, for whoever keeps a record of it away from the screen (a
// results file, a learning platform, a table of the flight). It never draws and
// never reads a key, so the lesson runs the same with or without one.
class LessonRecord {
public:
    virtual ~LessonRecord() = default;
    // An angle was accepted (typed is the text as entered) and its shot flown,
    // without a screen: the flight the lesson is about to draw.
    virtual void shot_answered(const StringDesc& typed, const Flight& flight) = 0;
    // The worked solution has been drawn.
    virtual void solution_read() = 0;
};

// One run of the lesson: the screen it draws on, its variables, when someone
// keeps one, the record of what the pupil did, and the table of its texts.
struct Lesson {
    Screen& screen;
    LessonVariables vars {};
    LessonRecord* record = nullptr;
    const LessonTexts& texts = lesson_texts(fallback_language);
};

// A page draws itself, runs its key loop and names the page that follows.
using Page = ScreenId (*)(Lesson&);

struct PageTable {
    Page title;
    Page menu;
    Page full_statement;
    Page shot_task;
    Page solution;
};

// The lesson's own pages.
PageTable lesson_pages();

// Start-up (clear_screen, mode 9, randomize with the time of day), then the page
// loop from the title until quit, which clears the screen and ends the program.
[[noreturn]] void run_lesson(Lesson& lesson, const PageTable& pages);

// ---- Pages -------------------------------------------------------------------
ScreenId title_page(Lesson& lesson);
ScreenId menu_page(Lesson& lesson);
ScreenId full_statement_page(Lesson& lesson);
ScreenId shot_task_page(Lesson& lesson);
ScreenId solution_page(Lesson& lesson);

// ---- Shared steps --------------------------------------------------------------
void draw_star_burst(Lesson& lesson, Single x, Single y, const StringDesc& head);
void draw_data_header(Lesson& lesson);
// Ends its page: returns the page that follows (menu) once Enter is read.
ScreenId menu_return_footer(Lesson& lesson);
void draw_battlefield(Lesson& lesson);
