/*
 * Turns one trace's samples into a gain curve with one multiplier per sample. ComputeAgcGain stops
 * at first and then every half window; at each stop Measure sums the stretch to the right,
 * WindowAmplitude joins it with the stretch to the left and the centre sample, and GainFor turns
 * that amplitude into scale divided by amplitude. Stops are joined by InterpolateBetween, samples
 * after the last stop take its gain, and ApplyTaper finally scales both ends of the trace. The
 * helpers share no state.
 */
#include "segy/Agc.h"

#include "framework/utils/Mathutils.h"

#include <algorithm>
#include <cmath>

namespace {

// A stretch of samples as the sum of its squares (RMS mode) or of its absolute values, and its
// sample count.
struct Stretch {
    double sum = 0.0;
    int count = 0;
};

double Contribution(double sample, bool rmsMode)
{
    // RMS mode adds squares, the other mode absolute values: a sample of -3 adds 9 or 3.
    return rmsMode ? sample * sample : std::fabs(sample);
}

Stretch Measure(const double* samples, int from, int to, bool rmsMode)
{
    Stretch stretch;
    for (int i = from; i <= to; ++i)
        stretch.sum += Contribution(samples[i], rmsMode);
    // An empty range (to < from) runs no loop and gets count 0 rather than a negative count.
    stretch.count = std::max(0, to - from + 1);
    return stretch;
}

// The amplitude of the window made of the left stretch, the centre sample and the right stretch.
double WindowAmplitude(const Stretch& left, double centre, const Stretch& right, bool rmsMode)
{
    // The centre always counts, so the divisor is at least 1; for example RMS with left {4, 2},
    // centre 2, right {6, 2} gives (4 + 4 + 6) / 5 = 2.8 and an amplitude of about 1.673.
    const double mean = (left.sum + Contribution(centre, rmsMode) + right.sum) /
                        (left.count + 1 + right.count);
    return rmsMode ? Utils::Sqrt(mean) : mean;
}

double GainFor(double amplitude, double scale)
{
    const double a = amplitude / scale;
    // 1 / a equals scale / amplitude: amplitude 0.5 with scale 2 gives a = 0.25 and gain 4.
    return std::fabs(a) <= AGC_DEAD_WINDOW_LEVEL ? AGC_DEAD_WINDOW_GAIN : 1.0 / a;
}

void InterpolateBetween(double* gain, int from, int to)
{
    // Only the samples strictly between the two ends are written, and to must exceed from; gain[2]
    // = 1, gain[6] = 3 give 1.5, 2 and 2.5.
    const double slope = (gain[to] - gain[from]) / (to - from);
    for (int i = from + 1; i < to; ++i)
        gain[i] = gain[from] + (i - from) * slope;
}

void ApplyTaper(double* gain, int first, int last, int n, int taperLength)
{
    const double length = taperLength;
    // Factors are i / taperLength in trace positions, so sample 0 gets 0; with taperLength 4
    // samples 0 to 3 get 0, 0.25, 0.5, 0.75. Only first .. last is touched.
    for (int i = first; i <= std::min(taperLength - 1, last); ++i)
        gain[i] *= i / length;
    // With n = 100 and taperLength 4, samples 96 to 99 get 0.75, 0.5, 0.25, 0. If the two ramps
    // overlap, samples in both are scaled twice.
    for (int i = std::max(n - taperLength, first); i <= last; ++i)
        gain[i] *= (n - 1 - i) / length;
}

} // namespace

void ComputeAgcGain(const double* samples, int first, int last, int n, int windowLength,
                    double level, double factor, bool rmsMode, int taperLength, double* gain)
{
    if (first < 0 || first > last || last >= n)
        return;
    double scale = level * factor;
    if (scale == 0.0)
        scale = 1.0;
    // At least 1, so p always advances; a window length of 0 or 1 leaves both stretches empty and
    // measures each stop alone.
    const int half = std::max(1, windowLength / 2);

    // Each position's right stretch is exactly the next position's left stretch.
    Stretch left = Measure(samples, std::max(0, first - half + 1), first - 1, rmsMode);
    // Starting previous past first keeps the first stop from interpolating.
    int previous = first + 1;
    int p = first;
    while (p <= last) {
        // The long long sum cannot overflow, and capping at n keeps the right stretch inside the
        // trace, though it may reach past last.
        const int next = static_cast<int>(std::min<long long>(static_cast<long long>(p) + half, n));
        const Stretch right = Measure(samples, p + 1, next - 1, rmsMode);
        gain[p] = GainFor(WindowAmplitude(left, samples[p], right, rmsMode), scale);
        // With first 0 and half 5 the stops are 0, 5, 10, and gain[1 .. 4] comes from gain[0] and
        // gain[5].
        if (p > previous)
            InterpolateBetween(gain, previous, p);
        previous = p;
        p = next;
        left = right;
    }
    // With stops 0, 5, 10 and last 12, gain[11] and gain[12] copy gain[10].
    for (int i = previous + 1; i <= last; ++i)
        gain[i] = gain[previous];

    if (taperLength > 0)
        ApplyTaper(gain, first, last, n, taperLength);
}
