/*
 * Reads a macro's numbers, throwing MacroFailure where the text is refused. read_argument looks
 * ahead, passing over blanks only, and leaves the number to read_number, which takes the signs,
 * gets the magnitude from read_digits and then checks the range. They share position_, which only
 * moves forward.
 */
#include "screen/macro_reader.h"

namespace {

constexpr int usual_digits = 4;
constexpr long smallest_number = -32768;
constexpr long largest_number = 32767;

bool is_digit(int code) { return code >= '0' && code <= '9'; }
bool is_letter(std::uint8_t code) { return fold_to_upper(code) >= 'A' && fold_to_upper(code) <= 'Z'; }

[[noreturn]] void refuse(Failure failure) { throw MacroFailure { failure }; }

}

void MacroReader::refuse_used_up() { refuse(Failure::illegal_function_call); }

void MacroReader::expect(std::uint8_t code)
{
    if (take() != code)
        refuse(Failure::illegal_function_call);
}

std::optional<long> MacroReader::read_argument()
{
    int code = next_code();
    if (code == no_code || is_letter(static_cast<std::uint8_t>(code)))
        return std::nullopt;
    return read_number();
}

long MacroReader::read_number()
{
    bool negative = false;
    for (int code = next_code(); code == '+' || code == '-'; code = next_code()) {
        // Each minus flips the sign, so "--5" reads as 5.
        negative ^= code == '-';
        ++position_;
        // A sign that ends the text is refused, but "-;" reads as 0.
        require_character();
    }
    long magnitude = read_digits();
    long value = negative ? -magnitude : magnitude;
    // Tested with the sign applied: -32768 passes, 32768 overflows.
    if (value < smallest_number || value > largest_number)
        refuse(Failure::overflow);
    if (next_code() == ';')
        ++position_;
    return value;
}

// Up to four digits; a fifth is taken only as the last thing in the text.
long MacroReader::read_digits()
{
    long magnitude = 0;
    for (int digits = 0; digits <= usual_digits; ++digits) {
        int code = next_code();
        if (!is_digit(code))
            return magnitude;
        magnitude = magnitude * 10 + (code - '0');
        ++position_;
    }
    // Five digits are taken by now: "12345" passes, "12345;" is refused.
    if (!at_end())
        refuse(Failure::illegal_function_call);
    return magnitude;
}
