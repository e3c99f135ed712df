// The derived series of a Multiplot plot panel over one series of 1,000,000 points (100,000 with
// TRAZEL_BENCH_SMALL): rate of change, acceleration, delta, polynomial delta and the comparison
// with another plot, each into the panel's reused arrays as a panel computes them; against a floor:
// a plain loop computing the rate of change's differences into a ready array. Also the polynomial
// delta of a plot of four series at the highest order, 25 coefficients, against the fit it
// replaced: the normal equations in powers of x, built and solved for each series.
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "framework/utils/Mathutils.h"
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

// Pick times along a line, a few points rejected and a few sharing their x with the point before;
// each series with its own noise.
struct Plot {
    explicit Plot(unsigned seed, int seriesCount = 1)
    {
        const int n = Points();
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> noise(-20.0, 20.0);
        x.resize(static_cast<std::size_t>(n));
        y.assign(static_cast<std::size_t>(seriesCount), std::vector<double>(static_cast<std::size_t>(n)));
        status.assign(static_cast<std::size_t>(n), POINT_USED);
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            x[k] = i % 997 == 0 && i > 0 ? x[k - 1] : 0.5 * i + seed;
            for (std::vector<double>& values : y)
                values[k] = 500.0 + 0.001 * i + noise(random);
            if (i % 101 == 0)
                status[k] = 1;
        }
        for (const std::vector<double>& values : y)
            series.push_back(values.data());
    }
    plot_series_data_struct Data() const
    {
        return {x.data(), series.data(), status.data(), static_cast<std::int32_t>(x.size())};
    }
    std::int32_t SeriesCount() const { return static_cast<std::int32_t>(y.size()); }

    std::vector<double> x;
    std::vector<std::vector<double>> y;
    std::vector<std::int32_t> status;
    std::vector<const double*> series;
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
    const double* y = plot.y[0].data();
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

// The plot of four series that the polynomial fits at the highest order are timed on.
const Plot& FourSeries()
{
    static const Plot plot(3, 4);
    return plot;
}

constexpr std::int32_t MOST_COEFFICIENTS = 25;

void BM_PolynomialDeltaFourSeries(benchmark::State& state)
{
    const plot_series_data_struct base = FourSeries().Data();
    const std::int32_t seriesCount = FourSeries().SeriesCount();
    SeriesArrays out;
    Bench::LoopTimer timer("poly_delta_four_series", state);
    for (auto _ : state) {
        PolynomialDelta(base, seriesCount, MOST_COEFFICIENTS, out);
        benchmark::DoNotOptimize(out.Values(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolynomialDeltaFourSeries)->Unit(benchmark::kMillisecond);

// The reference: the polynomial delta as the normal equations in powers of x compute it, series by
// series, with rejected points weighted down and the coefficients carried over.
void BM_PolynomialDeltaNormalEquations(benchmark::State& state)
{
    const Plot& plot = FourSeries();
    const int n = static_cast<int>(plot.x.size());
    std::vector<double> sig(plot.x.size());
    for (std::size_t i = 0; i < sig.size(); ++i)
        sig[i] = plot.status[i] >= POINT_USED ? 1.0 : 99999.9;
    const std::vector<int> fitted(MOST_COEFFICIENTS, 1);
    std::vector<std::vector<double>> residuals(plot.y.size(), std::vector<double>(plot.x.size()));
    Bench::LoopTimer timer("poly_delta_normal_equations", state);
    for (auto _ : state) {
        std::vector<double> a(MOST_COEFFICIENTS, 0.0);
        Matrix covar(MOST_COEFFICIENTS, std::vector<double>(MOST_COEFFICIENTS, 0.0));
        for (std::size_t s = 0; s < plot.y.size(); ++s) {
            const double* y = plot.y[s].data();
            FitLinearLeastSquares(plot.x.data(), y, sig.data(), n, a.data(), fitted.data(), MOST_COEFFICIENTS, covar,
                                  PolynomialBasis, true);
            for (int i = 0; i < n; ++i)
                residuals[s][static_cast<std::size_t>(i)] =
                    y[i] - EvaluatePolynomial(static_cast<float>(plot.x[static_cast<std::size_t>(i)]), a.data(),
                                              MOST_COEFFICIENTS);
        }
        benchmark::DoNotOptimize(residuals.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolynomialDeltaNormalEquations)->Unit(benchmark::kMillisecond);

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
    Bench::ReportTimeRatio("poly_delta_vs_normal_equations", "poly_delta_four_series", "poly_delta_normal_equations");
}
BENCHMARK(BM_DerivedSeriesReport)->Iterations(1);

} // namespace
