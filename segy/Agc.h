// Automatic gain control of the trace processing library: one trace's samples become a gain
// curve, one multiplier per sample, that evens out the amplitude along the trace.
#pragma once

// Gain of a window whose amplitude is (next to) zero.
inline constexpr double AGC_DEAD_WINDOW_GAIN = 1e36;
// Amplitudes, relative to the scale, at or below this size count as a dead window.
inline constexpr double AGC_DEAD_WINDOW_LEVEL = 1e-36;

// Writes gain[first .. last] for a trace of n samples (0 <= first <= last < n; nothing is written
// for any other range). The window of windowLength samples is measured every half window from
// first, as root-mean-square (rmsMode) or mean absolute amplitude; the gain there is
// level x factor (1 when that product is 0) divided by the amplitude, interpolated linearly
// between the positions and held after the last one; taperLength > 0 ramps the gain up from 0 over
// the first taperLength samples of the trace and down to 0 over its last taperLength samples.
// A negative level x factor gives negative gains, which invert the trace.
void ComputeAgcGain(const double* samples, int first, int last, int n, int windowLength,
                    double level, double factor, bool rmsMode, int taperLength, double* gain);
