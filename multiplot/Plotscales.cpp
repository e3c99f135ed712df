/*
 * Computes a plot panel's ranges, scales and number formats. ScaleModeRange picks the y range for
 * the scale mode, and ApplyRanges then sets the transform's ranges, plot area and pixel scales.
 * WidenForBars relies on the PlotWidth and XScale that ApplyRanges sets, and it widens the x range
 * by a BarWidth. BuildTickFormats reads the y range that results. RangeStats and MeanAndDeviation
 * share one counting loop, while FindNearestPoint and AxisIntervals serve the read-out and the
 * axes.
 */
#include "multiplot/Plotscales.h"

#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>

bool IsBarStyle(std::int32_t style)
{
    return style == PLOT_STYLE_VALUE_BARS || style == PLOT_STYLE_FLAG_BARS;
}

y_range_struct ScaleModeRange(const single_plot_parms_struct& record, std::int32_t seriesCount,
                              const std::vector<SeriesStatValues>& stats, double nominal)
{
    const single_plot_attribute_struct& a = record.Attributes;
    const std::int32_t mode = a.ScaleMode;
    // Returns null for an index outside stats. A series without statistics then leaves the range
    // invalid, or in the mean mode centres it on 0.
    const auto statsOf = [&](std::int32_t s) -> const SeriesStatValues* {
        return s >= 0 && static_cast<std::size_t>(s) < stats.size() ? &stats[static_cast<std::size_t>(s)] : nullptr;
    };
    y_range_struct y;
    // Modes 0 .. seriesCount - 1 name a series, and the next four values follow on from
    // seriesCount. Example: with 3 series, mode 3 is Fit, 4 the stored min/max, 5 the mean and 6
    // the nominal value.
    if (mode >= 0 && mode < seriesCount) {
        if (const SeriesStatValues* s = statsOf(mode))
            y = {s->max, s->min, true};
    } else if (mode == seriesCount) {
        // Both the min and the max of each selected series go into one accumulator, so its
        // extremes are the joint range. If no selected series has statistics, y stays invalid.
        SeriesStatAccumulator joint;
        for (std::int32_t series : a.SelectedSeries) {
            if (const SeriesStatValues* s = statsOf(series)) {
                joint.Add(s->min);
                joint.Add(s->max);
            }
        }
        if (joint.HasValues())
            y = {joint.Max(), joint.Min(), true};
    } else if (mode == seriesCount + 1) {
        y = {a.Max, a.Min, true};
    } else if (mode == seriesCount + 2) {
        const SeriesStatValues* s = statsOf(record.ActiveSeries);
        const double mean = s ? s->mean : 0.0;
        y = {mean + a.MeanRange, mean - a.MeanRange, true};
    } else if (mode == seriesCount + 3) {
        y = {nominal + a.NominalRange, nominal - a.NominalRange, true};
    }
    return y;
}

std::int32_t ApplyRanges(plot_transform_struct& t, const y_range_struct& y, bool xZoomed, bool yZoomed,
                         std::int32_t panelWidth, std::int32_t panelHeight)
{
    if (!xZoomed) {
        t.XLeft = 0.0;
        t.XRight = t.XFullSpan;
    }
    if (!yZoomed) {
        t.YTop = y.valid ? y.top : 0.0;
        t.YBottom = y.valid ? y.bottom : 0.0;
        t.YRangeValid = y.valid;
    }
    // The direction is taken before the y adjustments, and a zero-width x range counts as -1.
    const std::int32_t direction = t.XRight - t.XLeft > 0 ? 1 : -1;
    t.PlotWidth = panelWidth - t.MarginLeft - t.MarginRight;
    // A zero x span would divide by zero, so the scale falls back to 1.
    t.XScale = t.XRight == t.XLeft ? 1.0 : t.PlotWidth / (t.XRight - t.XLeft);
    // Example: YTop 5 and YBottom 5 become 6 .. 4, so the YScale division below never divides by
    // zero.
    if (t.YRangeValid && std::fabs(t.YTop - t.YBottom) < 1e-8) {
        t.YTop += 1.0;
        t.YBottom -= 1.0;
    } else if (!t.YRangeValid) {
        t.YTop = 1.0;
        t.YBottom = -1.0;
    }
    t.PlotHeight = panelHeight - t.MarginTop - t.MarginBottom;
    t.YScale = t.PlotHeight / (t.YTop - t.YBottom);
    return direction;
}

void WidenForBars(plot_transform_struct& t, std::int32_t barWidth)
{
    // This is the world width of barWidth pixels at the current scale, halved.
    const double half = (TransformPixelToWorldX(t, barWidth) - TransformPixelToWorldX(t, 0)) / 2.0;
    t.XLeft -= half;
    t.XRight += half;
    if (t.XRight != t.XLeft)
        t.XScale = t.PlotWidth / (t.XRight - t.XLeft);
}

std::int32_t BarWidth(const plot_transform_struct& t, const double* x, std::int32_t pointCount)
{
    constexpr std::int32_t narrowest = 5;
    if (pointCount < 2)
        return narrowest;
    const plot_pixel_struct first = TransformWorldToPixel(t, x[0], 0.0);
    const plot_pixel_struct last = TransformWorldToPixel(t, x[pointCount - 1], 0.0);
    // The difference is taken in 64 bits so that two 32-bit pixels cannot overflow. Example: first
    // 100 and last 500 over 5 points give 400 / 4 / 2 = 50.
    const std::int64_t span = static_cast<std::int64_t>(last.x) - first.x;
    return static_cast<std::int32_t>(std::max<std::int64_t>(span / (pointCount - 1) / 2, narrowest));
}

namespace {

// trunc(v) as an integer, kept in range.
std::int32_t Truncated(double v)
{
    return PixelFromDouble(std::trunc(v));
}

void ChooseDecimals(const plot_transform_struct& t, std::int32_t& label, std::int32_t& readout)
{
    const double top = std::fabs(t.YTop);
    const double bottom = std::fabs(t.YBottom);
    if (!t.YRangeValid) {
        label = readout = 0;
    } else if (t.YTop == 0.0 && t.YBottom == 0.0) {
        label = readout = 1;
    } else if (top >= 1.0) {
        // Fewer decimals are used as the magnitude grows: top 250 gives trunc(4 - 2.40) = 1, and
        // top 12.5 gives trunc(4 - 1.10) = 2.
        label = readout = Truncated(4.0 - std::log10(top));
    } else if (bottom >= 1.0) {
        label = readout = Truncated(4.0 - std::log10(bottom));
    } else if (top > 0.9) {
        label = readout = 3;
    } else if (top > 1e-10) {
        // Below 1 the label gets more decimals and the read-out two more. Example: top 0.05 gives
        // round(3 + 1.30) = 4 for the label and 6 for the read-out.
        label = Truncated(RoundToInteger(3.0 - std::log10(top)));
        readout = label + 2;
    } else if (bottom > 1e-10 && bottom < 1.0) {
        label = Truncated(RoundToInteger(3.0 - std::log10(bottom)));
        readout = label + 2;
    } else {
        label = readout = 1;
    }
    // Large values go negative here: top 1e6 gives trunc(4 - 6) = -2, which is raised to 1.
    label = std::max(label, 1);
    readout = std::max(readout, 1);
}

} // namespace

tick_formats_struct BuildTickFormats(const plot_transform_struct& t, bool sixDecimals)
{
    std::int32_t label = 6;
    std::int32_t readout = 6;
    if (!sixDecimals)
        ChooseDecimals(t, label, readout);
    // Passing '%' through %c yields a format such as %.3lf without a literal percent sign in the
    // outer format.
    return {Utils::FormatPrintf("%c.%dlf", '%', label), Utils::FormatPrintf("%c.%dlf", '%', readout)};
}

std::int32_t FindNearestPoint(const double* x, std::int32_t pointCount, double value, std::int32_t xDirection)
{
    std::int32_t i = 0;
    // Scans for the first x at or past value in the x direction; on a descending axis that means
    // at or below value.
    while (i < pointCount && !(xDirection > 0 ? x[i] >= value : x[i] <= value))
        ++i;
    // If value is past every point, the last point is returned, or 0 when there are none.
    if (i >= pointCount)
        return std::max(pointCount - 1, 0);
    if (i == 0)
        return 0;
    // Example: x 0 and 10 with value 5 are equally distant, so > is false and index 1 wins.
    return std::fabs(x[i] - value) > std::fabs(x[i - 1] - value) ? i - 1 : i;
}

namespace {

void Accumulate(SeriesStatAccumulator& acc, const double* values, const std::int32_t* status, std::int32_t first,
                std::int32_t last, bool allPoints)
{
    // A negative first is raised to 0. last is used as given, so the caller keeps it inside the
    // arrays.
    for (std::int32_t i = std::max(first, 0); i <= last; ++i) {
        if (allPoints || status[i] >= POINT_USED)
            acc.Add(values[i]);
    }
}

} // namespace

SeriesStatValues RangeStats(const double* values, const std::int32_t* status, std::int32_t first,
                            std::int32_t last, bool allPoints, std::int32_t style)
{
    SeriesStatAccumulator acc;
    Accumulate(acc, values, status, first, last, allPoints);
    SeriesStatValues stats = acc.Snapshot();
    // Bars stand on 0, so min becomes 0 and an all-zero max becomes 1.
    if (IsBarStyle(style)) {
        stats.min = 0.0;
        if (stats.max == 0.0)
            stats.max = 1.0;
    } else if (stats.max == 0.0 && stats.min == 0.0) {
        stats.min = -1.0;
        stats.max = 1.0;
    } else if (stats.max == stats.min) {
        // A flat line that is not at 0 widens by 1 % each way: 50 gives 50.5 .. 49.5.
        stats.max += std::fabs(stats.max / 100.0);
        stats.min -= std::fabs(stats.min / 100.0);
    }
    return stats;
}

SeriesStatValues MeanAndDeviation(const double* values, const std::int32_t* status, std::int32_t first,
                                  std::int32_t last, bool allPoints)
{
    SeriesStatAccumulator acc;
    Accumulate(acc, values, status, first, last, allPoints);
    SeriesStatValues stats;
    // Only mean and sd are taken from the accumulator.
    stats.mean = acc.Mean();
    stats.sd = acc.PopulationStandardDeviation();
    return stats;
}

std::int32_t AxisIntervals(double pixels, double step)
{
    // Example: 420 pixels at step 100 give round(4.2) = 4. Anything under half a step still gives
    // 1.
    return std::max(Truncated(RoundToInteger(pixels / step)), 1);
}
