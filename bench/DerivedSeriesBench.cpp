// The derived series of a Multiplot plot panel over one series of 1,000,000 points (100,000 with
// TRAZEL_BENCH_SMALL): rate of change, acceleration, delta, polynomial delta and the comparison
// with another plot, each into the panel's reused arrays as a panel computes them; against a floor:
// a plain loop computing the rate of change's differences into a ready array.
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "multiplot/Derivedseries.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

int Points()
{
    return Bench::SmallRun() ? 100000 : 1000000;
}

// Pick times along a line, a few points rejected and a few sharing their x with the point before.
struct Plot {
    explicit Plot(unsigned seed)
    {
        const int n = Points();
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> noise(-20.0, 20.0);
        x.resize(static_cast<std::size_t>(n));
        y.resize(static_cast<std::size_t>(n));
        status.assign(static_cast<std::size_t>(n), POINT_USED);
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            x[k] = i % 997 == 0 && i > 0 ? x[k - 1] : 0.5 * i + seed;
            y[k] = 500.0 + 0.001 * i + noise(random);
            if (i % 101 == 0)
                status[k] = 1;
        }
        series = y.data();
    }
    plot_series_data_struct Data() const { return {x.data(), &series, status.data(), static_cast<std::int32_t>(x.size())}; }

    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::int32_t> status;
    const double* series = nullptr;
};

const Plot& First()
{
    static const Plot plot(1);
    return plot;
}

const Plot& Second()
{
    static const Plot plot(2);
    return plot;
}

using Compute = void (*)(const plot_series_data_struct&, std::int32_t, SeriesArrays&);

void Run(benchmark::State& state, const char* name, Compute compute)
{
    const plot_series_data_struct base = First().Data();
    SeriesArrays out;
    compute(base, 1, out);
    Bench::LoopTimer timer(name, state);
    for (auto _ : state) {
        compute(base, 1, out);
        benchmark::DoNotOptimize(out.Values(0));
        benchmark::ClobberMemory();
    }
}

void BM_DerivedRateOfChange(benchmark::State& state)
{
    Run(state, "derived_rate_of_change", RateOfChange);
}
BENCHMARK(BM_DerivedRateOfChange)->Unit(benchmark::kMillisecond);

void BM_DerivedRateOfChangeLoopFloor(benchmark::State& state)
{
    const Plot& plot = First();
    const std::size_t n = plot.x.size();
    std::vector<double> d(n);
    const double* x = plot.x.data();
    const double* y = plot.y.data();
    Bench::LoopTimer timer("derived_rate_of_change_floor", state);
    for (auto _ : state) {
        d[0] = 0.0;
        for (std::size_t i = 1; i < n; ++i) {
            const double dx = x[i] - x[i - 1];
            d[i] = dx == 0.0 ? 0.0 : (y[i] - y[i - 1]) / dx;
        }
        benchmark::DoNotOptimize(d.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DerivedRateOfChangeLoopFloor)->Unit(benchmark::kMillisecond);

void BM_DerivedAcceleration(benchmark::State& state)
{
    Run(state, "derived_acceleration", Acceleration);
}
BENCHMARK(BM_DerivedAcceleration)->Unit(benchmark::kMillisecond);

void BM_DerivedDelta(benchmark::State& state)
{
    Run(state, "derived_delta", Delta);
}
BENCHMARK(BM_DerivedDelta)->Unit(benchmark::kMillisecond);

void BM_DerivedPolynomialDelta(benchmark::State& state)
{
    Run(state, "derived_polynomial_delta", [](const plot_series_data_struct& base, std::int32_t series, SeriesArrays& out) {
        PolynomialDelta(base, series, PolynomialCoefficientCount(base.pointCount, 5), out);
    });
}
BENCHMARK(BM_DerivedPolynomialDelta)->Unit(benchmark::kMillisecond);

void BM_DerivedComparison(benchmark::State& state)
{
    Run(state, "derived_comparison", [](const plot_series_data_struct& base, std::int32_t series, SeriesArrays& out) {
        ComparisonSeries(base, Second().Data(), series, out);
    });
}
BENCHMARK(BM_DerivedComparison)->Unit(benchmark::kMillisecond);

void BM_DerivedSeriesReport(benchmark::State& state)
{
    for (auto _ : state) {
    }
    for (const char* name : {"derived_rate_of_change", "derived_rate_of_change_floor", "derived_acceleration",
                             "derived_delta", "derived_polynomial_delta", "derived_comparison"}) {
        const double seconds = Bench::SecondsPerIteration(name);
        if (seconds <= 0.0)
            continue;
        char line[128];
        std::snprintf(line, sizeof line, "time_per_point %s (%d points): %.2f ns", name, Points(),
                      seconds * 1e9 / Points());
        Bench::ReportLine(line);
    }
    Bench::ReportTimeRatio("derived_vs_loop_floor", "derived_rate_of_change", "derived_rate_of_change_floor");
}
BENCHMARK(BM_DerivedSeriesReport)->Iterations(1);

} // namespace
