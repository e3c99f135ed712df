/*
 * Converts between numbers and text: picture-pattern and fixed-decimal formatting, a 15-digit
 * plain or E notation, parsing of whole-string and leading floats and 32-bit integers, and a
 * printf-style formatter over PrintfArg values. Formatting runs from ToDecimal, which gives 15
 * significant digits as a digit string and a point, through RoundDigits to DigitsFor. DigitsFor
 * fits the digits to a scanned Picture, and Render walks the pattern again and fills its
 * placeholders. Parsing runs TrimBlanks, then ScanNumber for the number's length, then
 * ConvertNumber, which uses from_chars and MagnitudeOf to read an underflow as 0 and fail an
 * overflow.
 */
#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <vector>

namespace Utils {
namespace {

constexpr int SignificantDigits = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    // Every byte at or below the space, control characters included, counts as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// ---- Decimal digits of a value -------------------------------------------------------------------

// A non-negative value as 0.d1d2d3... x 10^point; digits holds no trailing zeros, and is empty for 0.
struct Decimal {
    // For 123.45 digits is "12345" and point 3; for 0.0012 digits is "12" and point -2.
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    char DigitAt(int index) const
    {
        // Positions before the first or past the last digit read as '0', so callers may index
        // freely for leading or trailing zeros.
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
};

void DropTrailingZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// |value| with 15 significant digits, correctly rounded from the binary value.
Decimal ToDecimal(double value)
{
    Decimal d;
    char buffer[64];
    // Scientific with 14 decimals gives 15 significant digits: 1234.5 becomes
    // "1.23450000000000e+03", so digits "12345" once the zeros go, exponent 3 and point 4. Zero
    // yields only zeros and so empty digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, result.ptr - buffer);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(text[i]))
            d.digits += text[i];
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars reads a leading '-' but not '+', so the '+' is removed.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // d.ddd x 10^e equals 0.dddd x 10^(e+1).
    d.point = exponent + 1;
    DropTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding the rest with halves away from zero.
void RoundDigits(Decimal& d, int keep)
{
    // Nothing to cut when the value has no more than keep digits.
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // A negative keep means every digit lies below the last kept place, so the value rounds to 0.
    // keep 0 still rounds: 0.6 with no decimals rounds up and becomes "1" with point 1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // The carry turns trailing 9s into 0s: "1995" keeping 3 gives "200", stored as "2".
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All nines carried: 9.96 to one decimal, "996" keeping 2, becomes "1" with point 2,
            // that is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    DropTrailingZeros(d);
}

// ---- Picture patterns ----------------------------------------------------------------------------

struct Picture {
    std::string_view text;
    int integerPlaces = 0;      // '0' and '#' before the decimal point
    int minIntegerDigits = 0;   // from the first '0' before the point to the point
    int maxDecimals = 0;        // '0' and '#' after the point
    int minDecimals = 0;        // up to the last '0' after the point
    // Set by an E or e followed by a sign; minExponentDigits counts the '0's after it.
    bool scientific = false;
    int minExponentDigits = 0;
};

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#';
}

bool StartsExponent(std::string_view text, std::size_t i)
{
    // An E or e without a following sign is literal text.
    return (text[i] == 'E' || text[i] == 'e') && i + 1 < text.size() &&
           (text[i + 1] == '+' || text[i + 1] == '-');
}

Picture ScanPicture(std::string_view text)
{
    Picture p;
    p.text = text;
    bool afterPoint = false;
    int firstZero = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (StartsExponent(text, i)) {
            p.scientific = true;
            // The placeholders after the exponent sign belong to the exponent, and the scan of the
            // picture stops there.
            for (i += 2; i < text.size() && IsPlaceholder(text[i]); ++i)
                if (text[i] == '0')
                    ++p.minExponentDigits;
            break;
        }
        // Only the first '.' is the decimal point; any later one is literal.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (IsPlaceholder(c) && afterPoint) {
            ++p.maxDecimals;
            if (c == '0')
                p.minDecimals = p.maxDecimals;
        } else if (IsPlaceholder(c)) {
            // "#,##0.0#" has 4 integer placeholders with the first '0' at index 3, so
            // minIntegerDigits is 1, maxDecimals 2 and minDecimals 1; the ',' is plain text.
            if (c == '0' && firstZero < 0)
                firstZero = p.integerPlaces;
            ++p.integerPlaces;
        }
    }
    p.minIntegerDigits = firstZero < 0 ? 0 : p.integerPlaces - firstZero;
    return p;
}

// The digits a picture shows for a value: integer part, decimals and (scientific) exponent.
struct Digits {
    std::string integer;
    std::string decimals;
    int exponent = 0;
    // Set when rounding to the picture leaves no digit at all.
    bool zero = true;
};

Digits DigitsFor(const Picture& p, double value)
{
    Decimal d = ToDecimal(value);
    Digits out;
    int integerCount = 0;
    if (p.scientific) {
        // Scientific: the picture's integer places (at least 1) plus its decimals are the
        // significant digits kept, and the exponent is what remains of the point. 1234.5 with
        // "0.00E+00" keeps "123" with exponent 4 - 1 = 3.
        const int places = std::max(p.integerPlaces, 1);
        RoundDigits(d, places + p.maxDecimals);
        integerCount = places;
        out.exponent = d.IsZero() ? 0 : d.point - places;
    } else {
        // Fixed: digits are kept up to maxDecimals past the point; 1234.56 with "0.0" keeps 5
        // digits, "12346".
        RoundDigits(d, d.point + p.maxDecimals);
        integerCount = d.point;
    }
    // 0.004 with "0.00" keeps 0 digits, rounds down and comes out zero.
    out.zero = d.IsZero();
    for (int i = 0; i < integerCount; ++i)
        out.integer += d.DigitAt(i);
    // Leading zeros go; find_first_not_of gives npos for all zeros, which min turns into erasing
    // everything.
    out.integer.erase(0, std::min(out.integer.find_first_not_of('0'), out.integer.size()));
    if (static_cast<int>(out.integer.size()) < p.minIntegerDigits)
        out.integer.insert(0, p.minIntegerDigits - out.integer.size(), '0');
    // Places past the digits read '0' and are trimmed back to minDecimals: 2.5 with "0.0#" gives
    // "50", then "5".
    for (int i = 0; i < p.maxDecimals; ++i)
        out.decimals += d.DigitAt(integerCount + i);
    while (static_cast<int>(out.decimals.size()) > p.minDecimals && out.decimals.back() == '0')
        out.decimals.pop_back();
    return out;
}

std::string ExponentText(int exponent, char signMode, int minDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    // The pattern's sign after E decides: '+' always shows one, '-' only a minus; exponent 3 with
    // '+' and 2 digits gives "+03".
    return signMode == '+' ? "+" + digits : digits;
}

std::string Render(const Picture& p, const Digits& digits)
{
    std::string out;
    const int shown = static_cast<int>(digits.integer.size());
    // A positive offset leaves leading placeholders empty; a negative one puts the surplus digits
    // before the first placeholder. "###0" with "5" shows "5"; "00" with "123" shows "123".
    const int offset = p.integerPlaces - shown; // placeholder index of the first shown digit
    int integerPlace = 0;
    int decimalPlace = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < p.text.size(); ++i) {
        const char c = p.text[i];
        // Writes E and the signed exponent, skips the exponent placeholders, then steps back one
        // so the loop's ++i lands after them.
        if (StartsExponent(p.text, i)) {
            out += c;
            out += ExponentText(digits.exponent, p.text[i + 1], p.minExponentDigits);
            for (i += 2; i < p.text.size() && IsPlaceholder(p.text[i]); ++i) {
            }
            --i;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // Without integer placeholders the integer digits are written just before the point.
            if (p.integerPlaces == 0)
                out += digits.integer;
            // The point appears only when decimals follow: 3 with "0.##" gives "3".
            if (!digits.decimals.empty())
                out += '.';
        } else if (IsPlaceholder(c) && afterPoint) {
            if (decimalPlace < static_cast<int>(digits.decimals.size()))
                out += digits.decimals[decimalPlace];
            ++decimalPlace;
        } else if (IsPlaceholder(c)) {
            const int index = integerPlace - offset;
            if (integerPlace == 0 && offset < 0)
                out += digits.integer.substr(0, -offset);
            if (index >= 0 && index < shown)
                out += digits.integer[index];
            ++integerPlace;
        } else {
            out += c;
        }
    }
    // A pattern with neither a point nor integer placeholders still shows the integer digits, in
    // front.
    if (!afterPoint && p.integerPlaces == 0)
        out.insert(0, digits.integer);
    return out;
}

std::vector<std::string_view> Sections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    // At most three sections, positive;negative;zero: text after a third ';' is dropped, and a
    // pattern without ';' is one section.
    while (sections.size() < 3) {
        const std::size_t end = pattern.find(';', start);
        sections.push_back(pattern.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return sections;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// ---- Scanning numbers ----------------------------------------------------------------------------

// Length of the decimal number at the start of text: optional sign, digits with an optional point
// (at least one digit), optional exponent with at least one digit. 0 when there is none.
std::size_t ScanNumber(std::string_view text)
{
    std::size_t i = 0;
    // "-1.5e3x" scans 6 characters; "1e" scans 1, since an exponent needs a digit; "." and "-"
    // scan 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Decimal exponent of the first significant digit of a scanned number (for telling an underflow
// from an overflow); a number without a significant digit gives the smallest int.
long long MagnitudeOf(std::string_view number)
{
    // The result is the point of the form 0.d... x 10^result: "123" gives 3, "0.00123" gives -2,
    // "1e400" gives 401.
    long long position = 0; // digits before the point, counted from the first significant one
    bool significant = false;
    bool afterPoint = false;
    long long leadingZerosAfterPoint = 0;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            if (c != '0')
                significant = true;
            if (!afterPoint && significant)
                ++position;
            if (afterPoint && !significant)
                ++leadingZerosAfterPoint;
        }
    }
    if (!significant)
        return std::numeric_limits<long long>::min();
    long long exponent = 0;
    // The exponent stops growing near 100000 so long exponent strings cannot overflow it.
    for (std::size_t j = i + 1; j < number.size(); ++j)
        if (IsDigit(number[j]) && exponent < 100000)
            exponent = exponent * 10 + (number[j] - '0');
    if (i + 1 < number.size() && number[i + 1] == '-')
        exponent = -exponent;
    return (position > 0 ? position : -leadingZerosAfterPoint) + exponent;
}

// Converts a scanned number; false when it is too large for a double.
bool ConvertNumber(std::string_view number, double& value)
{
    // The sign is handled here, so from_chars, which reads no '+', sees only the digits.
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    double magnitude = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // out_of_range with a positive magnitude is an overflow and fails; otherwise it is an
        // underflow read as 0, or -0 for a negative number: "1e-400" gives 0, "1e400" fails.
        if (MagnitudeOf(number) > 0)
            return false;
        magnitude = 0.0;
    } else if (result.ec != std::errc()) {
        // Any other error, such as an empty string, fails.
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// ---- printf --------------------------------------------------------------------------------------

struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

std::string Pad(std::string body, const Conversion& c, bool numeric)
{
    if (static_cast<int>(body.size()) >= c.width)
        return body;
    // Zero fill goes after a sign or space and after a 0x prefix: "-42" at width 6 becomes
    // "-00042".
    const std::size_t fill = c.width - body.size();
    if (c.left)
        return body + std::string(fill, ' ');
    if (numeric && c.zero) {
        std::size_t at = !body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ') ? 1 : 0;
        if (body.compare(at, 2, "0x") == 0 || body.compare(at, 2, "0X") == 0)
            at += 2;
        return body.insert(at, fill, '0');
    }
    return std::string(fill, ' ') + body;
}

void UpperCase(std::string& text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

std::string SignPrefix(bool negative, const Conversion& c)
{
    if (negative)
        return "-";
    if (c.plus)
        return "+";
    return c.space ? " " : "";
}

std::string FormatInteger(const PrintfArg& arg, const Conversion& c)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    int base = 10;
    if (c.type == 'd' || c.type == 'i') {
        const long long v = arg.AsSigned();
        negative = v < 0;
        // Subtracting in unsigned arithmetic gets the magnitude of the smallest long long without
        // overflow.
        magnitude = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    } else {
        magnitude = arg.AsUnsigned();
        base = c.type == 'o' ? 8 : (c.type == 'x' || c.type == 'X') ? 16 : 10;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (c.type == 'X')
        UpperCase(digits);
    // As in C printf, precision 0 prints no digits for 0, a precision pads with leading zeros
    // ("%.3d" of 7 gives "007") and switches off the 0 flag.
    if (c.precision >= 0) {
        if (c.precision == 0 && magnitude == 0)
            digits.clear();
        if (static_cast<int>(digits.size()) < c.precision)
            digits.insert(0, c.precision - digits.size(), '0');
    }
    Conversion padding = c;
    padding.zero = c.zero && c.precision < 0;
    const bool isSigned = c.type == 'd' || c.type == 'i';
    return Pad((isSigned ? SignPrefix(negative, c) : "") + digits, padding, true);
}

std::string FormatFloating(double value, const Conversion& c)
{
    // signbit makes -0.0 print with its minus, as "-0.000000".
    const bool negative = std::signbit(value);
    if (!std::isfinite(value)) {
        std::string text = std::isnan(value) ? "nan" : "inf";
        if (std::isupper(static_cast<unsigned char>(c.type)))
            UpperCase(text);
        Conversion padding = c;
        padding.zero = false;
        // A NaN never gets a minus, and non-finite values are padded with spaces only.
        return Pad(SignPrefix(negative && !std::isnan(value), c) + text, padding, true);
    }
    const int precision = c.precision < 0 ? 6 : c.precision;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c.type)));
    const std::chars_format format = lower == 'f'   ? std::chars_format::fixed
                                     : lower == 'e' ? std::chars_format::scientific
                                                    : std::chars_format::general;
    // The fixed form of the largest double has 309 integer digits, which 400 characters plus the
    // precision hold.
    std::vector<char> buffer(400 + precision);
    // A 'g' precision of 0 is treated as 1.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), format,
                                      lower == 'g' ? std::max(precision, 1) : precision);
    std::string digits(buffer.data(), result.ptr);
    if (std::isupper(static_cast<unsigned char>(c.type)))
        UpperCase(digits);
    return Pad(SignPrefix(negative, c) + digits, c, true);
}

std::string FormatConversion(const PrintfArg& arg, const Conversion& c)
{
    switch (c.type) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        return FormatInteger(arg, c);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        return FormatFloating(arg.AsFloat(), c);
    case 'c':
        // Prints the low byte of the argument's signed value.
        return Pad(std::string(1, static_cast<char>(arg.AsSigned())), c, false);
    // Only 's' reaches here, as FormatPrintfArgs passes no other type; a precision cuts the text
    // to that length.
    default: { // 's'
        std::string text = arg.AsText();
        if (c.precision >= 0 && static_cast<int>(text.size()) > c.precision)
            text.resize(c.precision);
        return Pad(text, c, false);
    }
    }
}

int ReadCount(std::string_view format, std::size_t& i)
{
    int n = 0;
    while (i < format.size() && IsDigit(format[i])) {
        n = std::min(n * 10 + (format[i] - '0'), 100000);
        ++i;
    }
    return n;
}

} // namespace

std::string FormatFloat(std::string_view pattern, double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const std::vector<std::string_view> sections = Sections(pattern);
    const bool negative = value < 0;
    // The negative section is used only when present and non-empty; a value shown by it gets no
    // added minus.
    std::size_t index = negative && sections.size() > 1 && !sections[1].empty() ? 1 : 0;
    Picture picture = ScanPicture(sections[index]);
    Digits digits = DigitsFor(picture, value);
    if (digits.zero) {
        // A value that rounds to nothing is drawn from 0.0 by the zero section, or else the first,
        // without a minus: -0.001 with "0.00" gives "0.00".
        index = sections.size() > 2 && !sections[2].empty() ? 2 : 0;
        picture = ScanPicture(sections[index]);
        digits = DigitsFor(picture, 0.0);
        return Render(picture, digits);
    }
    std::string text = Render(picture, digits);
    if (negative && index == 0)
        text.insert(0, 1, '-');
    return text;
}

std::string FormatFixed(double value, int decimals)
{
    // decimals 2 builds "0.00", so 3.14159 gives "3.14"; with 0 decimals -2.5 gives "-3", halves
    // going away from zero.
    std::string pattern = "0";
    if (decimals > 0)
        pattern.append(1, '.').append(decimals, '0');
    return FormatFloat(pattern, value);
}

std::string FloatToText(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    Decimal d = ToDecimal(value);
    if (d.IsZero())
        return "0";
    std::string out = value < 0 ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // Plain notation while the point lies in [-4, 15], E notation outside: 0.00012 gives
    // "0.00012", 1e14 "100000000000000", 1e15 "1E15".
    if (d.point >= -4 && d.point <= SignificantDigits) {
        if (d.point <= 0) {
            out.append("0.").append(-d.point, '0').append(d.digits);
        } else {
            for (int i = 0; i < d.point; ++i)
                out += d.DigitAt(i);
            if (count > d.point)
                out.append(1, '.').append(d.digits, d.point);
        }
        return out;
    }
    out += d.digits[0];
    if (count > 1)
        out.append(1, '.').append(d.digits, 1);
    return out.append(1, 'E').append(std::to_string(d.point - 1));
}

bool ParseFloat(std::string_view text, double& value)
{
    text = TrimBlanks(text);
    const std::size_t length = ScanNumber(text);
    // The whole trimmed text must be one number: "1.5 " parses, "1.5x" and "1e" do not.
    if (length == 0 || length != text.size())
        return false;
    return ConvertNumber(text, value);
}

bool ParseInteger(std::string_view text, std::int32_t& value)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A '$' or 0x prefix after the sign selects hexadecimal.
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    std::int64_t signedValue = 0;
    if (base == 16) {
        // Hex takes any 32-bit pattern as two's complement: "$FFFFFFFF" gives -1.
        if (magnitude > 0xFFFFFFFFu)
            return false;
        signedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    } else {
        // Decimal allows 2147483648 so that "-2147483648" fits; the positive form fails the range
        // check below.
        if (magnitude > 2147483648u)
            return false;
        signedValue = static_cast<std::int64_t>(magnitude);
    }
    if (negative)
        signedValue = -signedValue;
    if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

double LeadingNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    double value = 0.0;
    // Takes as much of a number as leads the text: "  3.5kg" gives 3.5; no number or an overflow
    // gives 0.
    if (!ConvertNumber(text.substr(0, ScanNumber(text)), value))
        return 0.0;
    return value;
}

std::int32_t LeadingInteger(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    // Saturates instead of wrapping: "99999999999" gives 2147483647, "-99999999999" gives
    // -2147483648, and no digits give 0.
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 2147483648LL);
    value = negative ? -value : std::min(value, 2147483647LL);
    return static_cast<std::int32_t>(value);
}

long long PrintfArg::AsSigned() const
{
    switch (kind_) {
    case Kind::Unsigned:
        return static_cast<long long>(unsigned_);
    case Kind::Float:
        // Finite floats are clamped inside the long long range and truncated towards zero; NaN and
        // infinities give 0.
        if (!std::isfinite(float_))
            return 0;
        return static_cast<long long>(std::clamp(float_, -9.2e18, 9.2e18));
    case Kind::Text:
        return 0;
    default:
        return signed_;
    }
}

unsigned long long PrintfArg::AsUnsigned() const
{
    // Negative values wrap, so "%u" of -1 prints 18446744073709551615.
    return kind_ == Kind::Unsigned ? unsigned_ : static_cast<unsigned long long>(AsSigned());
}

double PrintfArg::AsFloat() const
{
    switch (kind_) {
    case Kind::Float:
        return float_;
    case Kind::Unsigned:
        return static_cast<double>(unsigned_);
    case Kind::Text:
        return 0.0;
    default:
        return static_cast<double>(signed_);
    }
}

std::string PrintfArg::AsText() const
{
    switch (kind_) {
    case Kind::Text:
        return std::string(text_);
    case Kind::Char:
        return std::string(1, static_cast<char>(signed_));
    case Kind::Float:
        // Floats go through FloatToText, so "%s" of 0.1 gives "0.1".
        return FloatToText(float_);
    case Kind::Unsigned:
        return std::to_string(unsigned_);
    default:
        return std::to_string(signed_);
    }
}

std::string FormatPrintfArgs(std::string_view format, const PrintfArg* args, std::size_t count)
{
    std::string out;
    std::size_t next = 0;
    // Missing arguments become empty text: numeric conversions then read 0 and "%s" prints
    // nothing.
    const auto take = [&]() -> PrintfArg { return next < count ? args[next++] : PrintfArg(std::string_view()); };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        const std::size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        Conversion c;
        // Flags come in any order; '#' is accepted and ignored.
        for (; i < format.size(); ++i) {
            const char f = format[i];
            if (f == '-') c.left = true;
            else if (f == '+') c.plus = true;
            else if (f == ' ') c.space = true;
            else if (f == '0') c.zero = true;
            else if (f != '#') break;
        }
        // A '*' width comes from the next argument; a negative one left-justifies with its
        // absolute value.
        if (i < format.size() && format[i] == '*') {
            ++i;
            const long long w = take().AsSigned();
            c.left = c.left || w < 0;
            c.width = static_cast<int>(std::min<long long>(std::llabs(w), 100000));
        } else {
            c.width = ReadCount(format, i);
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (i < format.size() && format[i] == '*') {
                ++i;
                const long long p = take().AsSigned();
                // A negative '*' precision counts as none.
                c.precision = p < 0 ? -1 : static_cast<int>(std::min<long long>(p, 100000));
            } else {
                c.precision = ReadCount(format, i);
            }
        }
        while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
            ++i;
        // An unknown conversion, or a format that ends inside a specification, is copied out
        // verbatim from its '%': "%y" stays "%y".
        if (i >= format.size() || std::string_view("diuxXocsfFeEgG").find(format[i]) == std::string_view::npos) {
            out += format.substr(start, i < format.size() ? i - start + 1 : i - start);
            continue;
        }
        c.type = format[i];
        out += FormatConversion(take(), c);
    }
    return out;
}

} // namespace Utils
