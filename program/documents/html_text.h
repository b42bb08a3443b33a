#pragma once

// Pieces of a self-contained HTML page: text that cannot be taken for markup,
// and pictures carried inside the page.

#include <string>
#include <string_view>

// The UTF-8 text with &, <, > and " written as character references.
std::string html_escaped(std::string_view text);

std::string base64(std::string_view bytes);

// "data:image/png;base64,..." for the bytes of a PNG.
std::string png_data_url(std::string_view png);
