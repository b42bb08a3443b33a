/*
 * Encodes a picture of palette indices as a PNG held in memory. encode_png lays the rows out with
 * a filter byte before each, has deflate compress them, and wraps the results in checksummed
 * chunks. The compressor searches just two distances, one byte back and one row back, which suits
 * drawings with flat areas and repeated rows and needs no hash tables. BitWriter collects its
 * output, whose codes and fields go in with opposite bit orders.
 */
#include "platform/pictures/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// ---- Checksums ---------------------------------------------------------------------

std::array<std::uint32_t, 256> crc_table()
{
    // Each entry is the CRC remainder of one byte value, worked out bit by bit with the reflected
    // polynomial, so that crc32 can take a whole byte per step.
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(std::string_view bytes)
{
    // Built on the first call and kept for later ones.
    static const std::array<std::uint32_t, 256> table = crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& bytes)
{
    // Reducing at every byte keeps both sums below 65521, so they cannot overflow. The bytes 1 and
    // 2 take a from 1 to 2 to 4 and b from 0 to 2 to 6, giving 0x00060004; no bytes give 1.
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

void append_u32(std::string& out, std::uint32_t value)
{
    // Highest byte first, as PNG and the zlib checksum require: 640 becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// ---- Deflate with the fixed codes --------------------------------------------------

class BitWriter {
public:
    // Values go in from their lowest bit, as deflate packs its fields.
    void put(std::uint32_t value, int count)
    {
        for (int bit = 0; bit < count; ++bit)
            put_bit((value >> bit) & 1);
    }

    // Huffman codes go in from their highest bit.
    void put_code(std::uint32_t code, int length)
    {
        for (int bit = length - 1; bit >= 0; --bit)
            put_bit((code >> bit) & 1);
    }

    // Pads the last byte with zero bits. It must be the final call, since the pending bits are not
    // cleared and a second call would append them again.
    std::string finish()
    {
        if (filled_ > 0)
            bytes_ += static_cast<char>(current_);
        return bytes_;
    }

private:
    void put_bit(std::uint32_t bit)
    {
        // The first bit of a byte lands in its lowest place. Between calls filled_ stays within 0
        // to 7.
        current_ |= bit << filled_;
        if (++filled_ == 8) {
            bytes_ += static_cast<char>(current_);
            current_ = 0;
            filled_ = 0;
        }
    }

    std::string bytes_;
    std::uint32_t current_ = 0;
    int filled_ = 0;
};

// The fixed code of deflate, used for literals, the end mark and lengths alike. Symbol 144 is
// 0x190 in 9 bits, 256 is seven zero bits, and 285 is 0xC5 in 8 bits.
void put_symbol(BitWriter& bits, int symbol)
{
    if (symbol < 144)
        bits.put_code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.put_code(0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        bits.put_code(symbol - 256, 7);
    else
        bits.put_code(0xC0 + (symbol - 280), 8);
}

// A code stands for the values from base on; the extra bits that follow it carry the offset from
// base.
struct CodeRange {
    int base;
    int extra_bits;
};

// The index plus 257 is the symbol written. Length 258 has an entry of its own without extra bits,
// although the range from 227 would reach it.
constexpr std::array<CodeRange, 29> length_codes { {
    { 3, 0 },
    { 4, 0 },
    { 5, 0 },
    { 6, 0 },
    { 7, 0 },
    { 8, 0 },
    { 9, 0 },
    { 10, 0 },
    { 11, 1 },
    { 13, 1 },
    { 15, 1 },
    { 17, 1 },
    { 19, 2 },
    { 23, 2 },
    { 27, 2 },
    { 31, 2 },
    { 35, 3 },
    { 43, 3 },
    { 51, 3 },
    { 59, 3 },
    { 67, 4 },
    { 83, 4 },
    { 99, 4 },
    { 115, 4 },
    { 131, 5 },
    { 163, 5 },
    { 195, 5 },
    { 227, 5 },
    { 258, 0 },
} };

// Here the index itself is the code, written in 5 bits.
constexpr std::array<CodeRange, 30> distance_codes { {
    { 1, 0 },
    { 2, 0 },
    { 3, 0 },
    { 4, 0 },
    { 5, 1 },
    { 7, 1 },
    { 9, 2 },
    { 13, 2 },
    { 17, 3 },
    { 25, 3 },
    { 33, 4 },
    { 49, 4 },
    { 65, 5 },
    { 97, 5 },
    { 129, 6 },
    { 193, 6 },
    { 257, 7 },
    { 385, 7 },
    { 513, 8 },
    { 769, 8 },
    { 1025, 9 },
    { 1537, 9 },
    { 2049, 10 },
    { 3073, 10 },
    { 4097, 11 },
    { 6145, 11 },
    { 8193, 12 },
    { 12289, 12 },
    { 16385, 13 },
    { 24577, 13 },
} };

constexpr int shortest_match = 3;
constexpr int longest_match = 258;
constexpr int farthest_distance = 32768;
constexpr int end_of_block = 256;
constexpr int first_length_symbol = 257;

// The index of the last range whose base is not above the value.
template<std::size_t Count>
std::size_t range_of(const std::array<CodeRange, Count>& ranges, int value)
{
    // The search finds the first range starting beyond the value, so the one before it holds the
    // value. The value must not lie below the first base, or the subtraction would wrap around.
    auto after = std::upper_bound(
        ranges.begin(), ranges.end(), value, [](int wanted, const CodeRange& range) { return wanted < range.base; });
    return static_cast<std::size_t>(after - ranges.begin()) - 1;
}

void put_match(BitWriter& bits, int length, int distance)
{
    // The decoder expects this order: length symbol, its extra bits, distance code, its extra
    // bits. Length 20 is index 12, symbol 269 with offset 1 in 2 bits; distance 641 is index 18
    // with offset 128 in 8 bits.
    std::size_t length_code = range_of(length_codes, length);
    put_symbol(bits, first_length_symbol + static_cast<int>(length_code));
    bits.put(static_cast<std::uint32_t>(length - length_codes[length_code].base), length_codes[length_code].extra_bits);
    std::size_t distance_code = range_of(distance_codes, distance);
    bits.put_code(static_cast<std::uint32_t>(distance_code), 5);
    bits.put(static_cast<std::uint32_t>(distance - distance_codes[distance_code].base),
        distance_codes[distance_code].extra_bits);
}

std::size_t match_length(const std::vector<std::uint8_t>& data, std::size_t at, std::size_t distance)
{
    // Nothing lies before the start of the data, so the first row finds no row above. A row too
    // long for deflate's window just loses its matches with the row above.
    if (distance == 0 || distance > at || distance > farthest_distance)
        return 0;
    std::size_t limit = std::min<std::size_t>(longest_match, data.size() - at);
    std::size_t length = 0;
    // The source may overlap the stretch being matched: at distance 1 a match of many bytes
    // repeats a single one, which a decoder reproduces by copying byte by byte.
    while (length < limit && data[at + length] == data[at + length - distance])
        ++length;
    return length;
}

// One final block: each stretch that repeats the byte before it or the row above
// becomes a match, everything else a literal.
std::string deflate(const std::vector<std::uint8_t>& data, std::size_t row_bytes)
{
    BitWriter bits;
    bits.put(1, 1); // the final block
    bits.put(1, 2); // with the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        std::size_t run = match_length(data, at, 1);
        std::size_t above = match_length(data, at, row_bytes);
        std::size_t length = std::max(run, above);
        // Deflate has no code for a match shorter than 3. Five equal bytes at the start become one
        // literal and a match of length 4 at distance 1.
        if (length < shortest_match) {
            put_symbol(bits, data[at++]);
            continue;
        }
        // On a tie the row above is taken.
        put_match(bits, static_cast<int>(length), static_cast<int>(above >= run ? row_bytes : 1));
        at += length;
    }
    put_symbol(bits, end_of_block);
    return bits.finish();
}

// ---- The file ------------------------------------------------------------------------

void append_chunk(std::string& png, std::string_view type, std::string_view body)
{
    // The length counts the body alone, while the checksum covers the type as well.
    append_u32(png, static_cast<std::uint32_t>(body.size()));
    std::string typed_body = std::string(type) + std::string(body);
    png += typed_body;
    append_u32(png, crc32(typed_body));
}

constexpr std::string_view png_signature { "\x89PNG\r\n\x1a\n", 8 };
constexpr char bit_depth = 8;
constexpr char palette_colour_type = 3;
constexpr char filter_none = 0;

}

std::string encode_png(const IndexedPicture& picture)
{
    std::string header;
    append_u32(header, static_cast<std::uint32_t>(picture.width));
    append_u32(header, static_cast<std::uint32_t>(picture.height));
    // Eight bits per pixel, each a palette index; the zeros select deflate, the standard filter
    // method and no interlacing.
    header += { bit_depth, palette_colour_type, 0, 0, 0 };

    std::string palette;
    for (const Rgb& colour : picture.colours)
        palette += { static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue) };

    // The extra byte is the row's filter type. Because this is also the match distance, each pixel
    // is compared with the one directly above it.
    std::size_t row_bytes = static_cast<std::size_t>(picture.width) + 1;
    std::vector<std::uint8_t> rows;
    rows.reserve(row_bytes * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(filter_none);
        // The picture must hold at least width times height pixels, row after row without padding.
        auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        rows.insert(rows.end(), row, row + picture.width);
    }
    std::string image_data = "\x78\x01" + deflate(rows, row_bytes);
    // The zlib checksum is taken over the rows before compression, not over the compressed bytes.
    append_u32(image_data, adler32(rows));

    std::string png(png_signature);
    // PNG requires this order: the header first, the palette before the image data, and the end
    // chunk last.
    append_chunk(png, "IHDR", header);
    append_chunk(png, "PLTE", palette);
    append_chunk(png, "IDAT", image_data);
    append_chunk(png, "IEND", "");
    return png;
}
