#include "segy/Spectraltransforms.h"

#include "framework/app/Appdefinitions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Complex {
    double re;
    double im;
};

Complex Times(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex UnitPhasor(double theta)
{
    return {std::cos(theta), std::sin(theta)};
}

void BitReversePermutation(int m, double* data)
{
    const int size = 2 * m;
    int j = 0;
    for (int i = 0; i < size; i += 2) {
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
}

// Multiplies the product of two spectra bin by bin into out; conjugate takes the conjugate of b.
int MultiplyBins(const double* a, const double* b, int count, double scale, double* out,
                 bool conjugate)
{
    const double sign = conjugate ? -1.0 : 1.0;
    for (int i = 0; i + 1 < count; i += 2) {
        const double bIm = sign * b[i + 1];
        const double re = scale * (a[i] * b[i] - a[i + 1] * bIm);
        const double im = scale * (a[i] * bIm + b[i] * a[i + 1]);
        // Written so that a NaN part fails the test as well.
        if (!(std::fabs(re) <= SPECTRUM_OVERFLOW_LIMIT) || !(std::fabs(im) <= SPECTRUM_OVERFLOW_LIMIT))
            return -1;
        out[i] = re;
        out[i + 1] = im;
    }
    return 0;
}

} // namespace

// Radix-2 decimation in time. Each stage advances its twiddle factor by one complex multiplication
// per butterfly offset, from one sine and cosine per stage. The butterflies of a stage run over a
// group of offsets at a time for every block, so that a group's data stays in the cache; the
// twiddle factors and every operation are those of the plain offset-by-offset order, so the
// results are the same to the bit.
void ComplexFft(int m, double* data, int sign)
{
    BitReversePermutation(m, data);
    const int size = 2 * m;
    // The first stage's only twiddle factor is 1.
    for (int i = 0; i + 3 < size; i += 4) {
        const double tRe = data[i + 2];
        const double tIm = data[i + 3];
        data[i + 2] = data[i] - tRe;
        data[i + 3] = data[i + 1] - tIm;
        data[i] += tRe;
        data[i + 1] += tIm;
    }
    constexpr int kGroup = 8;
    double theta = sign * PI / 2;
    for (int span = 4; span < size; span *= 2) {
        const Complex wp = UnitPhasor(theta);
        theta /= 2;
        const int step = 2 * span;
        Complex w{1.0, 0.0};
        for (int first = 0; first < span; first += 2 * kGroup) {
            const int count = std::min(kGroup, (span - first) / 2);
            Complex twiddles[kGroup];
            for (int q = 0; q < count; ++q) {
                twiddles[q] = w;
                w = Times(w, wp);
            }
            for (int block = 0; block < size; block += step) {
                double* x = data + block + first;
                for (int q = 0; q < count; ++q, x += 2) {
                    double* y = x + span;
                    const Complex t = Times(twiddles[q], {y[0], y[1]});
                    y[0] = x[0] - t.re;
                    y[1] = x[1] - t.im;
                    x[0] += t.re;
                    x[1] += t.im;
                }
            }
        }
    }
}

void RealFftForward(int n, double* data, int sign)
{
    ComplexFft(n / 2, data, sign);
    const double a = data[0];
    const double b = data[1];
    data[n] = a - b;
    data[n + 1] = 0.0;
    data[0] = a + b;
    data[1] = 0.0;

    const Complex wp = UnitPhasor(2.0 * PI * sign / n);
    Complex w = wp;
    for (int f = 2; f < n / 2; f += 2) {
        const int g0 = n - f;
        const double h1Re = (data[f] + data[g0]) / 2;
        const double h1Im = (data[f + 1] - data[g0 + 1]) / 2;
        const double g = data[f + 1] + data[g0 + 1];
        const double d = data[g0] - data[f];
        const double tRe = (w.re * g - w.im * d) / 2;
        const double tIm = (w.im * g + w.re * d) / 2;
        data[f] = h1Re + tRe;
        data[f + 1] = h1Im + tIm;
        data[g0] = h1Re - tRe;
        data[g0 + 1] = tIm - h1Im;
        w = Times(w, wp);
    }
    data[n / 2 + 1] = -data[n / 2 + 1];
}

void RealFftInverse(int n, double* data, int sign)
{
    const double d0 = data[0];
    const double d1 = data[1];
    data[0] = d0 + data[n] - d1 + data[n + 1];
    data[1] = d1 + data[n + 1] + d0 - data[n];
    data[n / 2] *= 2.0;
    data[n / 2 + 1] *= -2.0;

    const Complex wp = UnitPhasor(2.0 * PI * sign / n);
    Complex w = wp;
    for (int f = 2; f < n / 2; f += 2) {
        const int g0 = n - f;
        const double sRe = data[f] + data[g0];
        const double sIm = data[f + 1] - data[g0 + 1];
        const double g = data[f + 1] + data[g0 + 1];
        const double d = data[f] - data[g0];
        const double tRe = w.re * g + w.im * d;
        const double tIm = w.re * d - w.im * g;
        data[f] = sRe - tRe;
        data[f + 1] = tIm + sIm;
        data[g0] = sRe + tRe;
        data[g0 + 1] = tIm - sIm;
        w = Times(w, wp);
    }
    ComplexFft(n / 2, data, sign);
}

void EvenSpectrumInverse(int n, double* values, int sign)
{
    std::vector<double> packed(static_cast<std::size_t>(n) + 2, 0.0);
    for (int k = 0; k <= n / 2; ++k)
        packed[2 * k] = values[k];
    RealFftInverse(n, packed.data(), sign);
    for (int k = 0; k <= n / 2; ++k)
        values[k] = packed[k];
}

int MultiplySpectra(const double* a, const double* b, int count, double scale, double* out)
{
    return MultiplyBins(a, b, count, scale, out, false);
}

int MultiplySpectraConjugate(const double* a, const double* b, int count, double scale,
                             double* out)
{
    return MultiplyBins(a, b, count, scale, out, true);
}

int NextFftLength(long long n)
{
    for (long long length = 2; length <= (1LL << 30); length *= 2) {
        if (length >= n)
            return static_cast<int>(length);
    }
    return 0;
}

int RoundAwayFromZero(double x)
{
    if (std::isnan(x))
        return 0;
    const double rounded = x > 0 ? std::trunc(x + 0.5) : -std::trunc(0.5 - x);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}
