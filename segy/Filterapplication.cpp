/*
 * Filters traces with the band filter through the FFT. BuildFilterSpectrum designs the combined
 * operator once for the trace length taken from the parameters and returns its packed spectrum;
 * FilterTraces then passes each trace's processed samples to ApplyFilterOperator, which transforms
 * them, multiplies by that spectrum and transforms back in place. The spectrum must be built
 * before FilterTraces is called, and its ns limits how much of each trace is filtered.
 */
#include "segy/Filterapplication.h"

#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "segy/Spectraltransforms.h"

#include <algorithm>
#include <cmath>

std::optional<filter_spectrum_struct> BuildFilterSpectrum(const trazel_parm_struct& parameters,
                                                          double intervalMs)
{
    const filter_parms_struct& block = parameters.FilterParms;
    // The negated test also rejects an interval that is not a number.
    if (block.FilterNumFilters == 0 || !(intervalMs > 0.0))
        return std::nullopt;
    const double dt = intervalMs / 1000;
    // RecLenUsed 4000 with a 2 ms interval gives 2000 samples; the range is checked on the double,
    // before the cast.
    const double samples = std::trunc(parameters.RecLenUsed / intervalMs);
    if (!(samples >= 1.0 && samples <= MAX_FILTER_FFT_LENGTH))
        return std::nullopt;
    const int ns = static_cast<int>(samples);
    const std::optional<filter_sizes_struct> sizes = FilterSizes(block.FilterLength, dt, ns);
    if (!sizes)
        return std::nullopt;

    const int nfft = sizes->nfft;
    const bool minimumPhase = block.FilterMP != 0;
    // nfft + 2 doubles hold nfft / 2 + 1 bins as real and imaginary pairs.
    filter_spectrum_struct spectrum{std::vector<double>(static_cast<std::size_t>(nfft) + 2, 0.0),
                                    nfft, sizes->half, ns};
    double* out = spectrum.values.data();
    const std::optional<int> z =
        DesignFilterOperator(out, ns, dt, block.FilterType.data(), block.Filter.data(), sizes->half,
                             block.FilterNumFilters, minimumPhase, nfft);
    if (!z)
        return std::nullopt;
    // Minimum phase keeps the causal front of at most half + 1 samples; zero phase keeps 2z + 1
    // samples centred on z, so z = 10 keeps 21; the rest is cleared before the transform.
    const int kept = minimumPhase ? std::min(ns, sizes->half + 1) : 2 * *z + 1;
    std::fill(out + std::min(kept, nfft), out + nfft, 0.0);
    // Lag 0 to sample 0, the negative lags to the end.
    RotateSamples(out, nfft, *z);
    RealFftForward(nfft, out, -1);
    // A non-finite value anywhere in the spectrum gives none instead of a spectrum.
    if (!AllFinite(out, nfft + 2))
        return std::nullopt;
    return spectrum;
}

int ApplyFilterOperator(const double* samples, int n, const double* H, double* output, int nfft,
                        bool convolve, double scale)
{
    // Samples past n stay zero in scratch, so the transform sees the trace padded to nfft.
    n = std::clamp(n, 0, nfft);
    std::vector<double> scratch(static_cast<std::size_t>(nfft) + 2, 0.0);
    std::copy_n(samples, n, scratch.begin());
    RealFftForward(nfft, scratch.data(), -1);
    const int result = convolve
        ? MultiplySpectra(scratch.data(), H, nfft + 2, scale / nfft, scratch.data())
        : MultiplySpectraConjugate(scratch.data(), H, nfft + 2, scale / nfft, scratch.data());
    // The copy to output comes after this check, so on failure output keeps its samples.
    if (result != 0)
        return -1;
    RealFftInverse(nfft, scratch.data(), +1);
    std::copy_n(scratch.begin(), n, output);
    return 0;
}

void FilterTraces(int first, int last, const filter_spectrum_struct& spectrum, SEGYReader& reader,
                  std::span<const int> order)
{
    // An empty order gives last = -1, and nothing is filtered.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(order.size()) - 1);
    for (int position = first; position <= last; ++position) {
        const std::span<double> processed = reader.ProcessedSamples(order[position]);
        // Samples past spectrum.ns stay unfiltered; the operator's return value is not checked.
        const int n = std::min(static_cast<int>(processed.size()), spectrum.ns);
        if (n > 0)
            ApplyFilterOperator(processed.data(), n, spectrum.values.data(), processed.data(),
                                spectrum.nfft, true, 1.0);
    }
}
