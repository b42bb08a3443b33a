// draw_macro: the interpreter of picture macros.

#include <cstdint>

#include "screen/platform.h"
#include "screen/colour.h"
#include "screen/flood_fill.h"
#include "screen/line_rule.h"
#include "screen/macro_memory.h"
#include "screen/macro_reader.h"
#include "screen/macro_step.h"
#include "screen/screen.h"

namespace {

using Kind = MacroCommand::Kind;

constexpr long smallest_coordinate = -32768;
constexpr long largest_coordinate = 32767;
// The fraction the pen gets from a move to a point; steps bring their own from pen_step.
constexpr std::uint8_t on_the_pixel = 128;

[[noreturn]] void refuse(Failure failure) { throw MacroFailure { failure }; }

// Walks the pen over the canvas as the commands of one macro say.
class MacroInterpreter {
public:
    // settings_ and pen_ refer into the screen state, so scale, turn and pen position last beyond
    // this macro, and what was done before a failure stays done.
    explicit MacroInterpreter(ScreenState& state)
        : state_(state)
        , settings_(state.macro)
        , pen_(state.graphics_cursor)
    {
    }

    // The list may end in a refused command; the commands before it are drawn before that one
    // throws.
    void run(const MacroCommands& commands)
    {
        start();
        for (const MacroCommand& command : commands)
            run_command(command);
    }

    // Reads each command as it comes to it.
    void run_as_read(const StringDesc& text)
    {
        // Used for texts too long for MacroMemory. Reading and drawing alternate, so here too a
        // faulty command stops the macro after the earlier ones have been drawn.
        start();
        MacroReader reader(text);
        while (!reader.at_end())
            run_command(read_command(reader));
    }

    long pixels_set() const { return pixels_set_; }
    DrawnRows rows_drawn() const { return rows_drawn_; }

private:
    void start()
    {
        // A prefix left pending at the end of the last macro, or by a failed stroke, must not
        // affect this one.
        settings_.no_draw = false;
        settings_.no_move = false;
    }

    void run_command(const MacroCommand& command)
    {
        switch (command.kind) {
        case Kind::move_to:
            return go_to(command.first, command.second, on_the_pixel, on_the_pixel);
        case Kind::move_by:
            return step_by(command.first, command.second);
        case Kind::blind:
            settings_.no_draw = true;
            return;
        case Kind::keep_pen:
            settings_.no_move = true;
            return;
        case Kind::colour:
            state_.draw_colour = resolve_colour(state_, static_cast<int>(command.first));
            return;
        case Kind::scale:
            settings_.scale = static_cast<std::uint8_t>(command.first);
            return;
        case Kind::turn:
            settings_.turn = static_cast<int>(command.first);
            return;
        case Kind::fill:
            return fill(command.first, command.second);
        case Kind::refused:
            refuse(command.failure);
        }
    }

    void step_by(long dx, long dy)
    {
        PenStep step = pen_step(pen_, settings_, dx, dy);
        go_to(step.end_x, step.end_y, step.frac_x, step.frac_y);
    }

    // Draws the stroke to the end point and moves the pen there, as the pending
    // prefixes allow, then clears them.
    void go_to(std::int64_t end_x, std::int64_t end_y, std::uint8_t frac_x, std::uint8_t frac_y)
    {
        // Checked before drawing: an end point out of range leaves canvas and pen as they were. It
        // also makes the narrowing to 16 bits below lossless.
        if (!fits_coordinate(end_x) || !fits_coordinate(end_y))
            refuse(Failure::overflow);
        if (!settings_.no_draw) {
            pixels_set_ += draw_clipped_line(state_.canvas, pen_.x, pen_.y, static_cast<int>(end_x),
                static_cast<int>(end_y), state_.draw_colour);
            // The rows of the whole stroke, including parts that clipping kept off the canvas.
            rows_drawn_.add(DrawnRows::between(pen_.y, static_cast<int>(end_y)));
        }
        // When the pen is kept, its fraction stays as well, so the next stroke starts from exactly
        // the same place.
        if (!settings_.no_move)
            pen_ = GraphicsCursor { static_cast<std::int16_t>(end_x), static_cast<std::int16_t>(end_y), frac_x, frac_y };
        // The prefixes hold for one stroke; colour, scale, turn and fill commands in between leave
        // them pending.
        settings_.no_draw = false;
        settings_.no_move = false;
    }

    static bool fits_coordinate(std::int64_t value) { return value >= smallest_coordinate && value <= largest_coordinate; }

    // Fills from the pen, which stays where it is.
    void fill(long fill_argument, long border_argument)
    {
        std::uint8_t fill_colour = resolve_colour(state_, static_cast<int>(fill_argument));
        // A border given as foreground_colour becomes the fill colour itself, not the colour
        // resolve_colour would give.
        std::uint8_t border_colour = border_argument == foreground_colour
            ? fill_colour
            : resolve_colour(state_, static_cast<int>(border_argument));
        // A fill also sets the colour of the strokes that follow it.
        state_.draw_colour = fill_colour;
        long filled = 0;
        DrawnRows rows;
        FillResult result
            = flood_fill(state_.canvas, pen_.x, pen_.y, fill_colour, border_colour, filled, fill_queue_capacity, &rows);
        // Counted before the result is checked, so that a fill that ran out of memory still
        // reports the pixels it set.
        pixels_set_ += filled;
        rows_drawn_.add(rows);
        if (result == FillResult::out_of_memory)
            refuse(Failure::out_of_memory);
    }

    ScreenState& state_;
    MacroState& settings_;
    GraphicsCursor& pen_;
    long pixels_set_ = 0;
    DrawnRows rows_drawn_ = DrawnRows::none();
};

}

void Screen::draw_macro(const StringDesc& macro)
{
    // Declared outside the try block, because the handler needs its counts.
    MacroInterpreter interpreter(state_);
    try {
        if (const MacroCommands* commands = macro_memory_->commands_of(macro))
            interpreter.run(*commands);
        else
            interpreter.run_as_read(macro);
    } catch (const MacroFailure& failure) {
        // The part drawn before the failure is reported first, then the failure itself.
        platform_.frame_changed(frame(), DrawCost { interpreter.pixels_set(), 0, interpreter.rows_drawn() });
        fail(failure.failure, "draw_macro");
    }
    platform_.frame_changed(frame(), DrawCost { interpreter.pixels_set(), 0, interpreter.rows_drawn() });
}
