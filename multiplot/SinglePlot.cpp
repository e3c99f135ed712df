// The panel's geometry, ranges, number formats, axes, selection frame and statistics.
#include "multiplot/SinglePlot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Numbertext.h"
#include "segy/Shotutils.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GRAY = 0x808080;

// One 13-pixel font serves both the panel and its axis strip, so label widths measured on one
// match the other.
QFont PanelFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// Mouse tracking delivers move events even without a pressed button. record_ is held by reference,
// so the record must outlive the panel.
SinglePlot::SinglePlot(PlotPanelHost& host, single_plot_parms_struct& record) : host_(host), record_(record)
{
    setMouseTracking(true);
}

SinglePlot::~SinglePlot()
{
    // The axis strip is parented to axisParent, not to this panel, so it is deleted here rather
    // than along with the panel's children.
    delete axisStrip_.data();
}

void SinglePlot::Bind(const plot_panel_binding_struct& b)
{
    plotIndex_ = b.plotIndex;
    style_ = b.style;
    frameOnly_ = b.frameOnly;
    seriesCount_ = b.seriesCount;
    // raw_, current_ and own_ start as the same data. Overlays replace current_ through
    // SetCurrentData, and RestoreOwnData puts own_ back. raw_ keeps the x values that the bar
    // labels use.
    raw_ = b.data;
    current_ = b.data;
    own_ = b.data;
    nominal_ = b.nominal;
    xOffset_ = b.xOffset;
    transform_.XFullSpan = b.xFullSpan;
    allPointsSeries_ = b.allPointsSeries;
    statusSeries_ = b.statusSeries;
    highStatusCount_ = b.highStatusCount;
    shots_ = b.shots;
    specs_ = b.specs;
    overlays_ = b.overlays;
    overlayOrdinal_ = 0;
    // A value of -1 marks that there is no comparison plot.
    comparisonPlot_ = b.noComparison ? -1 : b.comparisonPlot;
    transform_.MarginLeft = b.marginLeft;
    transform_.MarginRight = b.marginRight;
    transform_.MarginTop = b.marginTop;
    transform_.MarginBottom = b.marginBottom;
    transform_.XOrigin = 0;
    transform_.YOrigin = 0;
    temporary_ = b.temporary;
    noComparison_ = b.noComparison;
    flags_ = b.flags;
    xZoomed_ = false;
    yZoomed_ = false;
}

void SinglePlot::Place(QWidget* parent, QWidget* axisParent, std::int32_t top, std::int32_t width,
                       std::int32_t height, std::int32_t axisWidth)
{
    setParent(parent);
    panelWidth_ = width;
    panelHeight_ = height;
    // The picture is sized before its canvas is set up. The axis strip gets the same height and
    // top, so its labels line up with the panel's y ticks.
    SetPictureSize(width, height);
    move(0, top);
    Gui::Canvas& c = PictureCanvas();
    c.SetFont(PanelFont());
    c.SetFontColour(GRAY);
    c.SetBrushColour(host_.PanelColours().background);
    c.MoveTo(0, 0);

    axisStrip_ = new PictureWidget(axisParent);
    axisStrip_->SetPictureSize(axisWidth, height);
    axisStrip_->move(0, top);
    Gui::Canvas& axis = axisStrip_->PictureCanvas();
    axis.SetFont(PanelFont());
    axis.SetFontColour(BLACK);
    // The strip's background follows the application's button colour, while the panel's background
    // comes from the host.
    axis.SetBrushColour(Gui::FromQColor(QGuiApplication::palette().color(QPalette::Button)));
    axisStrip_->show();
    show();
}

void SinglePlot::SetPrintCanvas(Gui::Canvas* canvas, std::int32_t pixelsPerInch, std::int32_t xOrigin,
                                std::int32_t yOrigin, std::int32_t width, std::int32_t height)
{
    printCanvas_ = canvas;
    // Kept at least 1, so the interval counts derived from it never work from a zero or negative
    // resolution.
    printPixelsPerInch_ = std::max(pixelsPerInch, 1);
    transform_.XOrigin = xOrigin;
    transform_.YOrigin = yOrigin;
    // The print area's size replaces the panel's, so ranges and labels are computed for the page.
    panelWidth_ = width;
    panelHeight_ = height;
}

void SinglePlot::ResizeSeriesStats(std::int32_t n)
{
    stats_.resize(static_cast<std::size_t>(std::max(n, 0)));
}

void SinglePlot::SetZoomed(bool x, bool y)
{
    xZoomed_ = x;
    yZoomed_ = y;
}

void SinglePlot::SetCurrentData(const plot_series_data_struct& data, std::int32_t overlayOrdinal)
{
    current_ = data;
    overlayOrdinal_ = overlayOrdinal;
}

void SinglePlot::RestoreOwnData()
{
    current_ = own_;
    overlayOrdinal_ = 0;
}

Gui::Canvas& SinglePlot::DrawingCanvas()
{
    // Drawing goes to the print canvas while one is set, and otherwise to the panel's picture.
    return printCanvas_ ? *printCanvas_ : PictureCanvas();
}

void SinglePlot::ClearPicture()
{
    Gui::Canvas& c = PictureCanvas();
    // The clip is reset to the whole panel, undoing any plot-area clip, before both pictures are
    // filled with their background colours.
    c.SetClipRect(0, 0, panelWidth_, panelHeight_);
    Picture().fill(Gui::ToQColor(host_.PanelColours().background));
    if (axisStrip_)
        axisStrip_->Picture().fill(Gui::ToQColor(axisStrip_->PictureCanvas().BrushColour()));
}

// ---- Coordinates -----------------------------------------------------------------------------

plot_pixel_struct SinglePlot::WorldToPixel(double x, double y) const
{
    return TransformWorldToPixel(transform_, x, y);
}

double SinglePlot::PixelToWorldX(std::int32_t px) const
{
    return TransformPixelToWorldX(transform_, px);
}

void SinglePlot::MoveToWorld(Gui::Canvas& canvas, double x, double y) const
{
    const plot_pixel_struct p = WorldToPixel(x, y);
    canvas.MoveTo(p.x, p.y);
}

void SinglePlot::LineToWorld(Gui::Canvas& canvas, double x, double y) const
{
    const plot_pixel_struct p = WorldToPixel(x, y);
    canvas.LineTo(p.x, p.y);
}

std::int32_t SinglePlot::BarWidth() const
{
    return ::BarWidth(transform_, current_.x, current_.pointCount);
}

std::int32_t SinglePlot::FindNearestPoint(double x) const
{
    return ::FindNearestPoint(current_.x, current_.pointCount, x, xDirection_);
}

// ---- Ranges and formats ----------------------------------------------------------------------

void SinglePlot::ComputeRanges()
{
    // ScaleModeRange reads stats_, so the statistics must be current. ApplyRanges fills transform_
    // and returns the x direction that FindNearestPoint searches with.
    const y_range_struct y = ScaleModeRange(record_, seriesCount_, stats_, nominal_);
    xDirection_ = ApplyRanges(transform_, y, xZoomed_, yZoomed_, panelWidth_, panelHeight_);
    // Bar plots pass their bar width to WidenForBars only when not x-zoomed, which leaves a user's
    // x zoom as chosen.
    if (IsBarStyle(style_) && !xZoomed_)
        WidenForBars(transform_, BarWidth());
}

void SinglePlot::BuildTickFormats()
{
    const tick_formats_struct formats = ::BuildTickFormats(transform_, record_.SixDecimals);
    labelFormat_ = formats.label;
    readoutFormat_ = formats.readout;
}

void SinglePlot::Rescale()
{
    // The order matters: the visible statistics feed the y range, and the range feeds the tick
    // formats. On print panels the label column is then measured with those formats before the
    // axes are drawn.
    for (std::int32_t s : record_.Attributes.SelectedSeries) {
        if (ValidSeries(s))
            ComputeVisibleStats(s);
    }
    ComputeRanges();
    BuildTickFormats();
    if (IsPrintPanel())
        FitPrintLabelColumn();
    DrawAxes();
}

void SinglePlot::FitPrintLabelColumn()
{
    const std::int32_t room = YLabelRoom(DrawingCanvas());
    // The margin only grows; when it does, the ranges are recomputed for the narrower plot area.
    if (room <= transform_.MarginLeft)
        return;
    transform_.MarginLeft = room;
    ComputeRanges();
}

// ---- Statistics ------------------------------------------------------------------------------

void SinglePlot::StatsRange(std::int32_t& first, std::int32_t& last) const
{
    // When x-zoomed, the indices are the points nearest the visible left and right ends; otherwise
    // the range covers all points.
    first = xZoomed_ ? FindNearestPoint(transform_.XLeft) : 0;
    last = xZoomed_ ? FindNearestPoint(transform_.XRight) : current_.pointCount - 1;
}

void SinglePlot::ComputeAllSeriesStats()
{
    for (std::int32_t s = 0; s < seriesCount_ && s < static_cast<std::int32_t>(stats_.size()); ++s)
        ComputeSeriesStats(s);
}

void SinglePlot::ComputeSeriesStats(std::int32_t s)
{
    if (s < 0 || static_cast<std::size_t>(s) >= stats_.size())
        return;
    std::int32_t first = 0;
    std::int32_t last = -1;
    // With no points, first 0, last -1 and null values hand RangeStats an empty range.
    if (current_.pointCount > 0)
        StatsRange(first, last);
    const double* values = current_.pointCount > 0 ? current_.values[s] : nullptr;
    stats_[static_cast<std::size_t>(s)] =
        RangeStats(values, current_.status, first, last, s == allPointsSeries_, style_);
}

void SinglePlot::ComputeVisibleStats(std::int32_t s)
{
    if (s < 0 || static_cast<std::size_t>(s) >= stats_.size())
        return;
    SeriesStatValues& entry = stats_[static_cast<std::size_t>(s)];
    // Only mean and sd are replaced; flag, min and max keep their values.
    entry.mean = 0.0;
    entry.sd = 0.0;
    if (current_.pointCount <= 0) {
        if (highStatusCount_)
            *highStatusCount_ = 0;
        return;
    }
    std::int32_t first = 0;
    std::int32_t last = 0;
    StatsRange(first, last);
    // Rate of change and delta skip the first point of the range, and acceleration skips the first
    // two: a range of 0 to 99 becomes 2 to 99 for acceleration.
    if (flags_.RateOfChange || flags_.Delta)
        first += 1;
    else if (flags_.Acceleration)
        first += 2;
    const SeriesStatValues visible =
        MeanAndDeviation(current_.values[s], current_.status, first, last, s == allPointsSeries_);
    entry.mean = visible.mean;
    entry.sd = visible.sd;
    // The high-status count is zeroed for every series and then counted only for the status
    // series, over all its points rather than the visible range.
    if (highStatusCount_) {
        *highStatusCount_ = 0;
        if (s == statusSeries_) {
            *highStatusCount_ = static_cast<std::int32_t>(std::count_if(
                current_.status, current_.status + current_.pointCount, [](std::int32_t st) { return st > POINT_USED; }));
        }
    }
}

// ---- Axes ------------------------------------------------------------------------------------

std::string SinglePlot::Name(std::int32_t plot) const
{
    const std::vector<std::string>& names = host_.PanelData().PlotNames;
    return plot >= 0 && static_cast<std::size_t>(plot) < names.size() ? names[static_cast<std::size_t>(plot)] : "";
}

void SinglePlot::DrawAxes()
{
    if (style_ != PLOT_STYLE_LINES && !IsBarStyle(style_))
        return;
    Gui::Canvas& c = DrawingCanvas();
    const bool print = IsPrintPanel();
    // On screen the y labels sit in the axis strip, so their room is measured there; print panels
    // leave it 0.
    axisLabelRoom_ = axisStrip_ && !print ? YLabelRoom(axisStrip_->PictureCanvas()) : 0;
    c.SetFontColour(print ? BLACK : ContrastColour(host_.PanelColours().background));
    // d drops the x labels below the axis: half a text height on paper and 2 pixels on screen.
    const std::int32_t d = print ? c.TextHeight("X") / 2 : 2;
    const std::int32_t g = LabelGap(c);
    const std::int32_t r = YIntervals();
    c.SetPenColour(host_.PanelColours().grid);
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(0);
    c.SetPenMode(Gui::PenMode::Copy);
    if (style_ == PLOT_STYLE_LINES)
        DrawLineAxes(c, d, g, r);
    else
        DrawBarAxes(c, d, g, r);
}

void SinglePlot::DrawXLabel(Gui::Canvas& c, double x, const std::string& label, std::int32_t d, std::int32_t* right)
{
    MoveToWorld(c, x, transform_.YBottom);
    const QPoint pen = c.PenPos();
    const QString text = Text(label);
    const std::int32_t width = c.TextWidth(text);
    // Each label is centred on its x, below the bottom of the plot area.
    const std::int32_t left = pen.x() - width / 2;
    if (right) {
        // When right is given, a label that starts within two spaces of the previous label's end
        // is skipped. With a previous end of 100 and two spaces 8 pixels wide, a label starting at
        // 105 is dropped. INT_MIN marks that no label has been drawn yet.
        if (*right != INT_MIN && left <= *right + c.TextWidth("  "))
            return;
        *right = left + width;
    }
    c.TextOut(left, pen.y() + d, text);
}

void SinglePlot::DrawLineAxes(Gui::Canvas& c, std::int32_t d, std::int32_t g, std::int32_t r)
{
    const plot_transform_struct& t = transform_;
    const plot_view_options_struct view = host_.PanelViewOptions();
    // Printing counts intervals on twice the plot width at the printer's resolution; the screen
    // passes the plot width with 60.
    std::int32_t q = IsPrintPanel() ? AxisIntervals(t.PlotWidth * 2.0, printPixelsPerInch_)
                                    : AxisIntervals(t.PlotWidth, 60.0);
    // With shot labels the interval count is capped at one per gap between shots, but kept at
    // least 1: 5 shots cut 8 intervals to 4.
    const bool shotLabels = view.xShowsShotPoints && HasShots();
    // A single shot summary still gives one interval, both ends labelled with it.
    if (shotLabels)
        q = std::max(std::min(q, static_cast<std::int32_t>(shots_->size()) - 1), 1);
    // A zero-width range uses a span of 1, so the ticks still spread out.
    const double dx = t.XRight - t.XLeft == 0.0 ? 1.0 : t.XRight - t.XLeft;
    for (std::int32_t k = 0; k <= q; ++k) {
        const double x = t.XLeft + k * dx / q;
        // Shot labels name the shot nearest to x shifted by xOffset_.
        const std::string label = shotLabels
                                      ? (*shots_)[static_cast<std::size_t>(FindNearestShot(*shots_, x + xOffset_))].NumberText(0)
                                      : Utils::FormatPrintf("%.0f", x);
        DrawXLabel(c, x, label, d, nullptr);
        MoveToWorld(c, x, t.YBottom);
        // The two ends get full-height lines. Inner ticks become dotted grid lines, or 5-pixel
        // marks rising from the bottom.
        if (k == 0 || k == q) {
            LineToWorld(c, x, t.YTop);
        } else if (view.gridLines) {
            c.SetPenStyle(Gui::PenStyle::Dot);
            LineToWorld(c, x, t.YTop);
            c.SetPenStyle(Gui::PenStyle::Solid);
        } else {
            c.LineTo(c.PenPos().x(), c.PenPos().y() - 5);
        }
    }
    DrawYTicks(c, g, r);
    if (view.nominalShown && nominal_ != 0.0)
        DrawNominalLines();
    DrawPlotName(c);
}

void SinglePlot::DrawBarAxes(Gui::Canvas& c, std::int32_t d, std::int32_t g, std::int32_t r)
{
    const plot_transform_struct& t = transform_;
    // One label per point, as far as there are shot summaries.
    const std::int32_t labels =
        HasShots() ? std::min(current_.pointCount, static_cast<std::int32_t>(shots_->size())) : 0;
    std::int32_t right = INT_MIN;
    for (std::int32_t i = 0; i < labels; ++i)
        DrawXLabel(c, raw_.x[i], (*shots_)[static_cast<std::size_t>(i)].NumberText(0), d, &right);
    for (double x : {t.XLeft, t.XRight}) {
        MoveToWorld(c, x, t.YBottom);
        LineToWorld(c, x, t.YTop);
    }
    // A frame-only plot closes the box with top and bottom lines instead of y ticks and labels.
    if (frameOnly_) {
        for (double y : {t.YBottom, t.YTop}) {
            MoveToWorld(c, t.XLeft, y);
            LineToWorld(c, t.XRight, y);
        }
    } else {
        DrawYTicks(c, g, r);
    }
    // Unlike line plots, bar plots draw the nominal lines even when nominal_ is 0.
    if (host_.PanelViewOptions().nominalShown)
        DrawNominalLines();
    DrawPlotName(c);
}

bool SinglePlot::HasYLabels() const
{
    return style_ == PLOT_STYLE_LINES || (IsBarStyle(style_) && !frameOnly_);
}

std::int32_t SinglePlot::YIntervals() const
{
    // Printing uses four times the plot height at the printer's resolution; the screen passes the
    // plot height with 30.
    return IsPrintPanel() ? AxisIntervals(transform_.PlotHeight * 4.0, printPixelsPerInch_)
                          : AxisIntervals(transform_.PlotHeight, 30.0);
}

double SinglePlot::YTick(std::int32_t k, std::int32_t r) const
{
    // The ticks split the y range evenly: YBottom -10, YTop 10 and r 4 give -10, -5, 0, 5 and 10.
    return transform_.YBottom + k * (transform_.YTop - transform_.YBottom) / r;
}

QString SinglePlot::YLabel(double y) const
{
    return Text(Utils::FormatPrintf(labelFormat_, y));
}

std::int32_t SinglePlot::LabelGap(const Gui::Canvas& c) const
{
    return IsPrintPanel() ? c.TextWidth("X") : 2;
}

std::int32_t SinglePlot::YLabelRoom(const Gui::Canvas& c) const
{
    if (!HasYLabels())
        return 0;
    const std::int32_t r = YIntervals();
    std::int32_t widest = 0;
    for (std::int32_t k = 0; k <= r; ++k)
        widest = std::max(widest, c.TextWidth(YLabel(YTick(k, r))));
    // Returns the widest of all tick labels plus a gap on each side, or 0 when the plot shows no y
    // labels.
    return widest + 2 * LabelGap(c);
}

void SinglePlot::DrawYTicks(Gui::Canvas& c, std::int32_t g, std::int32_t r)
{
    const plot_transform_struct& t = transform_;
    const bool gridLines = host_.PanelViewOptions().gridLines;
    for (std::int32_t k = 0; k <= r; ++k) {
        const double y = YTick(k, r);
        const QString label = YLabel(y);
        MoveToWorld(c, t.XLeft, y);
        const QPoint pen = c.PenPos();
        // Screen labels go right-aligned into the axis strip, centred on the tick's pixel row.
        // Printed labels go to the left of the plot area on the same canvas.
        if (!IsPrintPanel()) {
            if (axisStrip_) {
                Gui::Canvas& axis = axisStrip_->PictureCanvas();
                axis.TextOut(axis.Width() - g - axis.TextWidth(label), pen.y() - axis.TextHeight("X") / 2, label);
            }
        } else {
            const std::int32_t h = c.TextHeight("X");
            // The bottom label is raised three quarters of a text height and the top label a
            // quarter, so both lean inward toward the plot; the labels between are centred on
            // their ticks.
            const std::int32_t offset = k == 0 ? h * 3 / 4 : k == r ? h / 4 : h / 2;
            c.TextOut(pen.x() - g - c.TextWidth(label), pen.y() - offset, label);
        }
        // The pen goes back to the left edge before the tick line is drawn, whatever drawing the
        // label did to its position.
        MoveToWorld(c, t.XLeft, y);
        if (k == 0 || k == r) {
            LineToWorld(c, t.XRight, y);
        } else if (gridLines) {
            c.SetPenStyle(Gui::PenStyle::Dot);
            LineToWorld(c, t.XRight, y);
            c.SetPenStyle(Gui::PenStyle::Solid);
        } else {
            // This draws a 5-pixel mark pointing into the plot from the left edge.
            c.LineTo(pen.x() + 5, pen.y());
        }
    }
}

void SinglePlot::DrawPlotName(Gui::Canvas& c)
{
    // Plot names appear on screen only, centred one text height above the plot area.
    if (!host_.PanelViewOptions().plotNames || IsPrintPanel())
        return;
    std::string name = Name(plotIndex_);
    if (!overlays_.empty())
        name += " (overlays)";
    const QString text = Text(name);
    c.TextOut((panelWidth_ - c.TextWidth(text)) / 2, transform_.MarginTop - c.TextHeight("X"), text);
}

void SinglePlot::DrawNominalLines()
{
    Gui::Canvas& c = DrawingCanvas();
    c.SetPenStyle(Gui::PenStyle::Dot);
    c.SetPenColour(host_.PanelColours().nominal);
    const bool mirror = host_.PanelViewOptions().mirrorNominal;
    // The line at +nominal is always drawn; the one at -nominal only when mirroring is on.
    for (double y : {nominal_, -nominal_}) {
        MoveToWorld(c, transform_.XLeft, y);
        LineToWorld(c, transform_.XRight, y);
        if (!mirror)
            break;
    }
    c.SetPenStyle(Gui::PenStyle::Solid);
}

// ---- Selection -------------------------------------------------------------------------------

void SinglePlot::SetSelected(bool selected)
{
    Gui::Canvas& c = PictureCanvas();
    // The frame lies on the panel's edge, outside the plot area that drawing a row clips to.
    c.ClearClipRect();
    c.SetPenMode(Gui::PenMode::Copy);
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenWidth(0);
    const std::uint32_t background = host_.PanelColours().background;
    // When unselected, both frame lines take the background colour, which erases any frame drawn
    // before.
    std::uint32_t outer = background;
    std::uint32_t inner = background;
    if (selected) {
        // The host is told before the frame is drawn and again after it.
        host_.PanelSelecting(*this);
        // The outer line contrasts with the background: black on white, and white on any other
        // colour. The mask compares only the low 24 bits.
        outer = (background & 0xFFFFFF) == WHITE ? BLACK : WHITE;
        inner = GRAY;
    }
    const std::int32_t w = panelWidth_;
    const std::int32_t h = panelHeight_;
    // Two rectangles are drawn: the outer one on the panel's edge and the inner one a pixel inside
    // it.
    for (std::int32_t inset : {0, 1}) {
        c.SetPenColour(inset == 0 ? outer : inner);
        c.MoveTo(inset, inset);
        c.LineTo(w - 1 - inset, inset);
        c.LineTo(w - 1 - inset, h - 1 - inset);
        c.LineTo(inset, h - 1 - inset);
        c.LineTo(inset, inset);
    }
    if (selected)
        host_.PanelSelected(*this);
    update();
}
