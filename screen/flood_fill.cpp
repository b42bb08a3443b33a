#include "screen/flood_fill.h"

#include <algorithm>
#include <array>
#include <bit>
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

// A first-in first-out ring that holds at most capacity examinations. The small
// fills of an animation fit in the ring's first slots, kept in the queue itself;
// larger fills move it to the heap, doubling it as often as they need.
class ExaminationQueue {
public:
    explicit ExaminationQueue(std::size_t capacity)
        : capacity_(capacity)
    {
    }
    ExaminationQueue(const ExaminationQueue&) = delete;
    ExaminationQueue& operator=(const ExaminationQueue&) = delete;

    bool empty() const { return count_ == 0; }
    std::size_t capacity() const { return capacity_; }

    bool push(Examination examination)
    {
        if (count_ == capacity_)
            return false;
        if (count_ == size_)
            grow();
        slots_[(head_ + count_) & (size_ - 1)] = examination;
        ++count_;
        return true;
    }

    Examination pop()
    {
        Examination examination = slots_[head_];
        head_ = (head_ + 1) & (size_ - 1);
        --count_;
        return examination;
    }

private:
    // A power of two, as every later size is, so that a mask wraps the ring.
    static constexpr std::size_t first_size = 64;

    // Twice the slots, the waiting examinations moved to the front in their order.
    void grow()
    {
        std::unique_ptr<Examination[]> larger(new Examination[2 * size_]);
        for (std::size_t i = 0; i < count_; ++i)
            larger[i] = slots_[(head_ + i) & (size_ - 1)];
        heap_slots_ = std::move(larger);
        slots_ = heap_slots_.get();
        size_ *= 2;
        head_ = 0;
    }

    std::array<Examination, first_size> first_slots_;
    std::unique_ptr<Examination[]> heap_slots_;
    Examination* slots_ = first_slots_.data();
    std::size_t size_ = first_size;
    std::size_t capacity_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

struct Run {
    int first;
    int last;
};

// Rows are scanned eight pixels at a time: a word holds eight attributes, the
// leftmost in its lowest byte, and one test tells which of them match.
using Word = std::uint64_t;
constexpr int word_pixels = 8;
constexpr Word each_byte = 0x0101010101010101;
constexpr Word low_seven_bits = 0x7F7F7F7F7F7F7F7F;
constexpr Word high_bits = 0x8080808080808080;

// On a little-endian machine the word is the eight bytes as they lie, read at once.
Word load_word(const std::uint8_t* pixels)
{
    if constexpr (std::endian::native == std::endian::little) {
        Word word;
        std::memcpy(&word, pixels, sizeof word);
        return word;
    }
    return Word { pixels[0] } | Word { pixels[1] } << 8 | Word { pixels[2] } << 16 | Word { pixels[3] } << 24
        | Word { pixels[4] } << 32 | Word { pixels[5] } << 40 | Word { pixels[6] } << 48 | Word { pixels[7] } << 56;
}

// The high bit of each byte of the word that holds the attribute (of which the
// other word holds eight), and no other bit.
// A byte's high bit is left clear only when the byte is zero, and no sum carries
// into the next byte, so every byte's answer is exact.
Word bytes_equal(Word word, Word attributes)
{
    Word difference = word ^ attributes;
    return ~(((difference & low_seven_bits) + low_seven_bits) | difference) & high_bits;
}

int first_byte(Word flags) { return std::countr_zero(flags) / 8; }
int last_byte(Word flags) { return (63 - std::countl_zero(flags)) / 8; }

// Part of a row from a pixel up to the border attribute or the screen's edge: the
// column where it ends, and whether any of its pixels lacks the fill attribute.
struct Stretch {
    int end;
    bool unfilled;
};

struct RowRun {
    int row;
    Run run;
};

// What a simple fill reads lies in its box: its rows and the row beyond each end,
// eight columns either side of what it paints (a word read reaches seven pixels past
// the border it finds). So the same box, wherever it stands, gets the same runs, and
// the falling body, drawn and wiped at every pass of a shot over an empty sky, is
// filled as it was the pass before without being worked out again.
struct FillStamp {
    static constexpr int most_rows = 16;
    static constexpr int most_columns = 32;
    static constexpr int margin_columns = word_pixels;

    bool used = false;
    std::uint8_t fill = 0;
    std::uint8_t border = 0;
    // The box from the seed.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::array<std::uint8_t, most_rows * most_columns> before {};
    // The runs from the seed, in the order they were painted.
    int run_count = 0;
    std::array<RowRun, most_rows> runs {};
};

// The last few fills' stamps, the oldest replaced first. The drawing and the wiping
// of the falling body take two.
struct FillStamps {
    std::array<FillStamp, 4> stamps;
    std::size_t next = 0;
};

thread_local FillStamps fill_stamps;

// Whether the columns of a box row hold the bytes kept for it: a row of 8 to 32
// columns is read as four words, the last one ending at its end.
bool row_matches(const std::uint8_t* pixels, const std::uint8_t* kept, int width)
{
    int last_word = width - word_pixels;
    for (int at : { 0, std::min(word_pixels, last_word), std::min(2 * word_pixels, last_word), last_word })
        if (load_word(pixels + at) != load_word(kept + at))
            return false;
    return true;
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
    DrawnRows rows_painted() const { return rows_painted_; }

    FillResult run(int x, int y)
    {
        if (!Canvas::contains(x, y) || canvas_.at(x, y) == border_)
            return FillResult::done;
        bool may_be_simple = queue_.capacity() >= simple_fill_queue;
        if (may_be_simple && fill_as_stamped(x, y))
            return FillResult::done;
        std::uint8_t* pixels = row_pixels(y);
        Run seed { scan_left(pixels, x - 1).end, scan_right(pixels, x).end };
        if (may_be_simple && fill_simple(seed, x, y))
            return FillResult::done;
        paint(y, seed);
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
    // A simple fill: that of a closed shape such as the falling body, a star or the
    // ground, which reaches each row once, from the row before it, as one run that
    // turns back into that row only where it holds nothing but the border attribute
    // (so that those examinations find nothing). No examination of such a fill
    // reads a row that another one paints, so the order of the examinations does
    // not matter, and it is worked out row after row up and down from the seed
    // without the queue. It keeps at most eight examinations waiting in the queue.
    static constexpr std::size_t simple_fill_queue = 8;

    // Every row but the seed's, at most.
    using SimpleFillRows = std::array<RowRun, Canvas::height>;

    // The fill from the seed run in row y as a simple fill, when it is one: its rows
    // are all found before any is painted, so that a fill that is not simple is left
    // to the queue untouched. False when it is not one.
    bool fill_simple(Run seed, int x, int y)
    {
        SimpleFillRows rows;
        int count = 0;
        if (!follow_simple(seed, y, up, rows, count) || !follow_simple(seed, y, down, rows, count))
            return false;
        stamp(seed, x, y, rows, count);
        paint(y, seed);
        for (int i = 0; i < count; ++i)
            paint(rows[i].row, rows[i].run);
        return true;
    }

    // The runs of a stamp whose box around (x, y) holds what it held, painted as
    // then; false when no stamp's box does.
    bool fill_as_stamped(int x, int y)
    {
        for (const FillStamp& stamp : fill_stamps.stamps) {
            if (!stamp.used || stamp.fill != fill_ || stamp.border != border_)
                continue;
            int box_left = x + stamp.left;
            int box_top = y + stamp.top;
            if (box_left < 0 || box_top < 0 || box_left + stamp.width > Canvas::width
                || box_top + stamp.height > Canvas::height)
                continue;
            bool same = true;
            for (int row = 0; row < stamp.height && same; ++row)
                same = row_matches(row_pixels(box_top + row) + box_left,
                    stamp.before.data() + row * FillStamp::most_columns, stamp.width);
            if (!same)
                continue;
            for (int i = 0; i < stamp.run_count; ++i) {
                const RowRun& run = stamp.runs[static_cast<std::size_t>(i)];
                paint(y + run.row, Run { x + run.run.first, x + run.run.last });
            }
            return true;
        }
        return false;
    }

    // Keeps the simple fill about to be painted as a stamp, when its box lies
    // on the screen and is small enough to keep.
    void stamp(Run seed, int x, int y, const SimpleFillRows& rows, int count) const
    {
        Run columns = seed;
        int first_row = y;
        int last_row = y;
        for (int i = 0; i < count; ++i) {
            const RowRun& row = rows[static_cast<std::size_t>(i)];
            columns = Run { std::min(columns.first, row.run.first), std::max(columns.last, row.run.last) };
            first_row = std::min(first_row, row.row);
            last_row = std::max(last_row, row.row);
        }
        int box_left = columns.first - FillStamp::margin_columns;
        int box_right = columns.last + FillStamp::margin_columns;
        int box_top = first_row - 1;
        int box_bottom = last_row + 1;
        int width = box_right - box_left + 1;
        int height = box_bottom - box_top + 1;
        if (box_left < 0 || box_top < 0 || box_right >= Canvas::width || box_bottom >= Canvas::height
            || width > FillStamp::most_columns || height > FillStamp::most_rows)
            return;
        FillStamp& kept = fill_stamps.stamps[fill_stamps.next];
        fill_stamps.next = (fill_stamps.next + 1) % fill_stamps.stamps.size();
        kept = FillStamp { true, fill_, border_, box_left - x, box_top - y, width, height, {}, count + 1, {} };
        for (int row = 0; row < height; ++row)
            std::memcpy(kept.before.data() + row * FillStamp::most_columns,
                canvas_.pixels.data() + (box_top + row) * Canvas::width + box_left, static_cast<std::size_t>(width));
        kept.runs[0] = RowRun { 0, Run { seed.first - x, seed.last - x } };
        for (int i = 0; i < count; ++i) {
            const RowRun& row = rows[static_cast<std::size_t>(i)];
            kept.runs[static_cast<std::size_t>(i + 1)] = RowRun { row.row - y, Run { row.run.first - x, row.run.last - x } };
        }
    }

    // The rows of a simple fill onwards from the run in row y, as examine would find
    // them; false at the first row that would make the fill not simple.
    bool follow_simple(Run extent, int y, int direction, SimpleFillRows& rows, int& count) const
    {
        const std::uint8_t* before = canvas_.pixels.data() + y * Canvas::width;
        for (int row = y + direction; row >= 0 && row < Canvas::height; row += direction) {
            const std::uint8_t* pixels = canvas_.pixels.data() + row * Canvas::width;
            int x = next_open(pixels, extent.first, extent.last);
            if (x > extent.last)
                return true;
            Stretch left = x == extent.first ? scan_left(pixels, x - 1) : Stretch { x, false };
            Stretch right = scan_right(pixels, x);
            Run found { left.end, right.end };
            bool turns_back_left = found.first <= extent.first - 2 && left.unfilled
                && next_open(before, found.first, extent.first - 1) <= extent.first - 1;
            bool turns_back_right
                = found.last >= extent.last + 2 && next_open(before, extent.last + 2, found.last) <= found.last;
            bool second_run = next_open(pixels, found.last + 1, extent.last) <= extent.last;
            if (turns_back_left || turns_back_right || second_run)
                return false;
            rows[static_cast<std::size_t>(count++)] = RowRun { row, found };
            if (!left.unfilled && !right.unfilled)
                return true;
            extent = found;
            before = pixels;
        }
        return true;
    }

    std::uint8_t* row_pixels(int y) { return canvas_.pixels.data() + y * Canvas::width; }

    // The stretch from column x, which is not of the border attribute, rightwards.
    // A run that ends at once (a comb's tooth, a star's tip) needs no word read.
    Stretch scan_right(const std::uint8_t* pixels, int x) const
    {
        Word unfilled = pixels[x] != fill_;
        if (++x < Canvas::width && pixels[x] == border_)
            return Stretch { x - 1, unfilled != 0 };
        for (; x + word_pixels <= Canvas::width; x += word_pixels) {
            Word word = load_word(pixels + x);
            Word borders = bytes_equal(word, borders_);
            Word others = bytes_equal(word, fills_) ^ high_bits;
            if (borders != 0) {
                Word before_border = (borders & (~borders + 1)) - 1;
                return Stretch { x + first_byte(borders) - 1, (unfilled | (others & before_border)) != 0 };
            }
            unfilled |= others;
        }
        for (; x < Canvas::width && pixels[x] != border_; ++x)
            unfilled |= pixels[x] != fill_;
        return Stretch { x - 1, unfilled != 0 };
    }

    // The stretch from column x leftwards; it ends at x + 1 when x is of the border.
    Stretch scan_left(const std::uint8_t* pixels, int x) const
    {
        if (x >= 0 && pixels[x] == border_)
            return Stretch { x + 1, false };
        Word unfilled = 0;
        for (; x >= word_pixels - 1; x -= word_pixels) {
            const int word_first = x - (word_pixels - 1);
            Word word = load_word(pixels + word_first);
            Word borders = bytes_equal(word, borders_);
            Word others = bytes_equal(word, fills_) ^ high_bits;
            if (borders != 0) {
                Word after_border = ~((std::bit_floor(borders) << 1) - 1);
                return Stretch { word_first + last_byte(borders) + 1, (unfilled | (others & after_border)) != 0 };
            }
            unfilled |= others;
        }
        for (; x >= 0 && pixels[x] != border_; --x)
            unfilled |= pixels[x] != fill_;
        return Stretch { x + 1, unfilled != 0 };
    }

    // The first column of x..last not of the border attribute, or last + 1.
    // A word may reach past last (the rows of small shapes are shorter than one),
    // as long as it stays in the row.
    int next_open(const std::uint8_t* pixels, int x, int last) const
    {
        if (x > last || pixels[x] != border_)
            return x;
        for (; x <= last && x + word_pixels <= Canvas::width; x += word_pixels) {
            Word open = bytes_equal(load_word(pixels + x), borders_) ^ high_bits;
            if (open != 0)
                return std::min(x + first_byte(open), last + 1);
        }
        while (x <= last && pixels[x] == border_)
            ++x;
        return std::min(x, last + 1);
    }

    // A run of 8 to 16 pixels, as most of a star's or the falling body's are, is set
    // by two words that overlap: the compiler's own way has a slow start for such
    // lengths.
    void paint(int row, Run run)
    {
        int length = run.last - run.first + 1;
        std::uint8_t* first = row_pixels(row) + run.first;
        if (length >= word_pixels && length <= 2 * word_pixels) {
            std::memcpy(first, &fills_, sizeof fills_);
            std::memcpy(first + length - word_pixels, &fills_, sizeof fills_);
        } else {
            std::memset(first, fill_, static_cast<std::size_t>(length));
        }
        pixels_set_ += length;
        rows_painted_.add(DrawnRows { row, row });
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
    // Only the first run can reach left of the extent; every later one starts just
    // after a border pixel.
    bool examine(Run extent, int row, int direction)
    {
        if (row < 0 || row >= Canvas::height)
            return true;
        std::uint8_t* pixels = row_pixels(row);
        int x = next_open(pixels, extent.first, extent.last);
        while (x <= extent.last) {
            Stretch left = x == extent.first ? scan_left(pixels, x - 1) : Stretch { x, false };
            Stretch right = scan_right(pixels, x);
            Run found { left.end, right.end };
            bool changed = left.unfilled || right.unfilled;
            bool left_part_changed = found.first <= extent.first - 2 && left.unfilled;
            paint(row, found);
            if (changed && !queue(found, row + direction, direction))
                return false;
            if (left_part_changed && !queue(Run { found.first, extent.first - 1 }, row - direction, -direction))
                return false;
            if (found.last >= extent.last + 2 && !queue(Run { extent.last + 2, found.last }, row - direction, -direction))
                return false;
            x = next_open(pixels, found.last + 1, extent.last);
        }
        return true;
    }

    Canvas& canvas_;
    std::uint8_t fill_;
    std::uint8_t border_;
    // Eight of each, to compare words with.
    Word fills_ = each_byte * fill_;
    Word borders_ = each_byte * border_;
    ExaminationQueue queue_;
    long pixels_set_ = 0;
    DrawnRows rows_painted_ = DrawnRows::none();
};

} // namespace

FillResult flood_fill(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, long& pixels_set,
    std::size_t queue_capacity, DrawnRows* rows)
{
    FloodFill flood(canvas, fill, border, queue_capacity);
    FillResult result = flood.run(x, y);
    pixels_set = flood.pixels_set();
    if (rows)
        *rows = flood.rows_painted();
    return result;
}

void Screen::paint(Coord x, Coord y, int fill_colour, int border_colour)
{
    state_.graphics_cursor = GraphicsCursor { x.value, y.value };
    if (!Canvas::contains(x.value, y.value)) {
        platform_.frame_changed(frame(), DrawCost { 0, 0, DrawnRows::none() });
        return;
    }
    std::uint8_t fill = resolve_colour(state_, fill_colour);
    std::uint8_t border = border_colour == foreground_colour ? fill : resolve_colour(state_, border_colour);
    state_.draw_colour = fill;
    long pixels = 0;
    DrawnRows rows;
    FillResult result = flood_fill(state_.canvas, x.value, y.value, fill, border, pixels, fill_queue_capacity, &rows);
    platform_.frame_changed(frame(), DrawCost { pixels, 0, rows });
    if (result == FillResult::out_of_memory)
        fail(Failure::out_of_memory, "paint");
}
