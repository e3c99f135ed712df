// Moving between the Multiplot window's plots: the navigation buttons, keys and wheel, the plots
// per screen, the series selection of each plot, the plot list and the overlay key.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Winparms.h"
#include "multiplot/Multiplotseries.h"
#include "multiplot/Overlaykey.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

// Rows bundles the count, plots per screen, first visible plot and current plot for the free
// navigation helpers.
plot_rows_struct TMultiplot::Rows() const
{
    return {plotCount_, plotsPerScreen_, firstVisiblePlot_, currentPlot_};
}

// Clearing the focused child stops an edit box or similar control from holding keyboard focus, so
// navigation keys reach the window again.
void TMultiplot::ReturnFocusToForm()
{
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

// The scroll position is saved and set to 0 before the rows are freed and rebuilt. scrollAfter
// then maps the old position to the one to restore.
void TMultiplot::RebuildRows(const std::function<std::int32_t(std::int32_t)>& scrollAfter)
{
    TWaitCursor wait;
    QScrollBar* scroll = plotBox_->horizontalScrollBar();
    const std::int32_t position = scroll->value();
    scroll->setValue(0);
    FreeVisiblePanels();
    BuildVisibleRows();
    scroll->setValue(scrollAfter(position));
}

void TMultiplot::RecreateVisibleRows()
{
    // The identity mapping keeps the horizontal scroll position unchanged.
    RebuildRows([](std::int32_t position) { return position; });
}

// ---- Buttons, keys and wheel -----------------------------------------------------------------

void TMultiplot::UpdateNavigationButtons()
{
    // The enabled states come from NavigationButtons, computed from the current row state.
    const navigation_buttons_struct buttons = NavigationButtons(Rows());
    upBtn_->setEnabled(buttons.up);
    downBtn_->setEnabled(buttons.down);
    pageUpBtn_->setEnabled(buttons.pageUp);
    pageDownBtn_->setEnabled(buttons.pageDown);
    ReturnFocusToForm();
}

void TMultiplot::PlotUp()
{
    TWaitCursor wait;
    SelectPlot(currentPlot_ - 1);
}

void TMultiplot::PlotDown()
{
    TWaitCursor wait;
    SelectPlot(currentPlot_ + 1);
}

void TMultiplot::PageUp()
{
    TWaitCursor wait;
    SelectPlot(PageUpTarget(Rows()));
}

void TMultiplot::PageDown()
{
    TWaitCursor wait;
    SelectPlot(PageDownTarget(Rows()));
}

void TMultiplot::HandleNavigationKey(int key)
{
    // Left acts like Up and Right acts like Down. Any other key returns before the wait cursor is
    // shown.
    navigation_key which = navigation_key::Other;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        which = navigation_key::Up;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        which = navigation_key::Down;
        break;
    case Qt::Key_PageUp:
        which = navigation_key::PageUp;
        break;
    case Qt::Key_PageDown:
        which = navigation_key::PageDown;
        break;
    case Qt::Key_Home:
        which = navigation_key::Home;
        break;
    case Qt::Key_End:
        which = navigation_key::End;
        break;
    default:
        return;
    }
    // The button states are read from the buttons themselves, so keys obey the same limits as the
    // buttons. A negative target means no move.
    navigation_buttons_struct buttons;
    buttons.up = upBtn_->isEnabled();
    buttons.down = downBtn_->isEnabled();
    buttons.pageUp = pageUpBtn_->isEnabled();
    buttons.pageDown = pageDownBtn_->isEnabled();
    const std::int32_t target = NavigationKeyTarget(which, buttons, Rows());
    if (target < 0)
        return;
    TWaitCursor wait;
    SelectPlot(target);
}

void TMultiplot::MouseWheel(int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint globalPointer)
{
    // Wheel turns are ignored while the middle button is held.
    if (buttons & Qt::MiddleButton)
        return;
    const bool up = steps > 0;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // The loop runs once per step, and the sign gives the direction; for example, steps = -3 means
    // three downward steps. Ctrl with Shift zooms both axes, Ctrl alone zooms X and Shift alone
    // zooms Y.
    for (int step = 0; step < std::abs(steps); ++step) {
        if (ctrl || shift) {
            const std::int32_t code = ctrl && shift ? (up ? ZOOM_IN_XY : ZOOM_OUT_XY)
                                      : ctrl        ? (up ? ZOOM_IN_X : ZOOM_OUT_X)
                                                    : (up ? ZOOM_IN_Y : ZOOM_OUT_Y);
            WheelZoom(code, globalPointer);
        } else if ((modifiers & ~Qt::KeypadModifier) == Qt::NoModifier && buttons == Qt::NoButton) {
            // Without modifiers (the keypad flag is ignored) and with no button held, each step
            // moves by one plot or one page. The move happens only if the matching button is
            // enabled, and that is checked again on every step.
            const bool byPlot = wheelPlotUpDownItem_->isChecked();
            if (up && upBtn_->isEnabled())
                byPlot ? PlotUp() : PageUp();
            else if (!up && downBtn_->isEnabled())
                byPlot ? PlotDown() : PageDown();
        }
    }
}

// ---- Plots per screen ------------------------------------------------------------------------

void TMultiplot::SetPlotsPerScreen(std::int32_t n)
{
    // The same count returns early, without freeing or rebuilding the rows.
    if (n == plotsPerScreen_)
        return;
    TWaitCursor wait;
    QScrollBar* scroll = plotBox_->horizontalScrollBar();
    const std::int32_t position = scroll->value();
    FreeVisiblePanels();
    // The asked count is clamped to the plot count, and then the first visible plot and the
    // current plot are recomputed from it.
    const plot_rows_struct rows = RowsForPlotsPerScreen(Rows(), ClampPlotsPerScreen(n, plotCount_));
    plotsPerScreen_ = rows.plotsPerScreen;
    firstVisiblePlot_ = rows.firstVisible;
    currentPlot_ = rows.current;
    // rowHeight_ divides the box height, less a margin of 20 when zoomed or 4 otherwise. For
    // example, a height of 404, not zoomed, with 4 plots per screen gives (404 - 4) / 4 = 100.
    rowHeight_ = (plotBox_->height() - (imageZoomed_ ? 20 : 4)) / plotsPerScreen_;
    BuildVisibleRows();
    hoverPlot_ = currentPlot_;
    UpdateInfoPanel(currentPlot_, true);
    UpdateNavigationButtons();
    scroll->setValue(position);
    if (plotListWindow_)
        plotListWindow_->SelectPlot(currentPlot_);
}

void TMultiplot::ChoosePlotsPerScreen(QAction* item)
{
    // If clamping changed the count, the menu item for the count actually used is checked instead.
    // That item is at index plotsPerScreen_ - 1.
    const std::int32_t asked = item->data().toInt();
    SetPlotsPerScreen(asked);
    if (plotsPerScreen_ != asked)
        plotsPerScreenItems_[static_cast<std::size_t>(plotsPerScreen_ - 1)]->setChecked(true);
}

// ---- Series selection ------------------------------------------------------------------------

void TMultiplot::SeriesCheckChanged(MultiplotSeriesCheckBox* box)
{
    TWaitCursor wait;
    // Each box's check state is copied to its selected flag first. The current plot's active
    // series is then pushed or restored, the selection is applied to the current plot only, and
    // the info panel shows the hovered plot.
    for (MultiplotSeriesCheckBox* each : checkBoxes_)
        each->selected = each->isChecked();
    single_plot_parms_struct& plot = data_->Plots[static_cast<std::size_t>(currentPlot_)];
    if (box->isChecked())
        PushActiveSeries(plot, box->seriesIndex);
    else
        RestoreActiveSeries(plot, box->seriesIndex);
    ApplySeriesSelection(false);
    UpdateInfoPanel(hoverPlot_, true);
    if (overlayKeyShown_)
        ShowOverlayKey();
}

void TMultiplot::SeriesCaptionClicked(const MultiplotSeriesCheckBox* box)
{
    // A caption click counts only on a selected series. It makes that series active and redraws
    // the current row, and the wait cursor ends before the overlay key is refreshed.
    if (!box->selected)
        return;
    data_->Plots[static_cast<std::size_t>(currentPlot_)].ActiveSeries = box->seriesIndex;
    {
        TWaitCursor wait;
        DrawRow(currentPlot_);
    }
    if (overlayKeyShown_)
        ShowOverlayKey();
}

// ---- Plot list and overlay key ---------------------------------------------------------------

void TMultiplot::ShowPlotList(bool show)
{
    // The List button is kept in step with the request. Hiding closes any open list, and showing
    // raises an existing list rather than opening a second one.
    viewListBtn_->setChecked(show);
    if (!show) {
        if (plotListWindow_)
            plotListWindow_->close();
        return;
    }
    if (plotListWindow_) {
        plotListWindow_->raise();
        plotListWindow_->activateWindow();
        return;
    }
    auto* list = new TPlotListWindow(this, this, windowTitle());
    // Saved geometry is reused only if that rectangle is on screen; otherwise the list opens at
    // the window's position.
    if (IsWindowRectOnScreen(request_.PlotListWindow, true))
        RestoreWinParms(list, request_.PlotListWindow);
    else
        list->move(pos());
    // All plot names are passed, and the current plot is selected in the list.
    list->SetPlotNames(data_->PlotNames, currentPlot_);
    plotListWindow_ = list;
    list->show();
}

void TMultiplot::PlotListRowSelected(std::int32_t index)
{
    TWaitCursor wait;
    SelectPlot(index);
}

void TMultiplot::PlotListClosed()
{
    // Clearing the pointer lets the next ShowPlotList create a new list.
    viewListBtn_->setChecked(false);
    plotListWindow_ = nullptr;
}

void TMultiplot::StorePlotListState()
{
    // The geometry is captured before the list is closed, and only when a list is open.
    request_.ListShowing = plotListWindow_ != nullptr;
    if (!plotListWindow_)
        return;
    request_.PlotListWindow = CaptureWinParms(plotListWindow_);
    plotListWindow_->close();
}

void TMultiplot::ShowOverlayKey()
{
    // The key is not shown when the current plot index is out of range.
    if (currentPlot_ < 0 || currentPlot_ >= plotCount_)
        return;
    if (!overlayKey_) {
        overlayKey_ = new TPlotLegend(this);
        // The key is created once and given the address of overlayKeyShown_, so the key itself can
        // update that flag.
        overlayKey_->SetShownFlag(&overlayKeyShown_);
    }
    overlayKeyShown_ = true;
    const SinglePlot* panel = Panel(currentPlot_);
    // The overlays come from the plot's panel when it exists; otherwise they come from the stored
    // data.
    const std::vector<std::int32_t>& overlays =
        panel ? panel->Overlays() : data_->Overlays[static_cast<std::size_t>(currentPlot_)];
    // The active series is clamped to a valid colour index; for example, 7 with 5 series gives 4.
    const std::int32_t active =
        std::clamp(data_->Plots[static_cast<std::size_t>(currentPlot_)].ActiveSeries, 0, seriesCount_ - 1);
    overlayKey_->Fill(currentPlot_, overlays, data_->PlotNames, colours_.series[static_cast<std::size_t>(active)]);
    overlayKey_->show();
    // activateWindow hands activation back to the main window after the key is shown.
    activateWindow();
}
