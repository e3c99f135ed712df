// The Multiplot window's comparison plot and overlay plots of the current plot, and the other
// plots' data that its panels compare with.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/ListDialog.h"
#include "framework/utils/Hooks.h"
#include "multiplot/Overlaylist.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <string>

namespace {

// Fills the dialog's list with the plot names in plot order.
void ListPlots(TListDialog& dialog, const std::vector<std::string>& names, std::int32_t plotCount)
{
    for (std::int32_t p = 0; p < plotCount; ++p)
        dialog.ListBox->addItem(QString::fromStdString(names[static_cast<std::size_t>(p)]));
}

} // namespace

// Returns one plot's x values, values, status and point count, each taken from the window's
// per-plot arrays at the same index; a plot index out of range gives a value-initialised struct
// instead.
plot_series_data_struct TMultiplot::PanelPlotData(std::int32_t plot) const
{
    if (plot < 0 || plot >= plotCount_)
        return {};
    return {xValues_[plot], values_[plot], status_[plot], numPoints_[plot]};
}

// Clears the stored overlays of one plot and sets its comparison plot to -1; an index out of range
// is ignored.
void TMultiplot::PanelResetPlot(std::int32_t plot)
{
    if (plot < 0 || plot >= plotCount_)
        return;
    data_->Overlays[static_cast<std::size_t>(plot)].clear();
    comparisonPlots_[static_cast<std::size_t>(plot)] = -1;
}

void TMultiplot::DeltaABBtnClick()
{
    // Taken before the dialog, so the choice goes to the plot that was current when the button was
    // clicked.
    const std::int32_t plot = currentPlot_;
    std::int32_t chosen = -1;
    {
        TListDialog dialog(this);
        dialog.setWindowTitle("Comparison Plot");
        ListPlots(dialog, data_->PlotNames, plotCount_);
        // The list rows are the plots in order, so a row index is a plot index; the dialog opens
        // on the current plot's own row.
        dialog.ListBox->setCurrentRow(plot);
        dialog.ShowModal();
        // The dialog is destroyed when this block ends, so its answer is copied out first.
        chosen = dialog.ChosenIndex;
    }
    // A rebuild while the dialog showed may have replaced the panel.
    SinglePlot* panel = Panel(plot);
    // An index outside 0 to plotCount_ - 1, or a missing panel, leaves the stored comparison as it
    // was.
    if (chosen < 0 || chosen >= plotCount_ || !panel)
        return;
    comparisonPlots_[static_cast<std::size_t>(plot)] = chosen;
    panel->SetComparisonPlot(chosen);
    {
        TWaitCursor wait;
        // The comparison series must exist before the statistics over all series are computed, and
        // both must exist before the row is drawn.
        panel->BuildComparisonSeries();
        panel->ComputeAllSeriesStats();
        DrawRow(plot);
    }
    // The block has ended, so the wait cursor is gone before any error box shows.
    ReportSingularFit({panel});
}

void TMultiplot::OverlayBtnClick()
{
    const std::int32_t plot = currentPlot_;
    const SinglePlot* current = Panel(plot);
    if (!current)
        return;
    std::vector<std::int32_t>& overlays = data_->Overlays[static_cast<std::size_t>(plot)];
    // The limit is checked against the panel's overlays, but it is the stored list that gets
    // cleared.
    if (current->Overlays().size() >= static_cast<std::size_t>(MULTIPLOT_MAX_OVERLAYS)) {
        const std::string question =
            "Maximum " + std::to_string(MULTIPLOT_MAX_OVERLAYS) + " overlays allowed\n\nDelete current overlays?";
        // Any answer other than 6 leaves the overlays unchanged and shows no dialog.
        if (ShowInformation(question, 4) != 6)
            return;
        overlays.clear();
    }
    std::vector<bool> selected;
    {
        TListDialog dialog(this);
        dialog.setWindowTitle(QString("Overlay Plots (max %1)").arg(MULTIPLOT_MAX_OVERLAYS));
        dialog.ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
        {
            TWaitCursor wait;
            ListPlots(dialog, data_->PlotNames, plotCount_);
            // The current plot has the focus without being selected.
            dialog.ListBox->selectionModel()->setCurrentIndex(dialog.ListBox->model()->index(plot, 0),
                                                              QItemSelectionModel::NoUpdate);
        }
        // Whatever button closes the dialog, its selection is taken.
        dialog.ShowModal();
        // One entry per row, and so per plot, true where that plot was selected.
        for (int i = 0; i < dialog.ListBox->count(); ++i)
            selected.push_back(dialog.ListBox->item(i)->isSelected());
    }
    TWaitCursor wait;
    // overlays refers to the list stored in data_, so the panel receives the list that is kept for
    // the plot.
    AppendOverlays(overlays, selected);
    if (SinglePlot* panel = Panel(plot)) {
        panel->SetOverlays(overlays);
        DrawRow(plot);
    }
    // The key is shown even when no panel could be found for the plot.
    ShowOverlayKey();
}
