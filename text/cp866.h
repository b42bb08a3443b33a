#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/code_page.h"

// Code page 866, the character set of the lesson's texts and keys.
char32_t cp866_to_unicode(std::uint8_t code);
std::optional<std::uint8_t> unicode_to_cp866(char32_t point);

// The text as UTF-8, for readers of the screen's texts.
std::string cp866_to_utf8(const std::string& text);

// The same in a variant of the code page: a language's texts as it writes them.
std::optional<std::uint8_t> unicode_to_code_page(CodePage page, char32_t point);
std::string code_page_to_utf8(CodePage page, const std::string& text);

// Appends the code point as UTF-8.
void append_utf8(std::string& utf8, char32_t point);
