// The Multiplot window's read-out under the mouse: where the pointer is, the nearest point's value,
// the overlay under the pointer, the XOR cursor line, and what a press and a release on a plot do.
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Guimediators.h"
#include "framework/utils/Numbertext.h"
#include "segy/Shotutils.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The pixels around (x, y) in the order the overlay naming reads them.
pixel_patch PatchAround(const QImage& picture, std::int32_t x, std::int32_t y)
{
    pixel_patch patch{};
    std::size_t k = 0;
    for (std::int32_t i = x - 2; i <= x + 2; ++i) {
        for (std::int32_t j = y - 2; j <= y + 2; ++j)
            patch[k++] = picture.valid(i, j) ? Gui::FromQRgb(picture.pixel(i, j)) : Gui::Canvas::InvalidColour;
    }
    return patch;
}

} // namespace

void TMultiplot::PlotMouseMove(std::int32_t plot, std::int32_t x, std::int32_t y)
{
    SinglePlot* panel = Panel(plot);
    // While printing, the temporary print panels share the data, so the read-out does nothing.
    if (printing_ || !panel)
        return;
    hoverPlot_ = plot;
    UpdateInfoPanel(plot, true);

    const world_point_struct world = panel->PixelToWorld(x, y);
    const std::vector<shot_summary_struct>* shots = panel->Shots();
    readout_x_inputs_struct in;
    in.xw = world.x;
    in.xShowsShotPoints = xShowsShotPoints_;
    in.shots = shots;
    // The nearest shot is sought at the world x plus the panel's x offset. With no shot list it is
    // 0.
    in.shot = shots ? FindNearestShot(*shots, world.x + panel->XOffset()) : 0;
    in.readoutFormat = readoutFormat_;
    in.showValueText = showValueText_;
    in.showShotText = showShotText_;
    in.data = data_.get();
    const readout_x_texts_struct texts = ReadoutXTexts(in);
    xcoord_->setText(Text(texts.xcoord));
    if (texts.shotNumberShown)
        lastReadoutShot_ = texts.shotNumber;
    if (texts.timeShown)
        timeValue_->setText(Text(texts.time));

    const std::int32_t points = panel->PointCount();
    // FindNearestPoint runs only when the plot has points, so an empty plot leaves info5_ and the
    // value read-out unchanged.
    const std::int32_t nearest = points > 0 ? panel->FindNearestPoint(world.x) : 0;
    if (points > 0)
        info5_->setText(QString::number(nearest));

    SinglePlot::zoom_band_struct& band = panel->Band();
    if (band.dragging) {
        ycoord_->setText(Text(Utils::FormatPrintf(panel->ReadoutFormat(), world.y)));
        // DrawBand is called around the pointer update. The first call takes the band away at the
        // old pointer and the second draws it at the new one, so exactly one band stays on screen.
        panel->DrawBand();
        band.pointer = {x, y, world.x, world.y};
        panel->DrawBand();
    } else {
        bool named = false;
        if (!panel->Overlays().empty())
            NameOverlayUnderPointer(*panel, x, y, named);
        EraseCursor(*panel);
        if (!named) {
            panel->DrawCursor(x, y);
            cursorShown_ = true;
        }
        if (points > 0) {
            const single_plot_parms_struct& record = data_->Plots[static_cast<std::size_t>(plot)];
            // The active series is clamped into 0 to seriesCount_ - 1. For example, ActiveSeries 7
            // with 4 series reads series 3.
            const std::int32_t active = std::clamp(record.ActiveSeries, 0, seriesCount_ - 1);
            const plot_series_data_struct& data = panel->CurrentData();
            // A plot with no status array treats every point as POINT_USED.
            const std::int32_t status = data.status ? data.status[nearest] : POINT_USED;
            ycoord_->setText(Text(ReadoutValueText(status, data.values[active][nearest], panel->ReadoutFormat())));
        }
    }
    // The mark records where the line was drawn, so EraseCursor can draw over the same spot.
    // SetFresh(false) tells EraseCursor that the picture now carries that line.
    panel->CursorMark() = {plot, x, y};
    panel->SetFresh(false);
}

void TMultiplot::NameOverlayUnderPointer(SinglePlot& panel, std::int32_t x, std::int32_t y, bool& named)
{
    const std::vector<std::int32_t>& overlays = panel.Overlays();
    // The result k is -1 for nothing under the pointer, 0 for the panel's own plot, and j + 1 for
    // overlays[j]. DrawPlotSeries numbers the overlays the same way.
    const std::int32_t k =
        OverlayUnderPointer(PatchAround(panel.Picture(), x, y), static_cast<std::int32_t>(overlays.size()));
    if (k < 0) {
        hint_->Hide();
        return;
    }
    const std::int32_t namedPlot = k == 0 ? panel.PlotIndex() : overlays[static_cast<std::size_t>(k - 1)];
    // An overlay index outside 0 to plotCount_ - 1 gets an empty name rather than an out-of-range
    // read.
    const std::string name = namedPlot >= 0 && namedPlot < plotCount_ ? data_->PlotNames[static_cast<std::size_t>(namedPlot)] : "";
    hint_->ShowText(panel.mapToGlobal(QPoint(x, y)), name);
    named = true;
}

void TMultiplot::EraseCursor(SinglePlot& panel)
{
    const SinglePlot::cursor_mark_struct mark = panel.CursorMark();
    SinglePlot* marked = Panel(mark.plot);
    // A panel redrawn since the mark (Fresh) no longer shows the old line, so drawing it again
    // would add a line instead of removing one.
    if (!cursorShown_ || !marked || marked->Fresh())
        return;
    // Drawing the line a second time at the same point removes it, as for the XOR cursor.
    marked->DrawCursor(mark.x, mark.y);
    cursorShown_ = false;
}

void TMultiplot::PlotMouseDown(std::int32_t plot, Qt::MouseButton button, Qt::KeyboardModifiers, std::int32_t x,
                               std::int32_t y)
{
    SinglePlot* panel = Panel(plot);
    if (!panel)
        return;
    hoverPlot_ = plot;
    panel->SetSelected(true);
    UpdateInfoPanel(plot, true);
    if (plotListWindow_)
        plotListWindow_->SelectPlot(plot);
    // The line the last move drew at the press point goes; after the popup there is none.
    if (!popupShown_)
        panel->DrawCursor(x, y);
    // This is cleared after the check, so only the first press after a popup skips the erase.
    popupShown_ = false;

    if (button == Qt::RightButton) {
        ShowPopup(plot, x, y);
        return;
    }
    if (button == Qt::LeftButton) {
        const world_point_struct world = panel->PixelToWorld(x, y);
        ycoord_->setText(Text(Utils::FormatPrintf(panel->ReadoutFormat(), world.y)));
        SinglePlot::zoom_band_struct& band = panel->Band();
        // The press and the pointer start at the same point, so a click without a drag gives an
        // empty band, which EndBand rejects as too small.
        band.press = {x, y, world.x, world.y};
        band.pointer = band.press;
        if (zoomWindowBtn_->isChecked())
            panel->StartBand(colours_.grid);
    }
    UpdateNavigationButtons();
    SyncSeriesCheckBoxes(plot);
}

void TMultiplot::ShowPopup(std::int32_t plot, std::int32_t x, std::int32_t y)
{
    popupTitle_->setText(Text(data_->PlotNames[static_cast<std::size_t>(plot)]));
    // Not exec: the rows may be rebuilt while the menu is open.
    popup_->popup(Panel(plot)->mapToGlobal(QPoint(x, y)));
    popupShown_ = true;
}

void TMultiplot::PlotMouseUp(std::int32_t plot, Qt::MouseButton, Qt::KeyboardModifiers, std::int32_t x, std::int32_t y)
{
    SinglePlot* panel = Panel(plot);
    // A release ends a zoom band only if one is being dragged. Other releases do nothing.
    if (panel && panel->Band().dragging)
        EndBand(*panel, x, y);
}

void TMultiplot::EndBand(SinglePlot& panel, std::int32_t x, std::int32_t y)
{
    panel.EndBand();
    const SinglePlot::zoom_band_struct band = panel.Band();
    if (ZoomWindowLargeEnough(band.press, band.pointer)) {
        axis_ranges_struct ranges = panel.ZoomRanges();
        // ZoomWindowRanges may refuse the band. The ranges are then left alone and the row is not
        // redrawn.
        if (ZoomWindowRanges(ranges, band.press, band.pointer)) {
            panel.SetZoomRanges(ranges);
            DrawRow(panel.PlotIndex());
        }
        panel.DrawCursor(x, y);
    }
    // After a zoom the line is drawn twice and none is left; a small band leaves one.
    panel.DrawCursor(x, y);
}

void TMultiplot::PlotMouseLeave()
{
    hint_->Hide();
}
