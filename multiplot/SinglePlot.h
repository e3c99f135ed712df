// The panel that draws one plot row of a Multiplot window: its ranges and pixel scales, the number
// formats of its labels and read-outs, its axes, grid, nominal lines and name, the selection frame,
// its per-series statistics, its series as lines or bars, markers, specification lines, the XOR
// cursor and, on a printed page, its caption or legend. A screen panel draws on its own picture and
// puts its y labels on an axis strip beside the rows; a print panel draws on a printer's canvas.
#pragma once

#include "multiplot/Derivedseries.h"
#include "multiplot/Multiplotcolours.h"
#include "multiplot/Multiplotdefinitions.h"
#include "multiplot/Picturewidget.h"
#include "multiplot/Plotreadout.h"
#include "multiplot/Plotscales.h"
#include "multiplot/Scalezoom.h"
#include "multiplot/Seriesstats.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class SinglePlot;

namespace Gui {
class PlotLineAggregrator;
}

// What the window's menus and buttons say about drawing.
struct plot_view_options_struct {
    bool gridLines = true;        // View > Grid Lines
    bool plotNames = true;        // View > Plot Names
    bool markers = true;          // View > Markers
    bool cursorVertical = true;   // View > Cursor > Vertical
    bool cursorHorizontal = false;
    bool plotPoints = false;      // Plot Points down
    bool nominalShown = false;    // Plot Nominal down
    bool xShowsShotPoints = true; // X=Time up
    bool showPlotStatus = false;  // the request's ShowPlotStatus
    bool mirrorNominal = false;   // the request's MirrorNominal
};

// The window seen from its panels.
class PlotPanelHost {
public:
    virtual const multiplot_colours_struct& PanelColours() const = 0;
    virtual plot_view_options_struct PanelViewOptions() const = 0;
    virtual const MultiplotData& PanelData() const = 0;
    virtual std::int32_t PanelCurrentPlot() const = 0;
    // The panel is about to show itself selected: the window unselects the panel of its current
    // plot and makes the panel's plot current.
    virtual void PanelSelecting(SinglePlot& panel) = 0;
    // The panel shows itself selected: the window's scale and series controls follow its plot.
    virtual void PanelSelected(SinglePlot& panel) = 0;
    // A mouse release on the panel made its plot the one under the mouse.
    virtual void PanelHovered(std::int32_t plot) = 0;

    // ---- Derived and comparison series ----
    // Another plot's raw arrays, for a comparison; none for an index outside the plots.
    virtual plot_series_data_struct PanelPlotData(std::int32_t) const { return {}; }
    // The order of the polynomial delta (1 to 25).
    virtual std::int32_t PanelPolynomialOrder() const { return 5; }
    // The plot's comparison and overlays are dropped from the window's lists.
    virtual void PanelResetPlot(std::int32_t) {}

    // The mouse over a screen panel, the pointer in the panel's pixels. A middle-button press is
    // not reported; a middle-button release ends the plot's zoom instead of being reported.
    virtual void PanelMouseMove(std::int32_t /*plot*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void PanelMouseDown(std::int32_t /*plot*/, Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/,
                                std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void PanelMouseUp(std::int32_t /*plot*/, Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/,
                              std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void PanelMouseLeave() {}
    virtual void PanelZoomOut() {}

protected:
    ~PlotPanelHost() = default;
};

// What the window binds a panel to.
struct plot_panel_binding_struct {
    std::int32_t plotIndex = 0;
    std::int32_t style = PLOT_STYLE_LINES;
    bool frameOnly = false;
    std::int32_t seriesCount = 0;
    plot_series_data_struct data;
    double nominal = 0.0;
    double xOffset = 0.0;   // added to x before a shot summary is looked up
    double xFullSpan = 0.0; // the right end of the unzoomed x range
    std::int32_t allPointsSeries = MULTIPLOT_MAX_SERIES;
    std::int32_t statusSeries = 0;
    std::int32_t* highStatusCount = nullptr; // the plot's NumHighStatus entry, when given
    const std::vector<shot_summary_struct>* shots = nullptr; // owned by the window
    std::vector<PlotSpec> specs;
    std::vector<std::int32_t> overlays;
    std::int32_t comparisonPlot = -1;
    std::int32_t marginLeft = 0;
    std::int32_t marginRight = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginBottom = 0;
    bool temporary = false;
    bool noComparison = false;
    roc_delta_flags_struct flags;
};

class SinglePlot : public PictureWidget {
public:
    SinglePlot(PlotPanelHost& host, single_plot_parms_struct& record);
    ~SinglePlot() override;

    void Bind(const plot_panel_binding_struct& binding);
    // Shows the panel at top in parent, width x height pixels, with its axis strip of axisWidth
    // pixels at the same height in axisParent. Canvas font 13 pixels gray, brush the background.
    void Place(QWidget* parent, QWidget* axisParent, std::int32_t top, std::int32_t width, std::int32_t height,
               std::int32_t axisWidth);
    // Makes the panel a print panel: it draws on canvas in a cell of width x height pixels whose
    // top-left corner is at origin; pixelsPerInch is the canvas's font resolution.
    void SetPrintCanvas(Gui::Canvas* canvas, std::int32_t pixelsPerInch, std::int32_t xOrigin, std::int32_t yOrigin,
                        std::int32_t width, std::int32_t height);
    void ResizeSeriesStats(std::int32_t n);

    // The picture filled with the background and the axis strip with its own colour, the whole of
    // both open to drawing.
    void ClearPicture();
    // Draws the selection frame (selected) or wipes it.
    void SetSelected(bool selected);
    // Statistics of the selected series, ranges, number formats and axes.
    void Rescale();
    void ComputeRanges();
    void BuildTickFormats();
    void DrawAxes();
    void ComputeAllSeriesStats();
    void ComputeSeriesStats(std::int32_t s);
    void ComputeVisibleStats(std::int32_t s);
    void DrawNominalLines();

    std::int32_t FindNearestPoint(double x) const;
    plot_pixel_struct WorldToPixel(double x, double y) const;
    double PixelToWorldX(std::int32_t px) const;
    void MoveToWorld(Gui::Canvas& canvas, double x, double y) const;
    void LineToWorld(Gui::Canvas& canvas, double x, double y) const;
    std::int32_t BarWidth() const;
    Gui::Canvas& DrawingCanvas();

    // Series drawing.
    void DrawSeries(std::int32_t s);
    void DrawSeriesLines(std::int32_t s);
    void DrawSeriesPoints(std::int32_t s, bool filled);
    void DrawMarkers();
    void DrawSpecLines();
    void DrawPrintCaption();
    void DrawPrintLegend();
    // The XOR cursor at a pixel of the panel; drawing it twice removes it.
    void DrawCursor(std::int32_t px, std::int32_t py);
    bool IsOutsidePlotArea(std::int32_t px, std::int32_t py) const;

    // The data drawn; an overlay's data stands in for the plot's while the overlay is drawn.
    const plot_series_data_struct& CurrentData() const { return current_; }
    void SetCurrentData(const plot_series_data_struct& data, std::int32_t overlayOrdinal);
    void RestoreOwnData();

    std::int32_t PlotIndex() const { return plotIndex_; }
    std::int32_t PointCount() const { return current_.pointCount; }
    single_plot_parms_struct& Record() { return record_; }
    const std::vector<std::int32_t>& Overlays() const { return overlays_; }
    std::int32_t ComparisonPlot() const { return comparisonPlot_; }
    const roc_delta_flags_struct& Flags() const { return flags_; }
    // The shot summaries the panel reads (its own or the shared ones) and the x offset added to x
    // before a look-up.
    const std::vector<shot_summary_struct>* Shots() const { return shots_; }
    double XOffset() const { return xOffset_; }
    std::vector<SeriesStatValues>& SeriesStats() { return stats_; }
    const std::vector<SeriesStatValues>& SeriesStats() const { return stats_; }
    plot_transform_struct& Transform() { return transform_; }
    const plot_transform_struct& Transform() const { return transform_; }
    const std::string& LabelFormat() const { return labelFormat_; }
    const std::string& ReadoutFormat() const { return readoutFormat_; }
    bool XZoomed() const { return xZoomed_; }
    bool YZoomed() const { return yZoomed_; }
    void SetZoomed(bool x, bool y);
    bool IsPrintPanel() const { return printCanvas_ != nullptr; }
    bool IsTemporary() const { return temporary_; }
    // No cursor has been drawn on the panel since it was last drawn.
    bool Fresh() const { return fresh_; }
    void SetFresh(bool fresh) { fresh_ = fresh; }
    PictureWidget* AxisStrip() const { return axisStrip_; }
    // The width the y labels of the last axes drawn on screen need on the axis strip, with the
    // label gap on either side; 0 without labels.
    std::int32_t AxisLabelRoom() const { return axisLabelRoom_; }
    std::int32_t PanelWidth() const { return panelWidth_; }
    std::int32_t PanelHeight() const { return panelHeight_; }

    // ---- Derived and comparison series (SinglePlotderived.cpp) ----
    // The derived series of the panel's flags from its base series (the comparison series when it
    // has one, else the raw data); with no flag set the base series itself when restoreRaw is set,
    // else what the panel shows stays.
    void ApplyTransform(bool restoreRaw);
    // The plot minus its comparison plot, then the derived series of the flags on top.
    void BuildComparisonSeries();
    // The comparison and overlays dropped, the raw data restored with the derived series of the
    // flags on top, and the statistics computed again.
    void Reset();
    void ComputeRateOfChange();
    void ComputeAcceleration();
    void ComputeDelta();
    void ComputePolynomialDelta();
    // Shows the base series, the derived arrays freed.
    void RestoreBase();
    void SetFlags(const roc_delta_flags_struct& flags) { flags_ = flags; }
    void SetComparisonPlot(std::int32_t plot) { comparisonPlot_ = plot; }
    void SetOverlays(const std::vector<std::int32_t>& overlays) { overlays_ = overlays; }
    bool HasDerivedArrays() const { return derived_.Allocated(); }
    bool HasComparisonArrays() const { return comparison_.Allocated(); }
    // The last derived computation met a singular polynomial fit (reported by the window, once
    // per user action, never while rows are built).
    bool SingularFit() const { return singularFit_; }

    // ---- The mouse: read-out bookkeeping, zoom ranges and the zoom window's band ----

    // Where the last move over this panel drew the cursor line: the plot whose panel shows it and
    // the pixel (no plot until the first move).
    struct cursor_mark_struct {
        std::int32_t plot = -1;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    cursor_mark_struct& CursorMark() { return cursorMark_; }
    // The zoom window's band: its corners at the last left press and at the pointer.
    struct zoom_band_struct {
        bool dragging = false;
        std::uint32_t colour = 0;
        band_corner_struct press;
        band_corner_struct pointer;
    };
    zoom_band_struct& Band() { return band_; }
    // Starts dragging the band from the press with a dashed XOR pen in the colour.
    void StartBand(std::uint32_t colour);
    // Draws the band between its corners in XOR: drawing it twice removes it.
    void DrawBand();
    // Removes the band and puts back a solid pen in copy mode.
    void EndBand();

    world_point_struct PixelToWorld(std::int32_t px, std::int32_t py) const;
    axis_ranges_struct ZoomRanges() const;
    void SetZoomRanges(const axis_ranges_struct& ranges);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    cursor_mark_struct cursorMark_;
    zoom_band_struct band_;

private:
    std::uint32_t SeriesColour(std::int32_t s) const;
    bool HasShots() const { return shots_ && !shots_->empty(); }
    bool ValidSeries(std::int32_t s) const { return s >= 0 && s < seriesCount_ && s < MULTIPLOT_MAX_SERIES; }
    // The first and last point of the statistics: the shown x range when x-zoomed, else all.
    void StatsRange(std::int32_t& first, std::int32_t& last) const;
    void DrawLineAxes(Gui::Canvas& c, std::int32_t d, std::int32_t g, std::int32_t r);
    void DrawBarAxes(Gui::Canvas& c, std::int32_t d, std::int32_t g, std::int32_t r);
    void DrawXLabel(Gui::Canvas& c, double x, const std::string& label, std::int32_t d, std::int32_t* right);
    void DrawYTicks(Gui::Canvas& c, std::int32_t g, std::int32_t r);
    // Whether the axes carry y labels: lines, and bars that are not a frame only.
    bool HasYLabels() const;
    // The number of intervals between the y labels: one per 30 pixels on screen, four per inch of
    // plot height in print.
    std::int32_t YIntervals() const;
    // The value of y label k of r intervals, from the bottom.
    double YTick(std::int32_t k, std::int32_t r) const;
    // The text of a y label, in the label format.
    QString YLabel(double y) const;
    // The gap between a y label and the plot: 2 pixels on screen, the width of "X" in print.
    std::int32_t LabelGap(const Gui::Canvas& c) const;
    // The width the widest y label of the current ranges takes on the canvas, with the label gap on
    // either side; 0 without y labels.
    std::int32_t YLabelRoom(const Gui::Canvas& c) const;
    // A print panel's y labels stand left of its plot inside its own cell, as the window's strip
    // stands beside its rows: the plot's left margin widens to the widest label's room.
    void FitPrintLabelColumn();
    void DrawPlotName(Gui::Canvas& c);
    // Red text centred on the panel.
    void DrawWarning(const std::string& text);
    void DrawStatusLines(Gui::PlotLineAggregrator& batch, std::int32_t s, std::uint32_t col);
    void FlushLines(const Gui::PlotLineAggregrator& batch);
    void DrawCross(Gui::Canvas& c, std::uint32_t colour, double px, double py);
    void DrawSpecLine(Gui::Canvas& c, double v);
    std::string Name(std::int32_t plot) const;

    PlotPanelHost& host_;
    single_plot_parms_struct& record_;
    QPointer<PictureWidget> axisStrip_;
    std::int32_t style_ = PLOT_STYLE_LINES;
    std::int32_t plotIndex_ = 0;
    std::int32_t seriesCount_ = 0;
    double nominal_ = 0.0;
    double xOffset_ = 0.0;
    std::int32_t allPointsSeries_ = MULTIPLOT_MAX_SERIES;
    std::int32_t statusSeries_ = 0;
    std::int32_t* highStatusCount_ = nullptr;
    bool temporary_ = false;
    bool noComparison_ = false;
    std::vector<PlotSpec> specs_;
    roc_delta_flags_struct flags_;
    bool frameOnly_ = false;
    const std::vector<shot_summary_struct>* shots_ = nullptr;
    plot_series_data_struct raw_;
    plot_series_data_struct current_;
    std::vector<std::int32_t> overlays_;
    std::int32_t overlayOrdinal_ = 0;
    std::int32_t comparisonPlot_ = -1;
    std::vector<SeriesStatValues> stats_;
    plot_transform_struct transform_;
    std::int32_t xDirection_ = 1;
    bool fresh_ = true;
    std::int32_t axisLabelRoom_ = 0;
    std::string labelFormat_ = "%.1lf";
    std::string readoutFormat_ = "%.1lf";
    bool xZoomed_ = false;
    bool yZoomed_ = false;
    Gui::Canvas* printCanvas_ = nullptr;
    std::int32_t printPixelsPerInch_ = 96;
    std::int32_t panelWidth_ = 0;
    std::int32_t panelHeight_ = 0;

    // ---- Derived and comparison series ----
    plot_series_data_struct Base();
    // The panel's own series becomes data (the raw, comparison or derived arrays).
    void ShowSeries(const plot_series_data_struct& data);
    using DerivedFunction = void (*)(const plot_series_data_struct&, std::int32_t, SeriesArrays&);
    void ShowDerived(DerivedFunction compute);
    void FreeDerived();
    void FreeComparison();

    plot_series_data_struct own_; // what current_ returns to after an overlay is drawn
    SeriesArrays derived_;
    SeriesArrays comparison_;
    bool singularFit_ = false;
};
