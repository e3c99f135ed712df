/*
 * Exercises the scaling helpers that turn series statistics and attribute settings into a y range,
 * fit that range and the x span into a plot_transform_struct, widen it for bars, pick tick and
 * read-out formats, and find the nearest point by x. Statistics come from RangeStats and
 * MeanAndDeviation, which skip points by status; ScaleModeRange picks a range from them, and
 * ApplyRanges turns that range into pixel scales. Each test feeds hand-picked numbers so the
 * expected values can be traced by hand.
 */
#include "multiplot/Plotscales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SeriesStatValues Stats(double mean, double min, double max)
{
    SeriesStatValues s;
    s.mean = mean;
    s.min = min;
    s.max = max;
    return s;
}

TEST(PlotScales, EachScaleModeGivesItsRange)
{
    // Series 0 spans 10..90 around 50 and series 1 spans -4..6; the active series is 0 and both
    // are selected.
    const std::vector<SeriesStatValues> stats{Stats(50, 10, 90), Stats(3, -4, 6)};
    single_plot_parms_struct record;
    record.Attributes.Min = -2.0f;
    record.Attributes.Max = 8.0f;
    record.Attributes.MeanRange = 10.0f;
    record.Attributes.NominalRange = 0.5f;
    record.Attributes.SelectedSeries = {0, 1};
    record.ActiveSeries = 0;
    struct Case {
        std::int32_t mode;
        double top, bottom;
        bool valid;
    };
    // Per the cases, with 2 series, modes 0 and 1 take that series' min and max, 2 fits all
    // selected series (90 and -4), 3 uses Min and Max, 4 is the active mean 50 plus and minus
    // MeanRange 10, and 5 is the nominal 7.0 plus and minus NominalRange 0.5; 6 and -1 are
    // invalid.
    for (const Case& c : {Case{0, 90, 10, true}, Case{1, 6, -4, true}, Case{2, 90, -4, true}, Case{3, 8, -2, true},
                          Case{4, 60, 40, true}, Case{5, 7.5, 6.5, true}, Case{6, 0, 0, false}, Case{-1, 0, 0, false}}) {
        record.Attributes.ScaleMode = c.mode;
        const y_range_struct y = ScaleModeRange(record, 2, stats, 7.0);
        EXPECT_EQ(y.valid, c.valid) << c.mode;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(y.top, c.top) << c.mode;
            EXPECT_DOUBLE_EQ(y.bottom, c.bottom) << c.mode;
        }
    }
    record.Attributes.ScaleMode = 2;
    record.Attributes.SelectedSeries.clear();
    EXPECT_FALSE(ScaleModeRange(record, 2, stats, 0.0).valid); // Fit over nothing
}

TEST(PlotScales, RangesStartAtZeroAndFallBackWhenUnset)
{
    plot_transform_struct t;
    t.XFullSpan = 200.0;
    t.MarginLeft = 15;
    t.MarginRight = 20;
    t.MarginTop = 20;
    t.MarginBottom = 18;
    // The plot area is 535 - 15 - 20 = 500 by 238 - 20 - 18 = 200 pixels, so XScale = 500 / 200 =
    // 2.5 over the full x span and YScale = 200 / (5.05 - 4.95) = 2000.
    EXPECT_EQ(ApplyRanges(t, {5.05, 4.95, true}, false, false, 535, 238), 1);
    EXPECT_EQ(t.XLeft, 0.0);
    EXPECT_EQ(t.XRight, 200.0);
    EXPECT_EQ(t.PlotWidth, 500.0);
    EXPECT_EQ(t.XScale, 2.5);
    EXPECT_EQ(t.PlotHeight, 200.0);
    EXPECT_NEAR(t.YScale, 2000.0, 1e-9);

    // An unset range is marked invalid and drawn as -1..1.
    ApplyRanges(t, {}, false, false, 535, 238);
    EXPECT_FALSE(t.YRangeValid);
    EXPECT_EQ(t.YTop, 1.0);
    EXPECT_EQ(t.YBottom, -1.0);

    // A range without height is widened by 1 on each side.
    ApplyRanges(t, {3.0, 3.0, true}, false, false, 535, 238);
    EXPECT_EQ(t.YTop, 4.0);
    EXPECT_EQ(t.YBottom, 2.0);

    // Zoomed ends stay; an x range without width gets the scale 1.
    t.XLeft = t.XRight = 30.0;
    t.YTop = 9.0;
    t.YBottom = 1.0;
    // With both zoom flags set the existing ends are kept, so the 100..-100 range is ignored.
    EXPECT_EQ(ApplyRanges(t, {100.0, -100.0, true}, true, true, 535, 238), -1);
    EXPECT_EQ(t.XScale, 1.0);
    EXPECT_EQ(t.YTop, 9.0);
}

TEST(PlotScales, BarsWidenTheRangeByHalfABar)
{
    plot_transform_struct t;
    t.XFullSpan = 99.0;
    ApplyRanges(t, {1.0, 0.0, true}, false, false, 495, 100);
    std::vector<double> x(100);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i);
    // No margins are set, so 495 pixels over the span of 99 give 5 pixels between neighbouring x
    // values.
    EXPECT_EQ(BarWidth(t, x.data(), 100), 5); // max(2, 5)
    // Half the 5-pixel bar is 0.5 units at 5 pixels per unit, added at each end; the 495 pixels
    // over the new span of 100 give 4.95.
    WidenForBars(t, 5);
    EXPECT_DOUBLE_EQ(t.XLeft, -0.5);
    EXPECT_DOUBLE_EQ(t.XRight, 99.5);
    EXPECT_DOUBLE_EQ(t.XScale, 4.95);

    plot_transform_struct wide;
    wide.XFullSpan = 9.0;
    ApplyRanges(wide, {1.0, 0.0, true}, false, false, 900, 100);
    EXPECT_EQ(BarWidth(wide, x.data(), 10), 50);
    // Descending x, one point and none never divide by nothing.
    const double down[] = {9.0, 0.0};
    EXPECT_EQ(BarWidth(wide, down, 2), 5);
    EXPECT_EQ(BarWidth(wide, x.data(), 1), 5);
    EXPECT_EQ(BarWidth(wide, nullptr, 0), 5);
}

TEST(PlotScales, TickFormatsFollowTheRange)
{
    struct Case {
        double top, bottom;
        bool valid, six;
        const char* label;
        const char* readout;
    };
    const Case cases[] = {
        {1000, 0, true, false, "%.1lf", "%.1lf"},    {5, 0, true, false, "%.3lf", "%.3lf"},
        {0.5, 0, true, false, "%.3lf", "%.5lf"},     {60, 40, true, false, "%.2lf", "%.2lf"},
        {0.0005, -0.002, true, false, "%.6lf", "%.8lf"}, {0, 0, true, false, "%.1lf", "%.1lf"},
        {1, -1, false, false, "%.1lf", "%.1lf"},     {0.95, 0.1, true, false, "%.3lf", "%.3lf"},
        {0.0, -0.5, true, false, "%.3lf", "%.5lf"},  {0.0, -5.0, true, false, "%.3lf", "%.3lf"},
        {1e-12, 0.0, true, false, "%.1lf", "%.1lf"}, {1e9, 0, true, false, "%.1lf", "%.1lf"},
        {5, 0, true, true, "%.6lf", "%.6lf"},
    };
    // The cases show an invalid, zero, tiny (1e-12) or huge (1e9) range falling back to one
    // decimal, the flag forcing six, and spans of 0.5 getting two more read-out decimals than
    // label decimals, while a span of 0.85 does not.
    for (const Case& c : cases) {
        plot_transform_struct t;
        t.YTop = c.top;
        t.YBottom = c.bottom;
        t.YRangeValid = c.valid;
        const tick_formats_struct f = BuildTickFormats(t, c.six);
        EXPECT_EQ(f.label, c.label) << c.top << " " << c.bottom;
        EXPECT_EQ(f.readout, c.readout) << c.top << " " << c.bottom;
    }
}

TEST(PlotScales, NearestPointTiesGoToTheLaterPoint)
{
    const double x[] = {0.0, 1.0, 2.0};
    struct Case {
        double value;
        std::int32_t want;
    };
    // 0.5 lies exactly between 0 and 1 and gives 1; values beyond either end give that end point.
    for (const Case& c : {Case{0.5, 1}, Case{-3, 0}, Case{7, 2}, Case{1.4, 1}, Case{1.6, 2}, Case{0.0, 0}})
        EXPECT_EQ(FindNearestPoint(x, 3, c.value, 1), c.want) << c.value;
    const double down[] = {2.0, 1.0, 0.0};
    // The descending array is passed with -1, the ascending ones with 1.
    EXPECT_EQ(FindNearestPoint(down, 3, 0.4, -1), 2);
    EXPECT_EQ(FindNearestPoint(down, 3, 9.0, -1), 0);
    EXPECT_EQ(FindNearestPoint(nullptr, 0, 1.0, 1), 0);
}

TEST(PlotScales, StatisticsOfUsedPointsWithFlatRangesWidened)
{
    const double values[] = {4.0, 100.0, 6.0, 5.0};
    const std::int32_t status[] = {3, 1, 4, 3};
    // Status 1 leaves out the 100, so the mean of 4, 6 and 5 is 5; passing true takes it in,
    // making the max 100.
    const SeriesStatValues line = RangeStats(values, status, 0, 3, false, PLOT_STYLE_LINES);
    EXPECT_EQ(line.mean, 5.0);
    EXPECT_EQ(line.min, 4.0);
    EXPECT_EQ(line.max, 6.0);
    EXPECT_EQ(RangeStats(values, status, 0, 3, true, PLOT_STYLE_LINES).max, 100.0);

    const double flat[] = {5.0, 5.0};
    const std::int32_t used[] = {3, 3};
    // Equal values are widened by 1 percent of the value each way, 5 to 4.95 and 5.05, while an
    // empty range (end -1) gives -1..1.
    const SeriesStatValues widened = RangeStats(flat, used, 0, 1, false, PLOT_STYLE_LINES);
    EXPECT_DOUBLE_EQ(widened.min, 4.95);
    EXPECT_DOUBLE_EQ(widened.max, 5.05);
    const SeriesStatValues none = RangeStats(nullptr, nullptr, 0, -1, false, PLOT_STYLE_LINES);
    EXPECT_EQ(none.min, -1.0);
    EXPECT_EQ(none.max, 1.0);
    // Value bars start at 0, and flag bars with no points still reach 1.
    const SeriesStatValues bars = RangeStats(flat, used, 0, 1, false, PLOT_STYLE_VALUE_BARS);
    EXPECT_EQ(bars.min, 0.0);
    EXPECT_EQ(bars.max, 5.0);
    EXPECT_EQ(RangeStats(nullptr, nullptr, 0, -1, false, PLOT_STYLE_FLAG_BARS).max, 1.0);

    const SeriesStatValues spread = MeanAndDeviation(values, status, 0, 3, false);
    EXPECT_EQ(spread.mean, 5.0);
    // The deviations of 4, 6 and 5 from 5 square to 1, 1 and 0; 2 over the 3 used points gives the
    // expected square.
    EXPECT_NEAR(spread.sd, std::sqrt(2.0 / 3.0), 1e-12);
}

TEST(PlotScales, AxisIntervals)
{
    // 200 / 30 is 6.67 and 1000 / 60 is 16.67, giving 7 and 17; a length too short or negative
    // still gives 1.
    EXPECT_EQ(AxisIntervals(200, 30), 7);
    EXPECT_EQ(AxisIntervals(1000, 60), 17);
    EXPECT_EQ(AxisIntervals(10, 60), 1);
    EXPECT_EQ(AxisIntervals(-50, 30), 1);
}

} // namespace
