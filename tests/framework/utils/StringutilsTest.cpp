/*
 * Checks the string helpers: number parsing with defaults, splitting, C-buffer tokenising,
 * trailing numbers, count phrases and Latin-1/UTF-8 conversion. Each is tried with ordinary inputs
 * and with empty, malformed or overflowing ones.
 */
#include "framework/utils/Stringutils.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(Stringutils, StrToFloatDotIgnoresTheLocale)
{
    // CommaLocale is held for this scope. "1,5" must still fail and "1.5" pass, which only a parse
    // tied to the dot gives.
    TestSupport::CommaLocale comma;
    EXPECT_EQ(StrToFloatDot("1.5", -1), 1.5);
    EXPECT_EQ(StrToFloatDot("-2.5e-3", -1), -0.0025);
    // The whole text must be one finite number; infinities, NaN, trailing text and a second number
    // all give the default.
    for (const char* text : {"1,5", "", "inf", "nan", "-INF", "1.5x", "1.5 2", "abc"})
        EXPECT_EQ(StrToFloatDot(text, -1), -1) << '"' << text << '"';
}

TEST(Stringutils, StrToIntDefault)
{
    EXPECT_EQ(StrToIntDefault("42", -1), 42);
    // The $ and 0x prefixes read the rest as hexadecimal; a value beyond int range gives the
    // default.
    EXPECT_EQ(StrToIntDefault("$ff", -1), 255);
    EXPECT_EQ(StrToIntDefault("0x10", -1), 16);
    EXPECT_EQ(StrToIntDefault("4.2", -1), -1);
    EXPECT_EQ(StrToIntDefault("99999999999", -1), -1);
}

TEST(Stringutils, SplitString)
{
    EXPECT_EQ(SplitString("a,,b,", ',', false), (Strings{"a", "", "b", ""}));
    // Empty fields are kept, a trailing one too, and empty text gives one empty field rather than
    // none.
    EXPECT_EQ(SplitString("", ',', false), (Strings{""}));
    EXPECT_EQ(SplitString(" x ", ',', false), (Strings{" x "}));
    EXPECT_EQ(SplitString(" x ", ',', true), (Strings{"x"}));
    // Trimming strips spaces, tabs and carriage returns around each field.
    EXPECT_EQ(SplitString(" 2 .\t4\r", '.', true), (Strings{"2", "4"}));
}

TEST(Stringutils, SplitAtFirst)
{
    std::string head, tail;
    SplitAtFirst("one two three", head, tail, ' ', false);
    EXPECT_EQ(head, "one");
    EXPECT_EQ(tail, "two three");
    SplitAtFirst("single", head, tail, ' ', false);
    EXPECT_EQ(head, "single");
    EXPECT_EQ(tail, "");
    SplitAtFirst("", head, tail, ' ', false);
    EXPECT_EQ(head, "");
    EXPECT_EQ(tail, "");
    SplitAtFirst(" k = v ", head, tail, '=', true);
    EXPECT_EQ(head, "k");
    EXPECT_EQ(tail, "v");
}

TEST(Stringutils, TokenizeCSkipsRunsOfDelimitersAndStaysInItsBuffers)
{
    char a[256] = "", b[256] = "", c[256] = "";
    char* out[] = {a, b, c};
    // Runs of delimiters count as one gap and leading ones are skipped; asking for more tokens
    // than the text holds returns false.
    EXPECT_TRUE(TokenizeC("  12, 7.5", out, 256, 2, " ,\t"));
    EXPECT_STREQ(a, "12");
    EXPECT_STREQ(b, "7.5");
    EXPECT_FALSE(TokenizeC("  12, 7.5", out, 256, 3, " ,\t"));
    EXPECT_TRUE(TokenizeC("1,2,3\r\n", out, 256, 3, " ,\t"));
    EXPECT_STREQ(c, "3\r\n"); // the line end stays on the last token

    // The buffers hold no terminator beforehand, so the checks show a long token is cut to size
    // minus one characters and terminated: "abcdefgh" into 4 bytes gives "abc".
    char small[2][4] = {{'x', 'x', 'x', 'x'}, {'x', 'x', 'x', 'x'}};
    char* cut[] = {small[0], small[1]};
    EXPECT_TRUE(TokenizeC("abcdefgh xy", cut, 4, 2, " "));
    EXPECT_STREQ(small[0], "abc");
    EXPECT_STREQ(small[1], "xy");
}

TEST(Stringutils, TrailingNumber)
{
    // Only trailing digits count, leading zeros included; no digits, or a value past 2147483647,
    // gives -1.
    const std::pair<const char*, int> cases[] = {
        {"abc123", 123}, {"123", 123}, {"12a", -1}, {"", -1}, {"v007", 7}, {"x99999999999", -1}, {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrailingNumber(text), expected) << text;
}

TEST(Stringutils, CountText)
{
    EXPECT_EQ(CountText(1, "replacement"), "1 replacement");
    EXPECT_EQ(CountText(3, "replacement"), "3 replacements");
    // Zero takes the plural; an empty word leaves the bare number.
    EXPECT_EQ(CountText(0, "replacement"), "0 replacements");
    EXPECT_EQ(CountText(2, "match", "matches"), "2 matches");
    EXPECT_EQ(CountText(5, ""), "5");
}

TEST(Stringutils, Latin1AndUtf8)
{
    // Each byte from 0x80 up becomes two bytes and back again. A character outside Latin-1, or a
    // byte that is not valid UTF-8, becomes '?'.
    EXPECT_EQ(Latin1ToUtf8("S\xE9v\xB5"), "S\xC3\xA9v\xC2\xB5");
    EXPECT_EQ(Utf8ToLatin1("S\xC3\xA9v\xC2\xB5"), "S\xE9v\xB5");
    EXPECT_EQ(Utf8ToLatin1("\xE2\x82\xAC!"), "?!"); // the euro sign is not in Latin-1
    EXPECT_EQ(Utf8ToLatin1("a\xFF" "b"), "a?b");
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9"));
    EXPECT_FALSE(IsValidUtf8("S\xE9v"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")); // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
}

} // namespace
