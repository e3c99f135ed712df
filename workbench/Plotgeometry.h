// The geometry of the trace plot: the view window over trace positions and times, the mapping of
// positions and times to picture pixels, and the rules of panning, zooming and centring. The
// picture is three visible screens wide and high; its middle third is what the user sees. Pure
// functions, no drawing.
#pragma once

#include <array>
#include <optional>
#include <string_view>

inline constexpr int PLOT_LEFT_MARGIN = 25;
inline constexpr int PLOT_TOP_MARGIN = 25;

// The plot's view window and scales.
struct plot_view_struct {
    double firstPosition = -1.0; // trace position at the left edge of the visible window
    double lastPosition = 0.0;   // trace position at the right edge
    double startTime = 0.0;      // ms at the top of the visible window
    double endTime = 0.0;        // ms at the bottom
    int tracesPerScreen = 0;
    int firstScreenTrace = 0;    // trunc(firstPosition) of the last redraw
    double pixelsPerTrace = 0.0;
    double pixelsPerMs = 0.0;
    int width = 0;               // the visible area, W x H pixels
    int height = 0;
    int xOrigin = PLOT_LEFT_MARGIN; // picture coordinates of the visible window's margin corner
    int yOrigin = PLOT_TOP_MARGIN;
    double displaySampleInterval = 0.0; // ms between drawn samples

    int PictureWidth() const { return 3 * width; }
    int PictureHeight() const { return 3 * height; }
};

// trunc(tracesPerCm x the width in cm); 0 without a pixel density.
int TracesPerScreen(double tracesPerCm, double widthPixels, double pixelsPerInch);

// Sizes the view for a visible area of W x H: the origins, the traces per screen from the picture
// (three screens wide), and the last position from the first.
void LayoutView(plot_view_struct& view, int width, int height, double tracesPerCm, double pixelsPerInch);

// The time window shown after a file opens or a project loads: recLenPlot when it lies above 10
// and at most recLenUsed, else recLenUsed.
int PlotTimeWindow(int recLenPlot, int recLenUsed);

// Every how many drawn traces the annotation is written: round(2 x tracesPerCm), and above 10 the
// nearest multiple of 10; at least 1.
int AnnotationStep(double tracesPerCm);

// Keeps the window on the traces: a first position below -1 moves the window to start at -1; a
// last position beyond traceCount + 1 moves it left by the overhang when that is less than a
// screen.
void AdjustTraceWindow(plot_view_struct& view, int traceCount);

// Pixels per trace and per millisecond of the window. False, with both 0, when nothing can be
// drawn: a visible area not larger than its margins, or an empty trace or time span.
bool SetPlotScales(plot_view_struct& view);

struct position_range_struct {
    int first = 0;
    int last = -1; // an empty range has last < first
};

// The positions drawn by a redraw whose first screen trace is f with T traces per screen among n
// traces: the visible screen, the screen before it and the screen after it.
std::array<position_range_struct, 3> RenderRanges(int f, int tracesPerScreen, int traceCount);

// A pixel coordinate held within [-extent, 2 x extent] (the picture and as much again on each
// side), so that no value leaves the int range and no line runs far outside the picture; a NaN
// gives -extent.
int ClampPixel(double value, int extent);

// x(p) = trunc((p + 1 - first) x pixels per trace + x origin).
int PlotX(const plot_view_struct& view, double position);
// y(t) = trunc((t - start) x pixels per ms + y origin).
int PlotY(const plot_view_struct& view, double timeMs);

// The x of a wiggle sample: the trace's zero line xp plus the scaled amplitude, held between the
// neighbours' zero lines with interTrace, rounded (halves up) and clamped.
int WiggleX(int xp, double scaledAmplitude, bool interTrace, int xLeft, int xRight, int extent);

// Samples between drawn samples: the display interval over the sample interval, at least 1;
// robust to binary rounding (0.6 / 0.2 gives 3).
int SampleStep(double displayIntervalMs, double dtMs);
// The display interval made a whole multiple of dt, at least dt; robust to binary rounding.
double SnapDisplayInterval(double intervalMs, double dtMs);

// The interval of the time lines: 10 x trunc(10 x span / picture height), 10 when that is below 12.
int TimeLineInterval(double timeSpanMs, int pictureHeight);

// The linear moveout of a trace in samples, as the plot draws it and the read-outs use it:
// trunc(offset / (velocity / 1000) / dt - nmoOffsetMs / dt), the moveout time less the offset in
// milliseconds, counted in samples of dt milliseconds; clamped to -ns .. ns. 0 for a velocity or
// interval of 0 or below.
int LmoShift(double offset, double velocity, double dtMs, int nmoOffsetMs, int ns);

// The automatic gain of traces whose absolute amplitudes sum to sumAbs: 1000 / (sumAbs / traces).
// When that is not a finite number above 0 (all-zero traces), the previous gain when it is one,
// else 1.
double AutomaticGain(double sumAbs, int traces, double previousGain);

// The trace position and sample under a picture point; none while the scales (or dt) are 0.
std::optional<int> TraceAtPixel(const plot_view_struct& view, int x);
std::optional<int> SampleAtPixel(const plot_view_struct& view, int y, double dtMs);

// The radius of the cursor marker: trunc(max(1, min(3, pixels per trace - 1))).
int MarkerRadius(double pixelsPerTrace);

// Whether a zoom window is applied, and the whole part of the pitch taken at the first zoom after an
// unzoomed state (0 when none).
struct plot_zoom_struct {
    bool zoomed = false;
    int savedPitch = 0;
};

// The window zoomed to the rubber band from (x1, y1) to (x2, y2) (any two corners); the first zoom
// saves trunc(tracesPerCm). False, with nothing changed, for a band less than 10 pixels wide or
// high.
bool ZoomWindow(plot_view_struct& view, plot_zoom_struct& zoom, double tracesPerCm, int x1, int y1,
                int x2, int y2);

// The view after the picture was dragged to (imageLeft, imageTop) from its rest at (-W, -H).
void PanView(plot_view_struct& view, int imageLeft, int imageTop);

// Back to the whole time window at the pitch saved before the first zoom, around the current
// centre; tracesPerCm becomes that pitch. False, with nothing changed, when no pitch was saved.
bool ZoomExtents(plot_view_struct& view, plot_zoom_struct& zoom, double pixelsPerInch, int timeWindow,
                 double& tracesPerCm);

// The trace number typed into a trace edit: its leading integer, 0 for none and for a negative one,
// so that the position of the trace (the number - 1) is never below -1.
int TypedTraceNumber(std::string_view text);

// The window around the trace numbered displayTrace (1-based): first = max(0, displayTrace -
// (T / 2 + 1)), last = first + T.
void CentreOnTrace(plot_view_struct& view, int displayTrace);

// The window of T traces around its current centre.
void CentreWindow(plot_view_struct& view, int tracesPerScreen);
