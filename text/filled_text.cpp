/*
 * Copies the text in a single pass, so braces inside an inserted value are not replaced in turn.
 */
#include "text/filled_text.h"

#include <vector>

std::string filled(std::string_view text, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> by_number(values);
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The length is tested before the later characters are read. With two values, "{3}" is
        // copied unchanged.
        bool placeholder = text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}' && text[at + 1] >= '1'
            && text[at + 1] <= '9' && static_cast<std::size_t>(text[at + 1] - '1') < by_number.size();
        if (!placeholder) {
            result += text[at];
            continue;
        }
        result += by_number[static_cast<std::size_t>(text[at + 1] - '1')];
        at += 2;
    }
    return result;
}
