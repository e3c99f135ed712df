/*
 * Tests the spectral routines: the in-place complex FFT, the forward and inverse FFTs of a real
 * series, the inverse of a real even spectrum, spectrum products with their overflow guard, and
 * the NextFftLength and RoundAwayFromZero helpers. Real transforms work on n + 2 doubles that hold
 * bins 0 to n/2 as interleaved real and imaginary parts. The inverses apply no scaling, so a round
 * trip gives n times the series. Results are checked against inputs with known spectra, against a
 * direct long double evaluation of the definition, and against a plain radix-2 transform.
 */
#include "segy/Spectraltransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Holds n samples plus two more, because the forward real transform writes n/2 + 1 complex bins in
// place: n = 4 needs 6 doubles for bins 0, 1 and 2.
std::vector<double> Series(int n, double fill = 0.0)
{
    return std::vector<double>(static_cast<std::size_t>(n) + 2, fill);
}

using Values = std::vector<std::complex<long double>>;

// Value k of the transform by its definition, in long double: sum over j of x[j] exp(sign 2 pi i jk/n).
std::complex<long double> DftValue(const Values& x, int sign, std::size_t k)
{
    const std::size_t n = x.size();
    // The n roots of unity are cached per length and sign in a static map, so each later call for
    // another k reuses them; the table is filled only while it is shorter than n.
    static std::map<std::pair<std::size_t, int>, Values> rootsOf;
    Values& roots = rootsOf[{n, sign}];
    for (std::size_t r = roots.size(); r < n; ++r)
        roots.push_back(std::polar(1.0L, sign * 2 * 3.14159265358979323846264338327950288L * r / n));
    // Summing in long double keeps the reference's own rounding far below the 1e-12 tolerance.
    long double re = 0, im = 0;
    // r carries j·k mod n without forming the product and so stays inside the table: for n = 8 and
    // k = 3 it runs 0, 3, 6, 1, 4, 7, 2, 5.
    for (std::size_t j = 0, r = 0; j < n; ++j, r = (r + k) % n) {
        re += x[j].real() * roots[r].real() - x[j].imag() * roots[r].imag();
        im += x[j].real() * roots[r].imag() + x[j].imag() * roots[r].real();
    }
    return {re, im};
}

// The values compared with the definition: all of a short transform; of a long one the first and
// last eight and every 61st, which meet every residue of the power-of-two strides.
std::vector<std::size_t> CheckedValues(std::size_t count)
{
    std::vector<std::size_t> checked;
    // For 8192 values this keeps 0 to 7, 8184 to 8191 and every multiple of 61, about 150 values
    // instead of all of them.
    for (std::size_t k = 0; k < count; ++k)
        if (count <= 256 || k < 8 || k + 8 >= count || k % 61 == 0)
            checked.push_back(k);
    return checked;
}

// The largest difference between got and expected over the pairs, relative to the largest expected
// value.
double RelativeError(const std::vector<std::pair<double, long double>>& pairs)
{
    // Dividing by the largest expected magnitude lets one tolerance serve every length, even
    // though the values grow with n.
    long double difference = 0, largest = 0;
    for (const auto& [got, expected] : pairs) {
        difference = std::max(difference, std::fabs(got - expected));
        largest = std::max(largest, std::fabs(expected));
    }
    return static_cast<double>(difference / largest);
}

std::vector<double> RandomValues(std::size_t count, unsigned seed)
{
    // A fixed seed makes each case reproducible; callers derive the seed from n, so different
    // lengths get different data.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> values(count);
    for (double& v : values)
        v = value(random);
    return values;
}

TEST(SpectralTransforms, ForwardTransformOfASpikeAtZeroIsFlat)
{
    for (int n : {4, 8, 64}) {
        auto data = Series(n);
        data[0] = 1.0;
        RealFftForward(n, data.data(), -1);
        // Bin k sits at data[2k] and data[2k + 1]; for k = n/2 this reaches data[n + 1], the last
        // of the two extra values.
        for (int k = 0; k <= n / 2; ++k) {
            EXPECT_NEAR(data[2 * k], 1.0, 1e-14) << n << " bin " << k;
            EXPECT_NEAR(data[2 * k + 1], 0.0, 1e-14) << n << " bin " << k;
        }
    }
}

TEST(SpectralTransforms, ForwardTransformOfAConstantIsAllInTheZeroBin)
{
    const int n = 32;
    auto data = Series(n);
    for (int j = 0; j < n; ++j)
        data[j] = 2.5;
    RealFftForward(n, data.data(), -1);
    // Bin 0 is the sum of the series, 32 × 2.5 = 80; every other value, including the imaginary
    // parts of bins 0 and n/2, must be zero.
    EXPECT_NEAR(data[0], n * 2.5, 1e-12);
    for (int i = 1; i < n + 2; ++i)
        EXPECT_NEAR(data[i], 0.0, 1e-12) << i;
}

TEST(SpectralTransforms, ASpikeAtOneShowsTheNegativeKernelSign)
{
    const int n = 16;
    auto data = Series(n);
    data[1] = 1.0;
    RealFftForward(n, data.data(), -1);
    // A unit at index 1 gives bin k = exp(-2πik/n); with n = 16, bin 4 is 0 - 1i, which confirms
    // that sign -1 is the negative kernel.
    for (int k = 0; k <= n / 2; ++k) {
        EXPECT_NEAR(data[2 * k], std::cos(2 * kPi * k / n), 1e-14) << k;
        EXPECT_NEAR(data[2 * k + 1], -std::sin(2 * kPi * k / n), 1e-14) << k;
    }
}

// Every transform against the definition, to 1e-12 of the largest value, for every length from 4
// to 8192 and both signs of the complex kernel.
TEST(SpectralTransforms, TransformsAgreeWithTheDefinition)
{
    constexpr double kTolerance = 1e-12;
    for (int n = 4; n <= 8192; n *= 2) {
        const auto size = static_cast<std::size_t>(n);
        // The complex transform of n values.
        for (int sign : {-1, 1}) {
            // These are the interleaved real and imaginary parts of n complex values; x keeps a
            // copy because the transform overwrites data.
            std::vector<double> data = RandomValues(2 * size, n + sign);
            Values x(size);
            for (std::size_t j = 0; j < size; ++j)
                x[j] = {data[2 * j], data[2 * j + 1]};
            ComplexFft(n, data.data(), sign);
            std::vector<std::pair<double, long double>> pairs;
            for (std::size_t k : CheckedValues(size)) {
                const std::complex<long double> v = DftValue(x, sign, k);
                pairs.push_back({data[2 * k], v.real()});
                pairs.push_back({data[2 * k + 1], v.imag()});
            }
            EXPECT_LT(RelativeError(pairs), kTolerance) << "complex " << n << " sign " << sign;
        }

        // The forward transform of a real series: the first half of its complex transform.
        std::vector<double> data = RandomValues(size + 2, n);
        // The series is the first n values; the two extra values are only room for the output and
        // get overwritten.
        const Values series(data.begin(), data.begin() + n);
        RealFftForward(n, data.data(), -1);
        std::vector<std::pair<double, long double>> forward;
        // Only bins 0 to n/2 are returned, because the rest follow by conjugate symmetry, so only
        // those are compared.
        for (std::size_t k : CheckedValues(size / 2 + 1)) {
            const std::complex<long double> v = DftValue(series, -1, k);
            forward.push_back({data[2 * k], v.real()});
            forward.push_back({data[2 * k + 1], v.imag()});
        }
        EXPECT_LT(RelativeError(forward), kTolerance) << "forward " << n;

        // The inverse of a half spectrum, taken as Hermitian: n times the series.
        std::vector<double> half = RandomValues(size + 2, 3 * n);
        // The spectrum of a real series has real bins 0 and n/2, so their imaginary parts are
        // cleared before the full spectrum is built.
        half[1] = half[size + 1] = 0.0;
        Values full(size);
        for (std::size_t k = 0; k <= size / 2; ++k) {
            full[k] = {half[2 * k], half[2 * k + 1]};
            // Mirrors bin k to n - k as its conjugate; through the modulo, k = 0 maps to itself,
            // and so does k = n/2.
            full[(size - k) % size] = std::conj(full[k]);
        }
        // The inverse applies no 1/n, so the expected result is the plain sum of the definition,
        // which is n times the series.
        RealFftInverse(n, half.data(), +1);
        std::vector<std::pair<double, long double>> inverse;
        for (std::size_t j : CheckedValues(size))
            inverse.push_back({half[j], DftValue(full, +1, j).real()});
        EXPECT_LT(RelativeError(inverse), kTolerance) << "inverse " << n;

        // The inverse of a real even spectrum, of which n/2 + 1 values are given and returned.
        std::vector<double> even = RandomValues(size / 2 + 1, 5 * n);
        Values evenFull(size);
        for (std::size_t k = 0; k <= size / 2; ++k)
            evenFull[k] = evenFull[(size - k) % size] = even[k];
        EvenSpectrumInverse(n, even.data(), +1);
        std::vector<std::pair<double, long double>> evenPairs;
        for (std::size_t j : CheckedValues(size / 2 + 1))
            evenPairs.push_back({even[j], DftValue(evenFull, +1, j).real()});
        EXPECT_LT(RelativeError(evenPairs), kTolerance) << "even " << n;
    }
}

TEST(SpectralTransforms, InverseOfForwardReturnsNTimesTheSeries)
{
    for (int n : {4, 8, 256, 8192}) {
        const std::vector<double> x = RandomValues(static_cast<std::size_t>(n) + 2, 7 * n);
        std::vector<double> data = x;
        RealFftForward(n, data.data(), -1);
        RealFftInverse(n, data.data(), +1);
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(data[j], n * x[j], 1e-12 * n) << n << " sample " << j;
    }
}

// The radix-2 transform in its plain order, as the transform was computed before: bit reversal,
// then per stage one offset at a time with twiddle factors advanced by multiplication.
void PlainRadix2Fft(int m, double* data, int sign)
{
    // Bit reversal on double indices: i and j step in pairs, j holds the reversed position, and k
    // carries from the top half downwards. For m = 4 this swaps the second complex value with the
    // third.
    for (int i = 0, j = 0; i < 2 * m; i += 2) {
        if (i < j) {
            std::swap(data[i], data[j]);
            std::swap(data[i + 1], data[j + 1]);
        }
        int k = m;
        while (k > 1 && j >= k) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    // The span-2 stage combines pairs with w = -1, taken from the angle sign·π; each later stage
    // halves the angle as the span doubles.
    double theta = sign * kPi;
    for (int span = 2; span < 2 * m; span *= 2) {
        const std::complex<double> wp(std::cos(theta), std::sin(theta));
        theta /= 2;
        std::complex<double> w(1.0, 0.0);
        for (int offset = 0; offset < span; offset += 2) {
            // In each butterfly, the element span doubles further on is multiplied by w and then
            // subtracted from and added to the element at i.
            for (int i = offset; i < 2 * m; i += 2 * span) {
                const int j = i + span;
                const double tRe = w.real() * data[j] - w.imag() * data[j + 1];
                const double tIm = w.real() * data[j + 1] + w.imag() * data[j];
                data[j] = data[i] - tRe;
                data[j + 1] = data[i + 1] - tIm;
                data[i] += tRe;
                data[i + 1] += tIm;
            }
            // The twiddle factor advances by multiplying with wp instead of computing a fresh cos
            // and sin, so rounding builds up along a stage; that is why the comparison is
            // relative, at 1e-12.
            w = std::complex<double>(w.real() * wp.real() - w.imag() * wp.imag(),
                                     w.real() * wp.imag() + w.imag() * wp.real());
        }
    }
}

TEST(SpectralTransforms, ComplexTransformGivesThePlainRadix2Results)
{
    for (int m = 2; m <= 8192; m *= 2) {
        for (int sign : {-1, 1}) {
            std::vector<double> data = RandomValues(2 * static_cast<std::size_t>(m), 3 * m + sign);
            std::vector<double> expected = data;
            PlainRadix2Fft(m, expected.data(), sign);
            ComplexFft(m, data.data(), sign);
            std::vector<std::pair<double, long double>> pairs;
            for (std::size_t i = 0; i < data.size(); ++i)
                pairs.push_back({data[i], expected[i]});
            EXPECT_LT(RelativeError(pairs), 1e-12) << m << " sign " << sign;
        }
    }
}

TEST(SpectralTransforms, ComplexTransformFollowsItsSign)
{
    const int m = 8;
    std::vector<double> data(2 * m, 0.0);
    data[2] = 1.0; // unit value at index 1
    // With sign +1, a unit at index 1 gives exp(+2πik/m), the mirror image of the forward case
    // above.
    ComplexFft(m, data.data(), +1);
    for (int k = 0; k < m; ++k) {
        EXPECT_NEAR(data[2 * k], std::cos(2 * kPi * k / m), 1e-14);
        EXPECT_NEAR(data[2 * k + 1], std::sin(2 * kPi * k / m), 1e-14);
    }
}

TEST(SpectralTransforms, EvenSpectrumInverseOfAFlatSpectrumIsASpike)
{
    const int n = 16;
    auto values = Series(n);
    // Values k = 0 to n/2 are ones; mirrored, they form a flat full spectrum whose unscaled
    // inverse is n at 0 and zero elsewhere.
    for (int k = 0; k <= n / 2; ++k)
        values[k] = 1.0;
    EvenSpectrumInverse(n, values.data(), +1);
    EXPECT_NEAR(values[0], n, 1e-12);
    for (int k = 1; k <= n / 2; ++k)
        EXPECT_NEAR(values[k], 0.0, 1e-12) << k;
}

TEST(SpectralTransforms, SpectrumProductsWorkInPlace)
{
    std::vector<double> a = {1, 2, 3, -1};
    const std::vector<double> b = {2, 1, 0.5, 4};
    // The count is in doubles, so 4 means two complex pairs; out may be the same array as a, and a
    // result of 0 means every bin was written.
    ASSERT_EQ(MultiplySpectra(a.data(), b.data(), 4, 2.0, a.data()), 0);
    // (1 + 2i)(2 + i) = 5i; (3 - i)(0.5 + 4i) = 5.5 + 11.5i; times 2
    EXPECT_DOUBLE_EQ(a[0], 0.0);
    EXPECT_DOUBLE_EQ(a[1], 10.0);
    EXPECT_DOUBLE_EQ(a[2], 11.0);
    EXPECT_DOUBLE_EQ(a[3], 23.0);

    std::vector<double> c = {1, 2, 3, -1};
    // The conjugate form conjugates b before multiplying.
    ASSERT_EQ(MultiplySpectraConjugate(c.data(), b.data(), 4, 1.0, c.data()), 0);
    // (1 + 2i)(2 - i) = 4 + 3i; (3 - i)(0.5 - 4i) = -2.5 - 12.5i
    EXPECT_DOUBLE_EQ(c[0], 4.0);
    EXPECT_DOUBLE_EQ(c[1], 3.0);
    EXPECT_DOUBLE_EQ(c[2], -2.5);
    EXPECT_DOUBLE_EQ(c[3], -12.5);
}

TEST(SpectralTransforms, AProductAboveTheGuardStopsAtThatBin)
{
    const std::vector<double> a = {1, 0, 1e30, 0, 1, 0};
    const std::vector<double> b = {3, 0, 1e10, 0, 5, 0};
    for (bool conjugate : {false, true}) {
        std::vector<double> out = {-1, -1, -1, -1, -1, -1};
        // The second bin's product, 1e30 × 1e10, trips the guard: bin 0 is written as 3, the
        // result is -1, and that bin and every later one keep their -1 fill.
        const int result = conjugate ? MultiplySpectraConjugate(a.data(), b.data(), 6, 1.0, out.data())
                                     : MultiplySpectra(a.data(), b.data(), 6, 1.0, out.data());
        EXPECT_EQ(result, -1);
        EXPECT_EQ(out, (std::vector<double>{3, 0, -1, -1, -1, -1}));
    }
    const std::vector<double> nan = {std::nan(""), 0};
    std::vector<double> out(2, -1);
    // A NaN input also fails the guard at its bin.
    EXPECT_EQ(MultiplySpectra(nan.data(), b.data(), 2, 1.0, out.data()), -1);
}

TEST(SpectralTransforms, NextFftLengthTable)
{
    const std::vector<std::pair<long long, int>> cases = {
        {-3, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {1000, 1024}, {1024, 1024}, {1626, 2048},
        {1LL << 30, 1 << 30}, {(1LL << 30) + 1, 0}};
    // The expected value is the smallest power of two not below n, with 2 as the minimum and 0
    // once n exceeds 2^30; for example, 1626 gives 2048.
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(NextFftLength(n), expected) << n;
}

TEST(SpectralTransforms, RoundAwayFromZeroTable)
{
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 1}, {0.49, 0}, {-0.5, -1}, {-0.49, 0}, {2.5, 3}, {-2.5, -3}, {0.0, 0},
        {250.0, 250}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {std::nan(""), 0}};
    // Halves round away from zero, results beyond the int range saturate to INT_MAX or INT_MIN,
    // and NaN gives 0.
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundAwayFromZero(x), expected) << x;
}

} // namespace
