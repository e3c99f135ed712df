/*
 * Tests ComputeAgcGain, which writes one gain per sample over an inclusive index range of a trace.
 * The gain comes from the samples, a gate, a level and factor, an RMS or mean mode and an end
 * taper. A table of edge cases checks whole gain curves against closed forms. One test traces how
 * a gate of 500 places measuring positions and interpolates between them. One test checks that
 * samples outside the requested range keep their old values.
 */
#include "segy/Agc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// One table row: a trace, the gate, level, factor, mode flag and taper passed to the call, and the
// gain expected at each sample index.
struct AgcCase {
    std::string name;
    std::vector<double> samples;
    int window;
    double level;
    double factor;
    bool rms;
    int taper;
    std::function<double(int)> expected; // the gain of sample i
};

std::vector<double> Constant(int n, double v)
{
    return std::vector<double>(n, v);
}

TEST(Agc, GainCurvesOfTheEdgeCases)
{
    // The spiky trace has a zero sample, where the rows expect the gain 1e36, and mixed signs,
    // which show that the gain follows the magnitude (2 gets 0.5, -4 gets 0.25).
    const std::vector<double> spiky = {2.0, -4.0, 0.0, 0.5, -1.0, 8.0};
    const std::vector<AgcCase> cases = {
        {"gate 0 is one sample per window", spiky, 0, 1.0, 1.0, true, 0,
         [&](int i) { return spiky[i] == 0 ? 1e36 : 1.0 / std::fabs(spiky[i]); }},
        {"gate 1 behaves as gate 0, scaled", spiky, 1, 2.0, 1.5, true, 0,
         [&](int i) { return spiky[i] == 0 ? 1e36 : 3.0 / std::fabs(spiky[i]); }},
        {"constant trace", Constant(1000, -0.25), 500, 1.0, 1.0, true, 0,
         [](int) { return 4.0; }},
        {"constant trace with the renderer's taper", Constant(1000, 0.5), 500, 1.0, 1.0, true, 100,
         [](int i) {
             // The full gain for 0.5 is 1 / 0.5 = 2. For example, sample 50 gets 2 × 50/100 = 1
             // and sample 950 gets 2 × 49/100 = 0.98; the ramp reaches 0 at samples 0 and 999.
             double g = 2.0;
             if (i < 100)
                 g *= i / 100.0;
             if (i >= 900)
                 g *= (999 - i) / 100.0;
             return g;
         }},
        {"trace shorter than the taper gets both ramps", Constant(50, 1.0), 10, 1.0, 1.0, true, 100,
         [](int i) { return (i / 100.0) * ((49 - i) / 100.0); }},
        {"level x factor 0 is a scale of 1", Constant(20, 2.0), 4, 0.0, 7.0, true, 0,
         [](int) { return 0.5; }},
        {"all-zero trace", Constant(30, 0.0), 6, 1.0, 1.0, true, 0, [](int) { return 1e36; }},
        {"negative scale inverts the trace", Constant(40, 2.0), 8, -3.0, 1.0, true, 0,
         [](int) { return -1.5; }},
        {"mean mode on alternating signs", {1, -3, 1, -3, 1, -3, 1, -3}, 0, 1.0, 1.0, false, 0,
         [](int i) { return i % 2 ? 1.0 / 3 : 1.0; }},
    };
    // The gain buffer is prefilled with -99, which no row expects, so any sample the call skips
    // fails the comparison.
    for (const AgcCase& c : cases) {
        const int n = static_cast<int>(c.samples.size());
        std::vector<double> gain(n, -99.0);
        // The range 0 .. n-1 asks for the whole trace; n is passed again as the trace length.
        ComputeAgcGain(c.samples.data(), 0, n - 1, n, c.window, c.level, c.factor, c.rms, c.taper,
                       gain.data());
        // The tolerance is relative plus a small absolute term, so that both the 1e36 of zero
        // samples and small gains are compared sensibly.
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR(gain[i], c.expected(i), 1e-12 * std::fabs(c.expected(i)) + 1e-12)
                << c.name << ", sample " << i;
    }
}

// Gate 500 puts positions every 250 samples, each measured over the 499 samples around it (cut to
// the trace), interpolates linearly between them and holds the last one to the end.
TEST(Agc, PositionsFallEveryHalfWindowAndAreInterpolated)
{
    const int n = 1400;
    std::vector<double> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = 1.0 + i / 100.0 + (i % 7 == 0 ? 3.0 : 0.0);
    std::vector<double> gain(n);
    ComputeAgcGain(samples.data(), 0, n - 1, n, 500, 1.0, 1.0, true, 0, gain.data());

    auto windowGain = [&](int p) {
        double sum = 0.0;
        int count = 0;
        // The window runs from p - 249 to p + 249, clipped to the trace. For example, p = 0
        // averages samples 0 .. 249 (250 values) and p = 1250 averages 1001 .. 1399.
        for (int i = std::max(0, p - 249); i <= std::min(n - 1, p + 249); ++i, ++count)
            sum += samples[i] * samples[i];
        return 1.0 / std::sqrt(sum / count);
    };
    for (int p = 0; p <= 1250; p += 250)
        EXPECT_NEAR(gain[p], windowGain(p), 1e-14) << p;
    // Sample 375 lies halfway between the positions 250 and 500, so its gain is the mean of
    // theirs.
    EXPECT_NEAR(gain[375], (windowGain(250) + windowGain(500)) / 2, 1e-14);
    // Sample 260 is 10 of the 250 samples past position 250, so it takes 10/250 of the step to the
    // next position.
    EXPECT_NEAR(gain[260], windowGain(250) + 10 * (windowGain(500) - windowGain(250)) / 250, 1e-14);
    // The next position would be 1500, past the last sample 1399, so every later sample holds
    // gain[1250] exactly.
    for (int i = 1251; i < n; ++i)
        ASSERT_EQ(gain[i], gain[1250]) << i;
}

TEST(Agc, OnlyTheRequestedRangeIsWritten)
{
    const std::vector<double> samples(20, 1.0);
    std::vector<double> gain(20, -7.0);
    // The inclusive range 5 .. 9 of a constant trace of 1 gets the gain 1; samples 0 .. 4 and 10
    // .. 19 keep -7.
    ComputeAgcGain(samples.data(), 5, 9, 20, 4, 1.0, 1.0, true, 0, gain.data());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gain[i], i >= 5 && i <= 9 ? 1.0 : -7.0) << i;

    // A range outside the trace writes nothing.
    std::vector<double> untouched(20, -7.0);
    // A last index of 20 equals the trace length, and the next call starts at -1; each call leaves
    // the whole buffer untouched.
    ComputeAgcGain(samples.data(), 0, 20, 20, 4, 1.0, 1.0, true, 0, untouched.data());
    ComputeAgcGain(samples.data(), -1, 5, 20, 4, 1.0, 1.0, true, 0, untouched.data());
    EXPECT_EQ(untouched, std::vector<double>(20, -7.0));
}

} // namespace
