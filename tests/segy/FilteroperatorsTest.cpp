/*
 * Tests the parts of filter design: the kinds table, operator sizes from a length, floored modulo
 * with rotation and delay, the tap generators (phase rotation, Ricker, cardinal sine), frequency
 * responses (Butterworth, cross-fade), minimum-phase conversion, and DesignFilterOperator, which
 * combines up to three slots into one operator. Taps are laid out as 2 × half + 1 values with lag
 * 0 at index half. Spectra are laid out as nfft + 2 doubles, the real and imaginary parts of bins
 * 0 .. nfft/2. Expected values are closed forms at 2 ms.
 */
#include "segy/Filteroperators.h"
#include "segy/Spectraltransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDt = 0.002;

std::vector<double> Taps(int half)
{
    // Prefilled with -99, so a tap the generator does not write fails its check.
    return std::vector<double>(2 * half + 1, -99.0);
}

TEST(FilterOperators, ComboTableHoldsTwelveKindsWithTheirCodes)
{
    // The codes in the order of the table entries; the twelve texts must all differ.
    const std::vector<int> codes = {-999, 1, 2, 3, 4, -1, -2, -3, -4, 9, 10, 0};
    std::set<std::string> texts;
    for (std::size_t i = 0; i < FILTER_KINDS.size(); ++i) {
        EXPECT_EQ(FILTER_KINDS[i].code, codes[i]) << i;
        texts.insert(FILTER_KINDS[i].text);
    }
    EXPECT_EQ(texts.size(), 12u);
    EXPECT_STREQ(FILTER_KINDS[10].text, "Phase Shift (Hilbert transform)");
    EXPECT_STREQ(FILTER_KINDS[11].text, "Cardinal Sine");
}

TEST(FilterOperators, SizesFromTheOperatorLength)
{
    // 0.5 s at 2 ms is 250 intervals: half 125 and length 2 × 125 + 1 = 251.
    const auto sizes = FilterSizes(0.5, kDt, 1501);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->half, 125);
    EXPECT_EQ(sizes->length, 251);
    EXPECT_EQ(sizes->nfft, 2048);

    // Below 1.5 sample intervals: one tap.
    const auto oneTap = FilterSizes(0.0029, kDt, 100);
    ASSERT_TRUE(oneTap);
    EXPECT_EQ(oneTap->half, 0);
    EXPECT_EQ(oneTap->length, 1);
    EXPECT_EQ(oneTap->nfft, 128);

    // Lengths that cannot be designed.
    EXPECT_FALSE(FilterSizes(-0.5, kDt, 1501));   // negative half
    EXPECT_FALSE(FilterSizes(1e12, kDt, 1501));   // transform length 0
    EXPECT_FALSE(FilterSizes(1e5, kDt, 1501));    // above the largest transform
    EXPECT_FALSE(FilterSizes(0.0, kDt, 2));       // transform length 2
    EXPECT_FALSE(FilterSizes(0.5, 0.0, 1501));    // no sample interval
    EXPECT_FALSE(FilterSizes(0.5, kDt, 0));       // no samples
}

TEST(FilterOperators, RotationAndDelayTakeNegativeShiftsModuloTheLength)
{
    // The result always lies in 0 .. 7: -1 gives 7 and -17 = -3 × 8 + 7 also gives 7.
    EXPECT_EQ(FlooredModulo(-1, 8), 7);
    EXPECT_EQ(FlooredModulo(-17, 8), 7);
    EXPECT_EQ(FlooredModulo(9, 8), 1);

    std::vector<double> a = {0, 1, 2, 3, 4};
    // A shift of 2 brings element 2 to the front. The following shift of -7 is 3 modulo 5, which
    // completes a full turn back to the start.
    RotateSamples(a.data(), 5, 2);
    EXPECT_EQ(a, (std::vector<double>{2, 3, 4, 0, 1}));
    RotateSamples(a.data(), 5, -7);
    EXPECT_EQ(a, (std::vector<double>{0, 1, 2, 3, 4}));

    std::vector<double> delayed(5);
    // A delay of -1 moves each sample one place earlier and fills the freed last place with 0,
    // without wrapping around.
    DelaySamples(a.data(), delayed.data(), 5, -1);
    EXPECT_EQ(delayed, (std::vector<double>{1, 2, 3, 4, 0}));
}

TEST(FilterOperators, PhaseShiftOfZeroIsASpikeAndOfNinetyTheHilbertTransformer)
{
    const int half = 6;
    auto taps = Taps(half);
    PhaseRotationOperator(taps.data(), half, 0.0);
    for (int k = -half; k <= half; ++k)
        EXPECT_EQ(taps[half + k], k == 0 ? 1.0 : 0.0) << k;

    PhaseRotationOperator(taps.data(), half, 90.0);
    EXPECT_NEAR(taps[half], 0.0, 1e-15);
    for (int k = 1; k <= half; ++k) {
        // The 90 degree operator has zero even taps, 2/(πk) on odd lags and the negative of that
        // on the other side: 2/π ≈ 0.637 at k = 1.
        const double expected = k % 2 ? 2 / (kPi * k) : 0.0;
        EXPECT_NEAR(taps[half + k], expected, 1e-15) << k;
        EXPECT_NEAR(taps[half - k], -expected, 1e-15) << k;
    }
}

TEST(FilterOperators, RickerTapsUnderflowToZeroFarFromLagZero)
{
    const int half = 125;
    auto taps = Taps(half);
    RickerOperator(taps.data(), half, kDt, 60.0);
    // With a = π × 60 × k × dt the tap is (1 - 2a²)e^(-a²). At k = 125, a ≈ 47.1, so e^(-2220)
    // underflows to exactly 0.
    EXPECT_EQ(taps[half], 1.0);
    const double a = kPi * 60.0 * kDt;
    EXPECT_NEAR(taps[half + 1], (1 - 2 * a * a) * std::exp(-a * a), 1e-9);
    EXPECT_EQ(taps[half + 1], taps[half - 1]);
    EXPECT_EQ(taps[0], 0.0);
    EXPECT_EQ(taps[2 * half], 0.0);
}

TEST(FilterOperators, CardinalSineShiftsAndFrequencies)
{
    const int half = 10;
    auto taps = Taps(half);

    // A shift of exactly three samples: a unit spike, delayed by 3.
    EXPECT_EQ(CardinalSineOperator(taps.data(), half, kDt, 3 * kDt, 50.0), 3);
    for (int k = -half; k <= half; ++k)
        EXPECT_EQ(taps[half + k], k == 0 ? 1.0 : 0.0) << k;

    // 2.5 samples: two whole samples and a half-sample sinc interpolator.
    EXPECT_EQ(CardinalSineOperator(taps.data(), half, kDt, 2.5 * kDt, 0.0), 2);
    for (int k = -half; k <= half; ++k)
        EXPECT_NEAR(taps[half + k], std::sin(kPi * (k - 0.5)) / (kPi * (k - 0.5)), 1e-12) << k;

    // No shift, frequency 0: the step is dt itself.
    EXPECT_EQ(CardinalSineOperator(taps.data(), half, kDt, 0.0, 0.0), 0);
    EXPECT_EQ(taps[half], 1.0);
    EXPECT_NEAR(taps[half + 4], std::sin(4 * kDt) / (4 * kDt), 1e-15);
    EXPECT_NEAR(taps[half + 4], 1.0, 2e-5);

    // No shift, 50 Hz.
    CardinalSineOperator(taps.data(), half, kDt, 0.0, 50.0);
    // At 50 Hz lag -3 has the argument 2π × 50 × 0.006 ≈ 1.885.
    EXPECT_NEAR(taps[half - 3], std::sin(2 * kPi * 50 * 3 * kDt) / (2 * kPi * 50 * 3 * kDt), 1e-15);

    // A shift beyond the operator: all zeros, no delay.
    EXPECT_EQ(CardinalSineOperator(taps.data(), half, kDt, 30 * kDt, 0.0), 0);
    EXPECT_EQ(taps, std::vector<double>(2 * half + 1, 0.0));
}

TEST(FilterOperators, CardinalSineDelayMovesTheSpectrumsPhase)
{
    const int nfft = 64;
    // A shift of three samples in slot 0; the spectrum must be the pure delay e^(-i2π·3k/nfft), so
    // the returned delay has been folded into the phase.
    const double p[6] = {3 * kDt, 0, 0, 0, 0, 0};
    std::vector<double> spectrum(nfft + 2);
    ASSERT_TRUE(FilterOperatorSpectrum(spectrum.data(), 5, p, kDt, nfft, FILTER_CARDINAL_SINE));
    for (int k = 0; k <= nfft / 2; ++k) {
        EXPECT_NEAR(spectrum[2 * k], std::cos(2 * kPi * 3 * k / nfft), 1e-12) << k;
        EXPECT_NEAR(spectrum[2 * k + 1], -std::sin(2 * kPi * 3 * k / nfft), 1e-12) << k;
    }
}

TEST(FilterOperators, ButterworthLowPassIsOneOverRootTwoAtItsCorner)
{
    // 2 ms, 1000 bins: bin k stands for k / 2 Hz. 18 dB/octave gives the exponent 6.
    const int nfft = 1000;
    std::vector<double> spectrum(nfft + 2);
    ButterworthLowPassResponse(spectrum.data(), nfft, kDt, 100.0, 18.0);
    EXPECT_DOUBLE_EQ(spectrum[0], 1.0);
    // Bins are k / (1000 × 0.002) = k/2 Hz. Bin 200 is the 100 Hz corner, 1/√(1 + 1). Bin 400 is
    // one octave above, 1/√(1 + 2⁶) = 1/√65.
    EXPECT_NEAR(spectrum[2 * 200], 1 / std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(spectrum[2 * 400], 1 / std::sqrt(65.0), 1e-15);
    // The imaginary parts stay 0: the response is zero phase.
    EXPECT_EQ(spectrum[2 * 200 + 1], 0.0);
}

TEST(FilterOperators, ButterworthHighPassFailsAtOrAboveNyquist)
{
    const int nfft = 1000;
    std::vector<double> spectrum(nfft + 2, 5.0);
    // Corners at Nyquist (250 Hz), above it (300 Hz) and at 0 are each refused. The check below
    // shows the spectrum keeps its prefill of 5.
    EXPECT_FALSE(ButterworthHighPassResponse(spectrum.data(), nfft, kDt, 250.0, 18.0));
    EXPECT_FALSE(ButterworthHighPassResponse(spectrum.data(), nfft, kDt, 300.0, 18.0));
    EXPECT_FALSE(ButterworthHighPassResponse(spectrum.data(), nfft, kDt, 0.0, 18.0));
    EXPECT_EQ(spectrum, std::vector<double>(nfft + 2, 5.0));

    // Mirrored about Nyquist: one octave below the corner attenuates like the slope says.
    ASSERT_TRUE(ButterworthHighPassResponse(spectrum.data(), nfft, kDt, 40.0, 18.0));
    // Bin 80 is the 40 Hz corner; bin 40, one octave below, gets 1/√(1 + 2⁶).
    EXPECT_NEAR(spectrum[2 * 80], 1 / std::sqrt(2.0), 1e-12);  // 40 Hz
    EXPECT_NEAR(spectrum[2 * 40], 1 / std::sqrt(65.0), 1e-12); // 20 Hz
    EXPECT_NEAR(spectrum[2 * 500], 1.0, 1e-12);                // Nyquist
}

TEST(FilterOperators, CrossFadeBlendsStrictlyBetweenTheCornerBins)
{
    // nfft 16 at 2 ms: bin k is 31.25 k Hz; the corners fall on bins 2 and 6.
    const int nfft = 16;
    std::vector<double> a(nfft + 2, 1.0);
    std::vector<double> b(nfft + 2, 0.0);
    // Bins are 1/(16 × 0.002) = 31.25 Hz apart, so 62.5 and 187.5 Hz fall on bins 2 and 6. a keeps
    // its own value up to bin 2, takes b's from bin 6 on, and blends linearly in between: bin 4
    // gives 0.5.
    CrossFadeSpectra(a.data(), b.data(), nfft, kDt, 62.5, 187.5);
    const std::vector<double> expected = {1, 1, 1, 0.75, 0.5, 0.25, 0, 0, 0};
    for (int k = 0; k <= nfft / 2; ++k)
        EXPECT_DOUBLE_EQ(a[2 * k], expected[k]) << k;
}

TEST(FilterOperators, MinimumPhaseKeepsTheAmplitudeSpectrumAndIsCausal)
{
    const int nfft = 512;
    const int half = 40;
    const double p[6] = {10, 20, 60, 80, 0, 0};
    std::vector<double> spectrum(nfft + 2);
    ASSERT_TRUE(FilterOperatorSpectrum(spectrum.data(), half, p, kDt, nfft, FILTER_ORMSBY_BANDPASS));
    std::vector<double> power(nfft / 2 + 1);
    double mean = 0.0;
    for (int k = 0; k <= nfft / 2; ++k) {
        power[k] = spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        mean += (k == 0 || k == nfft / 2) ? power[k] / 2 : power[k];
    }
    // The sum of bin powers with both end bins halved, times 2/nfft, is the mean power. eps is 0.1
    // % of it, the term the amplitudes below expect to be added to each bin's power.
    const double eps = 0.001 * mean * 2 / nfft;

    // The conversion works in place: afterwards the buffer holds time samples, which the loop
    // below reads.
    ASSERT_TRUE(MinimumPhaseOperator(spectrum.data(), nfft, nfft));
    // Causal: the energy lies from sample 0 on, next to nothing at negative times (the end of
    // the series), where a zero-phase operator keeps half of its energy.
    double total = 0.0, negative = 0.0, early = 0.0;
    for (int i = 0; i < nfft; ++i) {
        total += spectrum[i] * spectrum[i];
        // The last nfft/8 = 64 samples stand for negative times, since the series wraps around.
        if (i >= nfft - nfft / 8)
            negative += spectrum[i] * spectrum[i];
        if (i <= half)
            early += spectrum[i] * spectrum[i];
    }
    EXPECT_LT(negative, 1e-6 * total);
    EXPECT_GT(early, 0.99 * total);

    // The two values past the nfft time samples are cleared before the forward transform turns the
    // buffer back into bins.
    spectrum[nfft] = spectrum[nfft + 1] = 0.0;
    RealFftForward(nfft, spectrum.data(), -1);
    for (int k = 0; k <= nfft / 2; ++k) {
        const double amplitude = std::hypot(spectrum[2 * k], spectrum[2 * k + 1]);
        ASSERT_NEAR(amplitude, std::sqrt(power[k] + eps), 1e-8) << k;
    }
}

TEST(FilterOperators, MinimumPhaseOfNothingFails)
{
    const int nfft = 64;
    std::vector<double> spectrum(nfft + 2, 0.0);
    // An all-zero spectrum cannot be converted; the call fails and leaves the buffer as it was.
    EXPECT_FALSE(MinimumPhaseOperator(spectrum.data(), 10, nfft));
    EXPECT_EQ(spectrum, std::vector<double>(nfft + 2, 0.0));
}

TEST(FilterOperators, MinimumPhaseDesignStartsAtItsZeroTimeSample)
{
    const int codes[3] = {FILTER_RICKER, FILTER_NONE, FILTER_NONE};
    // Six parameters per slot across three slots: slot 0 is a 30 Hz Ricker, and slot 1 would start
    // at index 6.
    const double parameters[18] = {30.0};
    std::vector<double> out(300, -1.0);
    // Half 50, one slot, minimum phase and nfft 512. The returned zero-time index is 0, and every
    // sample after index 50 must be exactly 0.
    const auto z = DesignFilterOperator(out.data(), 300, kDt, codes, parameters, 50, 1, true, 512);
    ASSERT_TRUE(z);
    EXPECT_EQ(*z, 0);
    EXPECT_GT(std::fabs(out[0]), 0.05);
    for (int i = 51; i < 300; ++i)
        ASSERT_EQ(out[i], 0.0) << i;
}

TEST(FilterOperators, TwoSlotsMultiplyTheirSpectraIntoARotatedRicker)
{
    const int codes[3] = {FILTER_RICKER, FILTER_PHASE_SHIFT, FILTER_NONE};
    double parameters[18] = {};
    parameters[0] = 25.0;
    parameters[6] = 90.0;
    const int half = 60;
    std::vector<double> out(500);
    // The zero-phase design returns its zero-time index half = 60 and centres lag 0 there.
    const auto z = DesignFilterOperator(out.data(), 500, kDt, codes, parameters, half, 2, false, 1024);
    ASSERT_TRUE(z);
    EXPECT_EQ(*z, half);
    // A Ricker is even and the 90 degree rotation odd: the product is odd about lag 0.
    EXPECT_NEAR(out[half], 0.0, 1e-12);
    double energy = 0.0;
    for (int k = 1; k <= half; ++k) {
        EXPECT_NEAR(out[half + k], -out[half - k], 1e-12) << k;
        energy += out[half + k] * out[half + k];
    }
    EXPECT_GT(energy, 0.1);

    // With a rotation of 0 degrees the design is the Ricker alone.
    parameters[6] = 0.0;
    DesignFilterOperator(out.data(), 500, kDt, codes, parameters, half, 2, false, 1024);
    for (int k = -half; k <= half; ++k) {
        const double a = kPi * 25.0 * k * kDt;
        // The constant 2.718281828 stands close enough to e for the 1e-12 tolerance.
        EXPECT_NEAR(out[half + k], (1 - 2 * a * a) * std::pow(2.718281828, -a * a), 1e-12) << k;
    }
}

TEST(FilterOperators, NoUsedSlotGivesAUnitSpike)
{
    const int codes[3] = {FILTER_NONE, FILTER_NONE, FILTER_NONE};
    const double parameters[18] = {};
    std::vector<double> out(300, -1.0);
    // With no slot in use, the output is a unit spike at index half = 20, and every other value,
    // including the -1 prefill, is 0.
    EXPECT_EQ(DesignFilterOperator(out.data(), 300, kDt, codes, parameters, 20, 3, false, 512), 20);
    EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0.0), 1.0);
    EXPECT_EQ(out[20], 1.0);
    // An operator longer than the output puts the spike in the output's middle.
    std::vector<double> shortOut(11, -1.0);
    // 41 taps do not fit in 11 values, so the returned spike index is 11 / 2 = 5.
    EXPECT_EQ(DesignFilterOperator(shortOut.data(), 11, kDt, codes, parameters, 20, 3, false, 64), 5);
}

TEST(FilterOperators, DesignsThatCannotBeMadeFailWithZeroedOutput)
{
    struct Case {
        const char* name;
        int code;
        std::vector<double> p;
        bool minimumPhase;
    };
    const std::vector<Case> cases = {
        {"a new Ormsby slot with all corners 0", FILTER_ORMSBY_BANDPASS, {0, 0, 0, 0}, false},
        {"equal Ormsby low-pass corners", FILTER_ORMSBY_LOWPASS, {0, 60, 60}, false},
        {"Butterworth high-pass at Nyquist", FILTER_BUTTERWORTH_HIGHPASS, {250, 18}, false},
        {"Butterworth band-pass above Nyquist", FILTER_BUTTERWORTH_BANDPASS, {300, 18, 400, 18}, false},
        {"Butterworth notch at Nyquist", FILTER_BUTTERWORTH_NOTCH, {10, 18, 250, 18}, false},
        {"Butterworth low-pass corner 0", FILTER_BUTTERWORTH_LOWPASS, {0, 0, 18}, false},
        {"minimum phase of a zero operator", FILTER_CARDINAL_SINE, {1.0, 0}, true},
        {"a code outside the table", 7, {10, 20, 30, 40}, false},
    };
    for (const Case& c : cases) {
        const int codes[3] = {c.code, FILTER_NONE, FILTER_NONE};
        double parameters[18] = {};
        std::copy(c.p.begin(), c.p.end(), parameters);
        std::vector<double> out(400, -1.0);
        EXPECT_FALSE(DesignFilterOperator(out.data(), 400, kDt, codes, parameters, 50, 1,
                                          c.minimumPhase, 512))
            << c.name;
        // Each failure clears the whole output, overwriting the -1 prefill.
        EXPECT_EQ(out, std::vector<double>(400, 0.0)) << c.name;
    }
}

} // namespace
