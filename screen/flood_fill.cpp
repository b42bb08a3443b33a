#include "screen/flood_fill.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "screen/platform.h"
#include "screen/colour.h"
#include "screen/screen.h"

namespace {

constexpr int up = -1;
constexpr int down = +1;

// The examination of a row over length columns from first, reached from the row on
// the other side: direction says where the fill goes on from it.
struct Examination {
    std::int16_t first;
    std::int16_t row;
    std::int16_t length;
    std::int8_t direction;
};

// A fixed-capacity first-in first-out ring of examinations.
class ExaminationQueue {
public:
    explicit ExaminationQueue(std::size_t capacity)
        : slots_(new Examination[capacity])
        , capacity_(capacity)
    {
    }

    bool empty() const { return count_ == 0; }

    bool push(Examination examination)
    {
        if (count_ == capacity_)
            return false;
        slots_[(head_ + count_) % capacity_] = examination;
        ++count_;
        return true;
    }

    Examination pop()
    {
        Examination examination = slots_[head_];
        head_ = (head_ + 1) % capacity_;
        --count_;
        return examination;
    }

private:
    std::unique_ptr<Examination[]> slots_;
    std::size_t capacity_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

struct Run {
    int first;
    int last;
};

bool holds_only(const std::uint8_t* row_pixels, int first, int last, std::uint8_t attribute)
{
    return std::all_of(row_pixels + first, row_pixels + last + 1, [attribute](std::uint8_t pixel) { return pixel == attribute; });
}

class FloodFill {
public:
    FloodFill(Canvas& canvas, std::uint8_t fill, std::uint8_t border, std::size_t queue_capacity)
        : canvas_(canvas)
        , fill_(fill)
        , border_(border)
        , queue_(queue_capacity)
    {
    }

    long pixels_set() const { return pixels_set_; }

    FillResult run(int x, int y)
    {
        if (!Canvas::contains(x, y) || canvas_.at(x, y) == border_)
            return FillResult::done;
        Run seed = run_around(row_pixels(y), x);
        paint(row_pixels(y), seed);
        if (!queue(seed, y + down, down) || !examine(seed, y + up, up))
            return FillResult::out_of_memory;
        while (!queue_.empty()) {
            Examination next = queue_.pop();
            Run extent { next.first, next.first + next.length - 1 };
            if (!examine(extent, next.row, next.direction))
                return FillResult::out_of_memory;
        }
        return FillResult::done;
    }

private:
    std::uint8_t* row_pixels(int y) { return canvas_.pixels.data() + y * Canvas::width; }

    // The maximal stretch around column x free of the border attribute.
    Run run_around(const std::uint8_t* pixels, int x) const
    {
        Run run { x, x };
        while (run.first > 0 && pixels[run.first - 1] != border_)
            --run.first;
        while (run.last < Canvas::width - 1 && pixels[run.last + 1] != border_)
            ++run.last;
        return run;
    }

    void paint(std::uint8_t* pixels, Run run)
    {
        std::memset(pixels + run.first, fill_, static_cast<std::size_t>(run.last - run.first + 1));
        pixels_set_ += run.last - run.first + 1;
    }

    // Queues the examination of a row; rows off the screen have nothing to examine.
    bool queue(Run extent, int row, int direction)
    {
        if (row < 0 || row >= Canvas::height)
            return true;
        return queue_.push(Examination { static_cast<std::int16_t>(extent.first), static_cast<std::int16_t>(row),
            static_cast<std::int16_t>(extent.last - extent.first + 1), static_cast<std::int8_t>(direction) });
    }

    // Paints every run of the row that reaches into the painted run's extent and
    // queues where the fill goes on from each: onwards when the run changed, and
    // back where it overhangs the extent (on the left only when that part changed).
    bool examine(Run extent, int row, int direction)
    {
        if (row < 0 || row >= Canvas::height)
            return true;
        std::uint8_t* pixels = row_pixels(row);
        for (int x = extent.first; x <= extent.last; ++x) {
            if (pixels[x] == border_)
                continue;
            Run found = run_around(pixels, x);
            bool changed = !holds_only(pixels, found.first, found.last, fill_);
            bool left_part_changed
                = found.first <= extent.first - 2 && !holds_only(pixels, found.first, extent.first - 1, fill_);
            paint(pixels, found);
            if (changed && !queue(found, row + direction, direction))
                return false;
            if (left_part_changed && !queue(Run { found.first, extent.first - 1 }, row - direction, -direction))
                return false;
            if (found.last >= extent.last + 2 && !queue(Run { extent.last + 2, found.last }, row - direction, -direction))
                return false;
            x = found.last;
        }
        return true;
    }

    Canvas& canvas_;
    std::uint8_t fill_;
    std::uint8_t border_;
    ExaminationQueue queue_;
    long pixels_set_ = 0;
};

} // namespace

FillResult flood_fill(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, long& pixels_set,
    std::size_t queue_capacity)
{
    FloodFill flood(canvas, fill, border, queue_capacity);
    FillResult result = flood.run(x, y);
    pixels_set = flood.pixels_set();
    return result;
}

void Screen::paint(Coord x, Coord y, int fill_colour, int border_colour)
{
    state_.graphics_cursor = GraphicsCursor { x.value, y.value };
    if (!Canvas::contains(x.value, y.value)) {
        platform_.frame_changed(frame(), DrawCost {});
        return;
    }
    std::uint8_t fill = resolve_colour(state_, fill_colour);
    std::uint8_t border = border_colour == foreground_colour ? fill : resolve_colour(state_, border_colour);
    state_.draw_colour = fill;
    long pixels = 0;
    FillResult result = flood_fill(state_.canvas, x.value, y.value, fill, border, pixels);
    platform_.frame_changed(frame(), DrawCost { pixels, 0 });
    if (result == FillResult::out_of_memory)
        fail(Failure::out_of_memory, "paint");
}
