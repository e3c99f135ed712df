// The Multiplot window's rows: creating, drawing and rebuilding the panels of the visible plots,
// the info panel, the current plot and the series selection, and the window's life from show to
// close.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Guimediators.h"
#include "multiplot/Colourswatch.h"
#include "multiplot/Multiplotseries.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

SinglePlot* TMultiplot::Panel(std::int32_t plot) const
{
    // Returns null for a negative or too large index, and for any plot whose row is not built,
    // because plots_ holds null outside the visible rows.
    return plot >= 0 && static_cast<std::size_t>(plot) < plots_.size() ? plots_[static_cast<std::size_t>(plot)] : nullptr;
}

roc_delta_flags_struct TMultiplot::CurrentTransformFlags() const
{
    roc_delta_flags_struct flags;
    flags.RateOfChange = rocBtn_->isChecked();
    flags.Acceleration = accBtn_->isChecked();
    flags.Delta = deltaBtn_->isChecked();
    flags.PolynomialDelta = polyDeltaBtn_->isChecked();
    return flags;
}

plot_view_options_struct TMultiplot::PanelViewOptions() const
{
    plot_view_options_struct view;
    view.gridLines = gridLinesItem_->isChecked();
    view.plotNames = plotNamesItem_->isChecked();
    view.markers = markersItem_->isChecked();
    view.cursorVertical = cursorVerticalItem_->isChecked();
    view.cursorHorizontal = cursorHorizontalItem_->isChecked();
    view.plotPoints = plotPointsBtn_->isChecked();
    view.nominalShown = nominalBtn_->isChecked();
    view.xShowsShotPoints = xShowsShotPoints_;
    view.showPlotStatus = showPlotStatus_;
    view.mirrorNominal = request_.MirrorNominal;
    return view;
}

// ---- Panels ----------------------------------------------------------------------------------

plot_panel_binding_struct TMultiplot::Binding(std::int32_t plot, bool temporary, bool noComparison) const
{
    const std::size_t p = static_cast<std::size_t>(plot);
    const std::int32_t points = numPoints_[plot];
    plot_panel_binding_struct b;
    b.plotIndex = plot;
    b.style = plotStyle_ ? plotStyle_[plot] : PLOT_STYLE_LINES;
    b.frameOnly = request_.FrameOnly ? request_.FrameOnly[plot] : false;
    b.seriesCount = seriesCount_;
    b.data = PanelPlotData(plot);
    b.nominal = nominal_ ? nominal_[plot] : 0.0;
    // With a shared x axis, every plot takes its offset and shot list from entry 0.
    const std::size_t axisPlot = sharedXAxis_ ? 0 : p;
    b.xOffset = xOffsets_[axisPlot];
    b.shots = &shotLists_[axisPlot];
    // The full x span is the shared xSpan_, or else this plot's last x value. For example, 100
    // points give xValues_[plot][99]. An empty plot gives 0.
    b.xFullSpan = sharedXAxis_ ? xSpan_ : points > 0 ? xValues_[plot][points - 1] : 0.0;
    b.allPointsSeries = allPointsSeries_;
    b.statusSeries = statusSeries_;
    b.highStatusCount = numHighStatus_ ? &numHighStatus_[plot] : nullptr;
    // Plots beyond the end of specLists_ keep the binding's default specs.
    if (p < specLists_.size())
        b.specs = specLists_[p];
    b.overlays = data_->Overlays[p];
    b.comparisonPlot = comparisonPlots_[p];
    b.marginLeft = marginLeft_;
    b.marginRight = marginRight_;
    b.marginTop = marginTop_;
    b.marginBottom = marginBottom_;
    b.temporary = temporary;
    b.noComparison = noComparison;
    b.flags = CurrentTransformFlags();
    return b;
}

SinglePlot* TMultiplot::CreatePlot(std::int32_t plot, std::int32_t top, bool temporary, bool noComparison)
{
    auto* panel = new SinglePlot(*this, data_->Plots[static_cast<std::size_t>(plot)]);
    panel->Bind(Binding(plot, temporary, noComparison));
    panel->ResizeSeriesStats(seriesCount_);
    // A panel with a comparison plot builds the comparison series instead of applying the
    // rate-of-change or delta transform. The series statistics are computed after either path.
    if (panel->ComparisonPlot() != -1)
        panel->BuildComparisonSeries(); // with the derived series on top
    else
        panel->ApplyTransform(false);
    panel->ComputeAllSeriesStats();
    // A temporary panel is returned unplaced, and the caller owns it. Other panels are placed in
    // plotContent_ at row offset top and are stored by the caller in plots_.
    if (temporary)
        return panel;
    panel->Place(plotContent_, ordinatePanel_, top, imageWidth_, rowHeight_, ordinatePanel_->width());
    return panel;
}

void TMultiplot::FreeVisiblePanels()
{
    // Freed once the events in progress are done: a panel may be the one whose event led here.
    for (SinglePlot*& panel : plots_) {
        if (!panel)
            continue;
        panel->hide();
        if (panel->AxisStrip())
            panel->AxisStrip()->hide();
        panel->deleteLater();
        // Clearing the slot right away makes Panel return null for this plot before the deferred
        // delete runs.
        panel = nullptr;
    }
}

void TMultiplot::BuildVisibleRows()
{
    // The content is sized to exactly plotsPerScreen_ rows, whatever the number of plots left.
    plotContent_->resize(imageWidth_, plotsPerScreen_ * rowHeight_);
    // The range stops at plotCount_. For example, first 8, 4 per screen and 10 plots builds plots
    // 8 and 9.
    const std::int32_t last = std::min(firstVisiblePlot_ + plotsPerScreen_, plotCount_);
    for (std::int32_t p = firstVisiblePlot_; p < last; ++p)
        plots_[static_cast<std::size_t>(p)] = CreatePlot(p, (p - firstVisiblePlot_) * rowHeight_, false, false);
    // Every visible panel is created before any is drawn, so that FitOrdinatePanel, which DrawRow
    // calls, finds all of them.
    for (std::int32_t p = firstVisiblePlot_; p < last; ++p)
        DrawRow(p);
}

void TMultiplot::RebuildPlots()
{
    ++rebuildCount_;
    info_->horizontalScrollBar()->setValue(10);
    RecreateVisibleRows();
    // This stops the clock that FitRowsToPlotBox starts.
    clock_->stop();
}

// ---- Drawing a row ---------------------------------------------------------------------------

std::vector<std::unique_ptr<SinglePlot>> TMultiplot::OverlayPanels(SinglePlot& panel)
{
    std::vector<std::unique_ptr<SinglePlot>> overlays;
    for (std::int32_t overlay : panel.Overlays()) {
        // Overlay indices outside the plots are skipped silently.
        if (overlay < 0 || overlay >= plotCount_)
            continue;
        // Each overlay is a temporary panel built without a comparison. It is freed when the
        // returned vector goes.
        overlays.emplace_back(CreatePlot(overlay, overlay * rowHeight_, true, true));
        std::vector<SeriesStatValues>& own = panel.SeriesStats();
        const std::vector<SeriesStatValues>& other = overlays.back()->SeriesStats();
        for (std::size_t s = 0; s < own.size() && s < other.size(); ++s) {
            // Only min and max are merged back. The panel keeps its own mean, so the axes cover
            // both plots while the statistics stay this plot's.
            series_range_struct range{0, own[s].mean, own[s].min, own[s].max, 0, 0};
            range.Merge({0, other[s].mean, other[s].min, other[s].max, 0, 0});
            own[s].min = range.min;
            own[s].max = range.max;
        }
    }
    return overlays;
}

void TMultiplot::DrawPlotSeries(SinglePlot& panel, const std::vector<std::unique_ptr<SinglePlot>>& overlays)
{
    const single_plot_parms_struct& record = panel.Record();
    const std::vector<std::int32_t>& selected = record.Attributes.SelectedSeries;
    for (std::int32_t s : selected) {
        // The active series is drawn last so that it lies on top. It is drawn only if it is
        // selected.
        if (s != record.ActiveSeries)
            panel.DrawSeries(s);
    }
    if (std::find(selected.begin(), selected.end(), record.ActiveSeries) != selected.end())
        panel.DrawSeries(record.ActiveSeries);
    for (std::size_t j = 0; j < overlays.size(); ++j) {
        // For each overlay, the panel draws the overlay's data as overlay j + 1 and then gets its
        // own data back. Forgetting RestoreOwnData would leave later drawing on the overlay's
        // data.
        panel.SetCurrentData(overlays[j]->CurrentData(), static_cast<std::int32_t>(j) + 1);
        for (std::int32_t s : selected)
            panel.DrawSeries(s);
        panel.RestoreOwnData();
    }
}

void TMultiplot::DrawRow(std::int32_t plot)
{
    SinglePlot* panel = Panel(plot);
    if (!panel)
        return;
    panel->ClearPicture();
    panel->SetSelected(plot == currentPlot_);

    std::vector<std::unique_ptr<SinglePlot>> overlays = OverlayPanels(*panel);
    panel->Rescale();

    // The clip keeps series inside the margins of the row picture.
    panel->PictureCanvas().SetClipRect(marginLeft_, marginTop_, imageWidth_ - marginRight_ + 1,
                                       rowHeight_ - marginBottom_ + 1);
    DrawPlotSeries(*panel, overlays);
    // The temporary overlay panels are freed as soon as their series are drawn.
    overlays.clear();

    if (nominalBtn_->isChecked())
        panel->DrawSpecLines();
    if (plot == currentPlot_)
        UpdateInfoPanel(plot, true);
    hint_->Hide();
    // Fresh tells EraseCursor that the old cursor line went with the redraw. The popup flag is
    // reset because the next press must erase a line again.
    panel->SetFresh(true);
    popupShown_ = false;
    panel->update();
    if (panel->AxisStrip())
        panel->AxisStrip()->update();
    // The ordinate column is refitted only for rows on screen, since only those panels are
    // measured.
    if (IsVisiblePlot(Rows(), plot))
        FitOrdinatePanel();
}

void TMultiplot::FitOrdinatePanel()
{
    // The column is as wide as the widest label room among the visible panels, and never narrower
    // than MIN_ORDINATE_WIDTH.
    std::int32_t width = MIN_ORDINATE_WIDTH;
    for (std::int32_t k = 0; k < plotsPerScreen_; ++k) {
        if (const SinglePlot* panel = Panel(firstVisiblePlot_ + k))
            width = std::max(width, panel->AxisLabelRoom());
    }
    // An unchanged width returns early, so a redraw does not relayout and resize every row.
    if (width == ordinatePanel_->minimumWidth())
        return;
    ordinatePanel_->setFixedWidth(width);
    // The layout is activated before FitRowsToPlotBox so that the plot box width it reads already
    // reflects the new column.
    ordinatePanel_->parentWidget()->layout()->activate();
    FitRowsToPlotBox();
}

void TMultiplot::RedrawVisibleRows()
{
    TWaitCursor wait;
    // Rows past the last plot have no panel, so DrawRow returns at once for them.
    for (std::int32_t k = 0; k < plotsPerScreen_; ++k)
        DrawRow(firstVisiblePlot_ + k);
}

// ---- Info panel ------------------------------------------------------------------------------

void TMultiplot::UpdateInfoPanel(std::int32_t plot, bool)
{
    SinglePlot* panel = Panel(plot);
    // The bool parameter is unused. Plots without a built panel are skipped, so the panel shows
    // the last visible plot.
    if (plot < 0 || plot >= plotCount_ || !panel)
        return;
    const single_plot_parms_struct& record = data_->Plots[static_cast<std::size_t>(plot)];
    const std::int32_t active = std::clamp(record.ActiveSeries, 0, seriesCount_ - 1);
    const std::int32_t comparison = panel->ComparisonPlot();
    const bool hasComparison = comparison >= 0 && comparison < plotCount_;
    const info_panel_texts_struct texts = InfoPanelTexts(
        data_->PlotNames[static_cast<std::size_t>(plot)], data_->SeriesNames[static_cast<std::size_t>(active)],
        panel->Flags(), panel->SeriesStats()[static_cast<std::size_t>(active)], panel->ReadoutFormat(),
        numPoints_[plot], hasComparison, hasComparison ? data_->PlotNames[static_cast<std::size_t>(comparison)] : "");
    plotLabel_->setText(QString::fromStdString(texts.plot));
    popupZoomOut_->setEnabled(panel->XZoomed() || panel->YZoomed());
    seriesType_->setText(QString::fromStdString(texts.seriesType));
    activeColour_->SetColour(colours_.series[static_cast<std::size_t>(active)]);
    // When the mean is not known, the previous mean text stays.
    if (texts.meanKnown)
        mean_->setText(QString::fromStdString(texts.mean));
    stdev_->setText(QString::fromStdString(texts.stdev));
    infoNumObs_->setText(QString::fromStdString(texts.numObs));
    label0_->setText(QString::fromStdString(texts.label0));
    info0_->setText(QString::fromStdString(texts.info0));
}

// ---- Current plot and series -----------------------------------------------------------------

void TMultiplot::SelectPlot(std::int32_t index)
{
    if (index < 0 || index >= plotCount_)
        return;
    QScrollBar* scroll = plotBox_->horizontalScrollBar();
    const int position = scroll->value();
    // A visible plot other than the current one is only highlighted. Any other index, including
    // the current plot, frees and rebuilds the rows with index in view and makes it current.
    if (IsVisiblePlot(Rows(), index) && index != currentPlot_) {
        if (SinglePlot* panel = Panel(index))
            panel->SetSelected(true);
    } else {
        FreeVisiblePanels();
        firstVisiblePlot_ = FirstVisibleFor(Rows(), index);
        currentPlot_ = index;
        hoverPlot_ = index;
        scroll->setValue(0);
        BuildVisibleRows();
        // The horizontal scroll is set to 0 while the rows are built and then restored, so the
        // user keeps the same position.
        scroll->setValue(position);
    }
    UpdateInfoPanel(currentPlot_, true);
    if (plotListWindow_)
        plotListWindow_->SelectPlot(currentPlot_);
    UpdateNavigationButtons();
    // After the change, the plot under the mouse becomes the hover plot. A pointer on a panel's
    // top edge row (y 0) does not count.
    for (std::int32_t k = 0; k < plotsPerScreen_; ++k) {
        SinglePlot* panel = Panel(firstVisiblePlot_ + k);
        const QPoint at = panel ? panel->mapFromGlobal(QCursor::pos()) : QPoint();
        if (panel && panel->rect().contains(at) && at.y() > 0) {
            hoverPlot_ = firstVisiblePlot_ + k;
            break;
        }
    }
}

void TMultiplot::PanelSelecting(SinglePlot& panel)
{
    if (SinglePlot* current = Panel(currentPlot_))
        current->SetSelected(false);
    currentPlot_ = panel.PlotIndex();
    if (overlayKeyShown_)
        ShowOverlayKey();
}

void TMultiplot::PanelSelected(SinglePlot& panel)
{
    {
        // The blocker stops the combo box from signalling for this change. SelectScaleClick is
        // called once, explicitly, just after.
        const QSignalBlocker blocker(scaleBy_);
        scaleBy_->setCurrentIndex(panel.Record().Attributes.ScaleMode);
    }
    SelectScaleClick();
    SyncSeriesCheckBoxes(panel.PlotIndex());
}

void TMultiplot::SyncSeriesCheckBoxes(std::int32_t plot)
{
    if (plot < 0 || plot >= plotCount_)
        return;
    // All boxes are cleared first, so that series absent from the plot's selection end up
    // unchecked. Out-of-range series indices are ignored.
    for (MultiplotSeriesCheckBox* box : checkBoxes_)
        box->setChecked(false);
    for (std::int32_t s : data_->Plots[static_cast<std::size_t>(plot)].Attributes.SelectedSeries) {
        if (s >= 0 && static_cast<std::size_t>(s) < checkBoxes_.size())
            checkBoxes_[static_cast<std::size_t>(s)]->setChecked(true);
    }
}

void TMultiplot::ApplySeriesSelection(bool allPlots)
{
    TWaitCursor wait;
    std::vector<std::int32_t> selected;
    for (const MultiplotSeriesCheckBox* box : checkBoxes_) {
        // The box's selected field is read here, not its checked state.
        if (box->selected)
            selected.push_back(box->seriesIndex);
    }
    single_plot_parms_struct& current = data_->Plots[static_cast<std::size_t>(currentPlot_)];
    if (allPlots) {
        // For all plots, every plot takes both the series selection and the current plot's active
        // series.
        const std::int32_t active = current.ActiveSeries;
        for (single_plot_parms_struct& plot : data_->Plots) {
            plot.Attributes.SelectedSeries = selected;
            plot.ActiveSeries = active;
        }
    } else {
        current.Attributes.SelectedSeries = selected;
    }
    RedrawVisibleRows();
    SyncSeriesCheckBoxes(currentPlot_);
}

// ---- Life from show to close -----------------------------------------------------------------

void TMultiplot::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Set-up runs on the first show only, and never for a window with no plots.
    if (shown_ || plotCount_ == 0)
        return;
    shown_ = true;
    FormShow();
}

void TMultiplot::FormShow()
{
    SelectPlot(0);
    // Resize events reach FormResize only from here on, after the first plot's rows are built.
    resizeAttached_ = true;
    ShowPlotList(request_.ListShowing);
    FormResize();
    // Without stored attributes, the series boxes' selection is applied to every plot.
    if (!attributesLoaded_)
        ApplySeriesSelection(true);
}

void TMultiplot::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (resizeAttached_)
        FormResize();
}

void TMultiplot::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends no resize when a window is minimised or restored at the same size.
    if (event->type() == QEvent::WindowStateChange && resizeAttached_ && (isMinimized() || wasMinimized_))
        FormResize();
}

void TMultiplot::FormResize()
{
    const std::int32_t state = WindowStateCode();
    // DecideResize picks one of four outcomes. EndSetUp only ends set-up. NoteMinimized only
    // remembers the minimise. Skip forgets it. Rebuild refits the rows and stores the geometry.
    switch (DecideResize(setUpInProgress_, state, wasMinimized_, lastWindowState_)) {
    case resize_action::EndSetUp:
        if (QWidget* focus = focusWidget())
            focus->clearFocus();
        lastWindowState_ = state;
        setUpInProgress_ = false;
        return;
    case resize_action::NoteMinimized:
        wasMinimized_ = true;
        return;
    case resize_action::Skip:
        wasMinimized_ = false;
        return;
    case resize_action::Rebuild:
        break;
    }
    lastWindowState_ = state;
    wasMinimized_ = false;
    TWaitCursor wait;
    FitRowsToPlotBox();
    // The normal-state geometry is kept in request_, so the destructor can save it.
    request_.Window.top = pos().y();
    request_.Window.left = pos().x();
    request_.Window.height = height();
    request_.Window.width = width();
}

void TMultiplot::FitRowsToPlotBox()
{
    // The clock runs until RebuildPlots stops it.
    clock_->start();
    // The width is the box width less 5. For example, a 1005-wide box gives 1000-wide row
    // pictures.
    unzoomedImageWidth_ = plotBox_->width() - 5;
    UpdateZoomLimit();
    if (plotCount_ > 0 && plotsPerScreen_ > 0) {
        if (imageZoomed_) {
            // Zoomed rows keep the wider image and leave 20 units of height. For example, 820 high
            // with 4 rows gives rowHeight_ 200.
            rowHeight_ = (plotBox_->height() - 20) / plotsPerScreen_;
        } else {
            imageWidth_ = unzoomedImageWidth_;
            // Unzoomed, a box 804 high with 4 rows per screen gives rowHeight_ 200.
            rowHeight_ = (plotBox_->height() - 4) / plotsPerScreen_;
        }
    }
}
