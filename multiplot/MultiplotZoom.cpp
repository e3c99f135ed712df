// The Multiplot window's y scale and zoom: the scale box, the image zoom that widens every row,
// the zoom factor, the axis zoom and pan buttons, the wheel zoom and the end of a plot's zoom.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/DialogForm.h"
#include "framework/utils/Numbertext.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

// ---- Scale -----------------------------------------------------------------------------------

void TMultiplot::SelectScaleClick()
{
    // Returns during set-up or when no plot is current, because the block below is read from the
    // attributes at currentPlot_.
    if (setUpInProgress_ || currentPlot_ < 0 || currentPlot_ >= plotCount_)
        return;
    TWaitCursor wait;
    const scale_block_struct block = ScaleBlockOf(data_->Plots[static_cast<std::size_t>(currentPlot_)].Attributes);
    const std::int32_t mode = scaleBy_->currentIndex();
    const std::int32_t n = seriesCount_;
    // The combo index picks the panels: with 4 series, index 5 shows the min and max boxes, 6 the
    // mean range, 7 the nominal range, and 0 to 4 hide the value panel.
    if (mode == n + 1) {
        scaleMin_->setText(QString::fromStdString(ScaleValueText(block.min)));
        scaleMax_->setText(QString::fromStdString(ScaleValueText(block.max)));
        scaleValuePanel_->show();
        scaleMinMaxPanel_->show();
        // Min/max has no single range value, so the label beside the value box is cleared.
        scaleByValueLabel_->clear();
    } else if (mode == n + 2 || mode == n + 3) {
        // Both range modes share one value box; only its label and its source (meanRange or
        // nominalRange) differ, and the min/max boxes are hidden.
        const bool mean = mode == n + 2;
        scaleByValueLabel_->setText(QString::fromUtf8(mean ? "Mean \u00B1" : "Nominal \u00B1"));
        scaleByValue_->setText(QString::fromStdString(ScaleValueText(mean ? block.meanRange : block.nominalRange)));
        scaleValuePanel_->show();
        scaleMinMaxPanel_->hide();
    } else {
        // A series index or Fit takes no typed value, so the whole value panel is hidden.
        scaleValuePanel_->hide();
    }
}

void TMultiplot::ApplyScale(bool allPlots)
{
    if (currentPlot_ < 0 || currentPlot_ >= plotCount_)
        return;
    // The texts go in by reference so AppliedScaleBlock can rewrite them; the min and max boxes
    // are then set back from the rewritten texts.
    scale_texts_struct texts{scaleMin_->text().toStdString(), scaleMax_->text().toStdString(),
                             scaleByValue_->text().toStdString()};
    const scale_block_struct block =
        AppliedScaleBlock(ScaleBlockOf(data_->Plots[static_cast<std::size_t>(currentPlot_)].Attributes),
                          scaleBy_->currentIndex(), seriesCount_, texts);
    scaleMin_->setText(QString::fromStdString(texts.min));
    scaleMax_->setText(QString::fromStdString(texts.max));
    // With allPlots the same block goes to every plot, but only the visible rows are redrawn;
    // otherwise only the current plot's attributes change and only its row is drawn.
    if (allPlots) {
        for (single_plot_parms_struct& plot : data_->Plots)
            SetScaleBlock(plot.Attributes, block);
        RedrawVisibleRows();
    } else {
        SetScaleBlock(data_->Plots[static_cast<std::size_t>(currentPlot_)].Attributes, block);
        TWaitCursor wait;
        DrawRow(currentPlot_);
    }
}

// ---- Image zoom ------------------------------------------------------------------------------

void TMultiplot::UpdateZoomLimit()
{
    // Zoom-in stays enabled only while the limit exceeds the width in use: the current width when
    // zoomed, the unzoomed width when not.
    maxImageWidth_ = ImageZoomLimit(zoomPoints_, unzoomedImageWidth_);
    zoomInBtn_->setEnabled(maxImageWidth_ > (imageZoomed_ ? imageWidth_ : unzoomedImageWidth_));
}

void TMultiplot::SetImageZoomed(bool zoomed)
{
    imageZoomed_ = zoomed;
    plotBox_->setHorizontalScrollBarPolicy(zoomed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The larger deduction goes with the horizontal scroll bar shown when zoomed: a box 404 high
    // with 4 plots per screen gives rows of 100 unzoomed and 96 zoomed.
    rowHeight_ = (plotBox_->height() - (zoomed ? 20 : 4)) / plotsPerScreen_;
    zoomOutBtn_->setEnabled(zoomed);
    zoomOriginalBtn_->setEnabled(zoomed);
}

void TMultiplot::ZoomIn()
{
    TWaitCursor wait;
    // The result carries the new width and whether the maximum stopped it; a stopped zoom disables
    // zoom-in.
    const image_width_struct next = ZoomedInWidth(imageWidth_, zoomFactor_, maxImageWidth_);
    imageWidth_ = next.width;
    // The first zoom-in switches on the scroll bar, enables zoom-out and original, and sets the
    // row height before the rows are rebuilt.
    if (!imageZoomed_)
        SetImageZoomed(true);
    if (next.limited)
        zoomInBtn_->setEnabled(false);
    // The factor and box width are taken into locals for the lambda, which gives each row its new
    // scroll position from its old one.
    const double f = zoomFactor_;
    const std::int32_t box = plotBox_->width();
    RebuildRows([&](std::int32_t p) { return ScrollAfterZoomIn(p, f, box, marginLeft_); });
    ReturnFocusToForm();
}

void TMultiplot::ZoomOut()
{
    TWaitCursor wait;
    const image_width_struct next = ZoomedOutWidth(imageWidth_, zoomFactor_, unzoomedImageWidth_);
    imageWidth_ = next.width;
    // A limited zoom-out has reached the unzoomed width, so the zoomed state ends.
    if (next.limited)
        SetImageZoomed(false);
    const double f = zoomFactor_;
    const std::int32_t box = plotBox_->width();
    RebuildRows([&](std::int32_t p) { return ScrollAfterZoomOut(p, f, box, marginLeft_); });
    // Zoom-in is enabled again once the width is below the limit.
    zoomInBtn_->setEnabled(maxImageWidth_ > imageWidth_);
}

void TMultiplot::ZoomOriginal()
{
    TWaitCursor wait;
    imageWidth_ = unzoomedImageWidth_;
    SetImageZoomed(false);
    // Every row's scroll position goes back to 0 at the unzoomed width.
    RebuildRows([](std::int32_t) { return 0; });
    zoomInBtn_->setEnabled(maxImageWidth_ > imageWidth_);
}

void TMultiplot::AskZoomFactor()
{
    const DialogResult answer =
        PromptForText(this, "Zoom Factor", "Zoom Factor:", Utils::FloatToText(zoomFactor_));
    // Only an accepted dialog passes its text on, and the parse writes zoomFactor_ itself.
    if (answer.ok)
        ZoomFactorFromText(answer.text1, zoomFactor_);
}

// ---- Axis zoom -------------------------------------------------------------------------------

void TMultiplot::ZoomStep(std::int32_t plot, std::int32_t code)
{
    SinglePlot* panel = Panel(plot);
    // A plot without a panel, or a panel with no points, is left as it is.
    if (!panel || panel->PointCount() <= 0)
        return;
    axis_ranges_struct ranges = panel->ZoomRanges();
    // The x of the last point is passed with the step code.
    ZoomStepRanges(ranges, code, panel->CurrentData().x[panel->PointCount() - 1]);
    panel->SetZoomRanges(ranges);
    DrawRow(plot);
}

void TMultiplot::WheelZoom(std::int32_t code, QPoint globalPointer)
{
    SinglePlot* panel = Panel(hoverPlot_);
    if (!panel)
        return;
    // The pointer's offset from the plot area's top-left corner becomes a fraction of its size:
    // with MarginLeft 50, PlotWidth 400 and x 250, fx is 0.5.
    const QPoint at = panel->mapFromGlobal(globalPointer);
    const plot_transform_struct& t = panel->Transform();
    const double fx = (at.x() - t.MarginLeft) / t.PlotWidth;
    const double fy = (at.y() - t.MarginTop) / t.PlotHeight;
    axis_ranges_struct ranges = panel->ZoomRanges();
    // When WheelZoomRanges reports false, the panel's ranges and drawing stay unchanged.
    if (!WheelZoomRanges(ranges, code, fx, fy, t.XFullSpan))
        return;
    panel->SetZoomRanges(ranges);
    DrawRow(hoverPlot_);
}

void TMultiplot::EndPlotZoom()
{
    SinglePlot* panel = Panel(currentPlot_);
    if (!panel)
        return;
    TWaitCursor wait;
    panel->SetZoomed(false, false);
    // The series statistics are recomputed after the zoom ends and before the row is drawn.
    panel->ComputeAllSeriesStats();
    DrawRow(currentPlot_);
}
