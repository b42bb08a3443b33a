#include <algorithm>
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
constexpr int fraction_bits = 8;
constexpr int unit_fraction = 1 << fraction_bits;
constexpr int first_arc_position = 0;
constexpr int last_arc_position = 65535;

// Nearest whole number, an exact half to the even neighbour (the default rounding mode).
long long nearest_even(Working value) { return std::llrint(value); }

// How the vertical (or, with exchanged axes, horizontal) offsets are scaled: by
// fraction / 256, rounding halves up. Offsets are never negative.
struct Aspect {
    int fraction = pixel_aspect;
    bool exchanged = false;

    int scaled(int offset) const { return (fraction * offset + unit_fraction / 2) >> fraction_bits; }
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
    // Octants pair up: the whole half of octant + 1 counts the pairs before it.
    Working base = static_cast<Working>(2 * octant_length * ((octant + 1) / 2)); // NOLINT(bugprone-integer-division)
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

// Calls draw(first_x, last_x, y) for each stretch of the octant walk's steps
// (x, y) that share one y, in the walk's order: from (0, r) until x reaches y.
template<typename Draw>
void walk_octant(int radius, Draw draw)
{
    int x = 0;
    int y = radius;
    int decision = 1 - radius;
    int stretch_first = 0;
    while (x < y) {
        int next_y = y;
        if (decision >= 0) {
            decision += 2 - 2 * y;
            next_y = y - 1;
        }
        decision += 2 * x + 3;
        if (next_y != y) {
            draw(stretch_first, x, y);
            stretch_first = x + 1;
        }
        y = next_y;
        ++x;
    }
    draw(stretch_first, x, y);
}

// One axis of the canvas as a circle sees it: the centre's coordinate on it, the
// pixels of the screen along it and the distance between neighbours in memory.
struct Axis {
    int centre;
    int size;
    int stride;
};

// A whole circle drawn as spans. Each step (x, y) of the walk has four flat points
// (+-x, +-scaled(y)) and four steep ones (+-y, +-scaled(x)), the first offset along
// the unscaled axis (horizontal unless the axes are exchanged) and the second along
// the scaled one. Over steps first..last that share y, the flat points make spans
// along the unscaled axis, one pixel per step, and the steep points spans along the
// scaled axis, where several steps may share a pixel (scaled offsets grow by at
// most one a step, so no pixel between is missed). Every step's point on the screen
// counts as one pixel set, shared pixels included.
class SpanPainter {
public:
    SpanPainter(Canvas& canvas, int cx, int cy, int radius, std::uint8_t attribute, Aspect aspect)
        : pixels_(canvas.pixels.data())
        , unscaled_(aspect.exchanged ? Axis { cy, Canvas::height, Canvas::width } : Axis { cx, Canvas::width, 1 })
        , scaled_(aspect.exchanged ? Axis { cx, Canvas::width, 1 } : Axis { cy, Canvas::height, Canvas::width })
        , attribute_(attribute)
        , aspect_(aspect)
        , inside_(within(unscaled_, radius) && within(scaled_, aspect.scaled(radius)))
    {
    }

    long pixels_set() const { return pixels_set_; }

    void draw_steps(int first_x, int last_x, int y)
    {
        const Steps steps { first_x, last_x, aspect_.scaled(first_x), aspect_.scaled(last_x) };
        const int flat = aspect_.scaled(y);
        if (inside_) {
            paint_inside(steps, y, flat);
            return;
        }
        for (int sign : { -1, +1 }) {
            pixels_set_ += span(unscaled_, scaled_, sign * flat, first_x, last_x);
            pixels_set_ += span(unscaled_, scaled_, sign * flat, -last_x, -first_x);
            pixels_set_ += steep_span(sign * y, +1, steps);
            pixels_set_ += steep_span(sign * y, -1, steps);
        }
    }

private:
    // Steps first..last of the walk and their scaled x offsets.
    struct Steps {
        int first;
        int last;
        int first_scaled;
        int last_scaled;
    };

    // The part on the screen of the pixels at coordinates first..last along one
    // axis and fixed along the other; first > last when there is none.
    struct Clipped {
        int first;
        int last;
        int fixed;
    };

    // A circle wholly on the screen needs no clipping: its eight spans are set
    // from the centre outwards, and every step sets its eight points.
    void paint_inside(const Steps& steps, int y, int flat)
    {
        const int along = unscaled_.stride;
        const int across = scaled_.stride;
        std::uint8_t* centre = pixels_ + unscaled_.centre * along + scaled_.centre * across;
        std::uint8_t* flat_before = centre - flat * across;
        std::uint8_t* flat_after = centre + flat * across;
        for (int x = steps.first; x <= steps.last; ++x) {
            flat_before[-x * along] = flat_before[x * along] = attribute_;
            flat_after[-x * along] = flat_after[x * along] = attribute_;
        }
        std::uint8_t* steep_before = centre - y * along;
        std::uint8_t* steep_after = centre + y * along;
        for (int offset = steps.first_scaled; offset <= steps.last_scaled; ++offset) {
            steep_before[-offset * across] = steep_before[offset * across] = attribute_;
            steep_after[-offset * across] = steep_after[offset * across] = attribute_;
        }
        pixels_set_ += 8L * (steps.last - steps.first + 1);
    }

    static bool within(const Axis& axis, int reach)
    {
        return axis.centre - reach >= 0 && axis.centre + reach < axis.size;
    }

    Clipped clip(const Axis& along, const Axis& other, int across, int from, int to) const
    {
        const int fixed = other.centre + across;
        if (fixed < 0 || fixed >= other.size)
            return Clipped { 0, -1, fixed };
        return Clipped { std::max(along.centre + from, 0), std::min(along.centre + to, along.size - 1), fixed };
    }

    void paint(const Axis& along, const Axis& other, const Clipped& clipped) const
    {
        std::uint8_t* pixel = pixels_ + clipped.fixed * other.stride + clipped.first * along.stride;
        for (int i = clipped.first; i <= clipped.last; ++i, pixel += along.stride)
            *pixel = attribute_;
    }

    long span(const Axis& along, const Axis& other, int across, int from, int to) const
    {
        Clipped clipped = clip(along, other, across, from, to);
        if (clipped.first > clipped.last)
            return 0;
        paint(along, other, clipped);
        return clipped.last - clipped.first + 1;
    }

    // The steep points of the steps at unscaled offset across, on the side of the
    // scaled axis that sign gives. Only a span cut by the screen's edge has its
    // steps counted one by one.
    long steep_span(int across, int sign, const Steps& steps) const
    {
        const int from = sign > 0 ? steps.first_scaled : -steps.last_scaled;
        const int to = sign > 0 ? steps.last_scaled : -steps.first_scaled;
        Clipped clipped = clip(scaled_, unscaled_, across, from, to);
        if (clipped.first > clipped.last)
            return 0;
        paint(scaled_, unscaled_, clipped);
        if (clipped.first == scaled_.centre + from && clipped.last == scaled_.centre + to)
            return steps.last - steps.first + 1;
        long on_screen = 0;
        for (int x = steps.first; x <= steps.last; ++x) {
            int at = scaled_.centre + sign * aspect_.scaled(x);
            on_screen += at >= clipped.first && at <= clipped.last;
        }
        return on_screen;
    }

    std::uint8_t* pixels_;
    Axis unscaled_;
    Axis scaled_;
    std::uint8_t attribute_;
    Aspect aspect_;
    bool inside_;
    long pixels_set_ = 0;
};

// An arc drawn point by point: each of the eight points of a step is tested against
// the arc's range, and the ends may be replaced by lines to the centre.
class ArcPlotter {
public:
    ArcPlotter(Canvas& canvas, int cx, int cy, std::uint8_t attribute, Aspect aspect)
        : canvas_(canvas)
        , cx_(cx)
        , cy_(cy)
        , attribute_(attribute)
        , aspect_(aspect)
    {
    }

    long pixels() const { return pixels_; }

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

    Canvas& canvas_;
    int cx_;
    int cy_;
    std::uint8_t attribute_;
    Aspect aspect_;
    long pixels_ = 0;
};

// Each returns the pixels it set.
long draw_whole_circle(Canvas& canvas, int cx, int cy, int radius, std::uint8_t attribute, Aspect aspect)
{
    SpanPainter painter(canvas, cx, cy, radius, attribute, aspect);
    walk_octant(radius, [&](int first_x, int last_x, int y) { painter.draw_steps(first_x, last_x, y); });
    return painter.pixels_set();
}

long draw_arc(Canvas& canvas, int cx, int cy, int radius, std::uint8_t attribute, Aspect aspect, ArcRange range,
    int octant_length)
{
    ArcPlotter plotter(canvas, cx, cy, attribute, aspect);
    walk_octant(radius, [&](int first_x, int last_x, int y) {
        for (int x = first_x; x <= last_x; ++x)
            plotter.plot_arc(x, y, octant_length, range);
    });
    return plotter.pixels();
}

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
    const Aspect fraction = aspect_from(*this, aspect);
    long pixels = 0;
    if (start_angle || end_angle) {
        // Only an arc needs the octant's length, which measures its ends.
        const auto octant_length = static_cast<int>(nearest_even(static_cast<Working>(r) * octant_fraction));
        const ArcRange range(start_angle, end_angle, r, octant_length);
        pixels = draw_arc(state_.canvas, cx.value, cy.value, r, attribute, fraction, range, octant_length);
    } else {
        pixels = draw_whole_circle(state_.canvas, cx.value, cy.value, r, attribute, fraction);
    }
    state_.graphics_cursor = GraphicsCursor { cx.value, cy.value };
    state_.draw_colour = attribute;
    // No point lies further from the centre than the radius, on either axis.
    platform_.frame_changed(frame(), DrawCost { pixels, 0, DrawnRows::between(cy.value - r, cy.value + r) });
}
