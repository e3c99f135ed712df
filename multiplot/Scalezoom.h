// The rules of the Multiplot's y scale and zoom that need no window: the scale block that Apply
// stores, the axis zoom and pan steps of the buttons and the wheel, the zoom window's ranges, and
// the widths, limit, scroll positions and factor of the image zoom.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <cstdint>
#include <string>

// Step codes of the axis zoom and pan buttons (their tags) and of the wheel.
inline constexpr std::int32_t ZOOM_IN_Y = 0;
inline constexpr std::int32_t ZOOM_OUT_Y = 1;
inline constexpr std::int32_t ZOOM_IN_X = 2;
inline constexpr std::int32_t ZOOM_OUT_X = 3;
inline constexpr std::int32_t PAN_UP = 4;
inline constexpr std::int32_t PAN_DOWN = 5;
inline constexpr std::int32_t PAN_LEFT = 6;
inline constexpr std::int32_t PAN_RIGHT = 7;
inline constexpr std::int32_t ZOOM_IN_XY = 8;  // wheel only
inline constexpr std::int32_t ZOOM_OUT_XY = 9; // wheel only

// ---- Scale ---------------------------------------------------------------------------------------

// The scale block of a plot: the first six fields of its attributes, copied as a whole.
struct scale_block_struct {
    std::int32_t mode = 0;
    float min = 0.0f;
    float max = 0.0f;
    float meanRange = 0.0f;
    float nominalRange = 0.0f;
    std::int32_t reserved = 0;
};
scale_block_struct ScaleBlockOf(const single_plot_attribute_struct& attributes);
void SetScaleBlock(single_plot_attribute_struct& attributes, const scale_block_struct& block);

// The texts of the scale edits.
struct scale_texts_struct {
    std::string min;
    std::string max;
    std::string value;
};

// The block that Apply stores for the mode chosen among seriesCount series: with "Min/max value"
// the minimum and maximum read from the texts (the leading number of each, 0 for none; a minimum
// above the maximum swaps them, and the min and max texts then show the swapped values), with
// "Mean ± value" or "Nominal ± value" the value read from its text. Other modes read nothing.
// Values beyond the range of a float are kept to it.
scale_block_struct AppliedScaleBlock(scale_block_struct block, std::int32_t mode, std::int32_t seriesCount,
                                     scale_texts_struct& texts);

// A stored scale value as the edits show it: up to 15 significant digits of the float.
std::string ScaleValueText(float value);

// ---- Axis zoom -----------------------------------------------------------------------------------

// The ranges of a plot panel that the axis zoom and pan change.
struct axis_ranges_struct {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool xZoomed = false;
    bool yZoomed = false;
};

// One step of a zoom or pan button: in by 1/8 of a range at each end, out by 1/4 (x kept within 0
// and last, the plot's last x value), pans by 1/50 (x stopping at 0 and at last). A step whose
// result would not be finite leaves the ranges as they are.
void ZoomStepRanges(axis_ranges_struct& ranges, std::int32_t code, double last);

// One wheel step about the pointer, which lies at fraction fx of the plot area's width from its
// left side and fy of its height from its top: in keeps 3/4 of a range, out widens it to 4/3 (x
// kept within 0 and fullSpan, the end of the full x range). Zooming out in x (codes 3 and 9) does
// nothing at all unless the plot is x-zoomed. False when nothing changed.
bool WheelZoomRanges(axis_ranges_struct& ranges, std::int32_t code, double fx, double fy, double fullSpan);

// The zoom window: a band dragged from a press to a release, in pixels and in world values.
struct band_corner_struct {
    std::int32_t px = 0;
    std::int32_t py = 0;
    double wx = 0.0;
    double wy = 0.0;
};
// Whether the band is more than 10 pixels wide and more than 10 pixels high.
bool ZoomWindowLargeEnough(const band_corner_struct& press, const band_corner_struct& release);
// The x and y ranges of the band, x ordered by its screen sides (left side, left end) and y by
// them (lower side, bottom end); the ranges become x- and y-zoomed. False, and nothing changed,
// when the world x values or the world y values are equal.
bool ZoomWindowRanges(axis_ranges_struct& ranges, const band_corner_struct& press, const band_corner_struct& release);

// ---- Image zoom ----------------------------------------------------------------------------------

inline constexpr std::int32_t MAX_IMAGE_WIDTH = 32767;

// The widest image: five pixels per zoom point, at most 32767 pixels, and never narrower than the
// unzoomed image.
std::int32_t ImageZoomLimit(std::int32_t zoomPoints, std::int32_t unzoomedWidth);

struct image_width_struct {
    std::int32_t width = 0;
    bool limited = false; // Zoom In reached the limit, or Zoom Out the unzoomed width
};
// trunc(width * factor), kept to maxWidth.
image_width_struct ZoomedInWidth(std::int32_t width, double factor, std::int32_t maxWidth);
// trunc(width / factor), back to unzoomedWidth at or below it.
image_width_struct ZoomedOutWidth(std::int32_t width, double factor, std::int32_t unzoomedWidth);

// The horizontal scroll position after Zoom In, trunc(p * f + W / f - marginLeft / f), and after
// Zoom Out, trunc(p / f - W / f + marginLeft / f), with p the position before and W the width of
// the rows' box.
std::int32_t ScrollAfterZoomIn(std::int32_t position, double factor, std::int32_t boxWidth, std::int32_t marginLeft);
std::int32_t ScrollAfterZoomOut(std::int32_t position, double factor, std::int32_t boxWidth, std::int32_t marginLeft);

// The zoom factors accepted: from 1.1 to 10.
inline constexpr double MIN_ZOOM_FACTOR = 1.1;
inline constexpr double MAX_ZOOM_FACTOR = 10.0;
// The factor typed into the zoom factor prompt, floored to one decimal (2.57 gives 2.5). False, and
// the factor left as it is, when the text is not a number or the floored factor lies outside 1.1
// to 10.
bool ZoomFactorFromText(const std::string& text, double& factor);
