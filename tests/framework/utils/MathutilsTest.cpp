/*
 * Tests rounding, small integer and polynomial helpers, angle unwrapping, Gauss-Jordan solving
 * with inversion, weighted linear least squares with fixed coefficients, and the checked math
 * wrappers that throw on domain, singularity and overflow errors. Failure messages go through the
 * message box hook, which MessageBoxRecorder captures for exact comparison; a true last argument
 * to the solver or the fit keeps them from being shown.
 */
#include "framework/utils/Mathutils.h"

#include "framework/utils/Hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Installs a recording hook for its lifetime and removes it when destroyed, so a failing test
// leaves no hook for the tests after it.
class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        Utils::SetMessageBoxHook([this](const std::string& text, int, int) {
            shown.push_back(text);
            return 1;
        });
    }
    ~MessageBoxRecorder() { Utils::SetMessageBoxHook(nullptr); }
    std::vector<std::string> shown;
};

TEST(Mathutils, RoundingTakesHalvesTowardsPlusInfinity)
{
    struct Case {
        double x;
        int n;
        double expected;
    };
    // Halves go up: 2.5 gives 3 but -2.5 gives -2; 1.005 is stored slightly below 1.005, so it
    // rounds down to 1.0.
    const Case cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {1.005, 2, 1.0}, {-0.125, 2, -0.12}, {0.125, 2, 0.13}, {1.2344, 3, 1.234}, {-1.5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected) << c.x << ", " << c.n;
    EXPECT_EQ(RoundToInteger(2.5), 3);
    EXPECT_EQ(RoundToInteger(-2.5), -2);
    EXPECT_EQ(RoundToInteger(-2.6), -3);
    // The largest double below one half must give 0, although 0.49999999999999994 + 0.5 rounds to
    // exactly 1.0 in double arithmetic.
    EXPECT_EQ(RoundToInteger(0.49999999999999994), 0);
}

TEST(Mathutils, SmallHelpers)
{
    // 12 has 4 as its largest divisor up to 5, a prime only 1, a limit of 0 gives 1, and 0 gives
    // the limit itself.
    EXPECT_EQ(LargestDivisorAtMost(12, 5), 4);
    EXPECT_EQ(LargestDivisorAtMost(13, 5), 1);
    EXPECT_EQ(LargestDivisorAtMost(12, 0), 1);
    EXPECT_EQ(LargestDivisorAtMost(0, 7), 7);

    double slope = -1, intercept = -1;
    LineThroughPoints(1, 2, 3, 6, slope, intercept);
    EXPECT_EQ(slope, 2);
    EXPECT_EQ(intercept, 0);
    // With equal x values the line is taken as horizontal through the second point: slope 0,
    // intercept 9.
    LineThroughPoints(4, 2, 4, 9, slope, intercept);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(intercept, 9);

    double p[4];
    PolynomialBasis(2.0f, p, 4);
    EXPECT_EQ(p[3], 8);
    PolynomialBasis(0.1f, p, 2);
    EXPECT_EQ(p[1], static_cast<double>(0.1f)); // x arrives in single precision
    const double k[] = {1, 2, 3};
    // The sum is k[i] x^i over the given count: 1 + 2 x 2 + 3 x 4 = 17, and a count of 0 gives 0.
    EXPECT_EQ(EvaluatePolynomial(2.0f, k, 3), 17);
    EXPECT_EQ(EvaluatePolynomial(2.0f, k, 0), 0);
}

TEST(Mathutils, UnwrapAngle)
{
    struct Case {
        double value, previous, period, expected;
    };
    // With a previous angle the value moves one period towards it when more than three quarters of
    // a period away; without one, NULL_DOUBLE, it is brought into 0 to 360.
    const Case cases[] = {
        {350, 10, 360, -10}, {370, NULL_DOUBLE, 360, 10}, {-30, 0, 360, -30}, {-30, NULL_DOUBLE, 360, 330},
        {280, 10, 360, 280}, // exactly 3/4 of a period apart: left alone
        {10, 350, 360, 370},
    };
    for (const Case& c : cases) {
        double value = c.value;
        UnwrapAngle(value, c.previous, c.period);
        EXPECT_EQ(value, c.expected) << c.value << " after " << c.previous;
    }
}

// Multiplies the original by the claimed inverse and expects the identity to within 1e-12.
void ExpectInverse(const Matrix& original, const Matrix& inverse)
{
    const std::size_t n = original.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            double sum = 0;
            for (std::size_t k = 0; k < n; ++k)
                sum += original[i][k] * inverse[k][j];
            EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-12) << i << "," << j;
        }
}

TEST(Mathutils, GaussJordanSolvesAndInverts)
{
    const Matrix original = {{4, -2, 1}, {-2, 4, -2}, {1, -2, 4}};
    Matrix a = original;
    ExtendedMatrix b = {{11}, {-16}, {17}};
    // The solver overwrites a with its inverse and b with the solution; 4 x 1 - 2 x (-2) + 1 x 3 =
    // 11 confirms the first row.
    ASSERT_TRUE(GaussJordanSolve(a, 3, b, 1, false));
    EXPECT_NEAR(static_cast<double>(b[0][0]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(b[1][0]), -2, 1e-12);
    EXPECT_NEAR(static_cast<double>(b[2][0]), 3, 1e-12);
    ExpectInverse(original, a);

    // A matrix that needs row and column interchanges.
    const Matrix permuted = {{0, 0, 2}, {0, 3, 0}, {5, 0, 1}};
    a = permuted;
    b = {{2}, {3}, {6}};
    ASSERT_TRUE(GaussJordanSolve(a, 3, b, 1, true));
    EXPECT_NEAR(static_cast<double>(b[0][0]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(b[1][0]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(b[2][0]), 1, 1e-12);
    ExpectInverse(permuted, a);
}

TEST(Mathutils, SingularMatrixIsReportedUnlessSilent)
{
    MessageBoxRecorder boxes;
    Matrix a = {{1, 2}, {2, 4}};
    ExtendedMatrix b = {{1}, {2}};
    EXPECT_FALSE(GaussJordanSolve(a, 2, b, 1, false));
    a = {{1, 2}, {2, 4}};
    // Only the first, non-silent call shows "Singular matrix"; this one and the NaN matrix fail
    // quietly.
    EXPECT_FALSE(GaussJordanSolve(a, 2, b, 1, true));
    a = {{NAN, 1}, {1, NAN}};
    EXPECT_FALSE(GaussJordanSolve(a, 2, b, 1, true));
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Singular matrix"});
}

TEST(Mathutils, FitStraightLineAndFixedCoefficients)
{
    const double x[] = {0, 1, 2, 3};
    const double y[] = {5, 7, 9, 11};
    const double sig[] = {1, 1, 1, 1};
    Matrix covar;

    double a[] = {0, 0};
    const int both[] = {1, 1};
    ASSERT_TRUE(FitLinearLeastSquares(x, y, sig, 4, a, both, 2, covar, PolynomialBasis, false));
    EXPECT_NEAR(a[0], 5, 1e-12);
    EXPECT_NEAR(a[1], 2, 1e-12);
    EXPECT_NEAR(covar[0][0], 0.7, 1e-12); // inverse of the normal matrix {{4, 6}, {6, 14}}

    // The intercept fixed at 4: the slope fits y - 4 = 1 + 2x through the origin.
    double fixed[] = {4, 0};
    const int slopeOnly[] = {0, 1};
    ASSERT_TRUE(FitLinearLeastSquares(x, y, sig, 4, fixed, slopeOnly, 2, covar, PolynomialBasis, false));
    EXPECT_EQ(fixed[0], 4);
    // Through the origin the slope is sum x(y - 4) / sum x^2 = (0 + 3 + 10 + 21) / 14, and the
    // unfitted intercept keeps its 4.
    EXPECT_NEAR(fixed[1], 34.0 / 14.0, 1e-12);

    const double px[] = {-1, 0, 1, 2, 3};
    const double py[] = {6, 3, 2, 3, 6}; // 3 - 2x + x^2
    const double psig[] = {1, 1, 1, 1, 1};
    double q[] = {0, 0, 0};
    const int all[] = {1, 1, 1};
    ASSERT_TRUE(FitLinearLeastSquares(px, py, psig, 5, q, all, 3, covar, PolynomialBasis, true));
    EXPECT_NEAR(q[0], 3, 1e-9);
    EXPECT_NEAR(q[1], -2, 1e-9);
    EXPECT_NEAR(q[2], 1, 1e-9);
}

TEST(Mathutils, FitFailures)
{
    MessageBoxRecorder boxes;
    const double x[] = {2, 2, 2};
    const double y[] = {1, 2, 3};
    const double sig[] = {1, 1, 1};
    double a[] = {7, 8};
    const int none[] = {0, 0};
    const int both[] = {1, 1};
    Matrix covar;
    // No coefficient marked for fitting, then points all at x = 2 that make the normal matrix
    // singular; the silent third call adds no message, and a keeps its values.
    EXPECT_FALSE(FitLinearLeastSquares(x, y, sig, 3, a, none, 2, covar, PolynomialBasis, false));
    EXPECT_FALSE(FitLinearLeastSquares(x, y, sig, 3, a, both, 2, covar, PolynomialBasis, false));
    EXPECT_FALSE(FitLinearLeastSquares(x, y, sig, 3, a, none, 2, covar, PolynomialBasis, true));
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"No parameters to be fitted in routine lfit", "Singular matrix"}));
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a[1], 8);
}

TEST(Mathutils, CheckedFunctionsRaiseMathErrors)
{
    // Runs a call and returns the text of the X_EMathError it throws, of the form "Math error type
    // KIND: function; first argument, second argument", or "no error".
    const auto message = [](auto call) -> std::string {
        try {
            call();
        } catch (const X_EMathError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([] { Utils::Log(-1); }), "Math error type DOMAIN: log; -1, 0");
    EXPECT_EQ(message([] { Utils::Log(0); }), "Math error type SING: log; 0, 0");
    EXPECT_EQ(message([] { Utils::Exp(1000); }), "Math error type OVERFLOW: exp; 1000, 0");
    EXPECT_EQ(message([] { Utils::Pow(0, -1); }), "Math error type SING: pow; 0, -1");
    EXPECT_EQ(message([] { Utils::Pow(-8, 0.5); }), "Math error type DOMAIN: pow; -8, 0.5");
    EXPECT_EQ(message([] { Utils::Fmod(1, 0); }), "Math error type DOMAIN: fmod; 1, 0");
    EXPECT_EQ(message([] { Utils::Sqrt(-1); }), "Math error type DOMAIN: sqrt; -1, 0");
    EXPECT_EQ(message([] { Utils::Acos(2); }), "Math error type DOMAIN: acos; 2, 0");
    EXPECT_EQ(message([] { Utils::Cosh(1000); }), "Math error type OVERFLOW: cosh; 1000, 0");

    EXPECT_EQ(Utils::Exp(-1000), 0); // underflow is no error
    EXPECT_EQ(Utils::Pow(10, -400), 0);
    EXPECT_EQ(Utils::Sqrt(4), 2);
    EXPECT_DOUBLE_EQ(Utils::Atan2(1, 1), M_PI / 4);

    // Called directly, the hook throws for underflow and total loss but returns 0 for partial
    // loss; large arguments print in E form.
    EXPECT_EQ(message([] { MathErrorHook({MathErrorKind::Underflow, "f", 1.5, 2}); }),
              "Math error type UNDERFLOW: f; 1.5, 2");
    EXPECT_EQ(message([] { MathErrorHook({MathErrorKind::TotalLoss, "sin", 1e20, 0}); }),
              "Math error type TLOSS: sin; 1E20, 0");
    EXPECT_EQ(MathErrorHook({MathErrorKind::PartialLoss, "sin", 1, 0}), 0);
    EXPECT_THROW(Utils::Log(-1), EMathError);
}

} // namespace
