/*
 * Makes the small HTML fragments from which the pages are put together. Lesson texts are decoded
 * from their code page to UTF-8 and then escaped; screens become PNGs carried inside the page.
 * Positions on the solution page become --row and --column values counted from 0, which the style
 * sheet turns into lengths.
 */
#include "program/documents/worksheet_pieces.h"

#include <array>

#include "lesson/decimal_text.h"
#include "platform/common/translation.h"
#include "platform/pictures/png_encoder.h"
#include "platform/pictures/written_picture.h"
#include "program/documents/html_text.h"
#include "text/cp866.h"

namespace worksheet {

namespace {

constexpr std::array<std::string_view, 3> alpha_words { "cos", "sin", "tg" };

// Screen columns start at 1 and the offsets of the style sheet at 0, hence the subtraction.
std::string alpha_at(int row, int column)
{
    return "<span class=\"alpha\" aria-hidden=\"true\" style=\"--row: " + std::to_string(row - first_solution_row)
        + "; --column: " + std::to_string(column - 1) + "\"></span>";
}

}

std::string utf8_of(const LessonTexts& texts, std::string_view text)
{
    return code_page_to_utf8(code_page_of(texts.language), std::string(text));
}

std::string lesson_text(const LessonTexts& texts, std::string_view text, std::string_view classes)
{
    std::string class_list = classes.empty() ? "lesson-text" : "lesson-text " + std::string(classes);
    return "<span class=\"" + class_list + "\">" + html_escaped(utf8_of(texts, text)) + "</span>";
}

std::string quoted_lesson_text(const LessonTexts& texts, std::string_view text)
{
    return "<span class=\"quote screen-text\">" + lesson_text(texts, text) + "</span>";
}

std::string picture_of(const ScreenPicture& screen) { return encode_png(written_picture(screen.frame(), print_style)); }

std::string figure(
    const std::string& png, std::string_view description, std::string_view classes, std::string_view caption)
{
    std::string html = "<figure" + (classes.empty() ? std::string() : " class=\"" + std::string(classes) + "\"") + ">";
    // The description stands in a quoted attribute, so a quote in it has to be escaped; base64 has
    // no such characters.
    html += "<img alt=\"" + html_escaped(description) + "\" src=\"" + png_data_url(png) + "\">";
    if (!caption.empty())
        html += "<figcaption>" + html_escaped(caption) + "</figcaption>";
    return html + "</figure>\n";
}

std::string placed(int row, int column, const std::string& inner)
{
    return "<span class=\"placed\" style=\"--row: " + std::to_string(row - first_solution_row)
        + "; --column: " + std::to_string(column - 1) + "\">" + inner + "</span>";
}

std::string alphas_of(const PlacedText& line)
{
    std::string html;
    // Searches the text in its code page, where one byte is one column; in UTF-8 a Cyrillic letter
    // would count as two. In a line at column 10 with cos at offset 5, the alpha goes to column 10
    // + 5 + 3 = 18.
    for (std::string_view word : alpha_words)
        for (std::size_t at = line.text.find(word); at != std::string_view::npos; at = line.text.find(word, at + 1))
            html += alpha_at(line.row, line.column + static_cast<int>(at + word.size()));
    return html;
}

std::string decimal(double value, int places)
{
    // Takes the first byte of the translated mark, so a translation has to be a single-byte
    // character and must not be empty.
    return decimal_text(value, places, translated_in_context("decimal mark", ".").front());
}

}
