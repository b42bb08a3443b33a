#include "screen/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// ---- Exact decimal expansion of a Single ------------------------------------

// A natural number in base 10^9, least significant limb first; just enough to
// hold a float's significand times a power of two or five.
class Natural {
public:
    explicit Natural(std::uint32_t value) : limbs_ { value % limb_base, value / limb_base } { }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            std::uint64_t product = std::uint64_t { limb } * factor + carry;
            limb = static_cast<std::uint32_t>(product % limb_base);
            carry = product / limb_base;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // The decimal digits, without leading zeros.
    std::string digits() const
    {
        std::string text;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            std::string part = std::to_string(*limb);
            text += std::string(limb_digits - part.size(), '0') + part;
        }
        return text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    }

private:
    static constexpr std::uint32_t limb_base = 1'000'000'000;
    static constexpr std::size_t limb_digits = 9;
    std::vector<std::uint32_t> limbs_;
};

// A positive number written as the whole number `digits` times 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact value of a finite, non-zero float magnitude: significand x 2^k is
// significand x 2^k for k >= 0, and significand x 5^-k x 10^k below.
Decimal exact_decimal(Single magnitude)
{
    constexpr int significand_bits = std::numeric_limits<Single>::digits;
    int binary_exponent = 0;
    Single fraction = std::frexp(magnitude, &binary_exponent);
    Natural whole(static_cast<std::uint32_t>(std::ldexp(fraction, significand_bits)));
    int power_of_two = binary_exponent - significand_bits;
    for (int step = 0; step < power_of_two; ++step) {
        whole.multiply(2);
    }
    for (int step = 0; step < -power_of_two; ++step) {
        whole.multiply(5);
    }
    return { whole.digits(), std::min(power_of_two, 0) };
}

constexpr std::size_t shown_digits = 7;
constexpr char first_rounding_up_digit = '5';

// Adds one unit in the last place of a digit string; 999 becomes 1000.
void increment_digits(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Seven significant digits, the eighth deciding (5 and up rounds the magnitude
// up), trailing zeros dropped.
Decimal shown_decimal(Decimal exact)
{
    if (exact.digits.size() > shown_digits) {
        bool round_up = exact.digits[shown_digits] >= first_rounding_up_digit;
        exact.exponent += static_cast<int>(exact.digits.size() - shown_digits);
        exact.digits.resize(shown_digits);
        if (round_up) {
            increment_digits(exact.digits);
        }
    }
    while (exact.digits.size() > 1 && exact.digits.back() == '0') {
        exact.digits.pop_back();
        ++exact.exponent;
    }
    return exact;
}

constexpr int fixed_form_limit = 7;

std::string fixed_form(const Decimal& number)
{
    int digit_count = static_cast<int>(number.digits.size());
    int whole_digits = number.exponent + digit_count;
    if (number.exponent >= 0) {
        return number.digits + std::string(number.exponent, '0');
    }
    if (whole_digits >= 1) {
        std::string text = number.digits.substr(0, whole_digits);
        text += '.';
        text += number.digits.substr(whole_digits);
        return text;
    }
    std::string text(1, '.');
    text.append(-whole_digits, '0');
    text += number.digits;
    return text;
}

std::string exponent_form(const Decimal& number)
{
    int digit_count = static_cast<int>(number.digits.size());
    int scientific_exponent = number.exponent + digit_count - 1;
    std::string text(1, number.digits.front());
    if (digit_count > 1) {
        text += '.';
        text += number.digits.substr(1);
    }
    std::string exponent_digits = std::to_string(std::abs(scientific_exponent));
    if (exponent_digits.size() < 2) {
        exponent_digits.insert(exponent_digits.begin(), '0');
    }
    return text + "E" + (scientific_exponent < 0 ? "-" : "+") + exponent_digits;
}

std::string magnitude_text(Single magnitude)
{
    Decimal number = shown_decimal(exact_decimal(magnitude));
    int digit_count = static_cast<int>(number.digits.size());
    bool fits_fixed = std::abs(number.exponent) <= fixed_form_limit && number.exponent + digit_count <= fixed_form_limit;
    return fits_fixed ? fixed_form(number) : exponent_form(number);
}

// ---- Reading a number ---------------------------------------------------------

constexpr int counted_digits = 18;
// Far beyond any finite double either way; keeps the exponent sums in range.
constexpr long exponent_bound = 100'000;

bool is_skipped(char code) { return code == ' ' || code == '\t' || code == '\n' || code == '\r'; }
bool is_digit(char code) { return code >= '0' && code <= '9'; }
bool is_exponent_letter(char code) { return code == 'E' || code == 'e' || code == 'D' || code == 'd'; }

// Walks a text one meaningful character at a time, passing over blanks.
class NumberReader {
public:
    explicit NumberReader(const StringDesc& text) : text_(text) { skip_blanks(); }

    bool at(char code) const { return position_ < text_.size() && text_[position_] == code; }
    bool at_digit() const { return position_ < text_.size() && is_digit(text_[position_]); }
    bool at_exponent_letter() const { return position_ < text_.size() && is_exponent_letter(text_[position_]); }

    char take()
    {
        char code = text_[position_++];
        skip_blanks();
        return code;
    }

    // Takes a sign if there is one; true for a minus.
    bool take_sign()
    {
        if (at('-')) {
            take();
            return true;
        }
        if (at('+')) {
            take();
        }
        return false;
    }

private:
    void skip_blanks()
    {
        while (position_ < text_.size() && is_skipped(text_[position_])) {
            ++position_;
        }
    }

    const StringDesc& text_;
    std::size_t position_ = 0;
};

// The significant digits read so far and the power of ten they are scaled by.
struct Mantissa {
    std::string digits;
    long exponent = 0;

    // A digit before the point (`fraction` false) or after it.
    void add(char digit, bool fraction)
    {
        bool leading_zero = digits.empty() && digit == '0';
        if (leading_zero) {
            exponent -= fraction ? 1 : 0;
            return;
        }
        if (digits.size() < counted_digits) {
            digits += digit;
            exponent -= fraction ? 1 : 0;
            return;
        }
        exponent += fraction ? 0 : 1;
    }
};

long read_exponent(NumberReader& reader)
{
    bool negative = reader.take_sign();
    long value = 0;
    while (reader.at_digit()) {
        value = std::min(value * 10 + (reader.take() - '0'), exponent_bound);
    }
    return negative ? -value : value;
}

// The value of up to 18 digits times a power of ten, rounded once to the working
// format: the decimal text is handed to the library's correctly rounded reader.
Working working_value(const Mantissa& mantissa)
{
    long exponent = std::clamp(mantissa.exponent, -exponent_bound, exponent_bound);
    std::string canonical = mantissa.digits + "e" + std::to_string(exponent);
    return std::strtold(canonical.c_str(), nullptr);
}

}

Working sine(Working angle) { return std::sin(angle); }

Working cosine(Working angle) { return std::cos(angle); }

Working power(Working base, Working exponent)
{
    if (base == 0 && exponent > 0) {
        return 0;
    }
    return std::exp2(exponent * std::log2(base));
}

StringDesc format_number(Single value)
{
    StringDesc sign = value < 0 ? "-" : " ";
    if (value == 0) {
        return sign + "0";
    }
    // A whole number of up to seven digits, such as a coordinate, is its digits:
    // the exact expansion would give them after a longer way.
    constexpr Single fixed_whole_limit = 10'000'000;
    if (std::fabs(value) < fixed_whole_limit && value == std::trunc(value)) {
        return sign + std::to_string(static_cast<long>(std::fabs(value)));
    }
    if (std::isinf(value)) {
        return sign + "INF";
    }
    if (std::isnan(value)) {
        return sign + "NAN";
    }
    return sign + magnitude_text(std::fabs(value));
}

double parse_number(const StringDesc& text)
{
    NumberReader reader(text);
    bool negative = reader.take_sign();
    Mantissa mantissa;
    while (reader.at_digit()) {
        mantissa.add(reader.take(), false);
    }
    if (reader.at('.')) {
        reader.take();
        while (reader.at_digit()) {
            mantissa.add(reader.take(), true);
        }
    }
    if (mantissa.digits.empty()) {
        return 0;
    }
    if (reader.at_exponent_letter()) {
        reader.take();
        mantissa.exponent += read_exponent(reader);
    }
    double magnitude = round_to<double>(working_value(mantissa));
    return negative ? -magnitude : magnitude;
}
