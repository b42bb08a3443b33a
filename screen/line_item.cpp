/*
 * Takes the answer out of an input line: after the leading blanks, the first character decides
 * between the quoted and the unquoted rule.
 */
#include "screen/line_item.h"

namespace {

constexpr char blank = ' ';
constexpr char quote = '"';
constexpr char comma = ',';

std::size_t skip_blanks(const StringDesc& line, std::size_t at)
{
    std::size_t found = line.find_first_not_of(blank, at);
    return found == StringDesc::npos ? line.size() : found;
}

std::optional<StringDesc> quoted_item(const StringDesc& line, std::size_t opening)
{
    std::size_t closing = line.find(quote, opening + 1);
    // Without a closing quote the item runs to the end of the line, trailing blanks included.
    if (closing == StringDesc::npos)
        return line.substr(opening + 1);
    if (skip_blanks(line, closing + 1) != line.size())
        return std::nullopt;
    return line.substr(opening + 1, closing - opening - 1);
}

std::optional<StringDesc> unquoted_item(const StringDesc& line, std::size_t start)
{
    if (line.find(comma, start) != StringDesc::npos)
        return std::nullopt;
    // The character at start is not blank, so this finds one: "  ab c " has start 2 and last 5,
    // giving the 4 characters "ab c".
    std::size_t last = line.find_last_not_of(blank);
    return line.substr(start, last + 1 - start);
}

}

std::optional<StringDesc> take_item(const StringDesc& line)
{
    std::size_t start = skip_blanks(line, 0);
    if (start == line.size())
        return StringDesc {};
    if (line[start] == quote)
        return quoted_item(line, start);
    return unquoted_item(line, start);
}
