// Header arithmetic: digit masks and operator chains in both forms.
#include "segy/Headerarithmetic.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the table: integerForm sends the value through ApplyHeaderOperationInt after
// truncation to int32, otherwise through ApplyHeaderOperation, and expected is compared as a
// double either way.
struct OperationCase {
    bool integerForm;
    double value;
    std::string text;
    double expected;
};

std::vector<OperationCase> OperationCases()
{
    // Worked rows: '*0.01+5' on 1234 is 12.34 + 5 = 17.34. A sign after an operator signs the
    // number and then acts again, so '*-1' on 5 is -5 - 1 = -6. A text not starting with an
    // operator leaves the value alone, and a missing number reads 0, so '*abc' gives 0. A mask's #
    // picks digits by its character position, so '*2#' on 123456 gives the third digit, 3. The
    // sign of -45 takes the first position, and the integer form ignores masks.
    return {
        {false, 1234, "*10", 12340},
        {false, 1234, "/4", 308.5},
        {false, 1234, "+-1", 1232},
        {false, 1234, "*0.01+5", 17.34},
        {false, 1234, "2*3", 1234},
        {false, 1234, "", 1234},
        {false, 1234, "*abc", 0},
        {false, 5, "*-1", -6},
        {false, 5, "*1e-3", 5 * 0.001 - 3}, // the exponent's sign acts as well
        {false, 123456, "###", 123},
        {false, 123456, "   ###", 456},
        {false, 123456, "##  ##", 12},
        {false, 123456, "##########", 123456},
        {false, 123456, "*2#", 3},
        {false, -45, "##", -4},
        {false, -45, "#", 0},
        {false, 12.7, "##", 13},
        {false, 10, "*.5", 5},
        {false, 10, "*1e", 10},
        {false, 10, "* 2", 20},
        {false, 10, "*0x10", 0},   // no hexadecimal
        {false, 10, "*inf", 0},    // no infinity
        {false, 10, "*nan", 0},
        {false, 10, "*1e-400", 10 * 0.0 - 400},
        {true, 250, "/100", 2},
        {true, 250, "*-1", -251},
        {true, 250, "##", 250},
        {true, 250, "*2#", 500},
        {true, -250, "/100", -2},
        {true, 2000000000, "*2", std::numeric_limits<std::int32_t>::max()},
        {true, -2000000000, "*2", std::numeric_limits<std::int32_t>::min()},
        {true, 250, "x", 250},
    };
}

double Apply(const OperationCase& c)
{
    if (c.integerForm) {
        auto v = static_cast<std::int32_t>(c.value);
        ApplyHeaderOperationInt(v, c.text);
        return v;
    }
    double v = c.value;
    ApplyHeaderOperation(v, c.text);
    return v;
}

TEST(HeaderArithmetic, OperationTable)
{
    for (const OperationCase& c : OperationCases())
        EXPECT_DOUBLE_EQ(Apply(c), c.expected) << (c.integerForm ? "integer " : "double ") << c.value << " '"
                                                << c.text << "'";
}

// Under a comma-decimal locale, '.' still parses. '*0,5' multiplies by 0, since the number stops
// at the comma: 1234 × 0 = 0.
TEST(HeaderArithmetic, NumbersDoNotFollowTheLocale)
{
    TestSupport::CommaLocale comma;
    double v = 1234;
    ApplyHeaderOperation(v, "*0.01+5");
    EXPECT_DOUBLE_EQ(v, 17.34);
    v = 1234;
    ApplyHeaderOperation(v, "*0,5"); // a comma ends the number
    EXPECT_EQ(v, 0.0);
}

TEST(HeaderArithmetic, DivisionByZeroAndOverflowAreErrorsInBothForms)
{
    // Each text must throw from both forms. '+1/0' shows that a failing later step fails the whole
    // chain, and '*1e300*1e300' overflows only at its second product.
    for (const std::string text : {"/0", "/0.0", "/abc", "+1/0", "*1e999", "*1e300*1e300"}) {
        double d = 10;
        EXPECT_THROW(ApplyHeaderOperation(d, text), HeaderArithmeticError) << text;
        std::int32_t i = 10;
        EXPECT_THROW(ApplyHeaderOperationInt(i, text), HeaderArithmeticError) << text;
    }
    double masked = 1e300; // a mask never divides
    ApplyHeaderOperation(masked, "#/0");
    EXPECT_EQ(masked, 1.0);
}

// Truncation is toward zero, values outside int32 clamp to its limits, and NaN gives 0.
TEST(HeaderArithmetic, TruncationHoldsTheIntegerRange)
{
    EXPECT_EQ(TruncateToInt32(12.9), 12);
    EXPECT_EQ(TruncateToInt32(-12.9), -12);
    EXPECT_EQ(TruncateToInt32(3e9), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TruncateToInt32(-3e9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace
