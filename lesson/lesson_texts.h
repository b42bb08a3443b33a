#pragma once

// The layout of every text the lesson prints, each with the cell where it starts:
// a part per page, and one for the messages that end a shot and the prompt to
// shoot again. Each language fills it in a table of its own (russian_texts.h and
// the others beside it), in its code page; the lesson reads one table, chosen at
// start.

#include <array>
#include <cstddef>
#include <string_view>

#include "lesson/placed_text.h"
#include "screen/language.h"

struct TitleTexts {
    // The three sliding lines at their final places, then the request for Enter.
    // The third line's last character is a blank: it wipes the line's trail.
    std::array<PlacedText, 4> lines;
    static constexpr std::size_t enter_request = 3;
    // What wipes the trail of the first sliding line (the columns it slides
    // over) and of the second (at least its own width).
    std::string_view first_slide_erase;
    std::string_view second_slide_erase;
};

struct MenuTexts {
    // The four items, top to bottom, each inside the highlight frame.
    std::array<PlacedText, 4> items;
    std::array<PlacedText, 2> help_lines;
};

struct StatementTexts {
    // The full statement, top to bottom.
    std::array<PlacedText, 7> lines;
    // The given data of the header, then the line that asks for the angle; the
    // alpha glyph is drawn in front of it.
    std::array<PlacedText, 3> data_lines;
    PlacedText sought_angle_line;
    PlacedText footer_line;
};

struct BattlefieldTexts {
    PlacedText instruction_line;
    // Where the line editor asks for the angle, and its prompt.
    PlacedText answer_prompt;
};

struct OutcomeTexts {
    PlacedText hit_message;
    PlacedText miss_message;
    PlacedText oil_message;
    PlacedText rings_message;
    PlacedText replay_prompt;
};

struct SolutionTexts {
    // The labels of the distance and height lines, then those of the axes and the arrow.
    std::array<PlacedText, 2> line_labels;
    std::array<PlacedText, 3> axis_labels;
    // The equations block: Latin letters, but for the body's index, the one
    // letter of the language's own (each table names it).
    std::array<PlacedText, 9> formula_lines;
    std::array<PlacedText, 5> captions;
};

// What a screen reader is told that no text of the pages says: the solution's
// diagram in one sentence and what is sought, read before its equations; and why
// an angle was refused.
struct ReaderTexts {
    std::string_view diagram;
    std::string_view sought;
    std::string_view refused_angle;
};

struct LessonTexts {
    Language language;
    TitleTexts title;
    MenuTexts menu;
    StatementTexts statement;
    BattlefieldTexts battlefield;
    OutcomeTexts outcome;
    SolutionTexts solution;
    // What a screen reader says for the drawn alpha.
    std::string_view alpha_words;
    ReaderTexts reader;
};

// The table of the language.
const LessonTexts& lesson_texts(Language language);
