/*
 * Searches the key table from its start by name, key or physical press, so where several rows
 * match, their order in the table decides.
 */
#include "screen/key_table.h"

#include <algorithm>

namespace key_table {

namespace {

template<typename Matches>
const Row* first_row(Matches matches)
{
    auto found = std::find_if(rows.begin(), rows.end(), matches);
    return found == rows.end() ? nullptr : &*found;
}

}

const Row* row_named(std::string_view name)
{
    return first_row([name](const Row& row) { return row.name == name; });
}

const Row* row_of(Key key)
{
    return first_row([key](const Row& row) { return row.key == key; });
}

const Row* row_pressed(std::string_view code, Held held)
{
    std::uint8_t form = form_of(held);
    // A row may accept several forms: Shift (2) matches plain_or_shift (3).
    return first_row([code, form](const Row& row) { return row.code == code && (row.forms & form) != 0; });
}

}
