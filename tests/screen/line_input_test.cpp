/*
 * Drives input_line with scripted and queued keys, then checks the returned item, the canvas, the
 * cursor, the bells and what the display is told. LineInputTest places the prompt and runs one
 * input, while Picture builds the canvas to compare with. Cases that end in Enter get an item
 * back; those whose script runs out, or that hold a break, end the program inside input_line and
 * are judged by its status. The loops rely on start giving a cleared canvas and a bell count of
 * zero. The last test calls take_item directly, without a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/line_item.h"
#include "support/canvas_match.h"
#include "support/screen_fixture.h"

namespace {

constexpr std::uint8_t full_block = 0xDB;
constexpr std::uint8_t lower_half_block = 0xDC;
constexpr std::uint8_t white = 15;

// An expected screen: text cells and cursor marks on a cleared canvas.
struct Picture {
    std::unique_ptr<ScreenState> state = std::make_unique<ScreenState>();

    Picture& text(int row, int column, std::string_view text, std::uint8_t attribute = white)
    {
        // The column simply counts up and does not wrap to the next row, so a test whose line
        // crosses column 80 must split the text itself. The cast keeps bytes above 127 from
        // turning negative where char is signed.
        for (char code : text)
            draw_cell(*state, row, column++, static_cast<std::uint8_t>(code), attribute);
        return *this;
    }
    Picture& mark(int row, int column, std::uint8_t glyph)
    {
        xor_cell(*state, row, column, glyph, white);
        return *this;
    }
    const Canvas& canvas() const { return state->canvas; }
};

struct LineInputTest : ScreenFixture {
    // The lesson's call: the prompt at row 6, column 5.
    StringDesc entered(const std::string& script, std::initializer_list<Key> typed_ahead = {})
    {
        start(script);
        // Queued keys are read before those of the script: with 1 and 2 queued and the script
        // 3<Enter> the line is 123.
        for (Key key : typed_ahead)
            state().keys.push(key);
        screen->locate(6, 5);
        // With true, a question mark and a blank follow the two-character prompt. These four
        // characters start in column 5, so the typed line begins in column 9.
        return screen->input_line("= ", true);
    }

    // The program ends while input_line waits (the script is used up), leaving the
    // screen as it stood at that wait.
    int status_while_editing(const std::string& script)
    {
        start(script);
        screen->locate(6, 5);
        // status_of hands back the status the program ended with: script_exhausted_status when the
        // keys ran out, 0 after a break and the key that follows it.
        return status_of([&] { screen->input_line("= ", true); });
    }
};

// A script and the item it should give. The canvas test also uses result as the echoed line, so
// its scripts must leave a line that is its own item, without outer blanks or quotes.
struct EditCase {
    const char* script;
    StringDesc result;
};

// Characters overwrite by default: 123, Home and 9 give 923, while Ins before the 9 gives 9123. At
// the start of the line Backspace removes the character under the edit position, so 12 becomes 2,
// and Left stays put. Right at the end appends a blank, which is how 12, Right and 3 become 12 3.
// With no further word in its direction, Ctrl+Right goes to the end of the line and Ctrl+Left to
// its first position.
TEST_F(LineInputTest, editing_keys)
{
    // Literals are split where a hex digit follows an escape, because \x1d9 would be read as one
    // escape. A leading quote keeps the outer blanks that would otherwise be stripped from the
    // item. It also counts as a position for Tab: one quote, then seven blanks up to position 8.
    // In overwrite mode Tab wipes what it passes, so abcdefghij loses b to h from position 1, and
    // X then replaces i.
    const std::array cases {
        EditCase { "45<Enter>", "45" },
        EditCase { "  45 <Enter>", "45" },
        EditCase { "4 5<Enter>", "4 5" },
        EditCase { "<Enter>", "" },
        EditCase { "12<Ctrl+M>", "12" },
        EditCase { "123<Home>9<Enter>", "923" },
        EditCase { "123<Home><Ins>9<Enter>", "9123" },
        EditCase { "<Ins>123<Home>9<Enter>", "923" },
        EditCase { "123<Home><Ctrl+R>9<Enter>", "9123" },
        EditCase { "<Ins><Ins>123<Home>9<Enter>", "923" },
        // Backspace
        EditCase { "<Backspace><Enter>", "" },
        EditCase { "12<Home><Backspace><Enter>", "2" },
        EditCase { "123<Backspace><Enter>", "12" },
        EditCase { "123<Left><Ctrl+H><Enter>", "13" },
        // Del
        EditCase { "123<Home><Del><Enter>", "23" },
        EditCase { "12<Del><Enter>", "12" },
        // Left and Right
        EditCase { "12<Left><Left><Left>9<Enter>", "92" },
        EditCase { "12\x1d"
                   "9<Enter>",
            "19" }, // Ctrl+]
        EditCase { "123<Home><Right>9<Enter>", "193" },
        EditCase { "12<Right>3<Enter>", "12 3" },
        EditCase { "\"12<Right><Enter>", "12 " },
        EditCase { "123<Home>\x1c"
                   "9<Enter>",
            "193" }, // Ctrl+backslash
        // Home and End
        EditCase { "123<Ctrl+K>9<Enter>", "923" },
        EditCase { "123<Home><End>4<Enter>", "1234" },
        EditCase { "123<Home><Ctrl+N>4<Enter>", "1234" },
        // Words are runs of 0-9, A-Z, a-z
        EditCase { "ab cd<Ctrl+Left>X<Enter>", "ab Xd" },
        EditCase { "ab cd<Left><Ctrl+Left>X<Enter>", "ab Xd" },
        EditCase { "ab-cd<Ctrl+Left><Ctrl+Left>X<Enter>", "Xb-cd" },
        EditCase { "ab9\xD0\xBD"
                   "cd<Ctrl+B>X<Enter>",
            "ab9\xAD"
            "Xd" }, // a Russian letter separates
        EditCase { "  ab<Ctrl+Left><Ctrl+Left>X<Enter>", "X ab" },
        EditCase { "ab cd<Home><Ctrl+Right>X<Enter>", "ab Xd" },
        EditCase { "ab cd<Home><Ctrl+Right><Ctrl+Right>X<Enter>", "ab cdX" },
        EditCase { "a.b<Home><Ctrl+F>X<Enter>", "a.X" },
        // Deleting to the end and the whole line
        EditCase { "12345<Home><Right><Right><Ctrl+End>9<Enter>", "129" },
        EditCase { "12345<Left><Left><Ctrl+E><Enter>", "123" },
        EditCase { "123<Esc>4<Enter>", "4" },
        EditCase { "123<Left><Ctrl+U>4<Enter>", "4" },
        // Tab: blanks up to the next multiple of 8, obeying the mode
        EditCase { "\"<Tab>1<Enter>", "       1" },
        EditCase { "\"12345678<Ctrl+I>9<Enter>", "12345678       9" },
        EditCase { "abcdefghij<Home><Right><Tab>X<Enter>", "a       Xj" },
        EditCase { "abc<Home><Right><Ins><Tab>X<Enter>", "a       Xbc" },
        // Keys that change nothing
        EditCase { "12<Ctrl+Enter>3<Enter>", "123" },
        EditCase { "12<Ctrl+J>3<Enter>", "123" },
        EditCase { "1<F1><F10><F11><F12>2<Enter>", "12" },
        EditCase { "1<Ctrl+T>2<Enter>", "12" },
        // Control letters that are entered as characters
        EditCase { "<Ctrl+A><Ctrl+D><Ctrl+O><Ctrl+P><Ctrl+Q><Ctrl+S><Ctrl+V><Ctrl+W><Ctrl+X><Ctrl+Y><Ctrl+Z><Enter>",
            "\x01\x04\x0F\x10\x11\x13\x16\x17\x18\x19\x1A" },
        EditCase { "\xD0\xBD\xE2\x96\x88<Enter>", "\xAD\xDB" },
        // Taking the item out of the line
        EditCase { "\"4,5\"<Enter>", "4,5" },
        EditCase { "\"45<Enter>", "45" },
    };
    for (const EditCase& entry : cases) {
        SCOPED_TRACE(entry.script);
        EXPECT_EQ(entered(entry.script), entry.result);
        EXPECT_EQ(platform->bells, 0);
    }
}

// Left, Right, Home, End, the word keys, Ctrl+End, Esc and Ctrl+Enter end insert
// mode; the others keep it. The mark shows the mode: a full block in overwrite
// mode, a lower half block in insert mode.
TEST_F(LineInputTest, keys_that_end_insert_mode)
{
    // The keys are pressed with the edit position on the c of ab cd and insert mode just switched
    // on. Ins and Ctrl+R are listed with false because a second press switches the mode off again.
    struct ModeCase {
        const char* keys;
        bool insert_after;
    };
    const std::array cases {
        ModeCase { "<Left>", false },
        ModeCase { "\x1d", false },
        ModeCase { "<Right>", false },
        ModeCase { "\x1c", false },
        ModeCase { "<Home>", false },
        ModeCase { "<Ctrl+K>", false },
        ModeCase { "<End>", false },
        ModeCase { "<Ctrl+N>", false },
        ModeCase { "<Ctrl+Left>", false },
        ModeCase { "<Ctrl+B>", false },
        ModeCase { "<Ctrl+Right>", false },
        ModeCase { "<Ctrl+F>", false },
        ModeCase { "<Ctrl+End>", false },
        ModeCase { "<Ctrl+E>", false },
        ModeCase { "<Esc>", false },
        ModeCase { "<Ctrl+U>", false },
        ModeCase { "<Ctrl+Enter>", false },
        ModeCase { "<Ctrl+J>", false },
        ModeCase { "<Ins>", false },
        ModeCase { "<Ctrl+R>", false },
        ModeCase { "<Backspace>", true },
        ModeCase { "<Ctrl+H>", true },
        ModeCase { "<Del>", true },
        ModeCase { "<Tab>", true },
        ModeCase { "<Ctrl+I>", true },
        ModeCase { "<Ctrl+T>", true },
        ModeCase { "x", true },
        ModeCase { "<F5>", true },
        ModeCase { "<Up>", true },
    };
    constexpr int row = 6;
    constexpr int top = (row - 1) * cell_height;
    constexpr int bottom = row * cell_height - 1;
    for (const ModeCase& entry : cases) {
        SCOPED_TRACE(entry.keys);
        ASSERT_EQ(status_while_editing(std::string("ab cd<Left><Left><Ins>") + entry.keys), script_exhausted_status);
        // The glyphs on the row leave their top and bottom pixel lines empty; the
        // full block covers both, the lower half block only the bottom one.
        int top_lit = 0, bottom_lit = 0;
        // The whole width is counted because the keys leave the mark in different columns. One
        // mark lights cell_width pixels of the bottom line, so a second one left behind would
        // double the count.
        for (int x = 0; x < Canvas::width; ++x) {
            top_lit += canvas().at(x, top) == white;
            bottom_lit += canvas().at(x, bottom) == white;
        }
        EXPECT_EQ(bottom_lit, cell_width) << "one mark";
        EXPECT_EQ(top_lit, entry.insert_after ? 0 : cell_width);
    }
}

// A refused key rings once and changes neither the text nor the edit position, so the 3 typed
// after it still lands behind 12.
TEST_F(LineInputTest, bell_keys_leave_the_line_alone)
{
    const std::array bell_keys {
        "<Up>", "<Down>", "<PgUp>", "<PgDn>", "<Ctrl+Home>", "<Ctrl+PgUp>", "<Ctrl+PgDn>", "<Shift+Tab>", "<Alt+Q>",
        "<Alt+P>", "<Alt+A>", "<Alt+L>", "<Alt+Z>", "<Alt+M>", "<Alt+1>", "<Alt+0>", "<Shift+F1>", "<Shift+F12>",
        "<Ctrl+F1>", "<Ctrl+F12>", "<Alt+F1>", "<Alt+F12>", "<Ctrl+G>", "<Ctrl+L>", "\x1e", "\x1f", // Ctrl+^, Ctrl+_
    };
    for (const char* key : bell_keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(entered(std::string("12") + key + "3<Enter>"), "123");
        EXPECT_EQ(platform->bells, 1);
    }
    // Ctrl+PrtSc, Ctrl+2, Alt+minus and Alt+equals have no name in a key script.
    for (std::uint8_t scan : { 114, 3, 130, 131 }) {
        SCOPED_TRACE(int(scan));
        EXPECT_EQ(entered("3<Enter>", { Key::character('1'), Key::character('2'), Key::extended(scan) }), "123");
        EXPECT_EQ(platform->bells, 1);
    }
}

TEST_F(LineInputTest, unknown_scan_codes_are_dropped)
{
    // Codes 1 and 200 stand between the two digits and leave neither a character nor a bell,
    // unlike the extended keys that ring.
    EXPECT_EQ(
        entered("3<Enter>", { Key::character('1'), Key::extended(1), Key::extended(200), Key::character('2') }), "123");
    EXPECT_EQ(platform->bells, 0);
}

TEST_F(LineInputTest, keys_typed_ahead_are_taken_into_the_line)
{
    EXPECT_EQ(entered("", { Key::character('4'), Key::character('5'), Key::character('\r') }), "45");
}

TEST_F(LineInputTest, line_stops_at_255_characters)
{
    const std::string full(255, '1');
    struct FullCase {
        const char* keys;
        StringDesc result;
        int bells;
    };
    // At position 255 a further character, the blank that Right appends and the blank Tab needs to
    // reach 256 are each refused with one bell. Inserting is refused too, but overwriting keeps
    // the length at 255, and Backspace first makes room, which leaves 254 ones and then the 9.
    const std::array cases {
        FullCase { "1", full, 1 },
        FullCase { "<Right>", full, 1 },
        FullCase { "<Tab>", full, 1 },
        FullCase { "<Home><Ins>9", full, 1 },
        FullCase { "<Home>9", "9" + full.substr(1), 0 },
        FullCase { "<Backspace>9", full.substr(1) + "9", 0 },
    };
    for (const FullCase& entry : cases) {
        SCOPED_TRACE(entry.keys);
        EXPECT_EQ(entered(full + entry.keys + "<Enter>"), entry.result);
        EXPECT_EQ(platform->bells, entry.bells);
    }
}

TEST_F(LineInputTest, prompt_and_echo_in_row_six)
{
    EXPECT_EQ(entered("45<Enter>"), "45");
    // The expected picture holds no mark, so this also checks that Enter took the cursor mark off
    // the screen.
    EXPECT_CANVAS_EQ(canvas(), Picture {}.text(6, 5, "= ? 45").canvas());
    EXPECT_EQ(state().text_cursor.row, 7);
    EXPECT_EQ(state().text_cursor.column, 1);
}

TEST_F(LineInputTest, prompt_without_question_mark)
{
    start("7<Enter>");
    screen->locate(3, 10);
    EXPECT_EQ(screen->input_line("N=", false), "7");
    EXPECT_CANVAS_EQ(canvas(), Picture {}.text(3, 10, "N=7").canvas());
}

TEST_F(LineInputTest, echo_in_the_text_colour_over_a_picture)
{
    start("8<Enter>");
    canvas().fill(4);
    screen->set_colors(14);
    screen->locate(6, 5);
    screen->input_line("= ", true);
    Picture expected;
    expected.state->canvas.fill(4);
    EXPECT_CANVAS_EQ(canvas(), expected.text(6, 5, "= ? 8", 14).canvas());
}

// Each change redraws from the first changed position and blanks what a shorter
// line no longer covers.
TEST_F(LineInputTest, screen_shows_the_edited_line)
{
    // In the first case the digits 4 and 5 were already on the screen, so the cells in columns 12
    // and 13 have to be blanked.
    const std::array cases {
        EditCase { "12345<Left><Left><Ctrl+End><Enter>", "123" },
        EditCase { "1234<Home><Ins>9<Enter>", "91234" },
        EditCase { "123<Home><Del><Enter>", "23" },
        EditCase { "123<Left><Backspace><Enter>", "13" },
        EditCase { "123<Esc>4<Enter>", "4" },
        EditCase { "12<Right><Right>3<Enter>", "12  3" },
    };
    for (const EditCase& entry : cases) {
        SCOPED_TRACE(entry.script);
        entered(entry.script);
        EXPECT_CANVAS_EQ(canvas(), Picture {}.text(6, 5, "= ? " + entry.result).canvas());
    }
}

TEST_F(LineInputTest, cursor_mark_is_combined_by_exclusive_or)
{
    struct MarkCase {
        const char* script;
        int column;
        std::uint8_t glyph;
    };
    const std::array cases {
        MarkCase { "", 9, full_block },
        MarkCase { "12", 11, full_block },
        MarkCase { "12<Left>", 10, full_block },
        MarkCase { "12<Left><Ins>", 10, lower_half_block },
        MarkCase { "<Ins>", 9, lower_half_block },
    };
    for (const MarkCase& entry : cases) {
        SCOPED_TRACE(entry.script);
        start(std::string(entry.script));
        // On a canvas of 0 a plain white block and an exclusive-or one would look alike; over 9
        // they differ, as 9 xor 15 is 6.
        canvas().fill(9);
        screen->locate(6, 5);
        EXPECT_EQ(status_of([&] { screen->input_line("= ", true); }), script_exhausted_status);
        Picture expected;
        expected.state->canvas.fill(9);
        // Indexing the empty script reads its terminating NUL, so it counts as having no digits.
        // The mark goes on last because in 12<Left> it is combined with the pixels of the 2 in
        // column 10.
        expected.text(6, 5, "= ? ").text(6, 9, entry.script[0] == '1' ? "12" : "").mark(6, entry.column, entry.glyph);
        EXPECT_CANVAS_EQ(canvas(), expected.canvas());
    }
}

TEST_F(LineInputTest, refused_line_is_asked_for_again_below)
{
    EXPECT_EQ(entered("4,5<Enter>7<Enter>"), "7");
    Picture expected;
    // Enter moves to row 7, the message stands one row further down on 8, and the prompt returns
    // on 9 in column 1, so each refusal costs three rows.
    expected.text(6, 5, "= ? 4,5").text(8, 1, "Redo from start").text(9, 1, "= ? 7");
    EXPECT_CANVAS_EQ(canvas(), expected.canvas());
    EXPECT_EQ(state().text_cursor.row, 10);
    EXPECT_EQ(state().text_cursor.column, 1);
}

TEST_F(LineInputTest, enter_makes_the_new_line_from_the_edit_positions_row)
{
    // 80 characters from column 9 reach column 8 of row 7; Enter with the edit
    // position back on row 6 goes on to row 7, and the refusal's rows follow it.
    std::string long_line = std::string(79, '1') + ",";
    EXPECT_EQ(entered(long_line + "<Home><Enter>2<Enter>"), "2");
    Picture expected;
    expected.text(6, 5, "= ? " + long_line.substr(0, 72)).text(7, 1, long_line.substr(72));
    expected.text(8, 1, "Redo from start").text(9, 1, "= ? 2");
    EXPECT_CANVAS_EQ(canvas(), expected.canvas());
}

TEST_F(LineInputTest, long_line_at_the_bottom_scrolls_the_window)
{
    start(std::string(30, '7') + "<Home>9<Enter>");
    // Row 25 lies below the scrolling window, so Z must stay where it is while X on row 20 moves
    // up with the text.
    draw_cell(state(), 25, 1, 'Z', white);
    screen->locate(20, 1);
    screen->print_text("X");
    screen->locate(24, 60);
    EXPECT_EQ(screen->input_line("= ", true), "9" + std::string(29, '7'));
    // Columns 64..80 took 17 characters; the other 13 went to a new row 24 after
    // one scroll. The edit position was on row 23 at Enter, so no second scroll.
    Picture expected;
    expected.text(19, 1, "X").text(23, 60, "= ? 9" + std::string(16, '7')).text(24, 1, std::string(13, '7'));
    expected.text(25, 1, "Z");
    EXPECT_CANVAS_EQ(canvas(), expected.canvas());
    EXPECT_EQ(state().text_cursor.row, 24);
    EXPECT_EQ(state().text_cursor.column, 1);
}

TEST_F(LineInputTest, refusals_at_the_bottom_scroll_three_rows_each)
{
    start("1,2<Enter>3<Enter>");
    draw_cell(state(), 25, 1, 'Z', white);
    screen->locate(20, 1);
    screen->print_text("X");
    screen->locate(24, 1);
    EXPECT_EQ(screen->input_line("= ", true), "3");
    Picture expected;
    // The refusal scrolls three rows and the last Enter one more: X goes from 20 to 16, the first
    // prompt from 24 to 20, and the second prompt from 24 to 23.
    expected.text(16, 1, "X").text(20, 1, "= ? 1,2").text(22, 1, "Redo from start").text(23, 1, "= ? 3");
    expected.text(25, 1, "Z");
    EXPECT_CANVAS_EQ(canvas(), expected.canvas());
    EXPECT_EQ(state().text_cursor.row, 24);
}

TEST_F(LineInputTest, six_refusals_from_row_six_bring_the_prompt_to_row_24)
{
    // A lone comma is refused, and six refusals of three rows each take the prompt from row 6 to 6
    // + 18 = 24, the last row of the window.
    std::string script;
    for (int refusal = 0; refusal < 6; ++refusal)
        script += ",<Enter>";
    EXPECT_EQ(entered(script + "5<Enter>"), "5");
    Picture expected;
    for (int row = 6; row < 24; row += 3)
        expected.text(row, row == 6 ? 5 : 1, "= ? ,").text(row + 2, 1, "Redo from start");
    expected.text(24, 1, "= ? 5");
    // Enter on row 24 scrolled the window by one row.
    Picture scrolled;
    // The picture is drawn as it stood before the last scroll and then copied up by one row of
    // cells. The copy stops at the end of the window, and row 24 stays blank because scrolled
    // starts cleared.
    std::copy(expected.canvas().pixels.begin() + cell_height * Canvas::width,
        expected.canvas().pixels.begin() + text_window_rows * cell_height * Canvas::width,
        scrolled.state->canvas.pixels.begin());
    EXPECT_CANVAS_EQ(canvas(), scrolled.canvas());
}

// What a screen reader is told of the line: the prompt where it stands, the line
// after each change, the line as Enter ended it, the refusal below it.
TEST_F(LineInputTest, the_display_hears_the_prompt_each_edit_and_the_entered_line)
{
    struct Heard {
        StringDesc text;
        TextPlace place;
        TextKind kind;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // Left moves without changing the text, so it adds no report; Del then brings the line back to
    // 1, and the comma and the 2 are heard one at a time.
    start("1,<Left><Del>,2<Enter>45<Enter>");
    platform->on_text = [&](const StringDesc& text, TextPlace place, TextKind kind) {
        heard.push_back(Heard { text, place, kind });
    };
    screen->locate(6, 5);
    EXPECT_EQ(screen->input_line("= ", true), "45");
    const std::vector<Heard> expected {
        { "= ? ", { 6, 5 }, TextKind::prompt },
        { "1", { 6, 9 }, TextKind::edited },
        { "1,", { 6, 9 }, TextKind::edited },
        { "1", { 6, 9 }, TextKind::edited },
        { "1,", { 6, 9 }, TextKind::edited },
        { "1,2", { 6, 9 }, TextKind::edited },
        { "1,2", { 6, 9 }, TextKind::entered },
        { "Redo from start", { 8, 1 }, TextKind::shown },
        { "= ? ", { 9, 1 }, TextKind::prompt },
        { "4", { 9, 5 }, TextKind::edited },
        { "45", { 9, 5 }, TextKind::edited },
        { "45", { 9, 5 }, TextKind::entered },
    };
    EXPECT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < std::min(heard.size(), expected.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].text, expected[i].text);
        EXPECT_EQ(heard[i].place.row, expected[i].place.row);
        EXPECT_EQ(heard[i].place.column, expected[i].place.column);
        EXPECT_EQ(static_cast<int>(heard[i].kind), static_cast<int>(expected[i].kind));
    }
}

TEST_F(LineInputTest, the_display_hears_the_break_messages_where_they_stand)
{
    std::vector<std::pair<StringDesc, TextPlace>> shown;
    // The two Left keys put the edit position back on column 9, yet the message must stand after
    // the whole line: the digits fill columns 9 and 10, so it begins in 11. The x is the key
    // awaited before the program ends.
    start("12<Left><Left><Ctrl+C>x");
    platform->on_text = [&](const StringDesc& text, TextPlace place, TextKind kind) {
        if (kind == TextKind::shown)
            shown.emplace_back(text, place);
    };
    screen->locate(6, 5);
    EXPECT_EQ(status_of([&] { screen->input_line("= ", true); }), 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "*Break*");
    EXPECT_EQ(shown[0].second, (TextPlace { 6, 11 }));
    EXPECT_EQ(shown[1].first, "Hit any key to return to system");
    EXPECT_EQ(shown[1].second, (TextPlace { 7, 1 }));
}

TEST_F(LineInputTest, break_ends_the_program)
{
    for (const char* break_key : { "<Ctrl+C>", "<Ctrl+Break>" }) {
        SCOPED_TRACE(break_key);
        EXPECT_EQ(status_while_editing(std::string("12<Left><Left>") + break_key + "x"), 0);
        Picture expected;
        expected.text(6, 5, "= ? 12*Break*").text(7, 1, "Hit any key to return to system");
        EXPECT_CANVAS_EQ(canvas(), expected.canvas());
        EXPECT_EQ(state().text_cursor.row, 7);
        EXPECT_EQ(state().text_cursor.column, 32);
    }
}

TEST_F(LineInputTest, break_waits_for_a_key_with_the_waiting_keys_discarded)
{
    // No key comes after the break: the run ends because the script is used up.
    EXPECT_EQ(status_while_editing("1<Ctrl+C>"), script_exhausted_status);
    start("");
    // Character 3 acts as the break. Had a and b stayed in the queue, a would have ended the wait
    // and the status would be 0.
    for (Key key : { Key::character('1'), Key::character(3), Key::character('a'), Key::character('b') })
        state().keys.push(key);
    screen->locate(6, 5);
    EXPECT_EQ(status_of([&] { screen->input_line("= ", true); }), script_exhausted_status);
    EXPECT_CANVAS_EQ(
        canvas(), Picture {}.text(6, 5, "= ? 1*Break*").text(7, 1, "Hit any key to return to system").canvas());
}

struct ItemCase {
    StringDesc line;
    std::optional<StringDesc> item; // nothing: the line is refused
};

TEST(LineItem, one_item_out_of_the_line)
{
    // A quote has a meaning only as the first character after any blanks. There it keeps commas
    // and blanks in the item and may be left unclosed, but only blanks may follow the closing one.
    // Later in the line it is an ordinary character, so the comma in 4"5," still refuses the line.
    // An empty item is accepted and differs from nothing.
    const std::array cases {
        ItemCase { "45", "45" },
        ItemCase { "  45  ", "45" },
        ItemCase { "4 5", "4 5" },
        ItemCase { "AbC", "AbC" },
        ItemCase { "", "" },
        ItemCase { "   ", "" },
        ItemCase { "4,5", std::nullopt },
        ItemCase { "45,", std::nullopt },
        ItemCase { ",", std::nullopt },
        ItemCase { "\"4,5\"", "4,5" },
        ItemCase { "  \" 4 5 \"  ", " 4 5 " },
        ItemCase { "\"45", "45" },
        ItemCase { "\"45\"6", std::nullopt },
        ItemCase { "\"45\",", std::nullopt },
        ItemCase { "\"\"", "" },
        ItemCase { "4\"5\"", "4\"5\"" },
        ItemCase { "4\"5,\"", std::nullopt },
    };
    for (const ItemCase& entry : cases) {
        SCOPED_TRACE(entry.line);
        EXPECT_EQ(take_item(entry.line), entry.item);
    }
}

}
