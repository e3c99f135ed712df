/*
 * Converts the Multiplot's scale edits and zoom controls into plain values without a window.
 * AppliedScaleBlock reads the edit texts into a scale block, and ScaleBlockOf and SetScaleBlock
 * move that block to and from a plot's attributes. Axis zoom steps work on a copy of the ranges
 * and store it through Take only when every end and span is finite. The image zoom functions
 * derive widths, limits, scroll positions and the typed factor from plain numbers.
 */
#include "multiplot/Scalezoom.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

// ---- Scale ---------------------------------------------------------------------------------------

scale_block_struct ScaleBlockOf(const single_plot_attribute_struct& a)
{
    return {a.ScaleMode, a.Min, a.Max, a.MeanRange, a.NominalRange, a.ScaleReserved};
}

void SetScaleBlock(single_plot_attribute_struct& a, const scale_block_struct& block)
{
    a.ScaleMode = block.mode;
    a.Min = block.min;
    a.Max = block.max;
    a.MeanRange = block.meanRange;
    a.NominalRange = block.nominalRange;
    a.ScaleReserved = block.reserved;
}

namespace {

// The leading number of the text as a float, kept to the float range.
float ScaleValue(const std::string& text)
{
    // Clamped in double first, so a leading number of 1e40 gives FLT_MAX rather than a float
    // conversion out of range.
    const double value = Utils::LeadingNumber(text);
    return static_cast<float>(std::clamp(value, static_cast<double>(-FLT_MAX), static_cast<double>(FLT_MAX)));
}

} // namespace

scale_block_struct AppliedScaleBlock(scale_block_struct block, std::int32_t mode, std::int32_t seriesCount,
                                     scale_texts_struct& texts)
{
    block.mode = mode;
    // With seriesCount 4, mode 5 reads min and max, mode 6 the mean range and mode 7 the nominal
    // range; other modes change only the mode.
    if (mode == seriesCount + 1) {
        block.min = ScaleValue(texts.min);
        block.max = ScaleValue(texts.max);
        // A min of 10 and a max of 2 are stored as 2 and 10, and both texts are rewritten to
        // match.
        if (block.min > block.max) {
            std::swap(block.min, block.max);
            texts.min = ScaleValueText(block.min);
            texts.max = ScaleValueText(block.max);
        }
    } else if (mode == seriesCount + 2) {
        block.meanRange = ScaleValue(texts.value);
    } else if (mode == seriesCount + 3) {
        block.nominalRange = ScaleValue(texts.value);
    }
    return block;
}

std::string ScaleValueText(float value)
{
    return Utils::FloatToText(static_cast<double>(value));
}

// ---- Axis zoom -----------------------------------------------------------------------------------

namespace {

bool Finite(const axis_ranges_struct& r)
{
    // The spans are checked too: ends of 1e308 and -1e308 are finite, but their difference
    // overflows to infinity.
    return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) && std::isfinite(r.bottom) &&
           std::isfinite(r.right - r.left) && std::isfinite(r.top - r.bottom);
}

// Keeps the x range within 0 and end; it is no longer x-zoomed once it spans all of that.
void KeepXWithin(axis_ranges_struct& r, double end)
{
    if (r.left < 0.0)
        r.left = 0.0;
    if (r.right > end)
        r.right = end;
    // With end 500, a range of -20 to 530 becomes 0 to 500 and loses its x-zoom, while a range of
    // 0 to 499 keeps its flag.
    if (r.left == 0.0 && r.right == end)
        r.xZoomed = false;
}

// Takes the new ranges only when they are finite.
bool Take(axis_ranges_struct& ranges, const axis_ranges_struct& next)
{
    if (!Finite(next))
        return false;
    ranges = next;
    return true;
}

} // namespace

void ZoomStepRanges(axis_ranges_struct& ranges, std::int32_t code, double last)
{
    axis_ranges_struct r = ranges;
    const double rx = r.right - r.left;
    const double ry = r.top - r.bottom;
    // A range of 0 to 80 zooms in to 10 to 70, which is 3/4 of the span, and out to -20 to 100,
    // which is 1.5 times it.
    if (code == ZOOM_IN_Y || code == ZOOM_IN_XY) {
        r.top -= ry / 8.0;
        r.bottom += ry / 8.0;
        r.yZoomed = true;
    }
    if (code == ZOOM_OUT_Y || code == ZOOM_OUT_XY) {
        r.top += ry / 4.0;
        r.bottom -= ry / 4.0;
        r.yZoomed = true;
    }
    if (code == ZOOM_IN_X || code == ZOOM_IN_XY) {
        const double d = rx / 8.0;
        // A range of 8 or less no longer shrinks, yet it is still marked x-zoomed.
        if (d > 1.0) {
            r.right -= d;
            r.left += d;
        }
        r.xZoomed = true;
    }
    // Zooming out does not set xZoomed here; KeepXWithin clears it once the range covers 0 to
    // last.
    if (code == ZOOM_OUT_X || code == ZOOM_OUT_XY) {
        r.right += rx / 4.0;
        r.left -= rx / 4.0;
        KeepXWithin(r, last);
    }
    if (code == PAN_UP || code == PAN_DOWN) {
        const double d = code == PAN_UP ? ry / 50.0 : -ry / 50.0;
        r.top += d;
        r.bottom += d;
        r.yZoomed = true;
    }
    if (code == PAN_RIGHT) {
        double d = rx / 50.0;
        // The step is clipped at last; when right already sits at last, d is 0 and nothing moves.
        // Pan left stops at 0 the same way.
        if (r.right + d > last)
            d = last - r.right;
        if (d > 0.0) {
            r.right += d;
            r.left += d;
            r.xZoomed = true;
        }
    }
    if (code == PAN_LEFT) {
        double d = rx / 50.0;
        if (r.left - d < 0.0)
            d = r.left;
        if (d > 0.0) {
            r.right -= d;
            r.left -= d;
            r.xZoomed = true;
        }
    }
    Take(ranges, r);
}

bool WheelZoomRanges(axis_ranges_struct& ranges, std::int32_t code, double fx, double fy, double fullSpan)
{
    // Returns before any change, so code 9 on a range that is not x-zoomed leaves y alone as well.
    if ((code == ZOOM_OUT_X || code == ZOOM_OUT_XY) && !ranges.xZoomed)
        return false;
    axis_ranges_struct r = ranges;
    const double rx = r.right - r.left;
    const double ry = r.top - r.bottom;
    if (code == ZOOM_IN_XY || code == ZOOM_IN_X) {
        // The split by fx keeps the world x under the pointer fixed: 0 to 100 with fx 0.5 becomes
        // 12.5 to 87.5.
        r.left += rx / 4.0 * fx;
        r.right -= rx / 4.0 * (1.0 - fx);
        r.xZoomed = true;
    }
    if (code == ZOOM_OUT_XY || code == ZOOM_OUT_X) {
        r.left -= rx / 3.0 * fx;
        r.right += rx / 3.0 * (1.0 - fx);
        r.xZoomed = true;
        KeepXWithin(r, fullSpan);
    }
    if (code == ZOOM_IN_XY || code == ZOOM_IN_Y) {
        // fy counts from the top, so fy 0 moves only the bottom.
        r.bottom += ry / 4.0 * (1.0 - fy);
        r.top -= ry / 4.0 * fy;
        r.yZoomed = true;
    }
    if (code == ZOOM_OUT_XY || code == ZOOM_OUT_Y) {
        r.bottom -= ry / 3.0 * (1.0 - fy);
        r.top += ry / 3.0 * fy;
        r.yZoomed = true;
    }
    return Take(ranges, r);
}

bool ZoomWindowLargeEnough(const band_corner_struct& press, const band_corner_struct& release)
{
    return std::abs(release.px - press.px) > 10 && std::abs(release.py - press.py) > 10;
}

bool ZoomWindowRanges(axis_ranges_struct& ranges, const band_corner_struct& press, const band_corner_struct& release)
{
    if (press.wx == release.wx || press.wy == release.wy)
        return false;
    const bool pressOnLeft = press.px <= release.px;
    // Pixel y grows downward, so the corner with the larger py is the lower one and gives the
    // bottom.
    const bool pressBelow = press.py >= release.py;
    axis_ranges_struct r = ranges;
    r.left = pressOnLeft ? press.wx : release.wx;
    r.right = pressOnLeft ? release.wx : press.wx;
    r.bottom = pressBelow ? press.wy : release.wy;
    r.top = pressBelow ? release.wy : press.wy;
    r.xZoomed = true;
    r.yZoomed = true;
    return Take(ranges, r);
}

// ---- Image zoom ----------------------------------------------------------------------------------

std::int32_t ImageZoomLimit(std::int32_t zoomPoints, std::int32_t unzoomedWidth)
{
    // Computed in 64 bits so that five times a large zoomPoints cannot overflow. 1000 points give
    // 5000, 10000 points give 32767, and an unzoomed width of 40000 beats both.
    const std::int64_t limit = std::min<std::int64_t>(5 * static_cast<std::int64_t>(std::max(zoomPoints, 0)), MAX_IMAGE_WIDTH);
    return static_cast<std::int32_t>(std::max<std::int64_t>(limit, unzoomedWidth));
}

image_width_struct ZoomedInWidth(std::int32_t width, double factor, std::int32_t maxWidth)
{
    const double wider = std::trunc(width * factor);
    // The negated test also sends a NaN product to maxWidth. A width of 1000 times 2.5 gives 2500,
    // or {2000, true} under a limit of 2000.
    if (!(wider <= maxWidth))
        return {maxWidth, true};
    return {static_cast<std::int32_t>(wider), false};
}

image_width_struct ZoomedOutWidth(std::int32_t width, double factor, std::int32_t unzoomedWidth)
{
    const double narrower = std::trunc(width / factor);
    // A width of 1000 divided by 2 gives 500, which is not above an unzoomed width of 600, so the
    // result is {600, true}.
    if (!(narrower > unzoomedWidth))
        return {unzoomedWidth, true};
    return {static_cast<std::int32_t>(narrower), false};
}

std::int32_t ScrollAfterZoomIn(std::int32_t position, double factor, std::int32_t boxWidth, std::int32_t marginLeft)
{
    // Position 100, factor 2, box 800 and margin 50 give 200 + 400 - 25 = 575. Zooming out from
    // 575 gives 287.5 - 400 + 25, which truncates to -87.
    return PixelFromDouble(std::trunc(position * factor + boxWidth / factor - marginLeft / factor));
}

std::int32_t ScrollAfterZoomOut(std::int32_t position, double factor, std::int32_t boxWidth, std::int32_t marginLeft)
{
    return PixelFromDouble(std::trunc(position / factor - boxWidth / factor + marginLeft / factor));
}

bool ZoomFactorFromText(const std::string& text, double& factor)
{
    double value = 0.0;
    if (!Utils::ParseFloat(text, value))
        return false;
    // The small addition keeps a typed 2.3 from flooring to 2.2 through its binary form.
    const double floored = std::floor(value * 10.0 + 1e-9) / 10.0;
    // The tolerance lets a floored 1.1 pass, and NaN fails the negated test. A typed 10.05 floors
    // to 10 and is taken; 1.09 floors to 1.0 and is refused.
    if (!(floored >= MIN_ZOOM_FACTOR - 1e-12 && floored <= MAX_ZOOM_FACTOR))
        return false;
    factor = floored;
    return true;
}
