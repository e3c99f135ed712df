/*
 * Checks the series a plot can show derived from its own: backward differences and rates,
 * polynomial fits taken off as residuals, and the difference against another plot at its own x. It
 * also checks how overlay plot numbers are appended. Plot holds one plot's arrays and lends them
 * to each computation as one struct, and results come back in a SeriesArrays read through SeriesOf
 * and StatusOf. Polynomial residuals are compared with hand-worked cases and with an independent
 * long double least-squares fit, over every series and many orders.
 */
#include "multiplot/Derivedseries.h"

#include "multiplot/Overlaylist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using Values = std::vector<double>;
using Statuses = std::vector<std::int32_t>;

// One plot's arrays for the computations, over one or more series.
struct Plot {
    // An omitted status array marks every point POINT_USED. pointers holds addresses of this
    // object's own y data, so they stay valid only while y is not resized and this object lives.
    Plot(Values xs, std::vector<Values> series, Statuses st = {}) : x(std::move(xs)), y(std::move(series)), status(std::move(st))
    {
        if (status.empty())
            status.assign(x.size(), POINT_USED);
        for (const Values& v : y)
            pointers.push_back(v.data());
    }
    plot_series_data_struct Data() const
    {
        // The count comes from x, so every series and the status array must hold as many values as
        // x.
        return {x.data(), pointers.data(), status.data(), static_cast<std::int32_t>(x.size())};
    }
    std::int32_t SeriesCount() const { return static_cast<std::int32_t>(y.size()); }

    Values x;
    std::vector<Values> y;
    Statuses status;
    std::vector<const double*> pointers;
};

Values SeriesOf(SeriesArrays& out, std::int32_t s, std::int32_t n)
{
    // Copies the first n values of series s out, so a later refill of out cannot change what was
    // taken.
    return Values(out.Values(s), out.Values(s) + n);
}

Statuses StatusOf(SeriesArrays& out, std::int32_t n)
{
    return Statuses(out.Status(), out.Status() + n);
}

void ExpectNear(const Values& actual, const Values& expected, double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    // ASSERT_EQ returns from this helper on a size mismatch before any indexing past the shorter
    // array.
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "point " << i;
}

TEST(DerivedSeries, StatusOfDerivedPoints)
{
    const struct {
        std::int32_t a, b, expected;
    } two[] = {{3, 3, 3}, {3, 4, 4}, {4, 3, 4}, {3, 1, 1}, {0, 3, 0}, {4, 5, 4}, {2, 5, 2}};
    // In every row that holds a status of 0, 1 or 2, that status is the result, whatever the
    // others are.
    for (const auto& c : two)
        EXPECT_EQ(DerivedStatus(c.a, c.b), c.expected) << c.a << "," << c.b;
    const struct {
        std::int32_t a, b, c, expected;
    } three[] = {{3, 3, 3, 3}, {3, 5, 3, 5}, {4, 3, 1, 1}, {4, 4, 5, 4}, {3, 4, 6, 6}};
    for (const auto& c : three)
        EXPECT_EQ(DerivedStatus(c.a, c.b, c.c), c.expected) << c.a << "," << c.b << "," << c.c;
}

TEST(DerivedSeries, RateOfChangeAccelerationAndDeltaOfKnownSeries)
{
    using Function = void (*)(const plot_series_data_struct&, std::int32_t, SeriesArrays&);
    // Rates are backward differences over x: for x 0,1,3 and y 1,3,6 they are (3-1)/1 = 2 and
    // (6-3)/2 = 1.5. The first point has no predecessor and gives 0 with status 0; a zero x step
    // gives 0 instead of dividing by zero.
    const struct Case {
        const char* name;
        Function compute;
        Plot plot;
        // Acceleration is the backward difference of the rates over the same x step, so its first
        // two points are 0. For x 0,1,3 and y 0,1,5 the rates 1 and 2 give (2-1)/2 = 0.5. Delta is
        // the plain difference to the previous y, with no division.
        Values expected;
        // Each derived status comes from the statuses of the points it was computed from. The
        // delta row's 3,4,3,1 gives 4, 4 and 1, as DerivedStatus gives for (3,4), (4,3) and (3,1).
        Statuses expectedStatus;
    } cases[] = {
        {"rate of change", RateOfChange, Plot({0, 1, 3}, {{1, 3, 6}}), {0, 2, 1.5}, {0, 3, 3}},
        {"rate of change, equal x", RateOfChange, Plot({0, 1, 1, 2}, {{0, 1, 5, 7}}), {0, 1, 0, 2}, {0, 3, 3, 3}},
        {"rate of change, 2 points", RateOfChange, Plot({2, 6}, {{1, 9}}), {0, 2}, {0, 3}},
        {"rate of change, 1 point", RateOfChange, Plot({2}, {{1}}), {0}, {0}},
        {"acceleration", Acceleration, Plot({0, 1, 2, 3}, {{0, 1, 4, 9}}), {0, 0, 2, 2}, {0, 0, 3, 3}},
        {"acceleration, 3 points", Acceleration, Plot({0, 1, 3}, {{0, 1, 5}}), {0, 0, 0.5}, {0, 0, 3}},
        {"acceleration, 2 points", Acceleration, Plot({0, 1}, {{4, 5}}), {0, 0}, {0, 0}},
        {"acceleration, equal x", Acceleration, Plot({0, 0, 1, 1}, {{0, 3, 4, 8}}), {0, 0, 1, 0}, {0, 0, 3, 3}},
        {"acceleration, statuses", Acceleration, Plot({0, 1, 2, 3, 4}, {{0, 0, 0, 0, 0}}, {3, 5, 3, 3, 1}), {0, 0, 0, 0, 0},
         {0, 0, 5, 5, 1}},
        {"delta", Delta, Plot({0, 1, 2, 3}, {{1, 3, 6, 5}}, {3, 4, 3, 1}), {0, 2, 3, -1}, {0, 4, 4, 1}},
        {"delta, 2 points", Delta, Plot({0, 1}, {{1, 3}}, {2, 3}), {0, 2}, {0, 2}},
    };
    for (const Case& c : cases) {
        SeriesArrays out;
        // The 1 is the number of series to derive, so only series 0 of out is read.
        c.compute(c.plot.Data(), 1, out);
        const std::int32_t n = static_cast<std::int32_t>(c.plot.x.size());
        ExpectNear(SeriesOf(out, 0, n), c.expected);
        EXPECT_EQ(StatusOf(out, n), c.expectedStatus) << c.name;
    }
}

TEST(DerivedSeries, EverySeriesIsDerived)
{
    const Plot plot({0, 1, 2}, {{1, 2, 4}, {10, 7, 1}});
    SeriesArrays out;
    // Each series is derived on its own against the shared x: 1,2,4 gives rates 1 and 2, and
    // 10,7,1 gives -3 and -6.
    RateOfChange(plot.Data(), 2, out);
    ExpectNear(SeriesOf(out, 0, 3), {0, 1, 2});
    ExpectNear(SeriesOf(out, 1, 3), {0, -3, -6});
    // The arrays are refilled in place for the next computation.
    Delta(plot.Data(), 2, out);
    // With an x step of 1 every delta equals the rate, so the expected values are the same as
    // before.
    ExpectNear(SeriesOf(out, 1, 3), {0, -3, -6});
    ExpectNear(SeriesOf(out, 0, 3), {0, 1, 2});
}

TEST(DerivedSeries, PolynomialCoefficientCount)
{
    const struct {
        std::int32_t n, order, expected;
    } cases[] = {{5, 5, 2}, {4, 5, 1}, {3, 5, 0}, {2, 5, -1}, {100, 7, 7}, {100, 30, 25}, {30, 25, 25}, {10, 1, 1}};
    // The rows fit the smallest of the order, the point count less three, and 25. So 5 points
    // allow 2 coefficients, 2 points give -1, and order 30 is held to 25.
    for (const auto& c : cases)
        EXPECT_EQ(PolynomialCoefficientCount(c.n, c.order), c.expected) << c.n << " points, order " << c.order;
}

TEST(DerivedSeries, PolynomialDeltaLeavesTheResidualOfTheFit)
{
    // A line, fitted by a line or a higher order, leaves nothing; a constant leaves the deviation
    // from the mean.
    const Plot line({0, 1, 2, 3, 4, 5}, {{1, 3, 5, 7, 9, 11}, {-2, -2.5, -3, -3.5, -4, -4.5}});
    for (std::int32_t coefficients : {2, 3}) {
        SeriesArrays out;
        // Two coefficients fit a line exactly, and so do three, so both series leave zero
        // residuals.
        EXPECT_TRUE(PolynomialDelta(line.Data(), 2, coefficients, out));
        ExpectNear(SeriesOf(out, 0, 6), Values(6, 0.0), 1e-6);
        ExpectNear(SeriesOf(out, 1, 6), Values(6, 0.0), 1e-6);
    }
    SeriesArrays mean;
    // One coefficient fits the mean, 6 for 1,3,...,11, so each residual is the value less 6.
    EXPECT_TRUE(PolynomialDelta(line.Data(), 1, 1, mean));
    ExpectNear(SeriesOf(mean, 0, 6), {-5, -3, -1, 1, 3, 5}, 1e-6);

    const Plot parabola({-2, -1, 0, 1, 2, 3, 4}, {{4, 1, 0, 1, 4, 9, 16}});
    SeriesArrays out;
    EXPECT_TRUE(PolynomialDelta(parabola.Data(), 1, 3, out));
    ExpectNear(SeriesOf(out, 0, 7), Values(7, 0.0), 1e-5);
}

TEST(DerivedSeries, APolynomialDeltaBarelyWeighsRejectedPointsAndKeepsTheStatuses)
{
    // Point 3, with status 1, barely counts, so the fit follows y = 2x through the other points.
    // Point 3's residual is then 1000 - 2*3 = 994, while point 4's status 4 counts fully.
    const Plot plot({0, 1, 2, 3, 4, 5}, {{0, 2, 4, 1000, 8, 10}}, {3, 3, 3, 1, 4, 3});
    SeriesArrays out;
    EXPECT_TRUE(PolynomialDelta(plot.Data(), 1, 2, out));
    const Values residual = SeriesOf(out, 0, 6);
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u})
        EXPECT_NEAR(residual[i], 0.0, 1e-3) << i;
    EXPECT_NEAR(residual[3], 994.0, 1e-3);
    // The output statuses are the input's, unchanged, the rejected point included.
    EXPECT_EQ(StatusOf(out, 6), plot.status);
}

TEST(DerivedSeries, ASingularFitIsReportedAndLeavesTheSeriesAgainstZero)
{
    const Plot plot({2, 2, 2, 2, 2, 2}, {{1, 2, 3, 4, 5, 6}});
    SeriesArrays out;
    // With every x equal no line can be fitted. The call returns false, and out holds the series
    // itself, its residual against a zero fit.
    EXPECT_FALSE(PolynomialDelta(plot.Data(), 1, 2, out));
    ExpectNear(SeriesOf(out, 0, 6), plot.y[0]);
}

using LongColumn = std::vector<long double>;

// The column less its projections on the orthonormal columns, taken twice over.
void Orthogonalise(LongColumn& column, const std::vector<LongColumn>& q)
{
    // The second pass removes what rounding left of the projections after the first, keeping the
    // basis orthogonal at high orders.
    for (int pass = 0; pass < 2; ++pass) {
        for (const LongColumn& e : q) {
            long double dot = 0;
            for (std::size_t i = 0; i < column.size(); ++i)
                dot += e[i] * column[i];
            for (std::size_t i = 0; i < column.size(); ++i)
                column[i] -= dot * e[i];
        }
    }
}

// The weighted least-squares residuals of series s fitted by a polynomial with the given number of
// coefficients, worked out apart from the program in long double: the polynomials cos(j acos t) of
// x (single precision) scaled onto t in [-1, 1], made orthonormal by Gram-Schmidt.
Values ReferenceResiduals(const Plot& plot, std::size_t s, std::size_t coefficients)
{
    const std::size_t n = plot.x.size();
    // low and high start from the first x, so the plot needs at least one point; they set the
    // scaling of x onto [-1, 1].
    long double low = static_cast<float>(plot.x[0]);
    long double high = low;
    for (double x : plot.x) {
        low = std::min<long double>(low, static_cast<float>(x));
        high = std::max<long double>(high, static_cast<float>(x));
    }
    LongColumn w(n);
    LongColumn r(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Points below POINT_USED get weight 1/99999.9. The weight multiplies both y and every
        // basis column, so the projection minimises the weighted squared error.
        w[i] = plot.status[i] >= POINT_USED ? 1.0L : 1.0L / 99999.9L;
        r[i] = w[i] * plot.y[s][i];
    }
    std::vector<LongColumn> q;
    for (std::size_t j = 0; j < coefficients; ++j) {
        LongColumn column(n);
        for (std::size_t i = 0; i < n; ++i) {
            // t maps low to -1 and high to 1; the divisor is zero when every x is equal, so this
            // reference needs two different x.
            const long double t = (static_cast<float>(plot.x[i]) - (low + high) / 2) / ((high - low) / 2);
            // clamp keeps rounding from pushing t just past plus or minus 1, where acos would give
            // NaN.
            column[i] = w[i] * std::cos(static_cast<long double>(j) * std::acos(std::clamp(t, -1.0L, 1.0L)));
        }
        Orthogonalise(column, q);
        long double norm = 0;
        for (long double v : column)
            norm += v * v;
        for (long double& v : column)
            v /= std::sqrt(norm);
        q.push_back(column);
    }
    // Taking the weighted y off along every basis column leaves the weighted residual, and
    // dividing by the weight puts it back on the y scale.
    Orthogonalise(r, q);
    Values residuals(n);
    for (std::size_t i = 0; i < n; ++i)
        residuals[i] = static_cast<double>(r[i] / w[i]);
    return residuals;
}

// Every series of a plot shares its x and its point statuses, so one fit's weights; each series
// still gets the residuals of its own fit.
TEST(DerivedSeries, EveryOrderGivesEverySeriesItsLeastSquaresResiduals)
{
    const struct {
        std::int32_t points;
        double firstX;
        std::int32_t fewestCoefficients, mostCoefficients;
    } cases[] = {{200, 0, 1, 25}, {200, 5000, 25, 25}, {28, 0, 25, 25}, {3000, -10, 12, 12}};
    for (const auto& c : cases) {
        Values x;
        std::vector<Values> y(3);
        Statuses status;
        for (std::int32_t i = 0; i < c.points; ++i) {
            x.push_back(c.firstX + i);
            y[0].push_back(500.0 + 1000.0 * std::sin(i / 25.0) + 0.01 * i * i + 7.0 * std::cos(i * 1.7));
            y[1].push_back(-1500.0 + 3.0 * i - 40.0 * std::cos(i / 9.0));
            y[2].push_back(800.0 - 0.5 * i + 60.0 * std::sin(i / 7.0) + 2.0 * std::cos(i * 2.1));
            status.push_back(i % 13 == 5 ? 1 : POINT_USED);
        }
        const Plot plot(x, y, status);
        for (std::int32_t coefficients = c.fewestCoefficients; coefficients <= c.mostCoefficients; ++coefficients) {
            SCOPED_TRACE(testing::Message() << c.points << " points from x " << c.firstX << ", " << coefficients
                                            << " coefficients");
            SeriesArrays out;
            // ASSERT ends this order's checks at a failed fit, since out would then hold the
            // series rather than residuals.
            ASSERT_TRUE(PolynomialDelta(plot.Data(), 3, coefficients, out));
            for (std::int32_t s = 0; s < 3; ++s) {
                SCOPED_TRACE(testing::Message() << "series " << s);
                ExpectNear(SeriesOf(out, s, c.points), ReferenceResiduals(plot, static_cast<std::size_t>(s),
                                                                          static_cast<std::size_t>(coefficients)));
            }
        }
    }
}

// Only points that cannot determine the polynomial make a singular fit.
TEST(DerivedSeries, AFitIsSingularOnlyWithTooFewDifferentX)
{
    const Plot twoX({1, 2, 1, 2, 1, 2}, {{1, 2, 3, 4, 5, 6}});
    SeriesArrays out;
    // Two different x determine a line but not a parabola; the failed call leaves the series
    // itself in out.
    EXPECT_TRUE(PolynomialDelta(twoX.Data(), 1, 2, out));
    EXPECT_FALSE(PolynomialDelta(twoX.Data(), 1, 3, out));
    ExpectNear(SeriesOf(out, 0, 6), twoX.y[0]);

    // Three different x values determine a parabola, even when a rejected point is one of them.
    const Plot threeX({0, 1, 1, 1, 2, 2}, {{1, 5, 5, 5, 9, 9}}, {3, 3, 3, 3, 1, 1});
    EXPECT_TRUE(PolynomialDelta(threeX.Data(), 1, 3, out));
    // The points lie on y = 1 + 4x, so the parabola's residuals are all zero.
    ExpectNear(SeriesOf(out, 0, 6), Values(6, 0.0), 1e-6);
}

TEST(DerivedSeries, ComparisonTakesTheOtherPlotAtItsOwnX)
{
    // Each point is p less q at p's x. With q's two points (0.5, 0) and (2.5, 20), p at 1 gives 10
    // - 5 = 5. At 0, q's line is extended back to -5, giving 15. At 3, beyond q's last point, q's
    // last value 20 gives -10.
    const struct Case {
        const char* name;
        Plot p;
        Plot q;
        Values expected;
        Statuses expectedStatus;
    } cases[] = {
        // Point 0 from q's first segment, then inside its segments.
        {"extrapolated and interpolated", Plot({0, 1, 2}, {{10, 10, 10}}, {3, 4, 3}),
         Plot({0.5, 1.5, 2.5}, {{4, 4, 4}}, {3, 3, 5}), {6, 6, 6}, {3, 3, 3}},
        // Once q's last point is reached the last difference is held.
        {"held after q's last point", Plot({0, 1.5, 1.8, 1.9}, {{10, 10, 10, 10}}, {3, 3, 1, 3}),
         Plot({0, 1, 2}, {{0, 10, 20}}, {3, 4, 5}), {10, -5, -5, -5}, {3, 3, 1, 3}},
        {"at and beyond q's points", Plot({0, 1, 2, 5}, {{1, 2, 3, 4}}), Plot({0, 1, 2, 3}, {{1, 1, 1, 7}}, {3, 2, 3, 3}),
         {0, 1, 2, -3}, {2, 2, 3, 3}},
        // q of one segment: every point against that segment.
        {"two-point q", Plot({0.5, 1, 2, 3}, {{10, 10, 10, 10}}), Plot({0.5, 2.5}, {{0, 20}}, {3, 4}),
         {10, 5, -5, -10}, {3, 3, 3, 3}},
        {"two-point q before p", Plot({0, 1, 2, 3}, {{10, 10, 10, 10}}, {3, 3, 1, 3}), Plot({0.5, 2.5}, {{0, 20}}),
         {15, 5, -5, -10}, {3, 3, 1, 3}},
        {"a plot less itself", Plot({0, 1, 2}, {{3, 1, 4}}), Plot({0, 1, 2}, {{3, 1, 4}}), {0, 0, 0}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SeriesArrays out;
        // ASSERT ends the test at a refused comparison, because out would then hold nothing to
        // compare.
        ASSERT_TRUE(ComparisonSeries(c.p.Data(), c.q.Data(), 1, out)) << c.name;
        const std::int32_t n = static_cast<std::int32_t>(c.p.x.size());
        ExpectNear(SeriesOf(out, 0, n), c.expected);
        EXPECT_EQ(StatusOf(out, n), c.expectedStatus) << c.name;
    }
}

TEST(DerivedSeries, NoComparisonWithFewerThanTwoPoints)
{
    const Plot two({0, 1}, {{1, 2}});
    const Plot one({0}, {{1}});
    SeriesArrays out;
    EXPECT_FALSE(ComparisonSeries(two.Data(), one.Data(), 1, out));
    EXPECT_FALSE(ComparisonSeries(one.Data(), two.Data(), 1, out));
    // A refused comparison leaves out with no arrays allocated.
    EXPECT_FALSE(out.Allocated());
}

TEST(OverlayList, AppendsSelectedPlotsOnceUpToTheLimit)
{
    std::vector<std::int32_t> overlays = {4, 1};
    // Plot numbers are the indexes of the true entries. Since 1 and 4 are already present, only 2
    // and 5 are appended, after the existing entries.
    AppendOverlays(overlays, {false, true, true, false, true, true});
    EXPECT_EQ(overlays, (std::vector<std::int32_t>{4, 1, 2, 5}));

    std::vector<std::int32_t> full(48);
    std::iota(full.begin(), full.end(), 100);
    AppendOverlays(full, {false, true, false, true, true, true, true});
    // The list is capped at 50 entries: of the five chosen plots only 1 and 3 fit after 48
    // entries.
    ASSERT_EQ(full.size(), 50u);
    EXPECT_EQ(full[48], 1);
    EXPECT_EQ(full[49], 3);

    std::vector<std::int32_t> none;
    // From empty, 60 chosen plots fill the list with 0 to 49.
    AppendOverlays(none, std::vector<bool>(60, true));
    EXPECT_EQ(none.size(), 50u);
    EXPECT_EQ(none.back(), 49);
}

} // namespace
