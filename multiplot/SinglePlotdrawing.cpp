// The panel's series, markers, specification lines, printed caption and legend, and cursor.
#include "multiplot/SinglePlot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Numbertext.h"
#include "multiplot/Plotlineaggregrator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;
constexpr std::uint32_t BLUE = 0xFF0000;
// Used for the lead and gap thresholds whenever the record gives no value for range 0.
constexpr double DEFAULT_THRESHOLD = 9999.0;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The first maxLength characters of the text.
QString Cut(const QString& text, int maxLength)
{
    return text.left(maxLength);
}

double ValueOr(const double* value, double fallback)
{
    return value ? *value : fallback;
}

} // namespace

// While overlays are listed, the colour depends on which overlay is being drawn, not on the
// series; a series outside the palette is black.
std::uint32_t SinglePlot::SeriesColour(std::int32_t s) const
{
    if (!overlays_.empty())
        return OverlayColour(overlayOrdinal_, static_cast<std::int32_t>(overlays_.size()));
    const multiplot_colours_struct& colours = host_.PanelColours();
    return s >= 0 && s < MULTIPLOT_MAX_SERIES ? colours.series[static_cast<std::size_t>(s)] : BLACK;
}

void SinglePlot::DrawWarning(const std::string& text)
{
    Gui::Canvas& c = DrawingCanvas();
    const QString message = Text(text);
    c.SetFontColour(RED);
    // Centred in the panel's own area; the transform origin shifts it into a print panel's cell.
    c.TextOut((panelWidth_ - c.TextWidth(message)) / 2 + transform_.XOrigin,
              (panelHeight_ - c.TextHeight("X")) / 2 + transform_.YOrigin, message);
}

// An unknown style draws nothing, not even the markers.
void SinglePlot::DrawSeries(std::int32_t s)
{
    if (!ValidSeries(s))
        return;
    if (style_ == PLOT_STYLE_LINES)
        DrawSeriesLines(s);
    else if (style_ == PLOT_STYLE_VALUE_BARS)
        DrawSeriesPoints(s, false);
    else if (style_ == PLOT_STYLE_FLAG_BARS)
        DrawSeriesPoints(s, true);
    else
        return;
    if (host_.PanelViewOptions().markers && !record_.Markers.empty())
        DrawMarkers();
}

// A cross reaching 2 pixels each way from the point; the pen is moved back to its centre
// afterwards.
void SinglePlot::DrawCross(Gui::Canvas& c, std::uint32_t colour, double px, double py)
{
    const std::int32_t x = PixelFromDouble(px);
    const std::int32_t y = PixelFromDouble(py);
    c.SetPenColour(colour);
    c.MoveTo(x - 2, y);
    c.LineTo(x + 2, y);
    c.MoveTo(x, y - 2);
    c.LineTo(x, y + 2);
    c.MoveTo(x, y);
}

// Lines need at least three points; fewer only shows the warning.
void SinglePlot::DrawSeriesLines(std::int32_t s)
{
    const std::int32_t n = current_.pointCount;
    if (n < 3) {
        DrawWarning("AUTO-REJECTED - LESS THAN THREE POINTS TO PLOT");
        return;
    }
    Gui::Canvas& c = DrawingCanvas();
    const std::uint32_t col = SeriesColour(s);
    c.SetPenColour(col);
    c.SetPenStyle(Gui::PenStyle::Solid);
    // Segments are collected in pixels through the transform and drawn together by FlushLines.
    Gui::PlotLineAggregrator batch(&transform_, static_cast<std::size_t>(n));
    const plot_view_options_struct view = host_.PanelViewOptions();
    if (view.showPlotStatus) {
        DrawStatusLines(batch, s, col);
    } else {
        const double* x = current_.x;
        const double* v = current_.values[s];
        const std::int32_t* st = current_.status;
        const auto cross = [&](std::uint32_t pen) {
            if (view.plotPoints)
                DrawCross(c, pen, batch.currentX, batch.currentY);
        };
        // A line runs only through neighbouring used points; any other status breaks it, and the
        // next used point starts a new line.
        if (st[0] == POINT_USED) {
            batch.StartLine(x[0], v[0], col);
            cross(col);
        }
        for (std::int32_t i = 1; i < n; ++i) {
            if (st[i] == POINT_USED && st[i - 1] == POINT_USED) {
                batch.AddPoint(x[i], v[i], col);
                cross(col);
            } else if (st[i] == POINT_USED) {
                batch.StartLine(x[i], v[i], col);
                cross(col);
                // The pixel keeps a used point visible when its neighbours are not used and no
                // segment reaches it.
                c.SetPixel(PixelFromDouble(batch.currentX), PixelFromDouble(batch.currentY), col);
            }
        }
    }
    FlushLines(batch);
    // The status word only adds a warning over the drawn series; values other than 2, 3 and 4 add
    // nothing.
    if (view.showPlotStatus && record_.StatusWord) {
        const std::int32_t word = *record_.StatusWord;
        if (word == 2)
            DrawWarning("Rejected");
        else if (word == 3)
            DrawWarning("Globally Rejected");
        else if (word == 4)
            DrawWarning("Auto-rejected");
    }
}

// For the status series this draws a lead-in line, the points with gap and status handling, red
// bars for breaks, and a lead-out line; any other series is drawn as one unbroken line.
void SinglePlot::DrawStatusLines(Gui::PlotLineAggregrator& batch, std::int32_t s, std::uint32_t col)
{
    Gui::Canvas& c = DrawingCanvas();
    const std::int32_t n = current_.pointCount;
    const double* x = current_.x;
    const double* v = current_.values[s];
    const std::int32_t* st = current_.status;
    const bool crosses = host_.PanelViewOptions().plotPoints;
    const std::uint32_t interpolation = host_.PanelColours().interpolation;
    const auto start = [&](double px, double py, std::uint32_t pen) {
        batch.StartLine(px, py, pen);
        if (crosses)
            DrawCross(c, pen, batch.currentX, batch.currentY);
    };
    const auto add = [&](double px, double py, std::uint32_t pen) {
        batch.AddPoint(px, py, pen);
        if (crosses)
            DrawCross(c, pen, batch.currentX, batch.currentY);
    };
    // Series other than the status series join every point, whatever its status.
    if (s != statusSeries_) {
        start(x[0], v[0], col);
        for (std::int32_t i = 1; i < n; ++i)
            add(x[i], v[i], col);
        return;
    }

    // A missing range count means no ranges; the count is held to 0 to 10.
    const std::int32_t ranges = std::clamp(record_.RangeCount ? *record_.RangeCount : 0, 0, 10);
    const auto covers = [&](std::int32_t k, double value) {
        return record_.RangeLower[static_cast<std::size_t>(k)] <= value && value <= record_.RangeUpper[static_cast<std::size_t>(k)];
    };
    // Range 0 gives the starting threshold without a coverage check; each later range that covers
    // the value and has a threshold replaces it, so the last such range wins.
    const auto leadThreshold = [&](double value) {
        double e = ValueOr(record_.LeadThreshold[0], DEFAULT_THRESHOLD);
        for (std::int32_t k = 1; k < ranges; ++k) {
            if (covers(k, value) && record_.LeadThreshold[static_cast<std::size_t>(k)])
                e = *record_.LeadThreshold[static_cast<std::size_t>(k)];
        }
        return e;
    };
    const double inSlope = ValueOr(record_.LeadInSlope, 0.0);
    const double inIntercept = ValueOr(record_.LeadInIntercept, 0.0);
    const double outSlope = ValueOr(record_.LeadOutSlope, 0.0);
    const double outIntercept = ValueOr(record_.LeadOutIntercept, 0.0);

    std::int32_t first = n - 1;
    std::int32_t last = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (st[i] == POINT_USED) {
            first = std::min(first, i);
            last = i;
        }
    }
    // The lead-in starts one threshold before the first used point, on the line through the
    // lead-in slope and intercept; e.g. threshold 5, first x 100, slope 0.5, intercept 2 give the
    // point (95, 49.5).
    const double x0 = x[first] - leadThreshold(x[first]);
    start(x0, inSlope * x0 + inIntercept, interpolation);
    add(x[first], v[first], interpolation);

    // The gap threshold is not reset per point: once a covering range sets it, it stays until
    // another range covering a later x replaces it.
    double gap = ValueOr(record_.GapThreshold[0], DEFAULT_THRESHOLD);
    std::int32_t lastUsed = first;
    for (std::int32_t j = first + 1; j <= last; ++j) {
        for (std::int32_t k = 0; k < ranges; ++k) {
            if (covers(k, x[j]) && record_.GapThreshold[static_cast<std::size_t>(k)])
                gap = *record_.GapThreshold[static_cast<std::size_t>(k)];
        }
        c.SetPenColour(col);
        // Two used neighbours within the gap are joined in the series colour; neighbours whose
        // statuses are at least used, with one above it, are joined in the interpolation colour;
        // any other point of at least used status starts a new line.
        if (st[j - 1] == POINT_USED && st[j] == POINT_USED && x[j] - x[j - 1] <= gap) {
            add(x[j], v[j], col);
        } else if (st[j - 1] >= POINT_USED && st[j] >= POINT_USED && (st[j - 1] > POINT_USED || st[j] > POINT_USED)) {
            add(x[j], v[j], interpolation);
        } else if (st[j] >= POINT_USED) {
            start(x[j], v[j], col);
            c.SetPixel(PixelFromDouble(batch.currentX), PixelFromDouble(batch.currentY), col);
        }
        // The gap is measured from the last point whose status is above 2, not from the previous
        // point.
        const bool gapExceeded = x[j] - x[lastUsed] > gap;
        // A red bar on the bottom edge marks a point below used status, or a gap from the last
        // such point, reaching 3 pixels left and 6 right; the pen is put back after it.
        if (st[j] < POINT_USED || gapExceeded) {
            const QPoint pen = c.PenPos();
            const plot_pixel_struct from = WorldToPixel(x[gapExceeded ? lastUsed : j], transform_.YBottom);
            const plot_pixel_struct to = WorldToPixel(x[j], transform_.YBottom);
            c.SetPenColour(RED);
            c.MoveTo(from.x - 3, to.y);
            c.LineTo(to.x + 6, to.y);
            c.MoveTo(pen.x(), pen.y());
        }
        if (st[j] > 2)
            lastUsed = j;
    }

    // The lead-out mirrors the lead-in: one threshold past the last used point, on the lead-out
    // line.
    const double x1 = x[last] + leadThreshold(x[last]);
    start(x[last], v[last], interpolation);
    add(x1, outSlope * x1 + outIntercept, interpolation);
}

// Each collected line becomes one polyline in its own pen; the pen ends at the line's first point.
void SinglePlot::FlushLines(const Gui::PlotLineAggregrator& batch)
{
    Gui::Canvas& c = DrawingCanvas();
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(0);
    for (const Gui::PlotLineAggregrator::CollectedPlotLine& line : batch.lines) {
        if (line.points.empty())
            continue;
        c.SetPenColour(line.pen);
        c.Polyline(Gui::CompactedPath(line));
        c.MoveTo(line.points.front().x(), line.points.front().y());
    }
}

void SinglePlot::DrawSeriesPoints(std::int32_t s, bool filled)
{
    const std::int32_t n = current_.pointCount;
    // Bars need at least two points.
    if (n <= 1) {
        DrawWarning("LESS THAN TWO POINTS TO PLOT");
        return;
    }
    Gui::Canvas& c = DrawingCanvas();
    const std::uint32_t col = SeriesColour(s);
    c.SetPenColour(col);
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(2);
    c.SetBrushColour(BlendColours(col, BLACK, 0.5f));
    c.SetBrushStyle(Gui::BrushStyle::Solid);
    // For a bar width of 9, half is 4 and a bar spans from 3 pixels left to 3 pixels right of its
    // x.
    const std::int32_t half = (BarWidth() - 1) / 2;
    const double* v = current_.values[s];
    for (std::int32_t i = 0; i < n; ++i) {
        if (current_.status[i] != POINT_USED)
            continue;
        // Value bars rise from zero to the value and zeros are skipped; flag bars all have height
        // 1, lime for a non-zero value and red for zero.
        double height = v[i];
        if (filled) {
            const std::uint32_t flag = v[i] != 0.0 ? LIME : RED;
            c.SetPenColour(flag);
            c.SetBrushColour(BlendColours(flag, BLACK, 0.5f));
            height = 1.0;
        } else if (v[i] == 0.0) {
            continue;
        }
        const plot_pixel_struct p0 = WorldToPixel(current_.x[i], 0.0);
        const plot_pixel_struct p1 = WorldToPixel(current_.x[i], height);
        const std::int32_t x1 = p0.x - half + 1;
        const std::int32_t y1 = p0.y - 1;
        const std::int32_t x2 = p1.x + half - 1;
        const std::int32_t y2 = p1.y + 1;
        // Ordering the corners lets a negative value draw its bar below the zero line.
        c.Rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
    // Pen width and brush are put back for the drawing that follows.
    c.SetPenWidth(0);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
}

void SinglePlot::DrawMarkers()
{
    Gui::Canvas& c = DrawingCanvas();
    const bool print = IsPrintPanel();
    // Markers are black in print and contrast with the background on screen; the label sits 15
    // pixels up on screen or half a text height in print.
    const std::uint32_t pen = print ? BLACK : ContrastColour(host_.PanelColours().background);
    const std::int32_t offset = print ? c.TextHeight("X") / 2 : 15;
    c.SetPenColour(pen);
    c.SetFontColour(pen);
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(2);
    for (const PlotMarker& marker : record_.Markers) {
        MoveToWorld(c, marker.X, transform_.YTop);
        // The pen ends at the bottom of the line, where the label is placed.
        LineToWorld(c, marker.X, transform_.YBottom);
        const QPoint at = c.PenPos();
        const QString label = Text(marker.Label);
        const std::int32_t width = c.TextWidth(label);
        // Align 0 ends the label at the line, 2 starts it there, and any other value centres it.
        const std::int32_t left = marker.Align == 0 ? at.x() - width : marker.Align == 2 ? at.x() : at.x() - width / 2;
        c.TextOut(left, at.y() - offset, label);
    }
    c.SetPenWidth(0);
}

void SinglePlot::DrawSpecLines()
{
    Gui::Canvas& c = DrawingCanvas();
    c.SetBrushStyle(Gui::BrushStyle::Clear);
    c.SetPenStyle(Gui::PenStyle::Solid);
    const std::size_t k = specs_.size();
    for (std::size_t i = 0; i < k; ++i) {
        // Colours run from red toward blue by index over count, so the first spec is red and the
        // last stops short of blue; with two specs the fractions are 0 and 0.5.
        const std::uint32_t colour = BlendColours(RED, BLUE, static_cast<float>(i) / static_cast<float>(k));
        c.SetPenColour(colour);
        c.SetFontColour(colour);
        DrawSpecLine(c, specs_[i].Limit1);
        DrawSpecLine(c, specs_[i].Limit2);
    }
}

// A horizontal line across the shown x range at v, labelled with one decimal just above its left
// end.
void SinglePlot::DrawSpecLine(Gui::Canvas& c, double v)
{
    MoveToWorld(c, transform_.XLeft, v);
    const QPoint start = c.PenPos();
    LineToWorld(c, transform_.XRight, v);
    c.TextOut(start.x() + 2, start.y() - c.TextHeight("X"), Text(Utils::FormatPrintf("%.1f", v)));
}

// ---- Printed caption and legend --------------------------------------------------------------

void SinglePlot::DrawPrintCaption()
{
    if (!IsPrintPanel())
        return;
    Gui::Canvas& c = DrawingCanvas();
    c.SetFontColour(BLACK);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
    const std::int32_t h = c.TextHeight("X");
    const MultiplotData& data = host_.PanelData();

    QString line;
    std::vector<std::pair<std::int32_t, std::int32_t>> swatches; // series, start
    // Each swatch records the line width before its series entry, so a colour square can cover the
    // entry's leading spaces.
    for (std::int32_t s : record_.Attributes.SelectedSeries) {
        if (!ValidSeries(s) || static_cast<std::size_t>(s) >= data.SeriesNames.size())
            continue;
        swatches.emplace_back(s, c.TextWidth(line));
        const SeriesStatValues& stats = stats_[static_cast<std::size_t>(s)];
        line += Text(Utils::FormatPrintf("     %s Mean: %s SD: %s  ", data.SeriesNames[static_cast<std::size_t>(s)],
                                         Utils::FormatPrintf(readoutFormat_, stats.mean),
                                         Utils::FormatPrintf(readoutFormat_, stats.sd)));
    }
    const std::string name = Name(plotIndex_);
    std::string title;
    // The first set flag names the derived series; without flags a comparison gives "name Vs.
    // other".
    if (flags_.RateOfChange)
        title = Utils::FormatPrintf("%s ROC", name);
    else if (flags_.Acceleration)
        title = Utils::FormatPrintf("%s Acc", name);
    else if (flags_.Delta)
        title = Utils::FormatPrintf("%s Delta", name);
    else if (flags_.PolynomialDelta)
        title = Utils::FormatPrintf("%s PolyD", name);
    else if (comparisonPlot_ == -1)
        title = name;
    else
        title = Utils::FormatPrintf("%s Vs. %s", name, Name(comparisonPlot_));
    const QString titleText = Cut(Text(title), 255);
    line = Cut(line, 255);

    // The caption starts 1.25 text heights below the bottom of the panel's cell, with the
    // statistics line one text height under the title.
    const std::int32_t top = PixelFromDouble(std::trunc(1.25 * h + transform_.YOrigin + panelHeight_));
    const std::int32_t centre = panelWidth_ / 2 + transform_.XOrigin;
    c.TextOut(centre - c.TextWidth(titleText) / 2, top, titleText);
    const std::int32_t lineLeft = centre - c.TextWidth(line) / 2;
    c.TextOut(lineLeft, top + h, line);
    c.SetPenStyle(Gui::PenStyle::Clear);
    c.SetBrushStyle(Gui::BrushStyle::Solid);
    for (const auto& [s, start] : swatches) {
        // Swatches take the series palette colour, even while overlays are listed.
        c.SetBrushColour(host_.PanelColours().series[static_cast<std::size_t>(s)]);
        c.Rectangle(lineLeft + start, top + h, lineLeft + start + h, top + 2 * h);
    }
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
}

void SinglePlot::DrawPrintLegend()
{
    if (!IsPrintPanel())
        return;
    Gui::Canvas& c = DrawingCanvas();
    c.SetFontColour(BLACK);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
    const std::int32_t h = c.TextHeight("X");
    const MultiplotData& data = host_.PanelData();

    // This text only measures the width of the whole row so that it can be centred; each part is
    // drawn separately below.
    QString measured = Cut("     " + Text(Name(plotIndex_)), 1023);
    for (std::int32_t overlay : overlays_)
        measured = Cut(measured + "       " + Text(Name(overlay)), 1023);
    const std::int32_t top = PixelFromDouble(std::trunc(1.25 * h + transform_.YOrigin + panelHeight_));
    const std::int32_t centre = panelWidth_ / 2 + transform_.XOrigin;
    std::int32_t x = centre - c.TextWidth(measured) / 2;

    const std::size_t m = overlays_.size();
    for (std::size_t j = 0; j <= m; ++j) {
        const QString part = Cut(Text(Utils::FormatPrintf("     %s  ", Name(j == 0 ? plotIndex_ : overlays_[j - 1]))), 1023);
        c.SetBrushStyle(Gui::BrushStyle::Clear);
        c.TextOut(x, top, part);
        // The plot itself is red and overlays blend from red toward lime, the last overlay
        // reaching lime; with two overlays the fractions are 0.5 and 1.
        const std::uint32_t colour =
            j == 0 ? RED : BlendColours(RED, LIME, static_cast<float>(j) / static_cast<float>(m));
        c.SetPenStyle(Gui::PenStyle::Clear);
        c.SetBrushStyle(Gui::BrushStyle::Solid);
        c.SetBrushColour(colour);
        // The square covers the part's leading spaces.
        c.Rectangle(x, top, x + h, top + h);
        c.SetPenStyle(Gui::PenStyle::Solid);
        x += c.TextWidth(part);
    }

    QString series;
    // The selected series names, separated by two spaces, form the second row.
    for (std::int32_t s : record_.Attributes.SelectedSeries) {
        if (s < 0 || static_cast<std::size_t>(s) >= data.SeriesNames.size())
            continue;
        if (!series.isEmpty())
            series += "  ";
        series += Text(data.SeriesNames[static_cast<std::size_t>(s)]);
    }
    series = Cut(series, 1023);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
    c.TextOut(centre - c.TextWidth(series) / 2, top + h, series);
}

// ---- Cursor ----------------------------------------------------------------------------------

bool SinglePlot::IsOutsidePlotArea(std::int32_t px, std::int32_t py) const
{
    // Points on the margin edges count as inside.
    const plot_transform_struct& t = transform_;
    return px < t.MarginLeft || px > panelWidth_ - t.MarginRight || py < t.MarginTop ||
           py > panelHeight_ - t.MarginBottom;
}

// The cursor is drawn on the panel's own picture in XOR, so drawing it again at the same pixel
// wipes it.
void SinglePlot::DrawCursor(std::int32_t px, std::int32_t py)
{
    if (IsOutsidePlotArea(px, py))
        return;
    const plot_transform_struct& t = transform_;
    const plot_view_options_struct view = host_.PanelViewOptions();
    Gui::Canvas& c = PictureCanvas();
    c.SetPenColour(host_.PanelColours().cursor);
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(0);
    c.SetPenMode(Gui::PenMode::Xor);
    if (view.cursorVertical) {
        // The vertical line runs from one pixel above the bottom margin up to the top margin.
        c.MoveTo(px, panelHeight_ - t.MarginBottom - 1);
        c.LineTo(px, t.MarginTop);
    }
    if (view.cursorHorizontal) {
        c.MoveTo(t.MarginLeft + 1, py);
        c.LineTo(panelWidth_ - t.MarginRight, py);
    }
    // Asks for a repaint so the changed picture reaches the screen.
    update();
}
