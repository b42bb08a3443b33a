// draw_macro: the interpreter of picture macros.

#include <array>
#include <cstdint>

#include "screen/platform.h"
#include "screen/colour.h"
#include "screen/flood_fill.h"
#include "screen/line_rule.h"
#include "screen/macro_reader.h"
#include "screen/macro_step.h"
#include "screen/screen.h"

namespace {

constexpr long smallest_coordinate = -32768;
constexpr long largest_coordinate = 32767;
constexpr std::uint8_t on_the_pixel = 128;
constexpr int quarter_turn = 90;
constexpr int full_turn = 360;
constexpr int largest_quadrant = 3;
constexpr int largest_scale = 255;

// The eight step commands and the unit step of each.
struct Direction {
    std::uint8_t letter;
    int unit_x;
    int unit_y;
};

constexpr std::array<Direction, 8> directions { {
    { 'U', 0, -1 },
    { 'D', 0, 1 },
    { 'L', -1, 0 },
    { 'R', 1, 0 },
    { 'E', 1, -1 },
    { 'F', 1, 1 },
    { 'G', -1, 1 },
    { 'H', -1, -1 },
} };

[[noreturn]] void refuse(Failure failure) { throw MacroFailure { failure }; }

void refuse_unless(bool condition)
{
    if (!condition)
        refuse(Failure::illegal_function_call);
}

// Walks the pen over the canvas as one macro text says.
class MacroInterpreter {
public:
    MacroInterpreter(ScreenState& state, const StringDesc& text)
        : state_(state)
        , settings_(state.macro)
        , pen_(state.graphics_cursor)
        , reader_(text)
    {
    }

    void run()
    {
        settings_.no_draw = false;
        settings_.no_move = false;
        while (!reader_.at_end())
            run_command(fold_to_upper(reader_.take()));
    }

    long pixels_set() const { return pixels_set_; }

private:
    using Handler = void (MacroInterpreter::*)();

    struct Command {
        std::uint8_t letter;
        Handler run;
    };

    void run_command(std::uint8_t letter)
    {
        static constexpr std::array<Command, 8> commands { {
            { 'M', &MacroInterpreter::move },
            { 'B', &MacroInterpreter::blind_prefix },
            { 'N', &MacroInterpreter::return_prefix },
            { 'C', &MacroInterpreter::colour },
            { 'S', &MacroInterpreter::scale },
            { 'T', &MacroInterpreter::turn_angle },
            { 'A', &MacroInterpreter::quadrant },
            { 'P', &MacroInterpreter::fill },
        } };
        for (const Direction& direction : directions) {
            if (direction.letter == letter)
                return step_in(direction);
        }
        for (const Command& command : commands) {
            if (command.letter == letter)
                return (this->*command.run)();
        }
        refuse(Failure::illegal_function_call);
    }

    void step_in(const Direction& direction)
    {
        long length = reader_.read_argument().value_or(1);
        step_by(direction.unit_x * length, direction.unit_y * length);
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
        if (!fits_coordinate(end_x) || !fits_coordinate(end_y))
            refuse(Failure::overflow);
        if (!settings_.no_draw)
            pixels_set_ += draw_clipped_line(state_.canvas, pen_.x, pen_.y, static_cast<int>(end_x),
                static_cast<int>(end_y), state_.draw_colour);
        if (!settings_.no_move)
            pen_ = GraphicsCursor { static_cast<std::int16_t>(end_x), static_cast<std::int16_t>(end_y), frac_x, frac_y };
        settings_.no_draw = false;
        settings_.no_move = false;
    }

    static bool fits_coordinate(std::int64_t value) { return value >= smallest_coordinate && value <= largest_coordinate; }

    // A sign after M makes the move a relative step; otherwise it goes to the point.
    void move()
    {
        std::uint8_t first = reader_.peek();
        bool relative = first == '+' || first == '-';
        long x = reader_.read_number();
        reader_.expect(',');
        reader_.require_character();
        long y = reader_.read_number();
        if (relative)
            return step_by(x, y);
        go_to(x, y, on_the_pixel, on_the_pixel);
    }

    void blind_prefix() { settings_.no_draw = true; }
    void return_prefix() { settings_.no_move = true; }

    long required_argument()
    {
        std::optional<long> argument = reader_.read_argument();
        refuse_unless(argument.has_value());
        return *argument;
    }

    void colour() { state_.draw_colour = resolved_colour(required_argument()); }

    void scale()
    {
        long value = required_argument();
        refuse_unless(value >= 1 && value <= largest_scale);
        settings_.scale = static_cast<std::uint8_t>(value);
    }

    void turn_angle()
    {
        refuse_unless(fold_to_upper(reader_.take()) == 'A');
        reader_.require_character();
        long value = reader_.read_number();
        refuse_unless(value >= -full_turn && value <= full_turn);
        set_turn(static_cast<int>(value < 0 ? value + full_turn : value));
    }

    void quadrant()
    {
        long value = required_argument();
        refuse_unless(value >= 0 && value <= largest_quadrant);
        set_turn(static_cast<int>(value) * quarter_turn);
    }

    void set_turn(int degrees) { settings_.turn = degrees; }

    // Fills from the pen, which stays where it is.
    void fill()
    {
        long fill_argument = reader_.read_number();
        reader_.expect(',');
        reader_.require_character();
        long border_argument = reader_.read_number();
        std::uint8_t fill_colour = resolved_colour(fill_argument);
        std::uint8_t border_colour = border_argument == foreground_colour ? fill_colour : resolved_colour(border_argument);
        state_.draw_colour = fill_colour;
        long filled = 0;
        FillResult result = flood_fill(state_.canvas, pen_.x, pen_.y, fill_colour, border_colour, filled);
        pixels_set_ += filled;
        if (result == FillResult::out_of_memory)
            refuse(Failure::out_of_memory);
    }

    // -1 is the foreground attribute and above 15 is 15; below -1 is refused.
    std::uint8_t resolved_colour(long argument) const
    {
        refuse_unless(argument >= foreground_colour);
        return resolve_colour(state_, static_cast<int>(argument));
    }

    ScreenState& state_;
    MacroState& settings_;
    GraphicsCursor& pen_;
    MacroReader reader_;
    long pixels_set_ = 0;
};

}

void Screen::draw_macro(const StringDesc& macro)
{
    MacroInterpreter interpreter(state_, macro);
    try {
        interpreter.run();
    } catch (const MacroFailure& failure) {
        platform_.frame_changed(frame(), DrawCost { interpreter.pixels_set(), 0 });
        fail(failure.failure, "draw_macro");
    }
    platform_.frame_changed(frame(), DrawCost { interpreter.pixels_set(), 0 });
}
