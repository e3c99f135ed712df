#include "segy/Headerarithmetic.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// The number at the start of text, or 0 when none: blanks, an optional sign, digits with an
// optional '.', and an exponent only when digits follow it. Independent of the locale; no
// hexadecimal, "inf" or "nan". Beyond the double range: an infinity, or 0 for tiny numbers.
double LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    long magnitude = 0; // decimal position of the first significant digit, for out-of-range numbers
    bool significant = false;
    bool fraction = false;
    int digits = 0;
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !fraction)); ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        ++digits;
        significant = significant || text[i] != '0';
        if (!fraction && significant)
            ++magnitude;
        else if (fraction && !significant)
            --magnitude;
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        long exponent = 0;
        const std::size_t exponentStart = j;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 100000L);
        if (j > exponentStart) {
            end = j;
            magnitude += negativeExponent ? -exponent : exponent;
        }
    }
    double value = 0.0;
    const std::string_view number = text.substr(start, end - start);
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

// Blanks every character of the whole value's digits whose mask character is not '#', and every
// character from the mask's length on; the number at the start of what is left is the result.
double ApplyDigitMask(double value, std::string_view mask)
{
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0);
    const std::string_view whole(digits, static_cast<std::size_t>(result.ptr - digits));
    std::string kept(mask.size(), ' ');
    for (std::size_t i = 0; i < mask.size() && i < whole.size(); ++i)
        if (mask[i] == '#')
            kept[i] = whole[i];
    return LeadingNumber(kept);
}

double ApplyOperatorChain(double value, std::string_view chain)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!IsOperator(chain[i]))
            continue;
        const double x = LeadingNumber(chain.substr(i + 1));
        switch (chain[i]) {
        case '+': value += x; break;
        case '-': value -= x; break;
        case '*': value *= x; break;
        default:
            if (x == 0.0)
                throw HeaderArithmeticError("Division by zero in the header operation \"" + std::string(chain) + "\"");
            value /= x;
            break;
        }
        if (!std::isfinite(value))
            throw HeaderArithmeticError("Overflow in the header operation \"" + std::string(chain) + "\"");
    }
    return value;
}

bool IsOperatorChain(std::string_view operation)
{
    return !operation.empty() && IsOperator(operation.front());
}

} // namespace

void ApplyHeaderOperation(double& value, std::string_view operation)
{
    if (operation.find('#') != std::string_view::npos)
        value = ApplyDigitMask(value, operation);
    else if (IsOperatorChain(operation))
        value = ApplyOperatorChain(value, operation);
}

void ApplyHeaderOperationInt(std::int32_t& value, std::string_view operation)
{
    if (IsOperatorChain(operation))
        value = TruncateToInt32(ApplyOperatorChain(value, operation));
}

std::int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
