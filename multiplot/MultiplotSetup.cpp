// Setting a Multiplot window up from its request, its palette file, and what the window stores and
// frees when it goes.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Guimediators.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Stringutils.h"
#include "multiplot/Colourswatch.h"
#include "multiplot/Multiplotparms.h"
#include "multiplot/Multiplotseries.h"
#include "multiplot/PrintPlotForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

// Lays the widget and everything inside it out at its present size, so that sizes can be read
// before the window is first shown.
void ActivateLayouts(QWidget* widget)
{
    // Recursion reaches every nested widget, so sizes read during set-up match the window's
    // present size.
    if (QLayout* layout = widget->layout())
        layout->activate();
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ActivateLayouts(child);
}

} // namespace

void TMultiplot::Initialise(const multiplot_parms_struct& request)
{
    TWaitCursor wait;
    // The window counts as open from here, whatever becomes of the set-up.
    openCounter_ = request.OpenCounter;
    const std::string problem = RequestProblem(request);
    // An invalid request throws before anything is taken. settingsLoaded_ is still false, so the
    // destructor saves nothing.
    if (!problem.empty())
        throw std::invalid_argument(problem);
    setUpInProgress_ = true;
    TakeRequest(request);
    SetUpPlots();
    showPlotStatus_ = request_.ShowPlotStatus;
    data_->OwnsData = request_.OwnsData;

    // Loading comes after TakeRequest, so stored settings override the request before the window
    // is placed with them.
    MultiplotParmsFile().Load(request_, PrimaryWorkArea(), Gui::FrameExtra(this));
    settingsLoaded_ = true;
    ApplyWindowPlacement();
    // The order is clamped into 1 to 25. For example, 30 becomes 25 and 0 becomes 1.
    polyOrderPosition_ = std::clamp(request_.DPolyOrder, 1, 25);
    polyDeltaBtn_->setText(QString::number(polyOrderPosition_));
    printDialog_ = new TPrintPlot(this);
    overlayKeyShown_ = false;
    polyOrder_ = 5;
    tableAndBitmapFolder_.clear();
    marginLeft_ = 15;
    marginBottom_ = 18;
    marginTop_ = plotNamesItem_->isChecked() ? 20 : 9;
    marginRight_ = 20;
    zoomFactor_ = 2.0;
    imageZoomed_ = false;
    firstVisiblePlot_ = 0;
    readoutFormat_ = "%.1f";
    xShowsShotPoints_ = true;
    lastReadoutShot_ = 0;
    unzoomedImageWidth_ = imageWidth_ = plotBox_->width() - 5;
    UpdateZoomLimit();
    plotsPerScreen_ = PlotsPerScreen(request_.NumVizPlots, plotCount_);
    // The per-screen menu items are numbered from one row, so the item index is plotsPerScreen_ -
    // 1.
    plotsPerScreenItems_[static_cast<std::size_t>(plotsPerScreen_ - 1)]->setChecked(true);
    // The height less 4 is split evenly among the rows on screen, as in FitRowsToPlotBox.
    rowHeight_ = (plotBox_->height() - 4) / plotsPerScreen_;
    currentPlot_ = 0;
    hoverPlot_ = 0;
    statusSeries_ = 0;
    allPointsSeries_ = MULTIPLOT_MAX_SERIES;
    SetUpColoursAndBoxes();
    SetUpScaleAndNominal();
    LoadPlotAttributes();
    data_->ExportFolder = request_.ExportFolder;
}

void TMultiplot::TakeRequest(const multiplot_parms_struct& request)
{
    request_ = request;
    log_.reset(request.Log);
    // The window takes the log. Nulling the copy in request_ leaves the unique_ptr as the only
    // owner.
    request_.Log = nullptr;
    freeHandedOver_ = request.OwnsData;
    setWindowTitle(QString::fromStdString(request_.Title));
    plotCount_ = request_.NumPlots;
    seriesCount_ = request_.NumSeries;
    numPoints_ = request_.NumPoints;
    numHighStatus_ = request_.NumHighStatus;
    plotStyle_ = request_.PlotStyle;
    zoomPoints_ = request_.ZoomPoints;
    data_->PlotNames = request_.PlotNames;
    for (std::int32_t p = 0; p < plotCount_; ++p)
        data_->PlotNames[static_cast<std::size_t>(p)] = Trim(data_->PlotNames[static_cast<std::size_t>(p)]);
    data_->SeriesNames = request_.SeriesNames;
    values_ = request_.Values;
    nominal_ = request_.Nominal;
    specLists_ = request_.Specs;
    shotLists_ = request_.Shots;
    sharedXAxis_ = request_.SharedXAxis;
    xSpan_ = request_.XSpan;
    showValueText_ = request_.ShowValueText;
    showShotText_ = request_.ShowShotText;
    xLabel_->setText(QString::fromStdString(request_.XAxisLabel));
    timeLabel_->setVisible(request_.TimeAvailable);
    timeValue_->setVisible(request_.TimeAvailable);

    // BuildMissingInputs makes the arrays the request leaves out. Made shots force a shared x axis
    // with one list.
    built_ = BuildMissingInputs(request_);
    if (built_.builtShots) {
        sharedXAxis_ = true;
        shotLists_.assign(1, built_.shots);
    }
    builtXPointers_.clear();
    for (std::vector<double>& x : built_.x)
        builtXPointers_.push_back(x.data());
    builtStatusPointers_.clear();
    for (std::vector<std::int32_t>& status : built_.status)
        builtStatusPointers_.push_back(status.data());
    xValues_ = request_.XValues ? request_.XValues : builtXPointers_.data();
    status_ = request_.Status ? request_.Status : builtStatusPointers_.data();
    xOffsets_ = request_.XOffset ? request_.XOffset : built_.xOffsets.data();
    maxLinePoints_ = request_.MaxLinePoints ? request_.MaxLinePoints : built_.maxLinePoints.data();
    // A zero x span falls back to the first plot's point count.
    if (xSpan_ == 0.0)
        xSpan_ = numPoints_[0];
    plots_.assign(static_cast<std::size_t>(plotCount_), nullptr);
}

void TMultiplot::SetUpPlots()
{
    data_->Plots.assign(static_cast<std::size_t>(plotCount_), single_plot_parms_struct{});
    for (std::size_t p = 0; p < data_->Plots.size(); ++p) {
        single_plot_parms_struct& plot = data_->Plots[p];
        single_plot_attribute_struct& a = plot.Attributes;
        // The scale mode is set to seriesCount_. SetUpScaleAndNominal lists the series first, so
        // with 3 series index 3 is "Fit".
        a.ScaleMode = seriesCount_;
        a.Min = -1000.0f;
        a.Max = 1000.0f;
        a.MeanRange = 100.0f;
        a.NominalRange = 100.0f;
        a.SelectedSeries = {0};
        plot.ActiveSeries = 0;
        plot.SeriesHistory.assign(static_cast<std::size_t>(seriesCount_), 0);
        if (p < request_.Markers.size())
            plot.Markers = request_.Markers[p];
    }
    data_->Overlays.assign(static_cast<std::size_t>(plotCount_), {});
    comparisonPlots_.assign(static_cast<std::size_t>(plotCount_), -1);
    // Only one plot, given by index, gets six decimals. An index out of range is ignored.
    if (request_.SixDecimalPlot >= 0 && request_.SixDecimalPlot < plotCount_)
        data_->Plots[static_cast<std::size_t>(request_.SixDecimalPlot)].SixDecimals = true;
}

void TMultiplot::SetUpColoursAndBoxes()
{
    colours_ = DefaultMultiplotColours(request_.AlternativeColours);
    seriesBox_->setVisible(seriesCount_ != 1);
    for (std::int32_t k = 0; k < seriesCount_; ++k) {
        auto* box = new MultiplotSeriesCheckBox(this, colours_.series[static_cast<std::size_t>(k)],
                                                data_->SeriesNames[static_cast<std::size_t>(k)], k, seriesCount_, seriesBox_);
        box->setObjectName(QString("SeriesCheckBox%1").arg(k));
        // Every box starts from BoxesChecked. The SeriesSelected entries then override the first
        // boxes, as many as both lists cover.
        box->selected = request_.BoxesChecked;
        box->setChecked(request_.BoxesChecked);
        box->editable = false;
        box->showRejected = false;
        checkBoxes_.push_back(box);
    }
    const std::size_t stated = std::min(request_.SeriesSelected.size(), checkBoxes_.size());
    bool anySelected = false;
    for (std::size_t k = 0; k < stated; ++k) {
        checkBoxes_[k]->selected = request_.SeriesSelected[k];
        anySelected = anySelected || request_.SeriesSelected[k];
    }
    // When nothing is selected, the first series is selected, so a plot always has one.
    if (!anySelected)
        checkBoxes_[0]->selected = true;

    for (std::int32_t k = 0; k < seriesCount_; ++k) {
        QAction* item = colourMenu_->addAction(QString::fromStdString(data_->SeriesNames[static_cast<std::size_t>(k)]));
        item->setData(k);
        colourMenuItems_.push_back(item);
    }
    const char* elements[] = {"Background", "Grid", "Cursor", "Nominal", "Interpolation", "Edit"};
    for (int i = 0; i < 6; ++i) {
        QAction* item = colourMenu_->addAction(elements[i]);
        // The colour menu data is the series index for series, then seriesCount_ + i for the fixed
        // elements. With 3 series, Background is 3 and Edit is 8.
        item->setData(seriesCount_ + i);
        colourMenuItems_.push_back(item);
    }

    if (!request_.PaletteFile.empty()) {
        std::error_code error;
        // An existing palette file is read. A missing one, or any other path, is created from the
        // current colours.
        if (std::filesystem::is_regular_file(request_.PaletteFile, error))
            ReadPalette(request_.PaletteFile);
        else
            WritePalette(request_.PaletteFile);
    }
}

void TMultiplot::SetUpScaleAndNominal()
{
    // The blocker stops the combo from signalling while it is refilled and set to "Fit".
    const QSignalBlocker blocker(scaleBy_);
    scaleBy_->clear();
    for (std::int32_t k = 0; k < seriesCount_; ++k)
        scaleBy_->addItem(QString::fromStdString(data_->SeriesNames[static_cast<std::size_t>(k)]));
    scaleBy_->addItem("Fit");
    scaleBy_->addItem("Min/max value");
    scaleBy_->addItem(QString::fromUtf8("Mean \u00B1 value"));
    scaleBy_->setCurrentIndex(seriesCount_);
    // The "Nominal" scale item exists only when nominal values are given. With spec lists alone,
    // the button turns the specs on instead.
    if (nominal_) {
        scaleBy_->addItem(QString::fromUtf8("Nominal \u00B1 value"));
        nominalBtn_->setEnabled(true);
    } else if (!specLists_.empty()) {
        nominalBtn_->setChecked(true);
        nominalBtn_->setEnabled(true);
        nominalBtn_->setToolTip("Plot Spec");
    } else {
        nominalBtn_->setChecked(false);
        nominalBtn_->setEnabled(false);
    }
}

void TMultiplot::ApplyWindowPlacement()
{
    const win_parms_struct& window = request_.Window;
    move(window.left, window.top);
    resize(window.width, window.height);
    // State 1, minimised, leaves the window state unchanged.
    if (window.state == 0)
        setWindowState(Qt::WindowNoState);
    else if (window.state == 2)
        setWindowState(Qt::WindowMaximized);
    ActivateLayouts(this);
}

std::int32_t TMultiplot::WindowStateCode() const
{
    // The codes are 1 for minimised, 2 for maximised and 0 otherwise, the same codes
    // ApplyWindowPlacement reads.
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

TMultiplot::~TMultiplot()
{
    qApp->removeEventFilter(this);
    // Settings are stored only by a window that read them, so that a failed set-up leaves them.
    if (settingsLoaded_) {
        request_.Window.state = WindowStateCode();
        // Geometry is taken only in the normal state, so a maximised or minimised window keeps its
        // last normal size and place.
        if (request_.Window.state == 0) {
            request_.Window.top = pos().y();
            request_.Window.left = pos().x();
            request_.Window.height = height();
            request_.Window.width = width();
        }
        StorePlotListState();
        request_.NumVizPlots = plotsPerScreen_;
        request_.DPolyOrder = polyOrderPosition_;
        MultiplotParmsFile().Save(request_);
    }
    // The panels go before the data they draw.
    qDeleteAll(plotContent_->findChildren<SinglePlot*>(Qt::FindDirectChildrenOnly));
    plots_.clear();
    data_->Plots.clear();
    // The handed-over arrays are freed only when the request gave ownership.
    if (freeHandedOver_)
        FreeHandedOverArrays(request_);
    // The open counter drops whether or not set-up succeeded, since Initialise set the pointer
    // before any check.
    if (openCounter_)
        --*openCounter_;
}

bool TMultiplot::ReadPalette(const std::string& path)
{
    // One byte more than a palette holds, so that a longer file shows.
    std::string bytes;
    std::string error;
    if (!Utils::ReadFileStart(path, PALETTE_FILE_SIZE + 1, bytes, error)) {
        ShowFileError(error);
        return false;
    }
    // A file whose size does not match a palette is rejected, and the colours keep their previous
    // state.
    if (!DecodePalette(bytes, colours_)) {
        ShowError(PaletteSizeErrorText(path), 1);
        return false;
    }
    // On success the boxes take the new series colours, and the path is remembered for saving.
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        checkBoxes_[i]->SetColour(colours_.series[i]);
    request_.PaletteFile = path;
    return true;
}

void TMultiplot::WritePalette(const std::string& path)
{
    // The boxes' colours are copied into colours_ first, so the file holds what the boxes show.
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        colours_.series[i] = checkBoxes_[i]->Colour();
    Utils::AtomicFile file(path, 0666);
    // Nothing is committed unless the write succeeds. On failure the remembered path is left as it
    // was.
    if (!file.Write(EncodePalette(colours_)) || !file.Commit()) {
        ShowFileError(file.Error());
        return;
    }
    request_.PaletteFile = path;
}
