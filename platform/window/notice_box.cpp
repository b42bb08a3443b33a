/*
 * Turns a UTF-8 message into a wrapped, bottom-centred box and paints it straight into 32-bit
 * window pixels. lay_out_notice settles the font scale first, because the line length, wrapping,
 * box size and position all follow from it. draw_notice measures nothing itself and works from the
 * finished NoticeBox, which is all the two share. A box therefore fits only the area it was laid
 * out for, and a resized area needs a new layout.
 */
#include "platform/window/notice_box.h"

#include <algorithm>
#include <array>
#include <optional>

#include "screen/font.h"
#include "text/cp866.h"
#include "text/utf8.h"

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 14;
constexpr char unknown_character = '?';

std::string in_cp866(std::string_view words)
{
    // Code page 866 takes one byte per character, so string sizes from here on count character
    // cells.
    std::string text;
    while (!words.empty()) {
        std::optional<Utf8Character> character = first_utf8_character(words);
        std::optional<std::uint8_t> code = character ? unicode_to_cp866(character->point) : std::nullopt;
        text += code ? static_cast<char>(*code) : unknown_character;
        // Bytes that do not decode are skipped one at a time, each leaving a '?', so the loop
        // always advances.
        words.remove_prefix(character ? character->length : 1);
    }
    return text;
}

// Where a word too long for a line is cut: after the last '/' that fits, so that
// a path breaks between its folders, else at the line's end.
std::size_t cut_of(const std::string& word, std::size_t width)
{
    // The search starts at width - 1 so that the slash itself still fits. With width 10,
    // "/home/user/file" is cut after "/home/", leaving "user/file". A slash at position 0 is
    // ignored, as it would stand alone on a line.
    std::size_t slash = word.rfind('/', width - 1);
    return slash != std::string::npos && slash > 0 ? slash + 1 : width;
}

// Lines of at most `width` characters, broken at blanks; a word longer than a
// line (a long path) is cut.
std::vector<std::string> wrapped(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        start = end + 1;
        // The 1 counts the joining blank.
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        // Needs a width of at least 1, or nothing would be cut and the loop would not end. The
        // remainder starts the next line, where later words can join it.
        while (word.size() > width) {
            std::size_t cut = cut_of(word, width);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The whole number nearest to how much the canvas is enlarged, at least 1.
int enlargement(int shown, int canvas) { return std::max(1, (shown + canvas / 2) / canvas); }

}

NoticeBox lay_out_notice(std::string_view words, const ShownArea& area)
{
    NoticeBox notice;
    notice.area = area;
    notice.scale_x = enlargement(area.width, Canvas::width);
    notice.scale_y = enlargement(area.height, Canvas::height);
    int cell_width = glyph_width * notice.scale_x;
    int cell_height = glyph_height * notice.scale_y;
    // A character's width of room on each side of the text and around the box,
    // half a line above and below the text.
    int padding_x = cell_width;
    int padding_y = cell_height / 2;
    // At scale 1, an area 640 wide leaves 640 - 16 - 16 = 608 pixels, or 76 characters.
    int room = area.width - 2 * cell_width - 2 * padding_x;
    auto characters = static_cast<std::size_t>(std::max(1, room / cell_width));
    notice.lines = wrapped(in_cp866(words), characters);
    // The minimum of 1 is taken before the cast, since a negative count would become a huge
    // unsigned one.
    auto rows_that_fit = static_cast<std::size_t>(std::max(1, (area.height - cell_height - 2 * padding_y) / cell_height));
    if (notice.lines.size() > rows_that_fit)
        notice.lines.resize(rows_that_fit);

    // Measured after surplus lines are dropped, so the box fits only what is shown.
    std::size_t longest = 0;
    for (const std::string& line : notice.lines)
        longest = std::max(longest, line.size());
    notice.box.width = 2 * padding_x + static_cast<int>(longest) * cell_width;
    notice.box.height = 2 * padding_y + static_cast<int>(notice.lines.size()) * cell_height;
    // A box wider than the area starts at its left edge and is clipped on the right when drawn.
    notice.box.left = area.left + std::max((area.width - notice.box.width) / 2, 0);
    notice.box.top = area.top + std::max(area.height - cell_height - notice.box.height, 0);
    notice.text_left = notice.box.left + padding_x;
    notice.text_top = notice.box.top + padding_y;
    return notice;
}

void draw_notice(PixelRows target, const NoticeBox& notice, NoticeColours colours)
{
    const ShownArea& area = notice.area;
    // Clips each rectangle to the shown area; right and bottom are exclusive. One wholly outside
    // writes nothing.
    auto fill = [&](int left, int top, int width, int height, std::uint32_t colour) {
        int first = std::max(left, area.left);
        int right = std::min(left + width, area.left + area.width);
        int bottom = std::min(top + height, area.top + area.height);
        for (int y = std::max(top, area.top); y < bottom && first < right; ++y)
            std::fill(target.pixels + y * target.pitch + first, target.pixels + y * target.pitch + right, colour);
    };
    const NoticeRect& box = notice.box;
    // The frame is what remains of this fill once the inner one, a font pixel smaller on each
    // side, covers it.
    fill(box.left, box.top, box.width, box.height, colours.text);
    fill(box.left + notice.scale_x, box.top + notice.scale_y, box.width - 2 * notice.scale_x,
        box.height - 2 * notice.scale_y, colours.box);

    const std::array<Glyph, 256>& font = font_8x14();
    int cell_width = glyph_width * notice.scale_x;
    int cell_height = glyph_height * notice.scale_y;
    for (std::size_t row = 0; row < notice.lines.size(); ++row) {
        const std::string& line = notice.lines[row];
        int top = notice.text_top + static_cast<int>(row) * cell_height;
        for (std::size_t place = 0; place < line.size(); ++place) {
            // Without the cast, codes from 0x80 up could be negative indexes where char is signed.
            const Glyph& glyph = font[static_cast<std::uint8_t>(line[place])];
            int left = notice.text_left + static_cast<int>(place) * cell_width;
            // The top bit is the leftmost pixel: x = 3 tests 0x10. Clear bits leave the box colour
            // showing.
            for (int y = 0; y < glyph_height; ++y)
                for (int x = 0; x < glyph_width; ++x)
                    if (glyph[static_cast<std::size_t>(y)] & (0x80 >> x))
                        fill(left + x * notice.scale_x, top + y * notice.scale_y, notice.scale_x, notice.scale_y,
                            colours.text);
        }
    }
}
