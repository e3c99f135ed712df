// The arithmetic of a plot panel: the y range of each scale mode, the x and y ranges and pixel
// scales, bar widths, the decimals of tick labels and read-outs, per-series statistics, the nearest
// point to an x value and the number of axis intervals.
#pragma once

#include "multiplot/Multiplotdefinitions.h"
#include "multiplot/Seriesstats.h"

#include <cstdint>
#include <string>
#include <vector>

// Plot styles.
inline constexpr std::int32_t PLOT_STYLE_LINES = 0;
inline constexpr std::int32_t PLOT_STYLE_VALUE_BARS = 1;
inline constexpr std::int32_t PLOT_STYLE_FLAG_BARS = 2;

bool IsBarStyle(std::int32_t style);

struct y_range_struct {
    double top = 0.0;
    double bottom = 0.0;
    bool valid = false;
};

// The y range that the plot's scale mode gives: one series' range, the joint range of the selected
// series (Fit), the stored minimum and maximum, the active series' mean +- the stored value, or the
// nominal value +- the stored value. Another mode gives no range.
y_range_struct ScaleModeRange(const single_plot_parms_struct& record, std::int32_t seriesCount,
                              const std::vector<SeriesStatValues>& stats, double nominal);

// Sets the x range (from 0 to the full x range unless x-zoomed), the y range (unless y-zoomed; no
// range gives -1 .. 1 and a range narrower than 1e-8 is widened by 1 each way), the plot area and
// the pixel scales for a panel of the given size. Returns the x direction (+1 or -1).
std::int32_t ApplyRanges(plot_transform_struct& t, const y_range_struct& y, bool xZoomed, bool yZoomed,
                         std::int32_t panelWidth, std::int32_t panelHeight);

// Widens the x range by half a bar each way so that the first and last bars fit inside the plot.
void WidenForBars(plot_transform_struct& t, std::int32_t barWidth);

// Half the pixel spacing of the points, at least 5; 5 for fewer than two points.
std::int32_t BarWidth(const plot_transform_struct& t, const double* x, std::int32_t pointCount);

// printf formats with the number of decimals for tick labels and for read-outs.
struct tick_formats_struct {
    std::string label;
    std::string readout;
};
tick_formats_struct BuildTickFormats(const plot_transform_struct& t, bool sixDecimals);

// The index of the point whose x is nearest to value, scanning for the first x at or beyond it in
// the x direction; a tie goes to the later point; 0 without points.
std::int32_t FindNearestPoint(const double* x, std::int32_t pointCount, double value, std::int32_t xDirection);

// Statistics over the points first .. last of a series: a point counts when allPoints is set or
// its status is at least 3. Bars start at 0; a flat line is widened (by 1 % of its value, or to
// -1 .. 1 at 0).
SeriesStatValues RangeStats(const double* values, const std::int32_t* status, std::int32_t first,
                            std::int32_t last, bool allPoints, std::int32_t style);

// Mean and population standard deviation over the points first .. last, counted as RangeStats does.
SeriesStatValues MeanAndDeviation(const double* values, const std::int32_t* status, std::int32_t first,
                                  std::int32_t last, bool allPoints);

// The number of axis intervals for a length in pixels, one per step pixels, rounded, at least 1.
std::int32_t AxisIntervals(double pixels, double step);
