/*
 * Tests PickFirstBreak, which scans a trace for the sample with the largest ratio of signal RMS to
 * the RMS of the noise before it. It reports the pick, the ratio and whether the pick lies within
 * the time limits. A table covers edge cases, and a reference that measures every window afresh
 * with ComputeRms must agree with the scan to the bit on random traces. Smaller tests cover
 * ComputeRms, its overflow message sent through the message-box hook, and the inclusive bounds of
 * IsPickAccepted.
 */
#include "segy/Firstbreakpicking.h"

#include "framework/utils/Hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kDtMs = 2.0;

// A trace of ns samples alternating +1 and -1 (every square is 1), with the samples from each
// onset on at the onset's amplitude.
std::vector<double> Trace(int ns, std::vector<std::pair<int, double>> onsets = {})
{
    std::vector<double> samples(ns);
    for (int i = 0; i < ns; ++i)
        samples[i] = i % 2 ? -1.0 : 1.0;
    for (const auto& [from, amplitude] : onsets)
        for (int i = from; i < ns; ++i)
            samples[i] = amplitude;
    return samples;
}

// One table row: a trace, the sample range to scan, the parameters, and the expected pick, within
// flag and ratio.
struct PickCase {
    std::string name;
    std::vector<double> samples;
    int first;
    int last;
    trazel_parm_struct parameters;
    int expectedPick;
    bool expectedWithin;
    double expectedRatio;
};

trazel_parm_struct Defaults()
{
    return trazel_parm_struct{}; // FbMinTime 50, FbMaxTime 1000, FbSignalWin 10, FbNoiseWin 0
}

trazel_parm_struct With(void (*change)(trazel_parm_struct&))
{
    // The defaults are built first, then changed by the function given; the table passes
    // captureless lambdas, which convert to this function pointer.
    trazel_parm_struct parameters;
    change(parameters);
    return parameters;
}

TEST(FirstBreakPicking, PickTable)
{
    const int ns = 600;
    const int last = 599; // trunc(RecLenUsed / dt - 1) for 1200 ms
    // Onset at 20, before the scan starts at 25: the first candidate has signal 25..29 at 3 against
    // the noise 4..24, of which 20..24 are at 3.
    const double early = std::sqrt(9.0 / ((16 * 1.0 + 5 * 9.0) / 21));
    // FbSignalWin 10 ms at 2 ms is five samples. At 196 the window 196 .. 200 holds four squares
    // of 1 and one of 100, a mean of 104/5, against noise of mean 1. That best ratio lies past
    // FbMaxTime / dt = 50, so the scan stops there with within false. A pick of -1 comes with
    // ratio 0 and within false.
    const std::vector<PickCase> cases = {
        {"a trace of zeros", std::vector<double>(ns, 0.0), 0, last, Defaults(), -1, false, 0.0},
        {"fixed noise window below one interval",
         Trace(ns, {{100, 5.0}}), 0, last,
         With([](trazel_parm_struct& p) { p.NoiseWinFixed = true; p.FbNoiseWin = 1; }), -1, false, 0.0},
        {"the scan starts at FbMinTime / dt", Trace(ns, {{20, 3.0}}), 0, last, Defaults(), 25, true, early},
        {"equal ratios keep the earliest candidate", Trace(ns), 0, last, Defaults(), 25, true, 1.0},
        // The signal window of five samples first reaches the onset at 196: that improvement
        // beyond the limit ends the scan before the stronger onset at 300.
        {"an onset after FbMaxTime stops the scan and lies outside",
         Trace(ns, {{200, 10.0}, {300, 100.0}}), 0, last,
         With([](trazel_parm_struct& p) { p.FbMaxTime = 100; }), 196, false, std::sqrt(104.0 / 5)},
        {"an onset within the limits", Trace(ns, {{200, 10.0}}), 0, last, Defaults(), 200, true, 10.0},
        {"the first four samples are never picked", Trace(ns, {{1, 50.0}}), 0, last,
         With([](trazel_parm_struct& p) { p.FbMinTime = 0; }), 5, true, 1.0},
        {"nor the last four", Trace(ns, {{ns - 4, 50.0}}), 0, last,
         With([](trazel_parm_struct& p) { p.FbMinTime = 0; }), 5, true, 1.0},
        {"a fixed noise window", Trace(ns, {{100, 4.0}, {300, 8.0}}), 0, last,
         With([](trazel_parm_struct& p) { p.NoiseWinFixed = true; p.FbNoiseWin = 20; }), 100, true, 4.0},
        {"a single evaluation ignores the time limits", Trace(ns, {{10, 2.0}}), 10, 10, Defaults(), 10,
         true, 2.0},
        {"a single evaluation at sample 0 has no noise", Trace(ns), 0, 0, Defaults(), -1, false, 0.0},
        {"a single evaluation before the trace", Trace(ns), -3, -3, Defaults(), -1, false, 0.0},
        {"a single evaluation after the trace", Trace(ns), ns, ns, Defaults(), -1, false, 0.0},
        {"a trace shorter than nine samples", Trace(8, {{6, 9.0}}), 0, 7, Defaults(), -1, false, 0.0},
    };
    for (const PickCase& c : cases) {
        const int n = static_cast<int>(c.samples.size());
        // work is scratch for the squared samples; its -1 prefill must not leak into the result.
        std::vector<double> work(n, -1.0);
        // ratio and within are preset to values the rows do not all expect, so the call must write
        // both.
        double ratio = -1.0;
        bool within = true;
        const int pick = PickFirstBreak(c.first, c.last, c.samples.data(), ratio, within, c.parameters,
                                        n, kDtMs, work.data());
        EXPECT_EQ(pick, c.expectedPick) << c.name;
        EXPECT_EQ(within, c.expectedWithin) << c.name;
        EXPECT_NEAR(ratio, c.expectedRatio, 1e-12) << c.name;
    }
}

// The scan as stated, every window measured afresh by ComputeRms.
int PickWindowByWindow(int first, int last, const std::vector<double>& samples, double& best,
                       const trazel_parm_struct& p, int ns, double dt)
{
    std::vector<double> work(ns);
    // The scan starts no earlier than FbMinTime / dt, and a best pick past FbMaxTime / dt ends it.
    first = std::max(first, static_cast<int>(p.FbMinTime / dt));
    last = std::min(last, static_cast<int>(p.FbMaxTime / dt));
    // The first four and the last four samples are never picked or measured: lo is 4 and hi is ns
    // - 5.
    const int lo = 4, hi = ns - 5;
    const int nw = static_cast<int>(p.FbNoiseWin / dt), sw = static_cast<int>(p.FbSignalWin / dt);
    for (int i = lo; i <= hi; ++i)
        work[i] = samples[i] * samples[i];
    int pick = -1;
    best = 0.0;
    for (int j = std::max(4, first); j <= hi; ++j) {
        // A fixed noise window takes up to nw samples before j, starting no earlier than lo.
        // Otherwise the noise window is everything from lo to j - 1.
        const int a = p.NoiseWinFixed ? std::max(lo, j - nw) : lo;
        const int b = p.NoiseWinFixed ? std::min(a + nw, j - 1) : j - 1;
        const int s = std::min(j + sw - 1, hi);
        // An empty window counts as RMS 0, and zero noise gives the ratio 0, so such a candidate
        // can never become the pick.
        const double noise = b < a ? 0.0 : ComputeRms(&work[a], b - a + 1, true);
        const double signal = s < j ? 0.0 : ComputeRms(&work[j], s - j + 1, true);
        const double ratio = noise > 0 ? signal / noise : 0.0;
        // The strict comparison keeps the earliest of equal ratios. A new best past last is
        // recorded before the loop breaks, so the pick can lie outside the limits.
        if (ratio > best) {
            best = ratio;
            pick = j;
            if (j > last)
                break;
        }
    }
    return pick;
}

TEST(FirstBreakPicking, ScanGivesTheWindowByWindowResultsToTheBit)
{
    std::mt19937 random(9);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int trial = 0; trial < 40; ++trial) {
        // Trace lengths run from 300 to 1743 samples, with the onset moved along each trace.
        const int ns = 300 + 37 * trial;
        std::vector<double> samples(ns);
        const int onset = 20 + (trial * 53) % (ns - 40);
        for (int i = 0; i < ns; ++i)
            samples[i] = noise(random) * (i >= onset ? 1.0 + trial : 0.2);
        trazel_parm_struct p;
        p.NoiseWinFixed = trial % 3 == 0;
        p.FbNoiseWin = 40 + trial;
        p.FbSignalWin = 4 + 2 * (trial % 7);
        p.FbMinTime = trial % 5 * 10;
        p.FbMaxTime = 200 + 37 * trial;
        double expectedRatio = 0.0, ratio = 0.0;
        bool within = false;
        std::vector<double> work(ns);
        const int expected = PickWindowByWindow(0, ns - 1, samples, expectedRatio, p, ns, kDtMs);
        ASSERT_NE(expected, -1) << trial;
        EXPECT_EQ(PickFirstBreak(0, ns - 1, samples.data(), ratio, within, p, ns, kDtMs, work.data()),
                  expected) << trial;
        // The ratio is compared exactly: the running scan must reproduce the window-by-window
        // values to the bit.
        EXPECT_EQ(ratio, expectedRatio) << trial;
    }
}

TEST(FirstBreakPicking, ComputeRmsOfValuesAndSquares)
{
    const std::vector<double> values = {3.0, -4.0};
    // With false the values are squared first; with true they are already squares. Both give √((9
    // + 16)/2) = √12.5.
    EXPECT_DOUBLE_EQ(ComputeRms(values.data(), 2, false), std::sqrt(12.5));
    const std::vector<double> squares = {9.0, 16.0};
    EXPECT_DOUBLE_EQ(ComputeRms(squares.data(), 2, true), std::sqrt(12.5));
    // A count of 0 gives 0.
    EXPECT_EQ(ComputeRms(values.data(), 0, false), 0.0);
}

TEST(FirstBreakPicking, ComputeRmsReportsASumThatOverflows)
{
    std::vector<std::string> errors;
    // The hook records the text of each message of kind 2 and answers 1.
    Utils::SetMessageBoxHook([&](const std::string& text, int kind, int) {
        if (kind == 2)
            errors.push_back(text);
        return 1;
    });
    // 1e308 + 1e308 overflows a double. The expected RMS is the one for a sum held at 1e308 over
    // three values, and the overflow must be reported exactly once.
    const std::vector<double> squares = {1e308, 1e308, 5.0};
    const double rms = ComputeRms(squares.data(), 3, true);
    // Clearing the hook keeps it from catching messages in later tests.
    Utils::SetMessageBoxHook(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Floating point overflow");
    EXPECT_DOUBLE_EQ(rms, std::sqrt(1e308 / 3));
}

TEST(FirstBreakPicking, AcceptanceRulesAtTheirInclusiveBounds)
{
    trazel_parm_struct parameters;
    parameters.FbMinSnRatio = 3.0;
    // Offset 1000 m; pick 100 at 2 ms is 200 ms: 5000 m/s.
    const double offset = 1000.0;
    struct {
        const char* name;
        int pick;
        bool within;
        double ratio;
        bool constrain;
        int minVelocity;
        int maxVelocity;
        bool positiveTime;
        bool expected;
    } cases[] = {
        {"ratio at the minimum", 100, true, 3.0, false, 0, 0, false, true},
        {"ratio below the minimum", 100, true, 2.999, false, 0, 0, false, false},
        {"no pick", -1, false, 9.0, false, 0, 0, false, false},
        {"outside the limits", 100, false, 9.0, false, 0, 0, false, false},
        {"velocity at the lower limit", 100, true, 9.0, true, 5000, 6000, false, true},
        {"velocity at the upper limit", 100, true, 9.0, true, 4000, 5000, false, true},
        {"velocity below the range", 100, true, 9.0, true, 5001, 6000, false, false},
        {"velocity above the range", 100, true, 9.0, true, 4000, 4999, false, false},
        {"pick time 0 for the export", 0, true, 9.0, false, 0, 0, true, false},
        {"pick time 0 elsewhere", 0, true, 9.0, false, 0, 0, false, true},
        {"pick time 0 with a velocity window", 0, true, 9.0, true, 0, 9999999, false, false},
    };
    // Each case sets the velocity options anew, since parameters is shared across the loop; only
    // FbMinSnRatio stays at 3.
    for (const auto& c : cases) {
        parameters.FbConstrainVelocity = c.constrain;
        parameters.FbMinVelocity = c.minVelocity;
        parameters.FbMaxVelocity = c.maxVelocity;
        EXPECT_EQ(IsPickAccepted(c.pick, c.within, c.ratio, parameters, offset, kDtMs, c.positiveTime),
                  c.expected)
            << c.name;
    }
}

} // namespace
