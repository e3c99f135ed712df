// Taking numbers and pictures out of a Multiplot window: the point table of the current plot, the
// CSV export of chosen plots and the bitmap export of the current plot or of the window.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Textfilewriter.h"
#include "multiplot/DataTableForm.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

bool IsExistingFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

plot_export_source_struct TMultiplot::ExportSource(const SinglePlot& panel) const
{
    const std::int32_t plot = panel.PlotIndex();
    const plot_series_data_struct& data = panel.CurrentData();
    plot_export_source_struct source;
    source.plotName = data_->PlotNames[static_cast<std::size_t>(plot)];
    source.seriesNames.assign(data_->SeriesNames.begin(), data_->SeriesNames.begin() + seriesCount_);
    source.x = data.x;
    source.values = data.values;
    // The status of the request's points, also under a derived series.
    source.status = status_[plot];
    source.pointCount = std::min(data.pointCount, numPoints_[plot]);
    source.shots = panel.Shots();
    source.xOffset = panel.XOffset();
    source.labelFormat = panel.LabelFormat();
    source.xShowsShotPoints = xShowsShotPoints_;
    return source;
}

// ---- Point table -----------------------------------------------------------------------------

void TMultiplot::ShowDataTable()
{
    TWaitCursor wait;
    SinglePlot* panel = Panel(currentPlot_);
    if (!panel)
        return;
    auto* table = new TDataTable(this);
    table->initialPath = tableAndBitmapFolder_;
    table->setWindowTitle(QString::fromStdString(
        DataTableCaption(plotLabel_->text().toStdString(), info0_->text().toStdString(), CurrentTransformFlags())));
    table->SetTable(PointTable(ExportSource(*panel), AxisName(xLabel_->text().toStdString())));

    table->FitWidthToColumns();
    const QRect frame = frameGeometry();
    table->move(frame.right() + 1 - table->frameGeometry().width(), table->y());
    // The cursor line goes before the table covers the window.
    EraseCursor(*panel);
    // The point last read out is the first row shown.
    const auto* pointRead = findChild<QLabel*>("Info5");
    table->ShowFromPoint(pointRead ? Utils::LeadingInteger(pointRead->text().toStdString()) : 0);
    table->show();
}

// ---- CSV export ------------------------------------------------------------------------------

bool TMultiplot::ChooseCsvPlots(std::vector<std::int32_t>& chosen)
{
    TPlotListWindow list(this, nullptr, "Select Plots to Save");
    if (IsWindowRectOnScreen(request_.PlotListWindow, true))
        RestoreWinParms(&list, request_.PlotListWindow);
    else
        list.move(pos());
    const std::size_t count = std::min(data_->PlotNames.size(), static_cast<std::size_t>(std::max(plotCount_, 0)));
    std::vector<std::string> names(data_->PlotNames.begin(), data_->PlotNames.begin() + static_cast<std::ptrdiff_t>(count));
    list.SetPlotNames(names, currentPlot_);
    list.EnableMultiSelect();
    if (Gui::ExecModal(list) != QDialog::Accepted)
        return false;
    chosen = list.GetSelectedIndices();
    return true;
}

std::unique_ptr<SinglePlot> TMultiplot::ExportPanel(std::int32_t plot)
{
    SinglePlot*& slot = plots_[static_cast<std::size_t>(plot)];
    slot = CreatePlot(plot, 0, false, false);
    DrawRow(plot);
    std::unique_ptr<SinglePlot> panel(slot);
    slot = nullptr;
    panel->hide();
    return panel;
}

void TMultiplot::MainMenuFileSavePlotstoCSVClick()
{
    TWaitCursor wait;
    std::vector<std::int32_t> chosen;
    if (!ChooseCsvPlots(chosen))
        return;
    std::string path = ProposedCsvPath(data_->ExportFolder, windowTitle().toStdString());
    Gui::FileDialogParms parms;
    parms.title = "Select CSV File Path";
    parms.initialFolder = data_->ExportFolder;
    parms.useFileName = true;
    if (!RunSaveDialog(parms, path))
        return;
    // The dialog asked about the name chosen; a name the extension changes is asked about here.
    const std::string confirmed = path;
    path = EnsureExtension(path, "csv");
    if (!CheckFileKind(path))
        return;
    if (path != confirmed && IsExistingFile(path) && ShowWarning(path + "\n\nOverwrite existing file?", 4) != 6)
        return;

    Utils::TextFileWriter file;
    const auto reportFailure = [&] { ShowError("Unable to write to file:\n\n" + path + "\n\n" + file.Error(), 0); };
    if (!file.Open(path, false)) {
        reportFailure();
        return;
    }
    // The time column comes with X=Time up (its button is always enabled).
    const bool timeColumn = xShowsShotPoints_;
    const std::vector<std::string> series(data_->SeriesNames.begin(), data_->SeriesNames.begin() + seriesCount_);
    file.Write(CsvHeaderLine(AxisName(xLabel_->text().toStdString()), timeColumn, series));
    std::string lines;
    for (std::int32_t plot : chosen) {
        std::unique_ptr<SinglePlot> own;
        const SinglePlot* panel = Panel(plot);
        if (!panel) {
            own = ExportPanel(plot);
            panel = own.get();
        }
        lines.clear();
        AppendCsvLines(lines, ExportSource(*panel), timeColumn);
        file.Write(lines);
        if (file.Failed())
            break;
    }
    if (!file.Close())
        reportFailure();
}

// ---- Bitmap export ---------------------------------------------------------------------------

void TMultiplot::MainMenuFileSaveBitmapClick(bool wholeWindow)
{
    // Drawing the picture can meet a maths error, which ends the export in the exception box.
    Gui::RunEndingMathErrors([this, wholeWindow] { SaveBitmap(wholeWindow); });
}

void TMultiplot::SaveBitmap(bool wholeWindow)
{
    QFileDialog dialog(this, "Save Active Plot");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("Windows Bitmap (*.bmp)");
    dialog.setDefaultSuffix("bmp");
    PrepareSaveDialog(dialog, tableAndBitmapFolder_, "");
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return;
    const std::string path = answer.files.front().toStdString();
    if (!CheckFileKind(path))
        return;
    TWaitCursor wait;
    QImage picture;
    if (wholeWindow)
        picture = centralWidget()->grab().toImage();
    else if (const SinglePlot* panel = Panel(currentPlot_))
        picture = panel->Picture();
    // A bitmap that cannot be encoded or written ends the action in the exception box, with the
    // file-error text.
    std::string error;
    if (!Gui::SaveBitmapFile(picture, path, error))
        Gui::ShowExceptionBox(error);
}
