/*
 * Designs the band filter operator from parameter slots and handles the sample arrays and packed
 * half spectra (nfft + 2 doubles, a real and imaginary pair per bin) passed between steps.
 * DesignFilterOperator clears its output and calls CombineSlots, which has FilterOperatorSpectrum
 * build each used slot's spectrum and multiplies them together. A slot spectrum comes either from
 * time-domain taps, delayed so lag 0 lands at sample 0, or from a Butterworth amplitude response
 * brought to time and cut to 2 * half + 1 lags. The product goes back to time as a zero-phase
 * operator centred at z or through MinimumPhaseOperator. FilterSizes gives half and nfft
 * beforehand.
 */
#include "segy/Filteroperators.h"

#include "framework/app/Appdefinitions.h"
#include "framework/utils/Mathutils.h"
#include "segy/Spectraltransforms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// e^x is taken as this constant to the power x.
constexpr double kE = 2.718281828;
// The share of the mean power added before minimum phasing.
constexpr double kMinimumPhaseStabilisation = 0.001;

std::vector<double> Spectrum(int nfft)
{
    return std::vector<double>(static_cast<std::size_t>(nfft) + 2, 0.0);
}

void Zero(double* values, int n)
{
    std::fill(values, values + n, 0.0);
}

double Frequency(int bin, int nfft, double dt)
{
    // Bin k stands at k / (nfft dt): with nfft 1024 and dt 0.002 bin 512 is 250 Hz, the Nyquist
    // frequency.
    return bin / (nfft * dt);
}

// Sets the symmetric taps from tap(k) for the lags k = 1 .. half and the given lag 0.
template <typename Tap>
void SymmetricTaps(double* taps, int half, double lagZero, Tap tap)
{
    // Lag 0 sits at index half: with half 2, taps[2] = lagZero, taps[1] = taps[3] = tap(1),
    // taps[0] = taps[4] = tap(2).
    taps[half] = lagZero;
    for (int k = 1; k <= half; ++k)
        taps[half - k] = taps[half + k] = tap(k);
}

// The Ormsby kinds as sums of trapezoid low-passes: a (minus b when given) plus a unit spike.
void OrmsbyOperator(double* taps, int half, double dt, int code, const double* p)
{
    const int length = 2 * half + 1;
    std::vector<double> other(length, 0.0);
    switch (code) {
    case FILTER_ORMSBY_BANDPASS:
        // Band-pass is the low-pass ramping p[2] to p[3] minus the one ramping p[0] to p[1].
        TrapezoidLowPassOperator(taps, half, dt, p[2], p[3]);
        TrapezoidLowPassOperator(other.data(), half, dt, p[0], p[1]);
        break;
    case FILTER_ORMSBY_NOTCH:
        TrapezoidLowPassOperator(taps, half, dt, p[0], p[1]);
        TrapezoidLowPassOperator(other.data(), half, dt, p[2], p[3]);
        // Here other is low-pass(p[2], p[3]) minus a spike, so the result is low-pass(p[0], p[1])
        // plus the spike minus low-pass(p[2], p[3]).
        other[half] -= 1.0;
        break;
    case FILTER_ORMSBY_LOWPASS:
        TrapezoidLowPassOperator(taps, half, dt, p[1], p[2]);
        break;
    default: // high-pass
        TrapezoidLowPassOperator(other.data(), half, dt, p[0], p[1]);
        // taps is not written in this case, so the result is spike minus low-pass(p[0], p[1]) only
        // when taps arrives zeroed, as FilterOperatorSpectrum's scratch does.
        other[half] -= 1.0;
        break;
    }
    for (int i = 0; i < length; ++i)
        taps[i] -= other[i];
}

bool IsTimeDomainKind(int code)
{
    return code == FILTER_CARDINAL_SINE || code == FILTER_RICKER || code == FILTER_PHASE_SHIFT ||
           (code >= FILTER_ORMSBY_BANDPASS && code <= FILTER_ORMSBY_HIGHPASS);
}

bool IsButterworthKind(int code)
{
    return code >= FILTER_BUTTERWORTH_HIGHPASS && code <= FILTER_BUTTERWORTH_BANDPASS;
}

// Builds the taps of a time-domain kind; returns the whole-sample delay of lag 0.
int TimeDomainOperator(double* taps, int half, double dt, int code, const double* p)
{
    switch (code) {
    case FILTER_RICKER:
        RickerOperator(taps, half, dt, p[0]);
        return 0;
    case FILTER_PHASE_SHIFT:
        PhaseRotationOperator(taps, half, p[0]);
        return 0;
    case FILTER_CARDINAL_SINE:
        return CardinalSineOperator(taps, half, dt, p[0], p[1]);
    default:
        OrmsbyOperator(taps, half, dt, code, p);
        return 0;
    }
}

bool Fail(double* values, int n)
{
    // Lets a failing step clear the array it was writing and report failure in one return.
    Zero(values, n);
    return false;
}

// The operator with lag 0 at index z: the used slots' spectra multiplied, back in time, rotated so
// that lag 0 sits at z and cut to outLength (zero phase), or made minimum phase (z = 0).
std::optional<int> CombineSlots(double* output, int outLength, double dt, const int* codes,
                                const double* parameters, int half, int numSlots,
                                bool minimumPhase, int nfft)
{
    // The first used slot is written straight into combined; later slots go to slot and are
    // multiplied in.
    std::vector<double> combined = Spectrum(nfft);
    std::vector<double> slot = Spectrum(nfft);
    bool any = false;
    for (int i = 0; i < numSlots; ++i) {
        if (codes[i] == FILTER_NONE)
            continue;
        double* target = any ? slot.data() : combined.data();
        // Each slot's parameters start FILTER_SLOT_PARAMETERS doubles after the previous slot's.
        if (!FilterOperatorSpectrum(target, half, parameters + FILTER_SLOT_PARAMETERS * i, dt, nfft,
                                    codes[i]))
            return std::nullopt;
        if (any && MultiplySpectra(combined.data(), slot.data(), nfft + 2, 1.0, combined.data()) != 0)
            return std::nullopt;
        any = true;
    }

    // With no used slot the operator is a unit spike at half, or at the middle of outLength when 2
    // * half + 1 does not fit: half 10 with outLength 15 gives z = 7.
    if (!any) {
        const int length = 2 * half + 1;
        const int z = length <= outLength ? half : outLength / 2;
        output[z] = 1.0;
        return z;
    }
    if (minimumPhase) {
        if (!MinimumPhaseOperator(combined.data(), half + 1, nfft))
            return std::nullopt;
        std::copy_n(combined.data(), std::min(outLength, half + 1), output);
        return 0;
    }
    RealFftInverse(nfft, combined.data(), +1);
    // Rotating by -z brings lag -z, stored at index nfft - z, to index 0 and lag 0 to z; half 10
    // with a long output gives 21 taps and z = 10.
    const int kept = std::min(outLength, 2 * half + 1);
    const int z = (kept - 1) / 2;
    RotateSamples(combined.data(), nfft, -z);
    ScaleSamples(combined.data(), output, 1.0 / nfft, kept);
    return z;
}

} // namespace

std::optional<filter_sizes_struct> FilterSizes(double filterLength, double dt, int ns)
{
    if (!(dt > 0.0) || ns < 1)
        return std::nullopt;
    // The integer division halves the rounded length: 0.1 s at dt 0.002 is 50 samples, half 25,
    // length 51.
    const int half = RoundAwayFromZero(filterLength / dt) / 2;
    if (half < 0)
        return std::nullopt;
    const long long length = 2LL * half + 1;
    // nfft covers both the whole operator and half + ns samples.
    const int nfft = NextFftLength(std::max<long long>(length, static_cast<long long>(half) + ns));
    if (nfft < 4 || nfft > MAX_FILTER_FFT_LENGTH)
        return std::nullopt;
    return filter_sizes_struct{half, static_cast<int>(length), nfft};
}

int FlooredModulo(long long k, int n)
{
    // C++ remainder keeps the sign of k, so a negative remainder gets n added: k = -3, n = 8 gives
    // 5.
    const long long r = k % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

void ScaleSamples(const double* from, double* to, double factor, int n)
{
    for (int i = 0; i < n; ++i)
        to[i] = factor * from[i];
}

void DelaySamples(const double* from, double* to, int n, long long k)
{
    // A circular delay by k: with k = 2, from[0] lands in to[2]; from and to are distinct arrays
    // at the call here.
    for (int i = 0; i < n; ++i)
        to[i] = from[FlooredModulo(i - k, n)];
}

void RotateSamples(double* array, int n, long long k)
{
    // std::rotate brings array[shift] to the front, so n = 8 and k = 3 move array[3] to index 0.
    const int shift = FlooredModulo(k, n);
    if (shift != 0)
        std::rotate(array, array + shift, array + n);
}

bool AllFinite(const double* values, int n)
{
    return std::all_of(values, values + n, [](double v) { return std::isfinite(v); });
}

void TrapezoidLowPassOperator(double* taps, int half, double dt, double fa, double fb)
{
    // dt (fa + fb) is the limit of the tap expression as t goes to 0.
    SymmetricTaps(taps, half, dt * (fa + fb), [&](int k) {
        const double t = k * dt;
        const double x = PI * (fb - fa) * t / 2;
        const double ramp = Utils::Sin(x) / x;
        return dt * (Utils::Sin(PI * (fa + fb) * t) / (PI * t)) * ramp * ramp;
    });
}

void RickerOperator(double* taps, int half, double dt, double peakFrequency)
{
    SymmetricTaps(taps, half, 1.0, [&](int k) {
        const double a = PI * peakFrequency * k * dt;
        // Underflows to 0 far from lag 0, which is the tap's true value.
        return (1 - 2 * a * a) * Utils::Pow(kE, -a * a);
    });
}

void PhaseRotationOperator(double* taps, int half, double degrees)
{
    // 90 degrees gives lag 0 = 0, odd lags of ±2/(πk) (about ±0.637 at lag 1) and zero even lags.
    const double theta = degrees / (180 / PI);
    taps[half] = Utils::Cos(theta);
    for (int k = 1; k <= half; ++k) {
        const double tap = k % 2 ? 2 * Utils::Sin(theta) / (PI * k) : 0.0;
        taps[half + k] = tap;
        taps[half - k] = -tap;
    }
}

int CardinalSineOperator(double* taps, int half, double dt, double shift, double frequency)
{
    const int length = 2 * half + 1;
    Zero(taps, length);
    // With no shift, a negative frequency gives a unit spike, and otherwise a sinc with step 2πf
    // dt, or dt when the frequency is 0.
    if (shift == 0.0) {
        if (frequency < 0.0) {
            taps[half] = 1.0;
            return 0;
        }
        const double step = frequency > 0.0 ? 2 * PI * frequency * dt : dt;
        SymmetricTaps(taps, half, 1.0, [&](int k) { return Utils::Sin(step * k) / (step * k); });
        return 0;
    }
    // The shift is split into whole samples and a fraction within half a sample: dt 0.004, shift
    // 0.011 gives whole 2 and fraction 0.003, then fraction -0.001 and whole 3.
    double whole = std::floor(shift / dt);
    double fraction = shift - whole * dt;
    if (fraction > dt / 2) {
        fraction -= dt;
        whole += 1;
    }
    if (std::fabs(fraction) < dt / 1000)
        fraction = 0.0;
    // Written so that a shift that is not a number gives the zero operator as well.
    if (!(std::fabs(whole) < length))
        return 0;
    if (fraction == 0.0) {
        taps[half] = 1.0;
    } else {
        // A fractional shift samples the sinc at k - fraction / dt; the whole samples are returned
        // as the delay.
        for (int k = -half; k <= half; ++k) {
            const double x = PI * (k - fraction / dt);
            taps[half + k] = Utils::Sin(x) / x;
        }
    }
    return static_cast<int>(whole);
}

void ButterworthLowPassResponse(double* spectrum, int nfft, double dt, double fc, double slope)
{
    for (int k = 0; k <= nfft / 2; ++k) {
        // At f = fc the amplitude is 1 / sqrt 2; slope 24 gives exponent 8. Imaginary parts are
        // zero, so the response has no phase.
        spectrum[2 * k] = 1.0 / Utils::Sqrt(1.0 + Utils::Pow(Frequency(k, nfft, dt) / fc, slope / 3));
        spectrum[2 * k + 1] = 0.0;
    }
}

bool ButterworthHighPassResponse(double* spectrum, int nfft, double dt, double fc, double slope)
{
    const double nyquist = 1.0 / (2 * dt);
    if (!(fc < nyquist))
        return false;
    // q makes the ratio at fc / 2 equal 2 to the power slope / 3, so the high-pass at fc / 2 falls
    // as the low-pass does at 2 fc; fc = 0 gives an infinite q and fails.
    const double q = (slope / 3) * Utils::Log10(2.0) / Utils::Log10((nyquist - fc / 2) / (nyquist - fc));
    if (!std::isfinite(q))
        return false;
    for (int k = 0; k <= nfft / 2; ++k) {
        const double f = Frequency(k, nfft, dt);
        spectrum[2 * k] = 1.0 / Utils::Sqrt(1.0 + Utils::Pow((nyquist - f) / (nyquist - fc), q));
        spectrum[2 * k + 1] = 0.0;
    }
    return true;
}

void CrossFadeSpectra(double* a, const double* b, int nfft, double dt, double f1, double f2)
{
    // Between bins k1 and k2, a fades into b, and from k2 up b replaces a: nfft 1000, dt 0.004, f1
    // 10, f2 50 give k1 40, k2 200 and an even blend at bin 120. Only real parts change.
    const long long last = nfft / 2;
    const long long k1 = RoundAwayFromZero(nfft * f1 * dt);
    const long long k2 = RoundAwayFromZero(nfft * f2 * dt);
    for (long long k = std::max(k1 + 1, 0LL); k < std::min(k2, last + 1); ++k) {
        const double h = 1.0 - static_cast<double>(k - k1) / static_cast<double>(k2 - k1);
        a[2 * k] = h * a[2 * k] + (1 - h) * b[2 * k];
    }
    for (long long k = std::max(k2, 0LL); k <= last; ++k)
        a[2 * k] = b[2 * k];
}

bool ButterworthSpectrum(double* spectrum, int nfft, double dt, int code, const double* p)
{
    switch (code) {
    case FILTER_BUTTERWORTH_LOWPASS:
        ButterworthLowPassResponse(spectrum, nfft, dt, p[1], p[2]);
        return true;
    case FILTER_BUTTERWORTH_HIGHPASS:
        return ButterworthHighPassResponse(spectrum, nfft, dt, p[0], p[1]);
    // Band-pass takes the high-pass (p[0], p[1]) below and the low-pass (p[2], p[3]) above; any
    // other code takes the low-pass (p[0], p[1]) below and the high-pass (p[2], p[3]) above,
    // blended between p[0] and p[2].
    default: {
        std::vector<double> upper = Spectrum(nfft);
        const bool bandpass = code == FILTER_BUTTERWORTH_BANDPASS;
        if (bandpass) {
            if (!ButterworthHighPassResponse(spectrum, nfft, dt, p[0], p[1]))
                return false;
            ButterworthLowPassResponse(upper.data(), nfft, dt, p[2], p[3]);
        } else {
            ButterworthLowPassResponse(spectrum, nfft, dt, p[0], p[1]);
            if (!ButterworthHighPassResponse(upper.data(), nfft, dt, p[2], p[3]))
                return false;
        }
        CrossFadeSpectra(spectrum, upper.data(), nfft, dt, p[0], p[2]);
        return true;
    }
    }
}

bool MinimumPhaseOperator(double* spectrum, int m, int nfft)
{
    const int last = nfft / 2;
    std::vector<double> log = Spectrum(nfft);
    double total = 0.0;
    for (int k = 0; k <= last; ++k) {
        log[k] = spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        // End bins are halved so total * 2 / nfft is the mean power; eps is 0.1% of it and keeps
        // the logarithm finite on zero bins, and a zero or non-finite eps fails.
        total += (k == 0 || k == last) ? log[k] / 2 : log[k];
    }
    const double eps = kMinimumPhaseStabilisation * total * 2 / nfft;
    if (!(eps > 0.0) || !std::isfinite(eps))
        return Fail(spectrum, nfft + 2);
    for (int k = 0; k <= last; ++k)
        log[k] = Utils::Log(log[k] + eps);

    // The folded cepstrum of the log amplitude (half the log power).
    EvenSpectrumInverse(nfft, log.data(), +1);
    // Lag 0 and lag nfft / 2 are halved and the lags above nfft / 2 cleared, leaving a causal
    // cepstrum.
    log[0] /= 2;
    log[last] /= 2;
    Zero(log.data() + last + 1, nfft - last - 1);

    // Each bin's transform gives a log amplitude and a phase, which are turned back into a complex
    // value.
    RealFftForward(nfft, log.data(), -1);
    for (int k = 0; k <= last; ++k) {
        const double a = log[2 * k] / nfft;
        const double b = log[2 * k + 1] / nfft;
        const double amplitude = Utils::Pow(kE, a);
        log[2 * k] = amplitude * Utils::Cos(b);
        log[2 * k + 1] = amplitude * Utils::Sin(b);
    }
    RealFftInverse(nfft, log.data(), +1);
    // Only the first min(m, nfft) time samples are copied back into spectrum.
    const int kept = std::min(m, nfft);
    ScaleSamples(log.data(), log.data(), 1.0 / nfft, kept);
    if (!AllFinite(log.data(), kept))
        return Fail(spectrum, nfft + 2);
    std::copy_n(log.data(), kept, spectrum);
    return true;
}

bool FilterOperatorSpectrum(double* output, int half, const double* p, double dt, int nfft,
                            int code)
{
    // The 2 * half + 1 taps must fit in nfft samples.
    if (half < 0 || 2LL * half + 1 > nfft)
        return Fail(output, nfft + 2);
    std::vector<double> scratch = Spectrum(nfft);
    if (IsTimeDomainKind(code)) {
        const int delay = TimeDomainOperator(scratch.data(), half, dt, code, p);
        // Shifting by delay - half moves lag 0 from index half to index delay, and negative lags
        // wrap to the end: with half 25 and delay 0, taps[0] goes to output[nfft - 25].
        DelaySamples(scratch.data(), output, nfft, static_cast<long long>(delay) - half);
    } else if (IsButterworthKind(code)) {
        if (!ButterworthSpectrum(scratch.data(), nfft, dt, code, p))
            return Fail(output, nfft + 2);
        RealFftInverse(nfft, scratch.data(), +1);
        // Indices half + 1 .. nfft - half - 1 are cleared, keeping lags 0 .. half at the front and
        // -half .. -1 at the end.
        Zero(scratch.data() + half + 1, std::max(0, nfft - 2 * half - 1));
        ScaleSamples(scratch.data(), output, 1.0 / nfft, nfft);
    } else {
        return Fail(output, nfft + 2);
    }
    // The time samples fill only nfft slots, so the two extra slots are cleared before the forward
    // transform.
    output[nfft] = output[nfft + 1] = 0.0;
    RealFftForward(nfft, output, -1);
    if (!AllFinite(output, nfft + 2))
        return Fail(output, nfft + 2);
    return true;
}

std::optional<int> DesignFilterOperator(double* output, int outLength, double dt,
                                        const int* codes, const double* parameters, int half,
                                        int numSlots, bool minimumPhase, int nfft)
{
    if (outLength < 1 || nfft < 4)
        return std::nullopt;
    Zero(output, outLength);
    const std::optional<int> z =
        CombineSlots(output, outLength, dt, codes, parameters, half,
                     std::clamp(numSlots, 0, FILTER_SLOTS), minimumPhase, nfft);
    // On a failed design the caller gets a zeroed output, never a partial operator.
    if (!z)
        Zero(output, outLength);
    return z;
}
