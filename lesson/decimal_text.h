#pragma once

// A figure with a fixed number of decimals, written with a point, or with a comma
// as Russian writes it. A value that rounds to zero has no minus: "-0.0" would
// read as a side of the body that the figure does not show.

#include <cstdio>
#include <string>

inline std::string decimal_text(double value, int places, char point = '.')
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string written = text;
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos)
        written.erase(0, 1);
    if (std::size_t at = written.find('.'); at != std::string::npos)
        written[at] = point;
    return written;
}
