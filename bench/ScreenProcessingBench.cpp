// A screen of work: 600 traces of 1,501 samples at 2 ms through AGC, an Ormsby band-pass of 0.5 s
// and the first-break picker, each stage timed per trace; the filter application also against an
// FFTW-based application of the same operator spectrum.
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "segy/Agc.h"
#include "segy/Filterapplication.h"
#include "segy/Filteroperators.h"
#include "segy/Firstbreakpicking.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#ifdef TRAZEL_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr int kSamples = 1501;
constexpr double kIntervalMs = 2.0;

// Screen's size and the per-trace division in BM_ScreenReport both use this count, so SmallRun
// must answer the same on every call.
int TraceCount()
{
    return Bench::SmallRun() ? 60 : 600;
}

// Noise with a 30 Hz arrival whose time grows with the trace's position, stronger late energy.
const std::vector<std::vector<double>>& Screen()
{
    // Built once with a fixed seed, so every benchmark and run reads identical traces.
    static const std::vector<std::vector<double>> screen = [] {
        std::mt19937 random(5);
        std::normal_distribution<double> noise(0.0, 0.05);
        std::vector<std::vector<double>> traces(TraceCount(), std::vector<double>(kSamples));
        for (int t = 0; t < TraceCount(); ++t) {
            // The arrival moves 0.5 ms later per trace: trace 0 at 100 ms, trace 599 at 399.5 ms.
            const double arrival = 100.0 + 0.5 * t; // ms
            for (int i = 0; i < kSamples; ++i) {
                const double time = i * kIntervalMs;
                const double since = (time - arrival) / 1000;
                // Zero before the arrival; after it a 30 Hz sine decaying as e^(-2s), whose
                // envelope half a second later is about 0.37, against noise of deviation 0.05.
                const double signal = since < 0 ? 0.0 : std::sin(2 * 3.141592653589793 * 30 * since) *
                                                            std::exp(-since * 2);
                traces[t][i] = noise(random) + signal;
            }
        }
        return traces;
    }();
    return screen;
}

trazel_parm_struct ScreenParameters()
{
    trazel_parm_struct parameters;
    // 1,501 x 2.0 = 3,002, from which BM_ScreenPick derives its last index.
    parameters.RecLenUsed = static_cast<int>(kSamples * kIntervalMs);
    parameters.FilterOn = true;
    filter_parms_struct& block = parameters.FilterParms;
    block.FilterNumFilters = 1;
    block.FilterLength = 0.5;
    block.FilterType = {FILTER_ORMSBY_BANDPASS, FILTER_NONE, FILTER_NONE};
    block.Filter = {5, 10, 60, 80};
    return parameters;
}

const filter_spectrum_struct& ScreenSpectrum()
{
    // The design result is dereferenced unchecked and built only once; both filter benchmarks
    // share it.
    static const filter_spectrum_struct spectrum = *BuildFilterSpectrum(ScreenParameters(), kIntervalMs);
    return spectrum;
}

// A writable copy, so output traces can be written while the input is still read from Screen().
std::vector<std::vector<double>> Copy()
{
    return Screen();
}

void BM_ScreenAgc(benchmark::State& state)
{
    // Each iteration reads from Screen(), not these, so the gain is never applied on top of
    // earlier results.
    std::vector<std::vector<double>> traces = Copy();
    std::vector<double> gain(kSamples);
    // The name is the key BM_ScreenReport looks up.
    Bench::LoopTimer timer("screen_agc", state);
    for (auto _ : state) {
        for (std::size_t t = 0; t < traces.size(); ++t) {
            const std::vector<double>& raw = Screen()[t];
            ComputeAgcGain(raw.data(), 0, kSamples - 1, kSamples, 500, 1.0, 1.0, true, 100, gain.data());
            for (int i = 0; i < kSamples; ++i)
                traces[t][i] = raw[i] * gain[i];
        }
        // Keeps the otherwise unused output writes from being optimized away.
        benchmark::DoNotOptimize(traces.data());
    }
}
BENCHMARK(BM_ScreenAgc)->Unit(benchmark::kMillisecond);

void BM_ScreenFilterDesign(benchmark::State& state)
{
    const trazel_parm_struct parameters = ScreenParameters();
    Bench::LoopTimer timer("screen_design", state);
    // Times the operator design alone, applying it to no trace.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildFilterSpectrum(parameters, kIntervalMs));
}
BENCHMARK(BM_ScreenFilterDesign)->Unit(benchmark::kMillisecond);

void BM_ScreenFilter(benchmark::State& state)
{
    const filter_spectrum_struct& spectrum = ScreenSpectrum();
    std::vector<std::vector<double>> traces = Copy();
    Bench::LoopTimer timer("screen_filter", state);
    for (auto _ : state) {
        for (std::size_t t = 0; t < traces.size(); ++t) {
            ApplyFilterOperator(Screen()[t].data(), kSamples, spectrum.values.data(), traces[t].data(),
                                spectrum.nfft, true, 1.0);
        }
        benchmark::DoNotOptimize(traces.data());
    }
}
BENCHMARK(BM_ScreenFilter)->Unit(benchmark::kMillisecond);

void BM_ScreenPick(benchmark::State& state)
{
    const trazel_parm_struct parameters = ScreenParameters();
    std::vector<double> work(kSamples);
    // 3,002 / 2.0 - 1 = 1,500, the last of the 1,501 sample indices, so the whole trace is
    // searched.
    const int last = static_cast<int>(parameters.RecLenUsed / kIntervalMs - 1);
    Bench::LoopTimer timer("screen_pick", state);
    for (auto _ : state) {
        for (const std::vector<double>& trace : Screen()) {
            double ratio = 0.0;
            bool within = false;
            benchmark::DoNotOptimize(PickFirstBreak(0, last, trace.data(), ratio, within, parameters,
                                                    kSamples, kIntervalMs, work.data()));
        }
    }
}
BENCHMARK(BM_ScreenPick)->Unit(benchmark::kMillisecond);

#ifdef TRAZEL_BENCH_FFTW
// The same operator spectrum applied with FFTW's r2c and c2r plans, whose half spectrum has our
// packed layout and kernel sign.
void BM_ScreenFilterFftw(benchmark::State& state)
{
    const filter_spectrum_struct& spectrum = ScreenSpectrum();
    const int nfft = spectrum.nfft;
    const double* h = spectrum.values.data();
    std::vector<std::vector<double>> traces = Copy();
    // nfft + 2 doubles hold both the nfft real samples and the nfft/2 + 1 complex bins, so both
    // plans work in place.
    double* data = fftw_alloc_real(nfft + 2);
    fftw_complex* bins = reinterpret_cast<fftw_complex*>(data);
    // FFTW_MEASURE overwrites the array while planning, so each trace is copied in only after both
    // plans exist.
    fftw_plan forward = fftw_plan_dft_r2c_1d(nfft, data, bins, FFTW_MEASURE);
    fftw_plan inverse = fftw_plan_dft_c2r_1d(nfft, bins, data, FFTW_MEASURE);
    {
        Bench::LoopTimer timer("screen_filter_fftw", state);
        for (auto _ : state) {
            for (std::size_t t = 0; t < traces.size(); ++t) {
                const std::vector<double>& raw = Screen()[t];
                std::copy(raw.begin(), raw.end(), data);
                // Zero padding to the transform length; requires nfft of at least kSamples.
                std::fill(data + kSamples, data + nfft + 2, 0.0);
                fftw_execute(forward);
                // The unnormalized forward and inverse pair multiplies by nfft, undone here.
                const double scale = 1.0 / nfft;
                // Multiplies each (re, im) bin by the operator's pair at the same index; with an
                // nfft of 4,096 that is 2,049 bins in 4,098 doubles, so h needs nfft + 2 values.
                for (int i = 0; i < nfft + 2; i += 2) {
                    const double re = scale * (data[i] * h[i] - data[i + 1] * h[i + 1]);
                    const double im = scale * (data[i] * h[i + 1] + h[i] * data[i + 1]);
                    data[i] = re;
                    data[i + 1] = im;
                }
                fftw_execute(inverse);
                // Only the first kSamples outputs are kept; the padded tail is dropped.
                std::copy(data, data + kSamples, traces[t].begin());
            }
            benchmark::DoNotOptimize(traces.data());
        }
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
    fftw_free(data);
}
BENCHMARK(BM_ScreenFilterFftw)->Unit(benchmark::kMillisecond);
#endif

// Runs once after the stages and reports their time per trace.
void BM_ScreenReport(benchmark::State& state)
{
    for (auto _ : state) {
    }
    // Each key matches a stage's LoopTimer name, and the trace count turns time per screen into
    // time per trace.
    Bench::ReportTimePerTrace("agc", "screen_agc", TraceCount());
    Bench::ReportTimePerTrace("filter", "screen_filter", TraceCount());
    Bench::ReportTimePerTrace("pick", "screen_pick", TraceCount());
    char design[96];
    // Design time is per screen: seconds times 1e6 gives microseconds, truncated to fit 96 bytes.
    std::snprintf(design, sizeof design, "time_per_screen filter_design: %.2f us",
                  Bench::SecondsPerIteration("screen_design") * 1e6);
    Bench::ReportLine(design);
#ifdef TRAZEL_BENCH_FFTW
    Bench::ReportTimePerTrace("filter_fftw", "screen_filter_fftw", TraceCount());
    Bench::ReportTimeRatio("filter_screen_vs_fftw", "screen_filter", "screen_filter_fftw");
#endif
}
BENCHMARK(BM_ScreenReport)->Iterations(1);

} // namespace
