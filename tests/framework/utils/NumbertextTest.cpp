/*
 * Checks text and number conversions under a comma locale: pattern formatting, fixed and 15-digit
 * general forms, strict parsing of decimals and of decimal or hexadecimal integers, prefix readers
 * and a printf-style formatter. Every output uses a point as separator. The strict parsers leave
 * the target untouched on failure, which the sentinels 42 and 99 detect.
 */
#include "framework/utils/Numbertext.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Utils;

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Every table runs under a locale whose decimal separator is the comma.
class Numbertext : public ::testing::Test {
protected:
    // Constructed before and destroyed after each test body, so every test runs with the comma
    // locale in force.
    TestSupport::CommaLocale comma_;
};

TEST_F(Numbertext, PatternsRoundHalvesAwayFromZeroOnFifteenDigits)
{
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    // Values are first taken to 15 significant digits, so 1.005 counts as an exact half and gives
    // 1.01, and a result rounding to zero drops its minus sign. "#" drops trailing zeros, a space
    // groups decimals, "E+" always signs the exponent while "E-" signs only negatives, and ";"
    // separates positive, negative and zero sections, a negative rounding to zero taking the
    // first.
    const Case cases[] = {
        {"0.00", 1.005, "1.01"},          {"0", 2.5, "3"},
        {"0", -2.5, "-3"},                {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},        {"0.000", 2.5, "2.500"},
        {"0.00", 999.995, "1000.00"},     {"0.00", 0.006, "0.01"},
        {"0.0", -0.04, "0.0"},            {"0.000", -0.0, "0.000"},
        {"0", 0.4, "0"},                  {"000", 7, "007"},
        {"000", 1234, "1234"},            {"00", 5, "05"},
        {"0.#", 2.0, "2"},                {"0.#", 2.25, "2.3"},
        {"0.#", -0.04, "0"},              {"0.0###", 0.5, "0.5"},
        {"0.0###", 1.23456, "1.2346"},    {"0.0###", 3.0, "3.0"},
        {"0.000 000", 1.2345678, "1.234 568"},
        {"0.000 000", -0.5, "-0.500 000"},
        {"0.0###E+0##", 0.00005, "5.0E-5"},
        {"0.0###E+0##", 12345.678, "1.2346E+4"},
        {"0.0###E+0##", 9.99996, "1.0E+1"},
        {"0.0###E+0##", 0.0, "0.0E+0"},
        {"0.0E-00", 123.0, "1.2E02"},
        {"0.0000;-0.0000", -1.23456, "-1.2346"},
        {"0.0000;-0.0000", 0.5, "0.5000"},
        {"0.0000;-0.0000", -0.00001, "0.0000"},
        {"0.0;(0.0);zero", -2.0, "(2.0)"},
        {"0.0;(0.0);zero", 0.01, "zero"},
        {"0.000", 1e20, "100000000000000000000.000"},
        {"0.0000000000", static_cast<double>(0.1f), "0.1000000015"},
        {"0", NaN, "NAN"},                {"0.0", -Inf, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " of " << c.value;
}

TEST_F(Numbertext, FixedDecimals)
{
    // A negative count of decimals is taken as 0, and 2.5 to no decimals gives 3.
    EXPECT_EQ(FormatFixed(2.5, 3), "2.500");
    EXPECT_EQ(FormatFixed(2.5, 0), "3");
    EXPECT_EQ(FormatFixed(0.000004, 5), "0.00000");
    EXPECT_EQ(FormatFixed(-1234.5678, 2), "-1234.57");
    EXPECT_EQ(FormatFixed(7.0, -1), "7");
}

TEST_F(Numbertext, GeneralFormHasFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* expected;
    };
    // Plain notation holds from 1E-5 up to 15 integer digits; 1E-6 and 1E15 switch to an exponent
    // without "+" or leading zeros, and -0 prints as 0.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {2.0, "2"},
        {-1234.5, "-1234.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1e-5, "0.00001"},
        {1e-6, "1E-6"},
        {-2.5e-7, "-2.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {Inf, "INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
}

TEST_F(Numbertext, ParseFloatTakesOnlyWholeDecimalNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Surrounding blanks are allowed, inner ones not; an underflowing exponent gives 0 while an
    // overflowing one fails, and infinities, NaN, hexadecimal and the comma are refused.
    const Case cases[] = {
        {"1.5", true, 1.5},    {" 1.5 ", true, 1.5}, {"-2e3", true, -2000}, {".5", true, 0.5},
        {"5.", true, 5},       {"+7", true, 7},      {"1e-999", true, 0},   {"1,5", false, 0},
        {"", false, 0},        {"inf", false, 0},    {"nan", false, 0},     {"infinity", false, 0},
        {"0x10", false, 0},    {"1.5x", false, 0},   {"1e", false, 0},      {"1e999", false, 0},
        {"-", false, 0},       {".", false, 0},      {"1 2", false, 0},     {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double value = 42;
        EXPECT_EQ(ParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 42) << '"' << c.text << '"';
    }
}

TEST_F(Numbertext, ParseIntegerReadsDecimalAndHexadecimal)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Hexadecimal, with "$" or "0x", is read as a 32-bit pattern, so $FFFFFFFF is -1, but nine
    // digits fail; decimal must fit in int32, and a sign may precede "$".
    const Case cases[] = {
        {"12", true, 12},
        {" 42 ", true, 42},
        {"-5", true, -5},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"0XFF", true, 255},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"1.0", false, 0},
        {"true", false, 0},
        {"", false, 0},
        {"0x", false, 0},
        {"- 1", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 99;
        EXPECT_EQ(ParseInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 99) << '"' << c.text << '"';
    }
}

TEST_F(Numbertext, LeadingNumbersReadAsFarAsTheyGo)
{
    // Reads the longest prefix that forms a number: an "e" without digits, a comma or a blank ends
    // it; no number, infinity or an overflowing exponent give 0.
    EXPECT_EQ(LeadingNumber("12abc"), 12);
    EXPECT_EQ(LeadingNumber("  -1.5e2xyz"), -150);
    EXPECT_EQ(LeadingNumber("1e"), 1);
    EXPECT_EQ(LeadingNumber("-2 3"), -2);
    EXPECT_EQ(LeadingNumber("1,5"), 1);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("inf"), 0);
    EXPECT_EQ(LeadingNumber("1e999"), 0);
    EXPECT_EQ(LeadingNumber("7.5\r\n"), 7.5);

    EXPECT_EQ(LeadingInteger("12.7"), 12);
    EXPECT_EQ(LeadingInteger(" -45x"), -45);
    EXPECT_EQ(LeadingInteger("+3"), 3);
    EXPECT_EQ(LeadingInteger("abc"), 0);
    // Out-of-range integer prefixes clamp to the int32 limits instead of failing.
    EXPECT_EQ(LeadingInteger("99999999999"), 2147483647);
    EXPECT_EQ(LeadingInteger("-99999999999"), std::numeric_limits<std::int32_t>::min());
}

TEST_F(Numbertext, PrintfFollowsPrintfWithAPoint)
{
    EXPECT_EQ(FormatPrintf("%03d-%03d", 1, 4), "001-004");
    EXPECT_EQ(FormatPrintf("%6.1f", 3.14159), "   3.1");
    EXPECT_EQ(FormatPrintf("%6.1f,L", -12.25), " -12.2,L"); // printf rounds the binary value: -12.25 is a tie, to even
    // Ties of the binary value go to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(FormatPrintf("%1.0f|%.0f", 2.5, 3.5), "2|4");
    EXPECT_EQ(FormatPrintf("%-16.0f|", 12.0), "12              |");
    EXPECT_EQ(FormatPrintf("%d.%02d", 2, 4), "2.04");
    EXPECT_EQ(FormatPrintf("Page %d of %.0f", 3, 7.0), "Page 3 of 7");
    EXPECT_EQ(FormatPrintf("%c.%dlf", '%', 3), "%.3lf");
    EXPECT_EQ(FormatPrintf("%.3lf", 1.23456), "1.235");
    EXPECT_EQ(FormatPrintf("%s, %s", "a", std::string("b")), "a, b");
    EXPECT_EQ(FormatPrintf("%5s|%-5s|%.2s", "ab", "cd", "xyz"), "   ab|cd   |xy");
    EXPECT_EQ(FormatPrintf("%x %X %o %u", 255, 255, 8, 7u), "ff FF 10 7");
    EXPECT_EQ(FormatPrintf("%+d % d %5d %-5d|", 5, 5, -42, 42), "+5  5   -42 42   |");
    EXPECT_EQ(FormatPrintf("%08.2f %f", -3.14159, 0.5), "-0003.14 0.500000");
    EXPECT_EQ(FormatPrintf("%e %g %g %G", 12345.678, 0.0001, 1e-5, 1e20), "1.234568e+04 0.0001 1e-05 1E+20");
    // "%%" prints a percent sign and "%*" takes the field width, here 5, from the next argument.
    EXPECT_EQ(FormatPrintf("%d%% %*d", 50, 5, 42), "50%    42");
    EXPECT_EQ(FormatPrintf("%5.1f|%f", NaN, -Inf), "  nan|-inf");
    // A conversion without an argument prints nothing, an unknown one or a trailing "%" is copied
    // literally, and a mismatched number is converted: 7.9 through %d gives 7, 2 through %f gives
    // 2.00.
    EXPECT_EQ(FormatPrintf("%d %s|", 1), "1 |");
    EXPECT_EQ(FormatPrintf("%y %"), "%y %");
    EXPECT_EQ(FormatPrintf("%d", 7.9), "7");
    EXPECT_EQ(FormatPrintf("%.2f", 2), "2.00");
}

} // namespace
