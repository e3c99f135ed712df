#include "segy/Spectraltransforms.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

std::vector<double> Series(int n, double fill = 0.0)
{
    return std::vector<double>(static_cast<std::size_t>(n) + 2, fill);
}

// The forward transform by its definition, for comparison.
std::vector<std::complex<double>> Dft(const std::vector<double>& x, int n)
{
    std::vector<std::complex<double>> bins(n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k)
        for (int j = 0; j < n; ++j)
            bins[k] += x[j] * std::polar(1.0, -2.0 * kPi * j * k / n);
    return bins;
}

TEST(SpectralTransforms, ForwardTransformOfASpikeAtZeroIsFlat)
{
    for (int n : {4, 8, 64}) {
        auto data = Series(n);
        data[0] = 1.0;
        RealFftForward(n, data.data(), -1);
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
    for (int k = 0; k <= n / 2; ++k) {
        EXPECT_NEAR(data[2 * k], std::cos(2 * kPi * k / n), 1e-14) << k;
        EXPECT_NEAR(data[2 * k + 1], -std::sin(2 * kPi * k / n), 1e-14) << k;
    }
}

TEST(SpectralTransforms, ForwardMatchesTheDefinitionAndInverseReturnsNTimesTheSeries)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {4, 8, 16, 32, 256, 1024, 8192}) {
        auto x = Series(n);
        for (int j = 0; j < n; ++j)
            x[j] = value(random);
        auto data = x;
        RealFftForward(n, data.data(), -1);
        if (n <= 256) {
            const auto expected = Dft(x, n);
            for (int k = 0; k <= n / 2; ++k) {
                EXPECT_NEAR(data[2 * k], expected[k].real(), 1e-11) << n << " bin " << k;
                EXPECT_NEAR(data[2 * k + 1], expected[k].imag(), 1e-11) << n << " bin " << k;
            }
        }
        RealFftInverse(n, data.data(), +1);
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(data[j], n * x[j], 1e-10 * n) << n << " sample " << j;
    }
}

// The radix-2 transform in its plain order: bit reversal, then per stage one offset at a time.
void PlainRadix2Fft(int m, double* data, int sign)
{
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
    double theta = sign * kPi;
    for (int span = 2; span < 2 * m; span *= 2) {
        const std::complex<double> wp(std::cos(theta), std::sin(theta));
        theta /= 2;
        std::complex<double> w(1.0, 0.0);
        for (int offset = 0; offset < span; offset += 2) {
            for (int i = offset; i < 2 * m; i += 2 * span) {
                const int j = i + span;
                const double tRe = w.real() * data[j] - w.imag() * data[j + 1];
                const double tIm = w.real() * data[j + 1] + w.imag() * data[j];
                data[j] = data[i] - tRe;
                data[j + 1] = data[i + 1] - tIm;
                data[i] += tRe;
                data[i + 1] += tIm;
            }
            w = std::complex<double>(w.real() * wp.real() - w.imag() * wp.imag(),
                                     w.real() * wp.imag() + w.imag() * wp.real());
        }
    }
}

TEST(SpectralTransforms, ComplexTransformGivesThePlainRadix2ResultsToTheBit)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int m = 2; m <= 4096; m *= 2) {
        for (int sign : {-1, 1}) {
            std::vector<double> data(2 * m);
            for (double& x : data)
                x = value(random);
            auto expected = data;
            PlainRadix2Fft(m, expected.data(), sign);
            ComplexFft(m, data.data(), sign);
            ASSERT_EQ(data, expected) << m << " sign " << sign;
        }
    }
}

TEST(SpectralTransforms, ComplexTransformFollowsItsSign)
{
    const int m = 8;
    std::vector<double> data(2 * m, 0.0);
    data[2] = 1.0; // unit value at index 1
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
    ASSERT_EQ(MultiplySpectra(a.data(), b.data(), 4, 2.0, a.data()), 0);
    // (1 + 2i)(2 + i) = 5i; (3 - i)(0.5 + 4i) = 5.5 + 11.5i; times 2
    EXPECT_DOUBLE_EQ(a[0], 0.0);
    EXPECT_DOUBLE_EQ(a[1], 10.0);
    EXPECT_DOUBLE_EQ(a[2], 11.0);
    EXPECT_DOUBLE_EQ(a[3], 23.0);

    std::vector<double> c = {1, 2, 3, -1};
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
        const int result = conjugate ? MultiplySpectraConjugate(a.data(), b.data(), 6, 1.0, out.data())
                                     : MultiplySpectra(a.data(), b.data(), 6, 1.0, out.data());
        EXPECT_EQ(result, -1);
        EXPECT_EQ(out, (std::vector<double>{3, 0, -1, -1, -1, -1}));
    }
    const std::vector<double> nan = {std::nan(""), 0};
    std::vector<double> out(2, -1);
    EXPECT_EQ(MultiplySpectra(nan.data(), b.data(), 2, 1.0, out.data()), -1);
}

TEST(SpectralTransforms, NextFftLengthTable)
{
    const std::vector<std::pair<long long, int>> cases = {
        {-3, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {1000, 1024}, {1024, 1024}, {1626, 2048},
        {1LL << 30, 1 << 30}, {(1LL << 30) + 1, 0}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(NextFftLength(n), expected) << n;
}

TEST(SpectralTransforms, RoundAwayFromZeroTable)
{
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 1}, {0.49, 0}, {-0.5, -1}, {-0.49, 0}, {2.5, 3}, {-2.5, -3}, {0.0, 0},
        {250.0, 250}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {std::nan(""), 0}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundAwayFromZero(x), expected) << x;
}

} // namespace
