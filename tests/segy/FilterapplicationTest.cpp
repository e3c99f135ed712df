/*
 * Tests the filter path. BuildFilterSpectrum designs a filter spectrum from a project's filter
 * block and a sample interval in milliseconds. ApplyFilterOperator convolves or correlates a trace
 * with that spectrum. FilterTraces filters a reader's slots through a display order. Helpers build
 * one-slot projects and sine traces at 2 ms. The tests cover band behaviour, equality with the
 * truncated linear convolution, correlation as the reversed operator, overflow, the causality of
 * minimum phase, designs that yield no spectrum, Butterworth maths errors, finite spectra for
 * every kind, and the route from a written SEG-Y file to filtered processed samples.
 */
#include "segy/Filterapplication.h"

#include "framework/utils/Mathutils.h"
#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "tests/support/SegyFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kIntervalMs = 2.0;

// A project whose filter has one slot, 0.5 s long, on traces of 1501 samples at 2 ms.
trazel_parm_struct OneFilter(int code, std::vector<double> p, bool minimumPhase = false)
{
    trazel_parm_struct parameters;
    // The record length used is in milliseconds: 3002 ms at 2 ms gives the 1501 samples that
    // BuildFilterSpectrum sizes its transform for.
    parameters.RecLenUsed = 3002;
    filter_parms_struct& block = parameters.FilterParms;
    block.FilterNumFilters = 1;
    block.FilterLength = 0.5;
    block.FilterMP = minimumPhase ? 1 : 0;
    // Only the first of the three slots holds a filter; the other two are FILTER_NONE.
    block.FilterType = {code, FILTER_NONE, FILTER_NONE};
    // The parameters go to the start of the Filter array, six per slot; the later entries keep
    // their defaults.
    std::copy(p.begin(), p.end(), block.Filter.begin());
    return parameters;
}

std::vector<double> Sine(double frequency, int n)
{
    std::vector<double> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = std::sin(2 * kPi * frequency * i * kIntervalMs / 1000);
    return samples;
}

std::vector<double> Filtered(const filter_spectrum_struct& spectrum, std::vector<double> samples)
{
    // Input and output are the same buffer, so the trace is filtered in place. true selects
    // convolution and 1.0 is the scale; the correlation test below uses false and 2.0. The result
    // is 0 on success and -1 when the product overflows.
    const int result = ApplyFilterOperator(samples.data(), static_cast<int>(samples.size()),
                                           spectrum.values.data(), samples.data(), spectrum.nfft,
                                           true, 1.0);
    EXPECT_EQ(result, 0);
    return samples;
}

TEST(FilterApplication, OrmsbyBandPassPassesThirtyHertzAndRejectsOneHundred)
{
    const auto spectrum = BuildFilterSpectrum(OneFilter(FILTER_ORMSBY_BANDPASS, {5, 10, 60, 80}), kIntervalMs);
    ASSERT_TRUE(spectrum);
    // 0.5 s at 2 ms is 250 intervals, so half is 125. values holds nfft + 2 = 2050 doubles, the
    // real and imaginary parts of bins 0 .. 1024.
    EXPECT_EQ(spectrum->nfft, 2048);
    EXPECT_EQ(spectrum->half, 125);
    EXPECT_EQ(spectrum->values.size(), 2050u);

    // Away from the trace's ends, where the operator reaches past the samples.
    const auto pass = Sine(30, 1501);
    const auto passed = Filtered(*spectrum, pass);
    // Samples 250 .. 1249 lie more than half = 125 samples from either end, so the operator sees
    // only real samples there.
    for (int i = 250; i < 1250; ++i)
        ASSERT_NEAR(passed[i], pass[i], 0.01) << i; // gain within 1 %, no phase shift
    const auto rejected = Filtered(*spectrum, Sine(100, 1501));
    for (int i = 250; i < 1250; ++i)
        ASSERT_LT(std::fabs(rejected[i]), 1e-3) << i;
}

// The filtered trace is the linear convolution with the operator of L taps, lag 0 on sample 0,
// cut to the trace.
TEST(FilterApplication, ApplicationIsTheTruncatedLinearConvolution)
{
    const auto parameters = OneFilter(FILTER_RICKER, {40});
    const auto spectrum = BuildFilterSpectrum(parameters, kIntervalMs);
    ASSERT_TRUE(spectrum);
    const int half = spectrum->half;
    // The taps hold lags -half .. half, with lag 0 at index half.
    std::vector<double> taps(2 * half + 1);
    RickerOperator(taps.data(), half, kIntervalMs / 1000, 40);

    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> trace(1501);
    for (double& x : trace)
        x = value(random);
    const auto filtered = Filtered(*spectrum, trace);
    for (int i = 0; i < 1501; ++i) {
        double expected = 0.0;
        // Terms whose sample i - k falls outside 0 .. 1500 are dropped, which is the truncation
        // the output must match.
        for (int k = -half; k <= half; ++k)
            if (i - k >= 0 && i - k < 1501)
                expected += taps[half + k] * trace[i - k];
        ASSERT_NEAR(filtered[i], expected, 1e-10) << i;
    }
}

TEST(FilterApplication, CorrelationUsesTheTimeReversedOperator)
{
    const auto spectrum = BuildFilterSpectrum(OneFilter(FILTER_PHASE_SHIFT, {90}), kIntervalMs);
    ASSERT_TRUE(spectrum);
    auto trace = Sine(20, 1501);
    std::vector<double> convolved(1501), correlated(1501);
    ASSERT_EQ(ApplyFilterOperator(trace.data(), 1501, spectrum->values.data(), convolved.data(),
                                  spectrum->nfft, true, 1.0), 0);
    // false selects correlation; the scale 2.0 doubles the result, hence the factor -2 below.
    ASSERT_EQ(ApplyFilterOperator(trace.data(), 1501, spectrum->values.data(), correlated.data(),
                                  spectrum->nfft, false, 2.0), 0);
    // The 90 degree operator is odd: its reversal is its negative.
    for (int i = 0; i < 1501; ++i)
        ASSERT_NEAR(correlated[i], -2 * convolved[i], 1e-10) << i;
}

TEST(FilterApplication, AnOverflowingProductLeavesTheOutputUnwritten)
{
    const auto spectrum = BuildFilterSpectrum(OneFilter(FILTER_RICKER, {30}), kIntervalMs);
    ASSERT_TRUE(spectrum);
    std::vector<double> trace(1501, 0.0);
    // The 1e45 spike makes the filtered product overflow.
    trace[700] = 1e45;
    const auto original = trace;
    // The call filters in place, so equality with the copy shows that nothing was written when it
    // returned -1.
    EXPECT_EQ(ApplyFilterOperator(trace.data(), 1501, spectrum->values.data(), trace.data(),
                                  spectrum->nfft, true, 1.0), -1);
    EXPECT_EQ(trace, original);
}

TEST(FilterApplication, MinimumPhaseSpectrumIsCausalWithHalfPlusOneTaps)
{
    const auto spectrum = BuildFilterSpectrum(OneFilter(FILTER_ORMSBY_BANDPASS, {5, 10, 60, 80}, true),
                                              kIntervalMs);
    ASSERT_TRUE(spectrum);
    // The response to a spike at sample 100 starts there and lasts half + 1 samples.
    std::vector<double> spike(1501, 0.0);
    spike[100] = 1.0;
    const auto response = Filtered(*spectrum, spike);
    for (int i = 0; i < 1501; ++i) {
        // Every output sample before the spike, or more than half samples after it, must be zero;
        // only 100 .. 100 + half may carry energy.
        if (i < 100 || i > 100 + spectrum->half) {
            ASSERT_NEAR(response[i], 0.0, 1e-12) << i;
        }
    }
    EXPECT_GT(std::fabs(response[100]), 1e-3);
}

TEST(FilterApplication, NoSpectrumWhenNothingIsToBeDesigned)
{
    struct Case {
        const char* name;
        trazel_parm_struct parameters;
        double intervalMs;
    };
    std::vector<Case> cases;
    // Each case uses the 2 ms interval unless it passes another.
    auto add = [&](const char* name, trazel_parm_struct parameters, double intervalMs = kIntervalMs) {
        cases.push_back({name, std::move(parameters), intervalMs});
    };
    auto none = OneFilter(FILTER_RICKER, {30});
    none.FilterParms.FilterNumFilters = 0;
    add("no filter slot", none);
    add("equal Ormsby corners", OneFilter(FILTER_ORMSBY_BANDPASS, {0, 0, 0, 0}));
    // At 2 ms the Nyquist frequency is 250 Hz, so corners of 250 and 400 Hz cannot be designed.
    add("Butterworth high-pass at Nyquist", OneFilter(FILTER_BUTTERWORTH_HIGHPASS, {250, 24}));
    add("Butterworth high-pass above Nyquist", OneFilter(FILTER_BUTTERWORTH_HIGHPASS, {400, 24}));
    add("minimum phase of a zero operator", OneFilter(FILTER_CARDINAL_SINE, {2.0, 0}, true));
    auto negative = OneFilter(FILTER_RICKER, {30});
    negative.FilterParms.FilterLength = -0.5;
    add("negative length", negative);
    auto absurd = negative;
    absurd.FilterParms.FilterLength = 1e30;
    add("absurd length", absurd);
    auto tiny = OneFilter(FILTER_RICKER, {30});
    tiny.FilterParms.FilterLength = 0.0;
    // 4 ms at 2 ms gives 2 samples and, with a zero length, a transform of 2, below the smallest
    // of 4.
    tiny.RecLenUsed = 4;
    add("transform below 4", tiny);
    add("no sample interval", OneFilter(FILTER_RICKER, {30}), 0.0);

    for (const Case& c : cases)
        EXPECT_FALSE(BuildFilterSpectrum(c.parameters, c.intervalMs)) << c.name;
}

// A negative Butterworth slope puts 0 to a negative power at 0 Hz for a low-pass, and a high-pass
// overflows towards Nyquist: the design raises the maths error instead of building an inverted
// filter.
TEST(FilterApplication, NegativeButterworthSlopesRaiseTheMathsError)
{
    // An 18 dB/octave slope is the exponent 6, so -18 and -24 give the powers -6 and -8 in the
    // messages.
    const struct {
        int code;
        std::vector<double> p;
        const char* message;
    } cases[] = {
        {FILTER_BUTTERWORTH_LOWPASS, {0, 10, -18}, "Math error type SING: pow; 0, -6"},
        {FILTER_BUTTERWORTH_BANDPASS, {10, 18, 60, -24}, "Math error type SING: pow; 0, -8"},
        {FILTER_BUTTERWORTH_HIGHPASS, {10, -18}, "Math error type OVERFLOW: pow; "}, // near Nyquist
    };
    for (const auto& c : cases) {
        for (bool minimumPhase : {false, true}) {
            std::string message;
            try {
                // Both phase options must throw X_EMathError. Without the throw the message stays
                // empty and fails the starts_with check.
                BuildFilterSpectrum(OneFilter(c.code, c.p, minimumPhase), kIntervalMs);
            } catch (const X_EMathError& e) {
                message = e.what();
            }
            EXPECT_TRUE(message.starts_with(c.message)) << c.code << ": " << message;
        }
    }
}

TEST(FilterApplication, EveryKindDesignsAFiniteSpectrum)
{
    const std::vector<std::pair<int, std::vector<double>>> kinds = {
        {FILTER_ORMSBY_BANDPASS, {5, 10, 60, 80}},  {FILTER_ORMSBY_NOTCH, {40, 45, 55, 60}},
        {FILTER_ORMSBY_LOWPASS, {0, 60, 80}},       {FILTER_ORMSBY_HIGHPASS, {10, 20}},
        {FILTER_BUTTERWORTH_BANDPASS, {10, 18, 60, 24}}, {FILTER_BUTTERWORTH_NOTCH, {40, 18, 60, 18}},
        {FILTER_BUTTERWORTH_LOWPASS, {0, 60, 18}},  {FILTER_BUTTERWORTH_HIGHPASS, {10, 18}},
        {FILTER_RICKER, {30}},                       {FILTER_PHASE_SHIFT, {45}},
        {FILTER_CARDINAL_SINE, {0.013, 0}},
    };
    for (bool minimumPhase : {false, true}) {
        for (const auto& [code, p] : kinds) {
            const auto spectrum = BuildFilterSpectrum(OneFilter(code, p, minimumPhase), kIntervalMs);
            ASSERT_TRUE(spectrum) << code << " mp " << minimumPhase;
            // Both the real and imaginary parts of all nfft/2 + 1 bins are checked, which is nfft
            // + 2 values.
            EXPECT_TRUE(AllFinite(spectrum->values.data(), spectrum->nfft + 2)) << code;
        }
    }
}

// The reader's slots are filtered at the display positions asked for, through the display order;
// the scratch slot is the position after the last trace.
TEST(FilterApplication, FilterTracesFiltersTheProcessedSamplesOfTheDisplayedPositions)
{
    TestSupport::SegyFixture fixture;
    fixture.format = 5;
    for (int t = 0; t < 4; ++t) {
        TestSupport::FixtureTrace trace;
        // The traces are sines of 10, 30, 50 and 70 Hz, against a band of 5 .. 40 Hz.
        trace.samples = Sine(10.0 + 20 * t, 1501);
        fixture.traces.push_back(trace);
    }
    TestSupport::TempDir dir;
    fixture.Write(dir.File("screen.sgy"));

    trace_header_def_table table{};
    trazel_parm_struct parameters = OneFilter(FILTER_ORMSBY_BANDPASS, {5, 10, 30, 40});
    parameters.InputField.fill(-1);
    BuildTraceHeaderDefinitions(parameters, table);
    SEGYReader reader(table);
    ASSERT_TRUE(reader.Open(dir.File("screen.sgy")));
    reader.ReadTextHeaders(parameters);
    reader.ReadBinaryHeader(parameters);
    ASSERT_EQ(reader.traceCount, 4);
    ASSERT_EQ(reader.samplesUsed, 1501);
    // Traces 0 .. 2 go to slots 0 .. 2; trace 3 is never read, so slot 3 has no samples.
    for (int t = 0; t < 3; ++t) {
        ASSERT_TRUE(reader.ReadTraceHeader(parameters, t, t, false));
        ASSERT_TRUE(reader.ReadTraceSamples(parameters, t, t));
    }
    const int scratch = reader.ScratchSlot();
    // Trace 1 is read again into the scratch slot, so the scratch slot and slot 1 hold the same
    // raw samples; the last check relies on that.
    ASSERT_TRUE(reader.ReadTraceHeader(parameters, 1, scratch, false));
    ASSERT_TRUE(reader.ReadTraceSamples(parameters, 1, scratch));

    const auto spectrum = BuildFilterSpectrum(parameters, reader.sampleIntervalMs);
    ASSERT_TRUE(spectrum);
    auto raw = [&](int slot) {
        const std::span<double> samples = reader.RawSamples(slot);
        return std::vector<double>(samples.begin(), samples.end());
    };
    auto processed = [&](int slot) {
        const std::span<double> samples = reader.ProcessedSamples(slot);
        return std::vector<double>(samples.begin(), samples.end());
    };
    // Positions 0 .. 4 show traces 2, 0, 3 (never read), 1 and the scratch slot.
    const std::vector<int> order = {2, 0, 3, 1, scratch};
    // Positions 1 .. 3 map through order to slots 0, 3 and 1. Slot 3 holds nothing and stays
    // empty. Slot 2 (position 0) and the scratch slot (position 4) are outside the range, so their
    // processed samples equal their raw ones.
    FilterTraces(1, 3, *spectrum, reader, order);
    EXPECT_EQ(processed(0), Filtered(*spectrum, raw(0)));
    EXPECT_EQ(processed(1), Filtered(*spectrum, raw(1)));
    EXPECT_EQ(processed(2), raw(2));
    EXPECT_TRUE(processed(3).empty());
    EXPECT_EQ(processed(scratch), raw(scratch));

    // The range 4 .. 10 reaches past the five entries of order; position 4 filters the scratch
    // slot, and the call writes no other slot that is checked.
    FilterTraces(4, 10, *spectrum, reader, order);
    EXPECT_EQ(processed(scratch), Filtered(*spectrum, raw(scratch)));
    EXPECT_EQ(processed(scratch), processed(1));
}

} // namespace
