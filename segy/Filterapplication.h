// Application of the project's band filter to traces: the spectrum of the combined operator,
// designed once, and the convolution of each trace with it through the FFT.
#pragma once

#include "segy/Trazelparameters.h"

#include <optional>
#include <span>
#include <vector>

class SEGYReader;

// The spectrum of the combined filter operator (lag 0 at sample 0, negative lags at the end) as a
// packed half spectrum of nfft + 2 doubles, with the sizes it was designed for.
struct filter_spectrum_struct {
    std::vector<double> values;
    int nfft = 0;
    int half = 0;
    int ns = 0; // samples per trace that it filters without wrap-around
};

// The spectrum of the parameters' filter block for traces of trunc(RecLenUsed / intervalMs)
// samples. None when no slot is used or the filter cannot be designed (then traces stay
// unfiltered). A maths error of the design raises X_EMathError, before any trace is touched.
std::optional<filter_spectrum_struct> BuildFilterSpectrum(const trazel_parm_struct& parameters,
                                                          double intervalMs);

// Convolves (or, without convolve, correlates) samples[0 .. n-1] with the operator spectrum H of
// nfft + 2 doubles, times scale, into output[0 .. n-1] (output may be samples; n at most nfft).
// Returns 0, or -1 when a spectrum product exceeds the limit: then output is not written.
int ApplyFilterOperator(const double* samples, int n, const double* H, double* output, int nfft,
                        bool convolve, double scale);

// Filters, in place, the processed samples of the reader's traces at the display positions
// first .. last (trace = order[position]; the position after the last trace is the scratch slot).
// Each trace's first spectrum.ns samples are filtered; a trace whose spectrum product overflows,
// and a slot without samples, stays as it is.
void FilterTraces(int first, int last, const filter_spectrum_struct& spectrum, SEGYReader& reader,
                  std::span<const int> order);
