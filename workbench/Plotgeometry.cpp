/*
 * Turns view settings into whole pixels, positions and samples for the plot, each conversion going
 * through TruncToInt, which truncates toward zero, clamps to ±2e9 and gives none for NaN, each
 * caller choosing its own fallback. LayoutView sizes the window, and SetPlotScales then sets the
 * scales that PlotX, PlotY, TraceAtPixel, SampleAtPixel, ZoomWindow and PanView use; while those
 * are 0, the pixel-to-view functions report none or leave the view unchanged.
 */
#include "workbench/Plotgeometry.h"

#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

// Absorbs the binary rounding of quotients such as 0.6 / 0.2 before they are truncated.
constexpr double kQuotientSlack = 1e-9;
// Whole numbers from doubles stay well inside the int range.
constexpr double kIntLimit = 2e9;

// trunc(value) held within the int range; none for a NaN.
std::optional<int> TruncToInt(double value)
{
    // std::clamp passes a NaN through and casting a NaN to int is undefined, so NaN is caught
    // first.
    if (std::isnan(value))
        return std::nullopt;
    return static_cast<int>(std::clamp(value, -kIntLimit, kIntLimit));
}

int HalfOf(int n)
{
    return n / 2;
}

} // namespace

int TracesPerScreen(double tracesPerCm, double widthPixels, double pixelsPerInch)
{
    if (!(pixelsPerInch > 0.0))
        return 0;
    // The width in cm is pixels x 2.54 / ppi: tracesPerCm 2 with 960 px at 96 ppi gives 25.4 cm,
    // so 50 traces.
    return std::max(0, TruncToInt(tracesPerCm * widthPixels * 2.54 / pixelsPerInch).value_or(0));
}

void LayoutView(plot_view_struct& view, int width, int height, double tracesPerCm, double pixelsPerInch)
{
    view.width = std::max(0, width);
    view.height = std::max(0, height);
    // The visible screen is the picture's middle third, so its margin corner lies one screen width
    // and height in from the picture's corner.
    view.xOrigin = view.width + PLOT_LEFT_MARGIN;
    view.yOrigin = view.height + PLOT_TOP_MARGIN;
    view.tracesPerScreen = TracesPerScreen(tracesPerCm, view.PictureWidth() / 3.0, pixelsPerInch);
    view.lastPosition = view.firstPosition + view.tracesPerScreen;
}

int PlotTimeWindow(int recLenPlot, int recLenUsed)
{
    return recLenPlot > 10 && recLenPlot <= recLenUsed ? recLenPlot : recLenUsed;
}

int AnnotationStep(double tracesPerCm)
{
    // Example: tracesPerCm 8 gives round(16) = 16, above 10, so round(1.6) x 10 = 20; a NaN pitch
    // gives 1.
    int step = TruncToInt(RoundToInteger(2.0 * tracesPerCm)).value_or(1);
    if (step > 10)
        step = TruncToInt(RoundToInteger(step / 10.0) * 10.0).value_or(1);
    return std::max(1, step);
}

void AdjustTraceWindow(plot_view_struct& view, int traceCount)
{
    if (view.firstPosition < -1.0) {
        view.lastPosition -= view.firstPosition;
        view.firstPosition = -1.0;
    }
    // Example: 100 traces, last 110, screen 50: the overhang trunc(9) = 9 moves the window left to
    // end at 101; an overhang of a screen or more is left alone.
    if (view.lastPosition > traceCount + 1.0) {
        const int overhang = TruncToInt(view.lastPosition - traceCount - 1.0).value_or(0);
        if (overhang < view.tracesPerScreen) {
            view.firstPosition -= overhang;
            view.lastPosition -= overhang;
        }
    }
}

bool SetPlotScales(plot_view_struct& view)
{
    // Zeroing first means a failed call leaves both scales 0, which the pixel-to-view functions
    // test for.
    view.pixelsPerTrace = 0.0;
    view.pixelsPerMs = 0.0;
    const double traceSpan = view.lastPosition - view.firstPosition;
    const double timeSpan = view.endTime - view.startTime;
    if (view.width <= PLOT_LEFT_MARGIN || view.height <= PLOT_TOP_MARGIN || !(traceSpan > 0.0) ||
        !(timeSpan > 0.0))
        return false;
    const double perTrace = (view.width - PLOT_LEFT_MARGIN) / traceSpan;
    const double perMs = (view.height - PLOT_TOP_MARGIN) / timeSpan;
    if (!std::isfinite(perTrace) || !std::isfinite(perMs) || perTrace <= 0.0 || perMs <= 0.0)
        return false;
    view.pixelsPerTrace = perTrace;
    view.pixelsPerMs = perMs;
    return true;
}

std::array<position_range_struct, 3> RenderRanges(int f, int tracesPerScreen, int traceCount)
{
    // Example: f 100, T 50, 120 traces: visible 100..119, before 50..99, after 150..119, which is
    // empty.
    const int t = std::max(0, tracesPerScreen);
    return {{
        {std::max(0, f), std::min(f + t, traceCount) - 1},
        {std::max(0, f - t), std::min(f, traceCount) - 1},
        {std::max(0, f + t), std::min(f + 2 * t, traceCount) - 1},
    }};
}

int ClampPixel(double value, int extent)
{
    const double limit = std::max(1, extent);
    if (std::isnan(value))
        return static_cast<int>(-limit);
    return static_cast<int>(std::clamp(value, -limit, 2.0 * limit));
}

int PlotX(const plot_view_struct& view, double position)
{
    return ClampPixel((position + 1.0 - view.firstPosition) * view.pixelsPerTrace + view.xOrigin,
                      view.PictureWidth());
}

int PlotY(const plot_view_struct& view, double timeMs)
{
    return ClampPixel((timeMs - view.startTime) * view.pixelsPerMs + view.yOrigin, view.PictureHeight());
}

int WiggleX(int xp, double scaledAmplitude, bool interTrace, int xLeft, int xRight, int extent)
{
    // A NaN amplitude draws the sample on the trace's zero line.
    double x = xp + (std::isnan(scaledAmplitude) ? 0.0 : scaledAmplitude);
    if (interTrace)
        x = std::clamp(x, static_cast<double>(std::min(xLeft, xRight)),
                       static_cast<double>(std::max(xLeft, xRight)));
    // Clamping before rounding keeps the rounded value inside the int range.
    return ClampPixel(RoundToInteger(std::clamp(x, -kIntLimit, kIntLimit)), extent);
}

int SampleStep(double displayIntervalMs, double dtMs)
{
    if (!(dtMs > 0.0))
        return 1;
    // Example: 0.6 / 0.2 is just under 3 in binary; the slack lifts it to 3 before truncation.
    return std::max(1, TruncToInt(displayIntervalMs / dtMs + kQuotientSlack).value_or(1));
}

double SnapDisplayInterval(double intervalMs, double dtMs)
{
    if (!(dtMs > 0.0))
        return intervalMs;
    // Example: 0.5 ms at dt 0.2 is 2.5 samples, truncated to 2, so 0.4 ms; NaN or anything below
    // dt becomes dt.
    const double interval = std::isnan(intervalMs) ? dtMs : std::max(intervalMs, dtMs);
    return TruncToInt(interval / dtMs + kQuotientSlack).value_or(1) * dtMs;
}

int TimeLineInterval(double timeSpanMs, int pictureHeight)
{
    if (pictureHeight <= 0)
        return 10;
    // Example: 1000 ms over 600 px gives 10 x trunc(16.7) = 160; 100 ms over 600 px gives 10,
    // below 12, so 10.
    const int interval = 10 * TruncToInt(10.0 * timeSpanMs / pictureHeight).value_or(0);
    return interval < 12 ? 10 : interval;
}

int LmoShift(double offset, double velocity, double dtMs, int nmoOffsetMs, int ns)
{
    if (!(velocity > 0.0) || !(dtMs > 0.0))
        return 0;
    // Example: offset 1000 at velocity 2000 is 500 ms, at dt 2 that is 250 samples, less
    // nmoOffsetMs 100 / 2 = 50, so 200.
    const double shift = offset / (velocity / 1000.0) / dtMs - nmoOffsetMs / dtMs;
    const int limit = std::max(0, ns);
    return std::clamp(TruncToInt(shift).value_or(0), -limit, limit);
}

double AutomaticGain(double sumAbs, int traces, double previousGain)
{
    // Example: sumAbs 5000 over 10 traces, a mean of 500, gives 2; a zero sum gives infinity,
    // which falls through to the fallback.
    const double gain = traces > 0 ? 1000.0 / (sumAbs / traces) : 0.0;
    if (std::isfinite(gain) && gain > 0.0)
        return gain;
    return std::isfinite(previousGain) && previousGain > 0.0 ? previousGain : 1.0;
}

std::optional<int> TraceAtPixel(const plot_view_struct& view, int x)
{
    if (view.pixelsPerTrace == 0.0)
        return std::nullopt;
    return TruncToInt((x - view.xOrigin) / view.pixelsPerTrace + view.firstPosition - 0.5);
}

std::optional<int> SampleAtPixel(const plot_view_struct& view, int y, double dtMs)
{
    if (view.pixelsPerMs == 0.0 || !(dtMs > 0.0))
        return std::nullopt;
    return TruncToInt(((y - view.yOrigin) / view.pixelsPerMs + view.startTime) / dtMs);
}

int MarkerRadius(double pixelsPerTrace)
{
    return static_cast<int>(std::max(1.0, std::min(3.0, pixelsPerTrace - 1.0)));
}

bool ZoomWindow(plot_view_struct& view, plot_zoom_struct& zoom, double tracesPerCm, int x1, int y1,
                int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (right - left < 10 || bottom - top < 10 || view.pixelsPerTrace == 0.0 || view.pixelsPerMs == 0.0)
        return false;
    // Only the first zoom saves the pitch, so repeated zooms still return to the pitch in force
    // before zooming.
    if (!zoom.zoomed)
        zoom.savedPitch = TruncToInt(tracesPerCm).value_or(0);
    zoom.zoomed = true;
    // Every edge is computed from the copy, so the order of the assignments does not matter; first
    // 0, x origin 525, 10 px per trace and a band 625..825 give positions 10..30.
    const plot_view_struct old = view;
    view.lastPosition = old.firstPosition + (right - old.xOrigin) / old.pixelsPerTrace;
    view.firstPosition = old.firstPosition + (left - old.xOrigin) / old.pixelsPerTrace;
    view.endTime = old.startTime + (bottom - old.yOrigin) / old.pixelsPerMs;
    view.startTime = old.startTime + (top - old.yOrigin) / old.pixelsPerMs;
    return true;
}

void PanView(plot_view_struct& view, int imageLeft, int imageTop)
{
    if (view.pixelsPerTrace != 0.0) {
        // At rest imageLeft is -W, so this is minus the drag: 100 px right at 10 px per trace
        // moves the window 10 traces left.
        const double traces = (-view.width - imageLeft) / view.pixelsPerTrace;
        view.firstPosition += traces;
        view.lastPosition += traces;
    }
    if (view.pixelsPerMs != 0.0) {
        const double ms = (-imageTop - view.height) / view.pixelsPerMs;
        view.startTime += ms;
        view.endTime += ms;
    }
}

bool ZoomExtents(plot_view_struct& view, plot_zoom_struct& zoom, double pixelsPerInch, int timeWindow,
                 double& tracesPerCm)
{
    const int savedPitch = zoom.savedPitch;
    if (savedPitch == 0)
        return false;
    zoom.zoomed = false;
    const int centre = TruncToInt((view.firstPosition + view.lastPosition) / 2.0).value_or(0);
    tracesPerCm = savedPitch;
    view.tracesPerScreen = TracesPerScreen(savedPitch, view.PictureWidth() / 3.0, pixelsPerInch);
    view.firstPosition = centre - HalfOf(view.tracesPerScreen);
    view.lastPosition = view.firstPosition + view.tracesPerScreen;
    view.startTime = 0.0;
    view.endTime = timeWindow;
    return true;
}

int TypedTraceNumber(std::string_view text)
{
    return std::max(Utils::LeadingInteger(text), 0);
}

void CentreOnTrace(plot_view_struct& view, int displayTrace)
{
    // Example: trace 40 with T 20 gives first max(0, 40 - 11) = 29 and last 49, the trace itself
    // at position 39.
    view.firstPosition = std::max(0, displayTrace - (HalfOf(view.tracesPerScreen) + 1));
    view.lastPosition = view.firstPosition + view.tracesPerScreen;
}

void CentreWindow(plot_view_struct& view, int tracesPerScreen)
{
    const int centre = TruncToInt((view.firstPosition + view.lastPosition) / 2.0).value_or(0);
    view.tracesPerScreen = tracesPerScreen;
    // Example: window 10..30 and T 16: centre 20, window 12..28.
    view.lastPosition = centre + HalfOf(tracesPerScreen);
    view.firstPosition = centre - HalfOf(tracesPerScreen);
}
