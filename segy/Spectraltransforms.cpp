#include "segy/Spectraltransforms.h"

#include "framework/app/Appdefinitions.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Complex {
    double re;
    double im;
};

// exp(-2 pi i j / n), from the sine and cosine of the angle reduced to the first octant, where
// they are most accurate.
Complex ForwardRoot(long long j, long long n)
{
    j %= n;
    const double turn = 2.0 * PI / static_cast<double>(n);
    const auto phasor = [&](long long k) { return Complex{std::cos(turn * k), std::sin(turn * k)}; };
    Complex w;
    if (8 * j <= n)
        w = phasor(j);
    else if (8 * j <= 3 * n) // cos(x) = sin(pi/2 - x)
        w = {phasor(n / 4 - j).im, phasor(n / 4 - j).re};
    else if (8 * j <= 5 * n)
        w = {-phasor(n / 2 - j).re, phasor(n / 2 - j).im};
    else if (8 * j <= 7 * n)
        w = {phasor(j - 3 * n / 4).im, -phasor(j - 3 * n / 4).re};
    else
        w = {phasor(n - j).re, -phasor(n - j).im};
    return {w.re, -w.im};
}

// What a complex transform of one length needs, made once per length and kept for the program's
// life: per radix-4 stage, whose length n runs m, m/4, m/16 ... while it is at least 4, the real
// and imaginary parts of w^p, w^2p and w^3p for p = 0 .. n/4 - 1, w = exp(-2 pi i / n), as six
// arrays one after the other.
struct ComplexPlan {
    std::vector<std::vector<double>> twiddles;
};

struct RealPlan {
    std::vector<Complex> roots; // exp(-2 pi i k / n) for k = 0 .. n/4
};

int Log2(int m)
{
    return std::bit_width(static_cast<unsigned>(m)) - 1;
}

std::unique_ptr<ComplexPlan> MakeComplexPlan(int m)
{
    auto plan = std::make_unique<ComplexPlan>();
    for (long long n = m; n >= 4; n /= 4) {
        const long long quarter = n / 4;
        std::vector<double>& stage = plan->twiddles.emplace_back(static_cast<std::size_t>(6 * quarter));
        for (long long p = 0; p < quarter; ++p) {
            for (long long q = 1; q <= 3; ++q) {
                const Complex w = ForwardRoot(q * p, n);
                stage[static_cast<std::size_t>((2 * q - 2) * quarter + p)] = w.re;
                stage[static_cast<std::size_t>((2 * q - 1) * quarter + p)] = w.im;
            }
        }
    }
    return plan;
}

std::unique_ptr<RealPlan> MakeRealPlan(int n)
{
    auto plan = std::make_unique<RealPlan>();
    for (int k = 0; k <= n / 4; ++k)
        plan->roots.push_back(ForwardRoot(k, n));
    return plan;
}

// The plan of a length, made by the first caller that needs it; callers on other threads that
// race to make it keep the first one made.
template <typename Plan, typename Make>
const Plan& CachedPlan(std::array<std::atomic<const Plan*>, 32>& cache, int length, Make make)
{
    std::atomic<const Plan*>& entry = cache[static_cast<std::size_t>(std::clamp(Log2(length), 0, 31))];
    const Plan* plan = entry.load(std::memory_order_acquire);
    if (plan)
        return *plan;
    std::unique_ptr<Plan> made = make(length);
    if (entry.compare_exchange_strong(plan, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *plan;
}

const ComplexPlan& ComplexPlanOf(int m)
{
    static std::array<std::atomic<const ComplexPlan*>, 32> cache{};
    return CachedPlan(cache, m, MakeComplexPlan);
}

const RealPlan& RealPlanOf(int n)
{
    static std::array<std::atomic<const RealPlan*>, 32> cache{};
    return CachedPlan(cache, n, MakeRealPlan);
}

// Complex values held as two arrays, real parts and imaginary parts, so that the stages below run
// as plain loops over doubles, which the compiler turns into vector code.
struct SplitValues {
    double* re;
    double* im;
    SplitValues At(long long i) const { return {re + i, im + i}; }
};

// Twiddle factors w^p, w^2p, w^3p of a stage, conjugated for the inverse kernel.
struct Twiddles {
    const double* re[3];
    const double* im[3];
};

template <bool Forward>
struct Radix4 {
    // One radix-4 butterfly: from a, b, c, d (quarters of the stage's input) to the four outputs,
    // the last three multiplied by w^p, w^2p and w^3p.
    struct Out {
        double re[4];
        double im[4];
    };
    [[gnu::always_inline]] static Out Butterfly(double ar, double ai, double br, double bi, double cr, double ci,
                                                double dr, double di, const double (&wr)[3], const double (&wi)[3])
    {
        const double sumAcRe = ar + cr, sumAcIm = ai + ci;
        const double diffAcRe = ar - cr, diffAcIm = ai - ci;
        const double sumBdRe = br + dr, sumBdIm = bi + di;
        // (b - d) times i for the forward kernel, times -i for the inverse
        const double turnRe = Forward ? di - bi : bi - di;
        const double turnIm = Forward ? br - dr : dr - br;
        const double vRe[3] = {diffAcRe - turnRe, sumAcRe - sumBdRe, diffAcRe + turnRe};
        const double vIm[3] = {diffAcIm - turnIm, sumAcIm - sumBdIm, diffAcIm + turnIm};
        Out out;
        out.re[0] = sumAcRe + sumBdRe;
        out.im[0] = sumAcIm + sumBdIm;
        for (int q = 0; q < 3; ++q) {
            const double s = Forward ? wi[q] : -wi[q];
            out.re[q + 1] = vRe[q] * wr[q] - vIm[q] * s;
            out.im[q + 1] = vRe[q] * s + vIm[q] * wr[q];
        }
        return out;
    }

    // The first stage (stride 1): butterfly p reads values p, p + n/4, p + n/2, p + 3n/4 and
    // writes 4p .. 4p + 3. Each array is its own restrict pointer, so the loop vectorises.
    [[gnu::always_inline]] static void First(long long quarter, const double* __restrict ar,
                                             const double* __restrict ai, const double* __restrict br,
                                             const double* __restrict bi, const double* __restrict cr,
                                             const double* __restrict ci, const double* __restrict dr,
                                             const double* __restrict di, double* __restrict yr,
                                             double* __restrict yi, const double* __restrict w1r,
                                             const double* __restrict w1i, const double* __restrict w2r,
                                             const double* __restrict w2i, const double* __restrict w3r,
                                             const double* __restrict w3i)
    {
        for (long long p = 0; p < quarter; ++p) {
            const double wr[3] = {w1r[p], w2r[p], w3r[p]};
            const double wi[3] = {w1i[p], w2i[p], w3i[p]};
            const Out out = Butterfly(ar[p], ai[p], br[p], bi[p], cr[p], ci[p], dr[p], di[p], wr, wi);
            for (int q = 0; q < 4; ++q) {
                yr[4 * p + q] = out.re[q];
                yi[4 * p + q] = out.im[q];
            }
        }
    }

    // A later stage (stride s): butterfly p runs over s neighbouring values with one set of
    // twiddle factors.
    [[gnu::always_inline]] static void Run(long long s, const double* __restrict ar, const double* __restrict ai,
                                           const double* __restrict br, const double* __restrict bi,
                                           const double* __restrict cr, const double* __restrict ci,
                                           const double* __restrict dr, const double* __restrict di,
                                           double* __restrict y0r, double* __restrict y0i, double* __restrict y1r,
                                           double* __restrict y1i, double* __restrict y2r, double* __restrict y2i,
                                           double* __restrict y3r, double* __restrict y3i, const double (&wr)[3],
                                           const double (&wi)[3])
    {
        for (long long q = 0; q < s; ++q) {
            const Out out = Butterfly(ar[q], ai[q], br[q], bi[q], cr[q], ci[q], dr[q], di[q], wr, wi);
            y0r[q] = out.re[0];
            y0i[q] = out.im[0];
            y1r[q] = out.re[1];
            y1i[q] = out.im[1];
            y2r[q] = out.re[2];
            y2i[q] = out.im[2];
            y3r[q] = out.re[3];
            y3i[q] = out.im[3];
        }
    }

    // Stage of length n with stride s from x to y.
    static void Stage(long long n, long long s, SplitValues x, SplitValues y, const std::vector<double>& twiddles)
    {
        const long long quarter = n / 4;
        const double* t = twiddles.data();
        const double* w1r = t;
        const double* w1i = t + quarter;
        const double* w2r = t + 2 * quarter;
        const double* w2i = t + 3 * quarter;
        const double* w3r = t + 4 * quarter;
        const double* w3i = t + 5 * quarter;
        if (s == 1) {
            First(quarter, x.re, x.im, x.re + quarter, x.im + quarter, x.re + 2 * quarter, x.im + 2 * quarter,
                  x.re + 3 * quarter, x.im + 3 * quarter, y.re, y.im, w1r, w1i, w2r, w2i, w3r, w3i);
            return;
        }
        for (long long p = 0; p < quarter; ++p) {
            const double wr[3] = {w1r[p], w2r[p], w3r[p]};
            const double wi[3] = {w1i[p], w2i[p], w3i[p]};
            const SplitValues a = x.At(s * p), b = x.At(s * (p + quarter)), c = x.At(s * (p + 2 * quarter)),
                              d = x.At(s * (p + 3 * quarter));
            const SplitValues y0 = y.At(s * 4 * p), y1 = y.At(s * (4 * p + 1)), y2 = y.At(s * (4 * p + 2)),
                              y3 = y.At(s * (4 * p + 3));
            Run(s, a.re, a.im, b.re, b.im, c.re, c.im, d.re, d.im, y0.re, y0.im, y1.re, y1.im, y2.re, y2.im, y3.re,
                y3.im, wr, wi);
        }
    }
};

// The last stage of a length whose log2 is odd: radix 2 with stride s.
void Radix2Stage(long long s, SplitValues x, SplitValues y)
{
    for (long long q = 0; q < s; ++q) {
        const double ar = x.re[q], ai = x.im[q], br = x.re[q + s], bi = x.im[q + s];
        y.re[q] = ar + br;
        y.im[q] = ai + bi;
        y.re[q + s] = ar - br;
        y.im[q + s] = ai - bi;
    }
}

// Stockham's self-sorting order: each stage reads one buffer and writes the other in an order
// that leaves the values in natural order at the end, so that no bit reversal is needed. Returns
// the buffer that holds the result.
template <bool Forward>
SplitValues Transform(const ComplexPlan& plan, int m, SplitValues x, SplitValues y)
{
    long long n = m;
    long long s = 1;
    for (const std::vector<double>& twiddles : plan.twiddles) {
        Radix4<Forward>::Stage(n, s, x, y, twiddles);
        std::swap(x, y);
        n /= 4;
        s *= 4;
    }
    if (n == 2) {
        Radix2Stage(s, x, y);
        std::swap(x, y);
    }
    return x;
}

// The twiddle factor of bin k of the real transforms: exp(sign 2 pi i k / n).
Complex RealTwiddle(const RealPlan& plan, int k, int sign)
{
    const Complex w = plan.roots[static_cast<std::size_t>(k)];
    return sign < 0 ? w : Complex{w.re, -w.im};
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

// Radix-4 stages in Stockham's order (and one radix-2 stage when log2(m) is odd) on the values
// held as real and imaginary arrays in a scratch buffer of the calling thread; the twiddle factors
// of each length are computed once, each from its own sine and cosine.
void ComplexFft(int m, double* data, int sign)
{
    if (m < 2)
        return;
    const ComplexPlan& plan = ComplexPlanOf(m);
    thread_local std::vector<double> scratch;
    const auto size = static_cast<std::size_t>(m);
    if (scratch.size() < 4 * size)
        scratch.resize(4 * size);
    const SplitValues x{scratch.data(), scratch.data() + size};
    const SplitValues y{scratch.data() + 2 * size, scratch.data() + 3 * size};
    for (std::size_t i = 0; i < size; ++i) {
        x.re[i] = data[2 * i];
        x.im[i] = data[2 * i + 1];
    }
    const SplitValues result = sign < 0 ? Transform<true>(plan, m, x, y) : Transform<false>(plan, m, x, y);
    for (std::size_t i = 0; i < size; ++i) {
        data[2 * i] = result.re[i];
        data[2 * i + 1] = result.im[i];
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

    const RealPlan& plan = RealPlanOf(n);
    for (int f = 2; f < n / 2; f += 2) {
        const Complex w = RealTwiddle(plan, f / 2, sign);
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

    const RealPlan& plan = RealPlanOf(n);
    for (int f = 2; f < n / 2; f += 2) {
        const Complex w = RealTwiddle(plan, f / 2, sign);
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
