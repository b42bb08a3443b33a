#include <array>
#include <cmath>

#include "screen/platform.h"
#include "screen/colour.h"
#include "screen/line_rule.h"
#include "screen/screen.h"

namespace {

constexpr Single octant_fraction = 0.70710677f; // bits 3F3504F3, the Single nearest 1/sqrt(2)
constexpr Single octants_per_radian = 1.2732395f; // bits 3FA2F983, the Single nearest 4/pi
constexpr Single full_turn = 6.2831855f; // bits 40C90FDB, the Single nearest 2*pi
constexpr int largest_radius = 32767;
constexpr int unit_fraction = 256;
constexpr int first_arc_position = 0;
constexpr int last_arc_position = 65535;

// Nearest whole number, an exact half to the even neighbour (the default rounding mode).
long long nearest_even(Working value) { return std::llrint(value); }

// How the vertical (or, with exchanged axes, horizontal) offsets are scaled: by
// fraction / 256.
struct Aspect {
    int fraction = pixel_aspect;
    bool exchanged = false;

    int scaled(int offset) const { return (fraction * offset + unit_fraction / 2) / unit_fraction; }
};

// One of the eight symmetric points of the octant walk's (x, y): which of x and y
// gives its horizontal and its vertical offset, with their signs, and where it lies
// along the arc (octants * L, then plus or minus x).
struct SymmetricPoint {
    bool horizontal_from_y;
    int horizontal_sign;
    int vertical_sign;
    int position_octants;
    int position_x_sign;
};

constexpr std::array<SymmetricPoint, 8> symmetric_points { {
    { true, +1, -1, 0, +1 },
    { false, -1, -1, 2, +1 },
    { true, -1, +1, 4, +1 },
    { false, +1, +1, 6, +1 },
    { false, +1, -1, 2, -1 },
    { true, -1, -1, 4, -1 },
    { false, -1, +1, 6, -1 },
    { true, +1, +1, 8, -1 },
} };

struct Offset {
    int x;
    int y;
};

// Without exchanged axes the vertical offset is scaled, with them the horizontal one.
Offset offset_of(const SymmetricPoint& point, int x, int y, const Aspect& aspect)
{
    int along = point.horizontal_from_y ? y : x;
    int across = point.horizontal_from_y ? x : y;
    int horizontal = aspect.exchanged ? aspect.scaled(along) : along;
    int vertical = aspect.exchanged ? across : aspect.scaled(across);
    return Offset { point.horizontal_sign * horizontal, point.vertical_sign * vertical };
}

// The aspect fraction is the low byte of round(v * 256); a low byte of zero means
// 256 when the next byte holds anything, else 0.
Aspect aspect_from(Screen& screen, std::optional<Single> aspect)
{
    if (!aspect)
        return Aspect {};
    Working value = *aspect;
    bool exchanged = value > 1;
    if (exchanged)
        value = 1 / value;
    Working scaled = value * unit_fraction;
    if (!(std::fabs(scaled) < 2147483647.0L))
        screen.fail(Failure::overflow, "draw_circle");
    auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(nearest_even(scaled)));
    int low_byte = static_cast<int>(bits & 0xFF);
    int next_byte = static_cast<int>((bits >> 8) & 0xFF);
    int fraction = low_byte != 0 ? low_byte : (next_byte != 0 ? unit_fraction : 0);
    return Aspect { fraction, exchanged };
}

// Where an angle lies along the arc, in the units of the walk's x: 2L per quarter
// turn, the part within the octant measured by the sine or the cosine.
int arc_position(Single angle, int radius, int octant_length)
{
    Working magnitude = std::fabs(static_cast<Working>(angle));
    int octant = static_cast<int>(magnitude * octants_per_radian);
    Working base = static_cast<Working>(2 * octant_length * ((octant + 1) / 2));
    bool measured_by_sine = octant == 0 || octant == 3 || octant == 4 || octant == 7 || octant == 8;
    Working within = radius * std::fabs(measured_by_sine ? std::sin(magnitude) : std::cos(magnitude));
    return static_cast<int>(nearest_even(octant % 2 == 0 ? base + within : base - within));
}

// Which arc positions are drawn, and which ends are replaced by a line to the centre.
class ArcRange {
public:
    ArcRange(std::optional<Single> start_angle, std::optional<Single> end_angle, int radius, int octant_length)
        : start_(start_angle ? arc_position(*start_angle, radius, octant_length) : first_arc_position)
        , end_(end_angle ? arc_position(*end_angle, radius, octant_length) : last_arc_position)
        , start_line_(start_angle && *start_angle < 0)
        , end_line_(end_angle && *end_angle < 0)
    {
        if (start_ == end_ && (start_line_ || end_line_))
            start_line_ = end_line_ = true;
    }

    bool contains(int position) const
    {
        if (end_ >= start_)
            return start_ <= position && position <= end_;
        return position <= end_ || position >= start_;
    }

    // A point at the position of an end that asks for a line is not plotted.
    bool ends_with_line(int position) const
    {
        return (start_line_ && position == start_) || (end_line_ && position == end_);
    }

    // The lines to the centre that the point at this position draws: one for each
    // such end whose first point it is.
    int take_lines(int position)
    {
        int lines = 0;
        if (start_line_ && position == start_ && !start_line_drawn_) {
            start_line_drawn_ = true;
            ++lines;
        }
        if (end_line_ && position == end_ && !end_line_drawn_) {
            end_line_drawn_ = true;
            ++lines;
        }
        return lines;
    }

private:
    int start_;
    int end_;
    bool start_line_;
    bool end_line_;
    bool start_line_drawn_ = false;
    bool end_line_drawn_ = false;
};

class CirclePlotter {
public:
    CirclePlotter(Canvas& canvas, int cx, int cy, std::uint8_t attribute, Aspect aspect)
        : canvas_(canvas)
        , cx_(cx)
        , cy_(cy)
        , attribute_(attribute)
        , aspect_(aspect)
    {
    }

    long pixels() const { return pixels_; }

    void plot(Offset offset)
    {
        int x = cx_ + offset.x;
        int y = cy_ + offset.y;
        if (!Canvas::contains(x, y))
            return;
        canvas_.set(x, y, attribute_);
        ++pixels_;
    }

    void line_from_centre(Offset offset)
    {
        pixels_ += draw_clipped_line(canvas_, cx_, cy_, cx_ + offset.x, cy_ + offset.y, attribute_);
    }

    void plot_all(int x, int y)
    {
        for (const SymmetricPoint& point : symmetric_points)
            plot(offset_of(point, x, y, aspect_));
    }

    void plot_arc(int x, int y, int octant_length, ArcRange& range)
    {
        for (const SymmetricPoint& point : symmetric_points) {
            int position = point.position_octants * octant_length + point.position_x_sign * x;
            if (!range.contains(position))
                continue;
            Offset offset = offset_of(point, x, y, aspect_);
            if (!range.ends_with_line(position)) {
                plot(offset);
                continue;
            }
            for (int lines = range.take_lines(position); lines > 0; --lines)
                line_from_centre(offset);
        }
    }

private:
    Canvas& canvas_;
    int cx_;
    int cy_;
    std::uint8_t attribute_;
    Aspect aspect_;
    long pixels_ = 0;
};

int checked_radius(Screen& screen, Single radius)
{
    if (std::signbit(radius))
        screen.fail(Failure::illegal_function_call, "draw_circle");
    Single rounded = std::nearbyint(radius);
    if (!(rounded <= largest_radius))
        screen.fail(Failure::overflow, "draw_circle");
    return static_cast<int>(rounded);
}

void check_angle(Screen& screen, std::optional<Single> angle)
{
    if (angle && !(std::fabs(*angle) <= full_turn))
        screen.fail(Failure::illegal_function_call, "draw_circle");
}

} // namespace

void Screen::draw_circle(Coord cx, Coord cy, Single radius, int colour, std::optional<Single> start_angle,
    std::optional<Single> end_angle, std::optional<Single> aspect)
{
    if (colour < foreground_colour)
        fail(Failure::illegal_function_call, "draw_circle");
    const int r = checked_radius(*this, radius);
    check_angle(*this, start_angle);
    check_angle(*this, end_angle);
    const std::uint8_t attribute = resolve_colour(state_, colour);
    const auto octant_length = static_cast<int>(nearest_even(static_cast<Working>(r) * octant_fraction));
    CirclePlotter plotter(state_.canvas, cx.value, cy.value, attribute, aspect_from(*this, aspect));
    const bool is_arc = start_angle || end_angle;
    ArcRange range(start_angle, end_angle, r, octant_length);

    int x = 0;
    int y = r;
    int decision = 1 - r;
    while (true) {
        if (is_arc)
            plotter.plot_arc(x, y, octant_length, range);
        else
            plotter.plot_all(x, y);
        if (x >= y)
            break;
        if (decision >= 0) {
            decision += 2 - 2 * y;
            --y;
        }
        decision += 2 * x + 3;
        ++x;
    }
    state_.graphics_cursor = GraphicsCursor { cx.value, cy.value };
    state_.draw_colour = attribute;
    platform_.frame_changed(frame(), DrawCost { plotter.pixels(), 0 });
}
