// RealFftForward + RealFftInverse against FFTW's r2c + c2r plans on the same data.
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "segy/Spectraltransforms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#ifdef TRAZEL_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

// The lengths that BM_FftRatios reports on; they must match the Arg lists of both round-trip
// benchmarks, because a ratio looks up the times recorded as "fft_N" and "fftw_N".
const int kLengths[] = {1024, 2048, 4096, 8192};

std::vector<double> RandomSeries(int n)
{
    // Seeding with n gives each length the same series on every run, and gives ours and FFTW
    // identical data.
    std::mt19937 random(n);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    // The two spare doubles give room for an in-place real-to-complex result of n/2+1 complex
    // values: for n = 1024 that is 513 pairs, or 1026 doubles.
    std::vector<double> series(static_cast<std::size_t>(n) + 2, 0.0);
    for (int j = 0; j < n; ++j)
        series[j] = value(random);
    return series;
}

std::string Name(const char* who, int n)
{
    return std::string(who) + "_" + std::to_string(n);
}

void BM_FftRoundTrip(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = RandomSeries(n);
    std::vector<double> data(input.size());
    Bench::LoopTimer timer(Name("fft", n), state);
    for (auto _ : state) {
        // The transforms overwrite data in place, so the input is restored before each round trip.
        std::copy(input.begin(), input.end(), data.begin());
        RealFftForward(n, data.data(), -1);
        RealFftInverse(n, data.data(), +1);
        benchmark::DoNotOptimize(data.data());
    }
}
BENCHMARK(BM_FftRoundTrip)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192);

#ifdef TRAZEL_BENCH_FFTW
void BM_FftwRoundTrip(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> input = RandomSeries(n);
    double* data = fftw_alloc_real(input.size());
    fftw_complex* spectrum = reinterpret_cast<fftw_complex*>(data);
    // FFTW_MEASURE overwrites the array while planning, so the plans are made before any data is
    // copied in.
    fftw_plan forward = fftw_plan_dft_r2c_1d(n, data, spectrum, FFTW_MEASURE);
    fftw_plan inverse = fftw_plan_dft_c2r_1d(n, spectrum, data, FFTW_MEASURE);
    {
        // The inner scope ends the timer's lifetime before the plans and buffer are freed.
        Bench::LoopTimer timer(Name("fftw", n), state);
        for (auto _ : state) {
            std::copy(input.begin(), input.end(), data);
            fftw_execute(forward);
            fftw_execute(inverse);
            benchmark::DoNotOptimize(data);
        }
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
    fftw_free(data);
}
BENCHMARK(BM_FftwRoundTrip)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192);

// Runs once after the two above and reports FFTW's time divided by ours for each length.
void BM_FftRatios(benchmark::State& state)
{
    // The benchmark library needs the state loop to run; the real work is reading the times
    // recorded by the earlier benchmarks.
    for (auto _ : state) {
    }
    for (int n : kLengths)
        Bench::ReportTimeRatio("fft_" + std::to_string(n) + "_vs_fftw", Name("fft", n), Name("fftw", n));
}
BENCHMARK(BM_FftRatios)->Iterations(1);
#endif

} // namespace
