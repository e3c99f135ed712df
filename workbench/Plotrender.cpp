/*
 * Draws the trace plot into Qt images through the Canvas wrapper. Redraw clears the off-screen,
 * annotation and time-axis pictures, then fits the view to the traces and sets its scales. For
 * each position range it then calls RenderTraces, which reads every trace through the scene's
 * source, processes its samples into the reader's processed buffer, picks first breaks, and draws
 * wiggles, picks and annotation; the off-screen picture is then swapped in. Hover drawing and the
 * rubber band draw straight onto the visible picture, partly in XOR so a second draw erases them.
 * The renderer keeps references to the view and pictures and a copy of the scene, whose reader,
 * parameters and source are themselves references.
 */
#include "workbench/Plotrender.h"

#include "framework/gui/Canvas.h"
#include "framework/gui/Cursorguards.h"
#include "framework/utils/Numbertext.h"
#include "segy/Agc.h"
#include "segy/Filterapplication.h"
#include "segy/Firstbreakpicking.h"
#include "segy/Segyreader.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// Half the side of the square a pick disc is drawn in.
constexpr int kPickRadius = 3;
constexpr int kAgcTaper = 100;
// Each annotation field takes one row of this height; AnnotationBandHeight adds 8 to the rows.
constexpr int kAnnotationRowHeight = 14;
constexpr int kAnnotationTick = 6;
constexpr int kAxisLabelGap = 2;
constexpr int kPlotFontPixels = 11;

// Clears a picture by a white rectangle one pixel beyond its edges, outlined with the pen.
void ClearPicture(Gui::Canvas& canvas, std::uint32_t pen)
{
    canvas.SetPenMode(Gui::PenMode::Copy);
    canvas.SetPenStyle(Gui::PenStyle::Solid);
    canvas.SetPenColour(pen);
    canvas.SetBrushStyle(Gui::BrushStyle::Solid);
    canvas.SetBrushColour(kWhite);
    // The rectangle starts one pixel before the top-left edge and ends one past the bottom-right,
    // so the outline drawn with the pen lies at or beyond the image's edges and the white brush
    // fills the picture.
    canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1);
}

void UsePlotFont(Gui::Canvas& canvas)
{
    QFont font = canvas.Font();
    font.setPixelSize(kPlotFontPixels);
    canvas.SetFont(font);
    canvas.SetFontColour(kBlack);
}

QImage WhiteImage(int width, int height)
{
    // A side of 0 would give a null image, so each side is kept at least 1.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The y where the line from p to q crosses x, in whole pixels.
int CrossingY(QPoint p, QPoint q, int x)
{
    // dy is widened to 64 bits so dy times the x distance cannot overflow int, and the division
    // truncates toward zero. For p (0,0), q (10,5) and x 4 this gives 5*4/10 = 2. Callers pass
    // points whose x values differ.
    const std::int64_t dy = q.y() - p.y();
    return static_cast<int>(p.y() + dy * (x - p.x()) / (q.x() - p.x()));
}

} // namespace

bool ReaderTraceSource::ReadHeader(int trace)
{
    // Reads the header of the one-trace range trace .. trace.
    return reader_.ReadTraceHeader(params_, trace, trace, false);
}

bool ReaderTraceSource::ReadSamples(int trace)
{
    return reader_.ReadTraceSamples(params_, trace, trace);
}

void plot_pictures_struct::Layout(int width, int height, int bandHeight)
{
    // The picture and the off-screen picture are three screens wide and high, so a redraw covers a
    // screen beyond each side. The band keeps the given height and the axis keeps its fixed width.
    picture = WhiteImage(3 * width, 3 * height);
    offscreen = WhiteImage(3 * width, 3 * height);
    annotation = WhiteImage(3 * width, bandHeight);
    timeAxis = WhiteImage(PLOT_TIME_AXIS_WIDTH, 3 * height);
}

bool AnnotationNamesField(const trazel_parm_struct& params, int j)
{
    // Entries are 1-based field numbers, so 0, negatives and anything above NumTraceHeader name
    // nothing.
    const std::int32_t number = params.AnnotationNdx[static_cast<std::size_t>(j)];
    return number >= 1 && number <= params.NumTraceHeader;
}

int AnnotationBandHeight(const trazel_parm_struct& params)
{
    int fields = 0;
    for (int j = 0; j < static_cast<int>(params.AnnotationNdx.size()); ++j)
        fields += AnnotationNamesField(params, j) ? 1 : 0;
    // For example, three entries that name fields give 8 + 14 * 3 = 50 pixels.
    return 8 + kAnnotationRowHeight * fields;
}

PlotRenderer::PlotRenderer(const plot_scene_struct& scene, plot_view_struct& view, plot_pictures_struct& pictures)
    : scene_(scene), view_(view), pictures_(pictures), dt_(scene.reader.sampleIntervalMs)
{
}

bool PlotRenderer::Redraw()
{
    // Without an open file and a positive record length the pictures are left untouched.
    if (!scene_.reader.IsOpen() || scene_.params.RecLenUsed <= 0)
        return false;
    {
        Gui::Canvas canvas(pictures_.offscreen);
        Gui::Canvas annotation(pictures_.annotation);
        Gui::Canvas axis(pictures_.timeAxis);
        ClearPicture(axis, kWhite);
        ClearPicture(annotation, kWhite);
        // The main canvas is cleared with a black pen. Its pixel at (1,1) holds the brush colour
        // and is stored as the background that FillLobe compares against.
        ClearPicture(canvas, kBlack);
        pictures_.background = canvas.Pixel(1, 1);
        UsePlotFont(annotation);
        UsePlotFont(axis);

        AdjustTraceWindow(view_, scene_.reader.traceCount);
        scene_.reader.StartSampleRound(); // the traces this redraw draws keep their samples
        // When the scales cannot be set, the first screen trace is still recorded but no trace or
        // axis is drawn.
        const bool scaled = SetPlotScales(view_);
        // firstPosition is a double, so it is clamped into int range before the cast to keep the
        // conversion defined.
        view_.firstScreenTrace = static_cast<int>(std::clamp(view_.firstPosition, -2e9, 2e9));
        if (scaled) {
            // Each position range returned by RenderRanges is rendered in turn with the same
            // canvases.
            for (const position_range_struct& range :
                 RenderRanges(view_.firstScreenTrace, view_.tracesPerScreen, scene_.reader.traceCount))
                RenderTraces(range.first, range.last, canvas, annotation);
            DrawTimeAxis(canvas, axis);
        }
    }
    // The newly drawn picture becomes visible, and the old one becomes the target of the next
    // redraw.
    std::swap(pictures_.picture, pictures_.offscreen);
    return true;
}

bool PlotRenderer::RenderTraces(int first, int last, Gui::Canvas& canvas, Gui::Canvas& annotation)
{
    // An empty range counts as success.
    if (first > last)
        return true;
    // The wait cursor is held for the whole read, process and draw.
    TWaitCursor wait;
    // The order matters: processing needs every trace's samples, picking needs the processed
    // samples, and drawing uses the picks and LMO shifts.
    if (!ReadTraces(first, last))
        return false;
    ProcessTraces(first, last);
    PickTraces(first, last);
    DrawTraces(first, last, canvas, annotation);
    return true;
}

int PlotRenderer::SampleCount() const
{
    // A negative sample count from the reader is treated as 0.
    return std::max(0, scene_.reader.samplesUsed);
}

bool PlotRenderer::ReadTraces(int first, int last)
{
    // The order has one entry more than the trace count, so the usable positions are bounded by
    // both the count and order.size() - 1.
    const int traces = std::min(scene_.reader.traceCount, static_cast<int>(scene_.order.size()) - 1);
    // A range that leaves those positions is refused whole, before any trace is read.
    if (first < 0 || last >= traces)
        return false;
    for (int position = first; position <= last; ++position) {
        const int trace = scene_.order[static_cast<std::size_t>(position)];
        // A header is read only for a trace that has no info yet. Samples are read only when fewer
        // than SampleCount were read before, so traces kept from earlier redraws are not read
        // again.
        if (!scene_.reader.TraceInfo(trace) && !scene_.source.ReadHeader(trace))
            return false;
        const trace_info_struct* info = scene_.reader.TraceInfo(trace);
        if (!info || (info->samplesRead < SampleCount() && !scene_.source.ReadSamples(trace)))
            return false;
        // Marks the trace as used in the round started in Redraw.
        scene_.reader.UseSamples(trace);
        if (scene_.showImportedPicks && scene_.reader.TraceInfo(trace)->importedPick == -2)
            scene_.source.AttachImportedPick(trace);
    }
    return true;
}

double PlotRenderer::AutomaticGain(int first, int last)
{
    double sum = 0.0;
    for (int position = first; position <= last; ++position) {
        const std::span<const double> raw = scene_.reader.RawSamples(scene_.order[static_cast<std::size_t>(position)]);
        // Only the first SampleCount samples are summed, or fewer when the raw buffer is shorter.
        const std::size_t n = std::min(raw.size(), static_cast<std::size_t>(SampleCount()));
        for (std::size_t j = 0; j < n; ++j)
            sum += std::fabs(raw[j]);
    }
    // The global AutomaticGain gets the sum, the number of traces and the current gain.
    return ::AutomaticGain(sum, last - first + 1, scene_.params.Gain);
}

void PlotRenderer::ProcessTraces(int first, int last)
{
    trazel_parm_struct& params = scene_.params;
    // A gain of 0 means automatic. It is computed from this range and written into the shared
    // parameters, so later ranges and redraws use the stored value unless it is again 0.
    if (params.Gain == 0.0)
        params.Gain = AutomaticGain(first, last);

    const int ns = SampleCount();
    // One gain buffer of ns values serves every trace; without AGC it stays empty.
    std::vector<double> gain(params.Agc ? static_cast<std::size_t>(ns) : 0);
    for (int position = first; position <= last; ++position) {
        const int trace = scene_.order[static_cast<std::size_t>(position)];
        const std::span<const double> raw = scene_.reader.RawSamples(trace);
        const std::span<double> processed = scene_.reader.ProcessedSamples(trace);
        // n is the smallest of the raw size, the processed size and the sample count, so neither
        // buffer is overrun.
        const int n = static_cast<int>(std::min({raw.size(), processed.size(), static_cast<std::size_t>(ns)}));
        if (params.Agc && n > 0) {
            // The AGC gain is computed over raw samples 0 .. n - 1 with the panel's gate, level
            // and factor and a taper of 100, then multiplied in sample by sample.
            ComputeAgcGain(raw.data(), 0, n - 1, n, params.AgcGate, params.AgcLevel, params.AgcFactor,
                           true, kAgcTaper, gain.data());
            for (int i = 0; i < n; ++i)
                processed[static_cast<std::size_t>(i)] = raw[static_cast<std::size_t>(i)] * gain[static_cast<std::size_t>(i)];
        } else {
            // Without AGC the processed samples start as a copy of the raw ones; the panel gain is
            // applied later, through the wiggle scale.
            std::copy_n(raw.begin(), n, processed.begin());
        }
    }

    if (params.FilterOn) {
        // When no spectrum can be built from the parameters, the traces stay unfiltered.
        if (const std::optional<filter_spectrum_struct> spectrum = BuildFilterSpectrum(params, dt_))
            FilterTraces(first, last, *spectrum, scene_.reader, scene_.order);
    }

    if (scene_.showLmo) {
        for (int position = first; position <= last; ++position) {
            trace_info_struct* info = scene_.reader.TraceInfo(scene_.order[static_cast<std::size_t>(position)]);
            // The shift is stored per trace; ShiftOf reads it back only while LMO is shown.
            info->lmoShift = LmoShift(info->offset, params.NmoVelocity, dt_, params.NmoOffset, ns);
        }
    }
}

void PlotRenderer::PickTraces(int first, int last)
{
    // The negated test also rejects a NaN dt.
    if (!scene_.showComputedPicks || !(dt_ > 0.0))
        return;
    const trazel_parm_struct& params = scene_.params;
    // The last sample of the record is RecLenUsed / dt - 1, clamped into int range: 1000 ms at 2
    // ms gives 499.
    const int lastSample = static_cast<int>(std::clamp(params.RecLenUsed / dt_ - 1.0, -1.0, 2e9));
    std::vector<double> work;
    for (int position = first; position <= last; ++position) {
        const int trace = scene_.order[static_cast<std::size_t>(position)];
        const std::span<const double> processed = scene_.reader.ProcessedSamples(trace);
        const int ns = static_cast<int>(std::min(processed.size(), static_cast<std::size_t>(SampleCount())));
        // The reader's work array is used when it holds ns values. Otherwise a local vector sized
        // to ns serves as scratch.
        std::span<double> scratch = scene_.reader.WorkArray();
        if (scratch.size() < static_cast<std::size_t>(ns)) {
            work.resize(static_cast<std::size_t>(ns));
            scratch = work;
        }
        trace_info_struct& info = *scene_.reader.TraceInfo(trace);
        // The pick, its signal-to-noise value and its within-limits flag are written into the
        // trace info, where DrawPicks reads them.
        info.computedPick = PickFirstBreak(0, lastSample, processed.data(), info.pickSnr, info.pickWithinLimits,
                                           params, ns, dt_, scratch.data());
    }
}

int PlotRenderer::ShiftOf(int trace) const
{
    const trace_info_struct* info = scene_.reader.TraceInfo(trace);
    // Without LMO, or for a trace with no info, the trace is drawn unshifted.
    return scene_.showLmo && info ? info->lmoShift : 0;
}

PlotRenderer::wiggle_struct PlotRenderer::Wiggle(int position, int trace) const
{
    // The sample span is capped the same way as in processing. x0, xLeft and xRight are the view's
    // x values for this position and its two neighbours, and scale folds gain and polarity into
    // one factor.
    wiggle_struct wiggle;
    wiggle.samples = scene_.reader.ProcessedSamples(trace);
    wiggle.count = static_cast<int>(std::min(wiggle.samples.size(), static_cast<std::size_t>(SampleCount())));
    wiggle.x0 = PlotX(view_, position);
    wiggle.xLeft = PlotX(view_, position - 1);
    wiggle.xRight = PlotX(view_, position + 1);
    wiggle.scale = scene_.params.Gain * scene_.params.Polarity;
    wiggle.interTrace = scene_.params.InterTrace;
    wiggle.extent = view_.PictureWidth();
    return wiggle;
}

int PlotRenderer::wiggle_struct::X(int sample) const
{
    // The sample is scaled here; WiggleX turns the amplitude into a pixel x around x0 from the
    // neighbour positions and the picture width.
    return WiggleX(x0, samples[static_cast<std::size_t>(sample)] * scale, interTrace, xLeft, xRight, extent);
}

std::uint32_t PlotRenderer::TraceColour(int position) const
{
    return position == scene_.cursorTrace ? PLOT_CURSOR_TRACE_COLOUR : scene_.params.TraceColour;
}

void PlotRenderer::DrawTraces(int first, int last, Gui::Canvas& canvas, Gui::Canvas& annotation)
{
    // AnnotationStep sets how many drawn traces share one annotation; the count starts at the last
    // position.
    const int step = AnnotationStep(scene_.params.TracesPerCm);
    int drawn = 0;
    // Positions run from last down to first. With step 3 and positions 10 .. 0, positions 10, 7, 4
    // and 1 are annotated.
    for (int position = last; position >= first; --position) {
        const int trace = scene_.order[static_cast<std::size_t>(position)];
        const wiggle_struct wiggle = Wiggle(position, trace);
        if (drawn % step == 0)
            DrawAnnotation(annotation, trace, wiggle.x0);
        ++drawn;
        // Picks are drawn before the wiggle, so the wiggle lies on top of them.
        DrawPicks(canvas, wiggle, trace);
        DrawTrace(canvas, wiggle, trace, TraceColour(position), scene_.params.WiggleFill);
    }
}

void PlotRenderer::DrawAnnotation(Gui::Canvas& annotation, int trace, int x)
{
    const trace_info_struct* info = scene_.reader.TraceInfo(trace);
    int row = 0;
    for (int j = 0; j < static_cast<int>(scene_.params.AnnotationNdx.size()); ++j) {
        if (!AnnotationNamesField(scene_.params, j))
            continue;
        const auto k = static_cast<std::size_t>(j);
        // Two- and four-byte integer fields print without decimals and others with one; a trace
        // without info prints 0.0.
        const bool integer = info && (info->annotationTypes[k] == HEADER_TYPE_INT2 ||
                                      info->annotationTypes[k] == HEADER_TYPE_INT4);
        const double value = info ? info->annotationValues[k] : 0.0;
        const QString text = QString::fromStdString(Utils::FormatPrintf(integer ? "%.0f" : "%.1f", value));
        // Each label is centred on x, one row per field that names something, starting 2 pixels
        // from the top.
        annotation.TextOut(x - annotation.TextWidth(text) / 2, kAnnotationRowHeight * row++ + 2, text);
    }
    const int band = annotation.Height();
    annotation.SetPenColour(kBlack);
    // A 6-pixel tick rises from the band's bottom edge at the trace's x.
    annotation.MoveTo(x, band);
    annotation.LineTo(x, band - kAnnotationTick);
}

void PlotRenderer::DrawPickCircle(Gui::Canvas& canvas, int x, int y, std::uint32_t colour)
{
    canvas.SetPenColour(colour);
    canvas.SetBrushColour(colour);
    canvas.Ellipse(x - kPickRadius, y - kPickRadius, x + kPickRadius, y + kPickRadius);
    // The brush goes back to white for the drawing that follows.
    canvas.SetBrushColour(kWhite);
}

void PlotRenderer::DrawPicks(Gui::Canvas& canvas, const wiggle_struct& wiggle, int trace)
{
    const trace_info_struct* info = scene_.reader.TraceInfo(trace);
    const int ns = wiggle.count;
    if (!info || ns == 0)
        return;
    const trazel_parm_struct& params = scene_.params;
    const int d = ShiftOf(trace);
    // A computed pick is drawn only inside the drawn samples and when IsPickAccepted keeps it; its
    // time is moved up by the LMO shift.
    if (scene_.showComputedPicks && info->computedPick >= 0 && info->computedPick < ns &&
        IsPickAccepted(info->computedPick, info->pickWithinLimits, info->pickSnr, params, info->offset, dt_, false))
        DrawPickCircle(canvas, wiggle.X(info->computedPick),
                       PlotY(view_, (info->computedPick - d) * dt_), params.InternalPickColour);
    if (scene_.showImportedPicks && scene_.source.HasImportedPicks() && info->importedPick >= 0) {
        const std::optional<double> time = scene_.source.ImportedPickTime(info->importedPick);
        // The imported time is truncated to a sample index so it can be checked against the drawn
        // samples, while the disc's y uses the exact time less the shift. A record with no time
        // gives -1 and draws nothing.
        const double h = time ? std::trunc(*time / dt_) : -1.0;
        if (h >= 0.0 && h < ns)
            DrawPickCircle(canvas, wiggle.X(static_cast<int>(h)),
                           PlotY(view_, *time - d * dt_), params.ExternalPickColour);
    }
}

int PlotRenderer::DrawableTrace(int position) const
{
    // The same position bounds as ReadTraces.
    const int traces = std::min(scene_.reader.traceCount, static_cast<int>(scene_.order.size()) - 1);
    if (position < 0 || position >= traces)
        return -1;
    const int trace = scene_.order[static_cast<std::size_t>(position)];
    // A trace without processed samples has not been rendered, so it is not drawable.
    return scene_.reader.ProcessedSamples(trace).empty() ? -1 : trace;
}

void PlotRenderer::DrawTrace(Gui::Canvas& canvas, const wiggle_struct& wiggle, int trace, std::uint32_t colour,
                             bool fill)
{
    const int ns = wiggle.count;
    const int d = ShiftOf(trace);
    const int x0 = wiggle.x0;
    const int step = SampleStep(view_.displaySampleInterval, dt_);
    const std::uint32_t fillColour = scene_.params.FillColour;

    canvas.SetPenMode(Gui::PenMode::Copy);
    canvas.SetPenStyle(Gui::PenStyle::Solid);
    canvas.SetPenColour(colour);
    // The wiggle starts on the zero line at time 0. lobeStart holds the y where the wiggle last
    // crossed x0 going left, and lobeLeft holds the leftmost x reached since then.
    canvas.MoveTo(x0, PlotY(view_, 0.0));
    QPoint previous = canvas.PenPos();
    int lobeStart = previous.y();
    int lobeLeft = x0;
    bool firstPoint = true;
    // Samples before a positive shift are skipped, so the shifted trace starts at time 0. The last
    // step is cut to ns so the loop ends: with ns 10 and step 4, j runs 0, 4, 8, then 10 stops it.
    for (int j = std::max(d, 0); j < ns; j = step > ns - j ? ns : j + step) {
        const QPoint point(wiggle.X(j), PlotY(view_, (j - d) * dt_));
        // Lines run one point behind, so that a run of points with one x becomes one line.
        if (!firstPoint && previous.x() != point.x()) {
            const QPoint from = canvas.PenPos();
            canvas.LineTo(previous.x(), previous.y());
            lobeLeft = std::min(lobeLeft, previous.x());
            // Crossing from x0 or its right to its left opens a lobe, whose top is where the
            // segment meets x0.
            if (fill && x0 <= from.x() && previous.x() < x0) {
                lobeStart = CrossingY(from, previous, x0);
                lobeLeft = previous.x();
            } else if (fill && from.x() < x0 && x0 <= previous.x()) {
                const int crossing = CrossingY(from, previous, x0);
                canvas.SetPenColour(fillColour);
                canvas.MoveTo(x0, lobeStart);
                canvas.LineTo(x0, crossing + 1);
                canvas.SetPenColour(colour);
                // The pen returns to the segment's end so the next LineTo continues the wiggle.
                canvas.MoveTo(previous.x(), previous.y());
                FillLobe(canvas, QRect(QPoint(std::min(lobeLeft, from.x()), std::min(lobeStart, crossing)),
                                       QPoint(x0 - 1, std::max(lobeStart, crossing))),
                         (lobeStart + crossing) / 2, fillColour);
            }
        }
        previous = point;
        firstPoint = false;
    }
    // From the end of the last line, the trace closes with a line back to x0, then the zero line
    // down to the record length.
    canvas.LineTo(x0, canvas.PenPos().y());
    canvas.LineTo(x0, PlotY(view_, scene_.params.RecLenUsed));
}

void PlotRenderer::FillLobe(Gui::Canvas& canvas, const QRect& lobe, int seedY, std::uint32_t colour)
{
    const int seedX = lobe.right();
    // The seed and the pixel below must both still be background; otherwise the fill would start
    // on the outline or on earlier fill.
    if (canvas.Pixel(seedX, seedY) != pictures_.background || canvas.Pixel(seedX, seedY + 1) != pictures_.background)
        return;
    // A seed from which the row runs out of the lobe's box without meeting the wiggle lies
    // outside the lobe (beside a thin slanting one); and the fill keeps to the box, so that a lobe
    // whose outline leaves a gap never floods the picture.
    int x = seedX;
    while (x >= lobe.left() && canvas.Pixel(x, seedY) == pictures_.background)
        --x;
    if (x < lobe.left())
        return;
    canvas.SetBrushColour(colour);
    canvas.FloodFillWithin(lobe, seedX, seedY, pictures_.background);
    canvas.SetBrushColour(kWhite);
}

void PlotRenderer::DrawTimeAxis(Gui::Canvas& canvas, Gui::Canvas& axis)
{
    // The canvas brush is saved here and restored after the axis is drawn.
    const std::uint32_t brush = canvas.BrushColour();
    canvas.SetPenColour(PLOT_TIME_LINE_COLOUR);
    // The spacing of the time lines follows from the visible time span and the picture height.
    const int interval = TimeLineInterval(view_.endTime - view_.startTime, view_.PictureHeight());
    // Each line runs from the first visible position's x to x 0; with TimeLines on, it goes on to
    // the right edge.
    const int left = PlotX(view_, view_.firstPosition);
    for (int t = 0; t <= scene_.params.RecLenUsed; t += interval) {
        const int y = PlotY(view_, t);
        // Lines and labels wholly outside the picture would change nothing.
        if (y < -kAnnotationRowHeight || y > view_.PictureHeight() + kAnnotationRowHeight)
            continue;
        canvas.MoveTo(left, y);
        canvas.LineTo(0, y);
        // Time 0 gets no label.
        if (t >= 1) {
            const QString label = QString::fromStdString(Utils::FormatPrintf(" %d ", t));
            // Labels are right-aligned 2 pixels from the axis edge and centred on their line.
            axis.TextOut(axis.Width() - kAxisLabelGap - axis.TextWidth(label), y - axis.TextHeight(label) / 2, label);
        }
        if (scene_.params.TimeLines)
            canvas.LineTo(canvas.Width(), y);
    }
    canvas.SetBrushColour(brush);
}

void PlotRenderer::HighlightTrace(plot_hover_struct& hover, int position, bool highlighted)
{
    // Positions outside the read traces, or traces without samples, are ignored, and the hover
    // state is left as it was.
    const int trace = DrawableTrace(position);
    if (trace < 0)
        return;
    Gui::Canvas canvas(pictures_.picture);
    // The wiggle is redrawn over the current picture without fill, so only its line changes
    // colour.
    DrawTrace(canvas, Wiggle(position, trace), trace, highlighted ? PLOT_HIGHLIGHT_COLOUR : TraceColour(position),
              false);
    hover.highlightedTrace = position;
}

void PlotRenderer::DrawCursorMarker(plot_hover_struct& hover, int position, int sample)
{
    const int trace = DrawableTrace(position);
    if (trace < 0)
        return;
    const wiggle_struct wiggle = Wiggle(position, trace);
    if (sample < 0 || sample >= wiggle.count)
        return;
    // The marker sits on the wiggle's x at the shifted sample, clamped into the drawn samples.
    const int x = wiggle.X(std::clamp(sample + ShiftOf(trace), 0, wiggle.count - 1));
    // y comes straight from the view's scale, start time and origin, then is clamped to the
    // picture height.
    const int y = ClampPixel(sample * dt_ * view_.pixelsPerMs - view_.pixelsPerMs * view_.startTime + view_.yOrigin,
                             view_.PictureHeight());
    const int r = MarkerRadius(view_.pixelsPerTrace);
    Gui::Canvas canvas(pictures_.picture);
    // With XOR, drawing the same disc again restores the picture, and that is how the old marker
    // is erased.
    canvas.SetPenMode(Gui::PenMode::Xor);
    canvas.SetPenStyle(Gui::PenStyle::Solid);
    canvas.SetPenColour(kBlack);
    canvas.SetBrushStyle(Gui::BrushStyle::Solid);
    canvas.SetBrushColour(kWhite);
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    // The pen goes back to Copy for later drawing on the picture.
    canvas.SetPenMode(Gui::PenMode::Copy);
    hover.markerSample = sample;
}

void DrawRubberBand(QImage& picture, int x1, int y1, int x2, int y2)
{
    Gui::Canvas canvas(picture);
    canvas.SetPenMode(Gui::PenMode::Xor);
    canvas.SetPenStyle(Gui::PenStyle::Dash);
    canvas.SetPenColour(PLOT_RUBBER_BAND_COLOUR);
    canvas.SetBrushStyle(Gui::BrushStyle::Clear);
    // The corners may come in any order and are sorted first. With a clear brush only the dashed
    // XOR outline is drawn, so drawing it again erases it.
    canvas.Rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}
