#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Code page 866, the character set of the lesson's texts and keys.
char32_t cp866_to_unicode(std::uint8_t code);
std::optional<std::uint8_t> unicode_to_cp866(char32_t point);

// The text as UTF-8, for readers of the screen's texts.
std::string cp866_to_utf8(const std::string& text);

// Appends the code point as UTF-8.
void append_utf8(std::string& utf8, char32_t point);
