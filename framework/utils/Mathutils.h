// Rounding, the general linear least-squares fit with its Gauss-Jordan solver, polynomials,
// angles, and the maths functions checked for domain, singularity and overflow errors, which
// raise X_EMathError through MathErrorHook.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr double NULL_DOUBLE = -999999999.9;
inline constexpr double DEG_TO_RAD = 0.017453292519943295;
inline constexpr double RAD_TO_DEG = 57.29577951308232;
inline constexpr double GON_TO_RAD = 0.015707963267948967;
inline constexpr double RAD_TO_GON = 63.66197723675813;
inline constexpr double ARCSEC_TO_RAD = 4.8481368e-06;
inline constexpr double RAD_TO_ARCSEC = 206264.8067191503;

// A floating-point error.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's own maths error, raised by MathErrorHook.
class X_EMathError : public EMathError {
public:
    using EMathError::EMathError;
};

// Rounds to n decimals with halves towards plus infinity (2.5 gives 3, -2.5 gives -2).
double RoundToDecimals(double x, int n);
double RoundToInteger(double x);
// The largest d from limit down to 1 that divides value; 1 when limit < 1.
std::int64_t LargestDivisorAtMost(std::int64_t value, std::int64_t limit);

using Matrix = std::vector<std::vector<double>>;
using ExtendedMatrix = std::vector<std::vector<long double>>;
// Fills p[0..n-1] with the basis functions' values at x.
using BasisFunction = std::function<void(float x, double p[], int n)>;

// General linear least squares over n points: the coefficients a[j] whose ia[j] is non-zero are
// fitted, the others keep their values. covar (made ma x ma when smaller) is left holding the
// inverse of the normal matrix in its first mfit rows and columns. Unless silent, a failure is
// shown in an error box. False when nothing is to be fitted or the matrix is singular.
bool FitLinearLeastSquares(const double x[], const double y[], const double sig[], int n, double a[],
                           const int ia[], int ma, Matrix& covar, const BasisFunction& basis, bool silent);

// Gauss-Jordan elimination with full pivoting on the n x n block of a and the n x m right-hand
// sides b: a becomes its inverse and b the solutions. False (with "Singular matrix" unless
// silent) on a singular matrix.
bool GaussJordanSolve(Matrix& a, int n, ExtendedMatrix& b, int m, bool silent);

// p[0] = 1, p[i] = x p[i-1].
void PolynomialBasis(float x, double p[], int n);
// k[0] + k[1] x + ... + k[n-1] x^(n-1) by Horner's scheme.
double EvaluatePolynomial(float x, const double k[], int n);
// The line through two points; slope 0 when x1 = x2.
void LineThroughPoints(double x1, double y1, double x2, double y2, double& slope, double& intercept);
// Brings value into [0, period), then moves it by a period towards previous when they lie more
// than 3/4 of a period apart (previous NULL_DOUBLE: no reference).
void UnwrapAngle(double& value, double previous, double period);

// ---- The math-error hook -------------------------------------------------------------------------

enum class MathErrorKind { Domain, Singularity, Overflow, Underflow, TotalLoss, PartialLoss };

// What a maths function reports about a failed call.
struct MathErrorRecord {
    MathErrorKind kind = MathErrorKind::Domain;
    std::string functionName;
    double arg1 = 0.0;
    double arg2 = 0.0;
};

// The kind's name: "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW", "TLOSS" or "PLOSS".
const char* MathErrorKindName(MathErrorKind kind);

// Raises X_EMathError "Math error type <kind>: <function>; <arg1>, <arg2>" for the kinds DOMAIN,
// SING, OVERFLOW, UNDERFLOW and TLOSS; returns 0 for any other kind.
int MathErrorHook(const MathErrorRecord& record);

// The maths functions, checked: a domain error, a pole or an overflow goes to MathErrorHook. An
// underflow is no error: its result (0 or a tiny value) stands. Each of those errors yields a NaN
// or an infinity, so a finite result is returned at once and only another one is looked into.
namespace Utils {

namespace Detail {
using MathFunction = double (*)(double, double);
// Computes function(x, y) again with the error state cleared and hands a domain error, a pole or
// an overflow to MathErrorHook; otherwise (a NaN or an infinity that came in) its result.
double Recheck(const char* name, MathFunction function, double x, double y);

template <class Function>
double Checked(const char* name, double x, double y, Function function)
{
    const double result = function(x, y);
    return std::isfinite(result) ? result : Recheck(name, function, x, y);
}
} // namespace Detail

inline double Sqrt(double x)
{
    return Detail::Checked("sqrt", x, 0, [](double a, double) { return std::sqrt(a); });
}

inline double Exp(double x)
{
    return Detail::Checked("exp", x, 0, [](double a, double) { return std::exp(a); });
}

inline double Log(double x)
{
    return Detail::Checked("log", x, 0, [](double a, double) { return std::log(a); });
}

inline double Log10(double x)
{
    return Detail::Checked("log10", x, 0, [](double a, double) { return std::log10(a); });
}

inline double Pow(double x, double y)
{
    return Detail::Checked("pow", x, y, [](double a, double b) { return std::pow(a, b); });
}

inline double Sin(double x)
{
    return Detail::Checked("sin", x, 0, [](double a, double) { return std::sin(a); });
}

inline double Cos(double x)
{
    return Detail::Checked("cos", x, 0, [](double a, double) { return std::cos(a); });
}

inline double Tan(double x)
{
    return Detail::Checked("tan", x, 0, [](double a, double) { return std::tan(a); });
}

inline double Asin(double x)
{
    return Detail::Checked("asin", x, 0, [](double a, double) { return std::asin(a); });
}

inline double Acos(double x)
{
    return Detail::Checked("acos", x, 0, [](double a, double) { return std::acos(a); });
}

inline double Atan(double x)
{
    return Detail::Checked("atan", x, 0, [](double a, double) { return std::atan(a); });
}

inline double Atan2(double y, double x)
{
    return Detail::Checked("atan2", y, x, [](double a, double b) { return std::atan2(a, b); });
}

inline double Sinh(double x)
{
    return Detail::Checked("sinh", x, 0, [](double a, double) { return std::sinh(a); });
}

inline double Cosh(double x)
{
    return Detail::Checked("cosh", x, 0, [](double a, double) { return std::cosh(a); });
}

inline double Fmod(double x, double y)
{
    return Detail::Checked("fmod", x, y, [](double a, double b) { return std::fmod(a, b); });
}

inline double Hypot(double x, double y)
{
    return Detail::Checked("hypot", x, y, [](double a, double b) { return std::hypot(a, b); });
}

} // namespace Utils
