// Number text that never depends on the locale: every number the program shows, writes or reads
// goes through these functions, so the decimal separator is '.' whatever the user's settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Utils {

// Formats a value with a picture pattern such as "0.000", "0.0###", "0.#", "000", "0.000 000" or
// "0.0###E+0##":
//  - '0' is a digit that is always shown, '#' a digit shown only when it is significant;
//  - the first '.' is the decimal point, left out when no decimal digit follows it;
//  - "E+" or "E-" (also "e") switch to scientific notation; the '0's after the sign give the
//    exponent's least number of digits, and "E+" always shows the exponent's sign;
//  - up to three sections separated by ';' format positive, negative and zero values; the negative
//    section shows the value without its sign, so it carries its own "-";
//  - any other character is copied where it stands.
// The value is first taken to 15 significant digits and then rounded on its decimal digits with
// halves away from zero, so "0.00" of 1.005 gives "1.01" and "0" of -2.5 gives "-3". A value that
// rounds to zero has no minus sign. NaN and infinities give "NAN", "INF" and "-INF".
std::string FormatFloat(std::string_view pattern, double value);

// The value with exactly `decimals` decimals (pattern "0." and that many "0"; "0" for none).
std::string FormatFixed(double value, int decimals);

// The shortest general text of a value with up to 15 significant digits: fixed notation for
// values from 0.00001 up to 15 integer digits ("0.1", "2", "1234.5", "-0.00001"), otherwise
// scientific ("1E-6", "1.5E20").
std::string FloatToText(double value);

// True when the whole text, apart from surrounding blanks, is a decimal number: an optional sign,
// digits with an optional '.', and an optional exponent. "inf", "nan", hexadecimal and trailing
// characters are refused. A value too small for a double reads as 0; one too large is refused.
bool ParseFloat(std::string_view text, double& value);

// True when the whole text, apart from surrounding blanks, is a 32-bit integer: decimal with an
// optional sign, or hexadecimal after "$" or "0x" (up to 8 digits, taken as the 32-bit pattern).
bool ParseInteger(std::string_view text, std::int32_t& value);

// The number at the start of the text (leading blanks skipped; optional sign, digits, optional
// fraction and exponent), read as far as it goes; 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

// The integer at the start of the text (leading blanks skipped, optional sign, decimal digits),
// clamped to the 32-bit range; 0 when there is none. "12.7" gives 12.
std::int32_t LeadingInteger(std::string_view text);

// One argument of FormatPrintf.
class PrintfArg {
public:
    enum class Kind { Signed, Unsigned, Float, Text, Char };

    template <class T>
        requires std::is_integral_v<T>
    PrintfArg(T value)
    {
        if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Char;
            signed_ = static_cast<unsigned char>(value);
        } else if constexpr (std::is_signed_v<T> || std::is_same_v<T, bool>) {
            kind_ = Kind::Signed;
            signed_ = static_cast<long long>(value);
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = static_cast<unsigned long long>(value);
        }
    }
    PrintfArg(double value) : kind_(Kind::Float), float_(value) {}
    PrintfArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    PrintfArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    PrintfArg(std::string_view value) : kind_(Kind::Text), text_(value) {}

    Kind kind() const { return kind_; }
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsFloat() const;
    std::string AsText() const;

private:
    Kind kind_ = Kind::Signed;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double float_ = 0.0;
    std::string_view text_;
};

std::string FormatPrintfArgs(std::string_view format, const PrintfArg* args, std::size_t count);

// printf with the C locale's number forms whatever the user's locale: the flags "-+ 0", width and
// precision (also '*'), the length modifiers (ignored) and the conversions d i u x X o c s f F e E
// g G and "%%". Floating-point conversions round as printf does. A missing argument reads as 0 or
// "". For example FormatPrintf("%03d-%03d", 1, 4) gives "001-004".
template <class... Args>
std::string FormatPrintf(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return FormatPrintfArgs(format, nullptr, 0);
    } else {
        const std::array<PrintfArg, sizeof...(Args)> list{PrintfArg(args)...};
        return FormatPrintfArgs(format, list.data(), list.size());
    }
}

} // namespace Utils
