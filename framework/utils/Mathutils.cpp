/*
 * Implements rounding, a weighted general linear least-squares fit, polynomial, line and angle
 * helpers, and the error path of the checked maths functions. FitLinearLeastSquares builds the
 * normal equations for the fitted coefficients in covar and a one-column beta. GaussJordanSolve
 * then picks each pivot through FindPivot, inverts covar in place and solves beta. Recheck
 * classifies a non-finite result and passes it to MathErrorHook, which throws X_EMathError.
 */
#include "framework/utils/Mathutils.h"

#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <utility>

namespace {

void ShowUnlessSilent(const char* text, bool silent)
{
    if (!silent)
        ShowError(text, 0);
}

// Finds the largest element among the rows not yet pivoted and the columns never pivoted, a later
// element winning a tie. False when a column was pivoted twice or no element qualifies.
bool FindPivot(const Matrix& a, int n, const std::vector<int>& pivotCount, int& row, int& column)
{
    // Starting at 0 with >= lets a zero element still be chosen, so an all-zero remaining block is
    // caught by the caller's test of the chosen element for 0.
    double largest = 0.0;
    row = column = -1;
    for (int j = 0; j < n; ++j) {
        if (pivotCount[j] == 1)
            continue;
        for (int k = 0; k < n; ++k) {
            if (pivotCount[k] == 0) {
                if (std::fabs(a[j][k]) >= largest) {
                    largest = std::fabs(a[j][k]);
                    row = j;
                    column = k;
                }
            } else if (pivotCount[k] > 1) {
                return false;
            }
        }
    }
    return row >= 0;
}

} // namespace

double RoundToDecimals(double x, int n)
{
    // 1.2345 with n = 2 scales to 123.45, rounds to 123 and gives 1.23; n = -1 rounds to tens.
    const double s = Utils::Pow(10.0, n);
    return RoundToInteger(x * s) / s;
}

double RoundToInteger(double x)
{
    const double lower = std::floor(x);
    return x - lower < 0.5 ? lower : std::ceil(x);
}

std::int64_t LargestDivisorAtMost(std::int64_t value, std::int64_t limit)
{
    // Counting down makes the first hit the largest: value 12 with limit 5 tries 5, then returns
    // 4. A value of 0 returns limit itself.
    for (std::int64_t d = limit; d >= 1; --d)
        if (value % d == 0)
            return d;
    return 1;
}

bool FitLinearLeastSquares(const double x[], const double y[], const double sig[], int n, double a[],
                           const int ia[], int ma, Matrix& covar, const BasisFunction& basis, bool silent)
{
    std::vector<int> fitted;
    for (int j = 0; j < ma; ++j)
        if (ia[j])
            fitted.push_back(j);
    const int mfit = static_cast<int>(fitted.size());
    if (mfit == 0) {
        ShowUnlessSilent("No parameters to be fitted in routine lfit", silent);
        return false;
    }
    // covar only grows, and only its top-left mfit block is cleared and used.
    if (static_cast<int>(covar.size()) < ma)
        covar.resize(ma);
    for (auto& row : covar)
        if (static_cast<int>(row.size()) < ma)
            row.resize(ma);
    for (int l = 0; l < mfit; ++l)
        for (int m = 0; m < mfit; ++m)
            covar[l][m] = 0.0;
    ExtendedMatrix beta(mfit, std::vector<long double>(1, 0.0L));

    std::vector<double> values(ma);
    for (int i = 0; i < n; ++i) {
        basis(static_cast<float>(x[i]), values.data(), ma);
        double ym = y[i];
        // Held coefficients are subtracted from the target first, so only the free ones are solved
        // for.
        for (int j = 0; j < ma; ++j)
            if (!ia[j])
                ym -= a[j] * values[j];
        // Weight 1/sigma^2: a point with sig 0.5 counts four times as much as one with sig 1.
        const double w = 1.0 / sig[i] / sig[i];
        for (int l = 0; l < mfit; ++l) {
            const int j = fitted[l];
            // Only the lower triangle is summed; the loop below mirrors it.
            for (int m = 0; m <= l; ++m)
                covar[l][m] += values[j] * w * values[fitted[m]];
            beta[l][0] += ym * w * values[j];
        }
    }
    for (int l = 1; l < mfit; ++l)
        for (int m = 0; m < l; ++m)
            covar[m][l] = covar[l][m];

    if (!GaussJordanSolve(covar, mfit, beta, 1, silent))
        return false;
    for (int l = 0; l < mfit; ++l)
        a[fitted[l]] = static_cast<double>(beta[l][0]);
    return true;
}

bool GaussJordanSolve(Matrix& a, int n, ExtendedMatrix& b, int m, bool silent)
{
    std::vector<int> pivotCount(n, 0);
    std::vector<int> pivotRow(n), pivotColumn(n);
    for (int pass = 0; pass < n; ++pass) {
        int row = 0, column = 0;
        if (!FindPivot(a, n, pivotCount, row, column) || a[row][column] == 0.0) {
            ShowUnlessSilent("Singular matrix", silent);
            return false;
        }
        ++pivotCount[column];
        if (row != column) {
            for (int k = 0; k < n; ++k)
                std::swap(a[row][k], a[column][k]);
            for (int k = 0; k < m; ++k)
                std::swap(b[row][k], b[column][k]);
        }
        pivotRow[pass] = row;
        pivotColumn[pass] = column;
        const double inverse = 1.0 / a[column][column];
        // Setting the diagonal to 1 before scaling leaves 1/pivot there, building the inverse in
        // a's own storage.
        a[column][column] = 1.0;
        for (int k = 0; k < n; ++k)
            a[column][k] *= inverse;
        for (int k = 0; k < m; ++k)
            b[column][k] *= inverse;
        for (int other = 0; other < n; ++other) {
            if (other == column)
                continue;
            const double factor = a[other][column];
            // Likewise this entry ends as -factor/pivot, the matching entry of the inverse.
            a[other][column] = 0.0;
            for (int k = 0; k < n; ++k)
                a[other][k] -= a[column][k] * factor;
            for (int k = 0; k < m; ++k)
                b[other][k] -= b[column][k] * factor;
        }
    }
    // Row interchanges show up as column interchanges of the inverse, undone here in reverse order
    // of the passes.
    for (int pass = n - 1; pass >= 0; --pass)
        if (pivotRow[pass] != pivotColumn[pass])
            for (int k = 0; k < n; ++k)
                std::swap(a[k][pivotRow[pass]], a[k][pivotColumn[pass]]);
    return true;
}

void PolynomialBasis(float x, double p[], int n)
{
    if (n < 1)
        return;
    p[0] = 1.0;
    for (int i = 1; i < n; ++i)
        p[i] = x * p[i - 1];
}

double EvaluatePolynomial(float x, const double k[], int n)
{
    if (n < 1)
        return 0.0;
    // Horner from the top coefficient: k = {1, 2, 3} at x = 2 gives r = 3, then 8, then 17.
    double r = k[n - 1];
    for (int i = n - 2; i >= 0; --i)
        r = x * r + k[i];
    return r;
}

void LineThroughPoints(double x1, double y1, double x2, double y2, double& slope, double& intercept)
{
    // Through (0, 1) and (2, 5): slope 2, intercept 1. Equal x values give the horizontal line y =
    // y2.
    slope = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
    intercept = y2 - x2 * slope;
}

void UnwrapAngle(double& value, double previous, double period)
{
    // Fmod keeps the sign of value, so -30 with period 360 becomes 330.
    value = Utils::Fmod(value, period);
    if (value < 0)
        value += period;
    if (previous == NULL_DOUBLE)
        return;
    // Period 360 gives a threshold of 270: value 330 after previous 10 differs by 320 and becomes
    // -30.
    const double d = 0.75 * period;
    if (value - previous > d)
        value -= period;
    else if (previous - value > d)
        value += period;
}

const char* MathErrorKindName(MathErrorKind kind)
{
    switch (kind) {
    case MathErrorKind::Domain: return "DOMAIN";
    case MathErrorKind::Singularity: return "SING";
    case MathErrorKind::Overflow: return "OVERFLOW";
    case MathErrorKind::Underflow: return "UNDERFLOW";
    case MathErrorKind::TotalLoss: return "TLOSS";
    default: return "PLOSS";
    }
}

int MathErrorHook(const MathErrorRecord& record)
{
    if (record.kind == MathErrorKind::PartialLoss)
        return 0;
    // For sqrt(-1) the message reads "Math error type DOMAIN: sqrt; -1, 0".
    throw X_EMathError(std::string("Math error type ") + MathErrorKindName(record.kind) + ": " +
                       record.functionName + "; " + Utils::FloatToText(record.arg1) + ", " +
                       Utils::FloatToText(record.arg2));
}

namespace Utils::Detail {

double Recheck(const char* name, MathFunction function, double x, double y)
{
    // Cleared first so only this second call's errors are seen.
    errno = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    const double result = function(x, y);
    const int error = errno;
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    MathErrorRecord record{MathErrorKind::Domain, name, x, y};
    // Checked in priority order: invalid, then pole, then overflow. A NaN or infinity that raised
    // none of these, such as one passed in, is returned as is.
    if (error == EDOM || (flags & FE_INVALID))
        record.kind = MathErrorKind::Domain;
    else if (flags & FE_DIVBYZERO)
        record.kind = MathErrorKind::Singularity;
    else if ((flags & FE_OVERFLOW) || (error == ERANGE && std::isinf(result)))
        record.kind = MathErrorKind::Overflow;
    else
        return result;
    MathErrorHook(record);
    return result;
}

} // namespace Utils::Detail
