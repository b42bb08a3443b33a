/*
 * Turns text and raw bytes into forms that can stand inside an HTML page. The escaper works byte
 * by byte, so a multi-byte UTF-8 character passes through untouched, and the base64 digits feed
 * the data URL that carries a PNG.
 */
#include "program/documents/html_text.h"

#include <algorithm>
#include <cstdint>

std::string html_escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

std::string base64(std::string_view bytes)
{
    static constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        // The cast to an unsigned byte keeps bytes above 127 from being sign-extended over the
        // group.
        for (std::size_t i = 0; i < 3; ++i)
            group = (group << 8) | (i < count ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
        // A group of count bytes fills count + 1 digits, the rest is padding: the one byte 0x4D
        // gives the group 0x4D0000, digits 19 and 16, so "TQ==".
        for (std::size_t i = 0; i < 4; ++i)
            encoded += i <= count ? digits[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return encoded;
}

std::string png_data_url(std::string_view png) { return "data:image/png;base64," + base64(png); }
