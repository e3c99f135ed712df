// The Multiplot QC window: the plots of a request as a stack of rows, a few at a time, each row a
// plot panel with its axis strip; an info panel on the current plot; series and scale boxes; the
// tool bar and menus. A caller fills a multiplot_parms_struct, creates the window, calls
// Initialise and shows it; closing the window frees it.
#pragma once

#include "multiplot/Multiplotcolours.h"
#include "multiplot/Multiplotdefinitions.h"
#include "multiplot/Multiplotrequest.h"
#include "multiplot/Multiplotrows.h"
#include "multiplot/Overlaykey.h"
#include "multiplot/Plotlistwindow.h"
#include "multiplot/Plotnavigation.h"
#include "multiplot/Plotexport.h"
#include "multiplot/SinglePlot.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ColourSwatch;
class MultiplotSeriesCheckBox;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTimer;
class QToolButton;
class TPrintPlot;

namespace Gui {
class HintWindowMediator;
class UpDown;
} // namespace Gui

class TMultiplot : public QMainWindow, private PlotPanelHost, private TPlotListWindowObserver {
    Q_OBJECT
public:
    explicit TMultiplot(QWidget* owner);
    ~TMultiplot() override;

    // Sets the window up from the request (copied; the request may go once this returns). A request
    // outside RequestProblem's rules is refused with std::invalid_argument; its arrays then stay the
    // caller's, and the open counter it names is still decremented when the window is destroyed.
    void Initialise(const multiplot_parms_struct& request);
    void LoadPlotAttributes();

    // Fills the info panel for a plot; an index outside the plots is ignored.
    virtual void UpdateInfoPanel(std::int32_t plot, bool valid);
    // Makes the plot current and visible (the rows are built again when it is current already or
    // not visible).
    virtual void SelectPlot(std::int32_t index);
    // A new panel bound to the plot; a temporary one is returned unplaced for the caller to own.
    virtual SinglePlot* CreatePlot(std::int32_t plot, std::int32_t top, bool temporary, bool noComparison);
    // Frees, creates and draws the visible rows.
    virtual void RebuildPlots();
    void DrawRow(std::int32_t plot);
    void RedrawVisibleRows();
    // The boxes checked for the plot's selected series, without their click events.
    void SyncSeriesCheckBoxes(std::int32_t plot);
    // Every plot (or the current one) takes the series whose boxes are selected; then the rows are
    // redrawn.
    void ApplySeriesSelection(bool allPlots);
    roc_delta_flags_struct CurrentTransformFlags() const;
    bool ReadPalette(const std::string& path);
    void WritePalette(const std::string& path);

    // State, for the window's companions and tests.
    const multiplot_parms_struct& Request() const { return request_; }
    MultiplotData& Data() { return *data_; }
    std::int32_t PlotCount() const { return plotCount_; }
    std::int32_t SeriesCount() const { return seriesCount_; }
    std::int32_t CurrentPlot() const { return currentPlot_; }
    std::int32_t FirstVisiblePlot() const { return firstVisiblePlot_; }
    std::int32_t PlotsPerScreenShown() const { return plotsPerScreen_; }
    std::int32_t RowHeight() const { return rowHeight_; }
    std::int32_t ImageWidth() const { return imageWidth_; }
    bool SetUpInProgress() const { return setUpInProgress_; }
    bool AttributesLoaded() const { return attributesLoaded_; }
    std::int32_t RebuildCount() const { return rebuildCount_; }
    // The panel of a visible plot, or none.
    SinglePlot* Panel(std::int32_t plot) const;
    const multiplot_colours_struct& Colours() const { return colours_; }
    const std::vector<MultiplotSeriesCheckBox*>& CheckBoxes() const { return checkBoxes_; }
    const std::vector<QAction*>& ColourMenuItems() const { return colourMenuItems_; }
    const double* XValues(std::int32_t plot) const { return xValues_[plot]; }
    const std::int32_t* PointStatus(std::int32_t plot) const { return status_[plot]; }
    double XOffset(std::int32_t plot) const { return xOffsets_[plot]; }
    double XSpan() const { return xSpan_; }
    const std::vector<std::vector<shot_summary_struct>>& ShotLists() const { return shotLists_; }
    bool SharedXAxis() const { return sharedXAxis_; }
    std::int32_t MaxLinePoints(std::int32_t plot) const { return maxLinePoints_[plot]; }

    // ---- Printing, point tables, exports and the plot attribute store -------------------------
    // File > "&Print" (current false); File > "Print &Current" and PrintBtn (current true).
    void MainMenuFilePrintClick(bool current);
    void MainMenuFilePrinterSetupClick();
    // A point table of the current plot.
    virtual void ShowDataTable();
    void MainMenuFileSavePlotstoCSVClick();
    // The current plot's picture, or the window's client area, as a Windows bitmap file.
    void MainMenuFileSaveBitmapClick(bool wholeWindow);
    bool Printing() const { return printing_; }
    TPrintPlot* PrintDialog() const { return printDialog_; }

    // ---- Derived series, comparison and overlays, colours and palettes ----
    std::int32_t PolynomialOrder() const { return polyOrder_; }
    bool XShowsShotPoints() const { return xShowsShotPoints_; }
    std::int32_t ComparisonPlot(std::int32_t plot) const { return comparisonPlots_[static_cast<std::size_t>(plot)]; }

    // ---- Interaction: series boxes, plot list, overlay key, scale and zoom, read-out, navigation ----

    // The plot list reports a pick (the window shows that plot) or its closing.
    void PlotListRowSelected(std::int32_t index) override;
    void PlotListClosed() override;
    // Shows n rows (kept to 1 .. 10 and to the plot count) with the current plot among them.
    virtual void SetPlotsPerScreen(std::int32_t n);
    // Up or Left, Down or Right, Page Up, Page Down, Home and End (Qt key codes) move between the
    // plots as far as the navigation buttons allow; other keys do nothing.
    virtual void HandleNavigationKey(int key);
    // A click on a series check box once set-up is over: the current plot's selection follows the
    // boxes, and a newly checked series becomes its active series.
    virtual void SeriesCheckChanged(MultiplotSeriesCheckBox* box);
    // A click on the caption of a selected series makes it the current plot's active series.
    void SeriesCaptionClicked(const MultiplotSeriesCheckBox* box);
    // The mouse over a plot's panel, the pointer in the panel's pixels.
    virtual void PlotMouseMove(std::int32_t plot, std::int32_t x, std::int32_t y);
    virtual void PlotMouseDown(std::int32_t plot, Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x,
                               std::int32_t y);
    virtual void PlotMouseUp(std::int32_t plot, Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x,
                             std::int32_t y);
    virtual void PlotMouseLeave();
    void UpdateNavigationButtons();
    void PlotUp();
    void PlotDown();
    void PageUp();
    void PageDown();
    void ShowPlotList(bool show);
    void ShowOverlayKey();
    // The wheel over the window: steps of 120 units, positive away from the user.
    void MouseWheel(int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint globalPointer);

    // Scale and zoom.
    void SelectScaleClick();
    void ApplyScale(bool allPlots);
    void ZoomIn();
    void ZoomOut();
    void ZoomOriginal();
    // The widest image the zoom may make, never narrower than the unzoomed image.
    void UpdateZoomLimit();
    void AskZoomFactor();
    // One step of an axis zoom or pan button on the plot's panel (nothing without points).
    void ZoomStep(std::int32_t plot, std::int32_t code);
    // One wheel zoom step on the panel of the plot under the mouse, about the pointer.
    void WheelZoom(std::int32_t code, QPoint globalPointer);
    // Ends the current plot's axis zoom.
    void EndPlotZoom();

    std::int32_t HoverPlot() const { return hoverPlot_; }
    bool ImageZoomed() const { return imageZoomed_; }
    std::int32_t MaxImageWidth() const { return maxImageWidth_; }
    std::int32_t UnzoomedImageWidth() const { return unzoomedImageWidth_; }
    double ZoomFactor() const { return zoomFactor_; }
    bool CursorShown() const { return cursorShown_; }
    bool OverlayKeyShown() const { return overlayKeyShown_; }
    TPlotListWindow* PlotList() const { return plotListWindow_; }
    TPlotLegend* OverlayKey() const { return overlayKey_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PlotPanelHost: the panels' mouse.
    void PanelMouseMove(std::int32_t plot, std::int32_t x, std::int32_t y) override { PlotMouseMove(plot, x, y); }
    void PanelMouseDown(std::int32_t plot, Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x,
                        std::int32_t y) override
    {
        PlotMouseDown(plot, button, shift, x, y);
    }
    void PanelMouseUp(std::int32_t plot, Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x,
                      std::int32_t y) override
    {
        PlotMouseUp(plot, button, shift, x, y);
    }
    void PanelMouseLeave() override { PlotMouseLeave(); }
    void PanelZoomOut() override { EndPlotZoom(); }

    void WireInteraction();
    void WireZoomButtons();
    void WireNavigation();
    void WireMenus();
    // Frees, creates and draws the visible rows, keeping the horizontal scroll position.
    void RecreateVisibleRows();
    // The same; the scroll position then becomes scrollAfter of the one before.
    void RebuildRows(const std::function<std::int32_t(std::int32_t)>& scrollAfter);
    plot_rows_struct Rows() const;
    // No control keeps the focus, so that the keys reach the window.
    void ReturnFocusToForm();
    void SetImageZoomed(bool zoomed);
    void ChoosePlotsPerScreen(QAction* item);
    // Records whether the plot list is open, and where, for the settings; closes it.
    void StorePlotListState();
    void ShowPopup(std::int32_t plot, std::int32_t x, std::int32_t y);
    void EraseCursor(SinglePlot& panel);
    void NameOverlayUnderPointer(SinglePlot& panel, std::int32_t x, std::int32_t y, bool& named);
    void EndBand(SinglePlot& panel, std::int32_t x, std::int32_t y);
    // The key and wheel events of the whole window, seen before its controls take them.
    bool FilterKey(QObject* watched, QEvent* event);
    bool FilterWheel(QObject* watched, QEvent* event);

    std::int32_t maxImageWidth_ = 0;
    // Set by printing for the length of a print run: the read-out rests.
    bool printing_ = false;
    QPointer<TPlotListWindow> plotListWindow_;
    QPointer<TPlotLegend> overlayKey_;
    QTimer* zoomTimer_ = nullptr;
    std::int32_t zoomTimerTag_ = 0;
    int wheelRemainder_ = 0;
    QToolButton* zoomInBtn_ = nullptr;
    QToolButton* zoomOutBtn_ = nullptr;
    QToolButton* zoomOriginalBtn_ = nullptr;
    QToolButton* zoomWindowBtn_ = nullptr;
    QToolButton* upBtn_ = nullptr;
    QToolButton* downBtn_ = nullptr;
    QToolButton* pageUpBtn_ = nullptr;
    QToolButton* pageDownBtn_ = nullptr;
    QToolButton* viewListBtn_ = nullptr;
    QLabel* xcoord_ = nullptr;
    QLabel* ycoord_ = nullptr;
    QLabel* info5_ = nullptr;
    QWidget* scaleValuePanel_ = nullptr;
    QWidget* scaleMinMaxPanel_ = nullptr;
    QLabel* scaleByValueLabel_ = nullptr;
    QLineEdit* scaleByValue_ = nullptr;
    QLineEdit* scaleMin_ = nullptr;
    QLineEdit* scaleMax_ = nullptr;
    QAction* wheelPlotUpDownItem_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* popupTitle_ = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // PlotPanelHost
    const multiplot_colours_struct& PanelColours() const override { return colours_; }
    plot_view_options_struct PanelViewOptions() const override;
    const MultiplotData& PanelData() const override { return *data_; }
    std::int32_t PanelCurrentPlot() const override { return currentPlot_; }
    void PanelSelecting(SinglePlot& panel) override;
    void PanelSelected(SinglePlot& panel) override;
    void PanelHovered(std::int32_t plot) override { hoverPlot_ = plot; }
    plot_series_data_struct PanelPlotData(std::int32_t plot) const override;
    std::int32_t PanelPolynomialOrder() const override { return polyOrder_; }
    void PanelResetPlot(std::int32_t plot) override;

    void BuildForm();
    void BuildToolBar(QWidget* bar);
    void BuildInfoPanel();
    void BuildBottomBar(QWidget* bar);
    void BuildMenus();
    QToolButton* AddButton(QWidget* panel, const char* name, const char* hint, const QString& caption,
                           bool checkable = false);
    QLabel* AddInfoLabel(const char* name, const QString& caption, int x, int y, int width = -1);

    void TakeRequest(const multiplot_parms_struct& request);
    void SetUpPlots();
    void SetUpColoursAndBoxes();
    void SetUpScaleAndNominal();
    void ApplyWindowPlacement();
    plot_panel_binding_struct Binding(std::int32_t plot, bool temporary, bool noComparison) const;
    void FreeVisiblePanels();
    void BuildVisibleRows();
    // Data panels of the panel's overlay plots, whose value ranges widen the panel's.
    std::vector<std::unique_ptr<SinglePlot>> OverlayPanels(SinglePlot& panel);
    // The plot's selected series (its active series last) and then its overlays' series.
    void DrawPlotSeries(SinglePlot& panel, const std::vector<std::unique_ptr<SinglePlot>>& overlays);
    std::int32_t WindowStateCode() const;
    void FormShow();
    void FormResize();
    // The rows take the size of PlotBox (the image width unless zoomed, and the row height); the
    // rows are built again once the events in progress are done.
    void FitRowsToPlotBox();
    // The strip of y labels becomes as wide as the widest labels of the visible rows need, and at
    // least MIN_ORDINATE_WIDTH; when that changes its width, the rows are fitted to PlotBox again.
    void FitOrdinatePanel();
    void MainMenuFileExitClick();

    // ---- Derived series, comparison and overlays, colours and palettes ----
    // MultiplotDerived.cpp
    void ConnectDerivedControls();
    void Shot_TimeBtnClick();
    // sender: the derived-series button pressed, or PolyDeltaBtn for a release on the order's
    // up-down.
    void ROCDeltaBtnClick(QToolButton* sender);
    void DPolyOrderUpDownChangingEx(int direction);
    void DPolyOrderUpDownMouseUp();
    void EditPopupMenuResetClick();
    void ViewColourClick(std::int32_t tag);
    void MainMenuOptionsLoadPaletteClick();
    void MainMenuOptionsSavePaletteClick();
    std::vector<SinglePlot*> VisiblePanels() const;
    // "Singular matrix" once when one of the panels' last computation met a singular fit.
    static void ReportSingularFit(const std::vector<SinglePlot*>& panels);
    // MultiplotForm.cpp
    void PaintPlotBox(std::uint32_t colour);
    // MultiplotComparison.cpp
    void DeltaABBtnClick();
    void OverlayBtnClick();

    // The request's copy, which also carries the window's settings.
    multiplot_parms_struct request_;
    std::unique_ptr<MultiplotData> data_;
    std::unique_ptr<MultiplotLog> log_;
    std::unique_ptr<Gui::HintWindowMediator> hint_;

    // The plots' arrays: the request's, or built when it left them out.
    multiplot_built_inputs_struct built_;
    std::vector<double*> builtXPointers_;
    std::vector<std::int32_t*> builtStatusPointers_;
    const std::int32_t* numPoints_ = nullptr;
    const std::int32_t* maxLinePoints_ = nullptr;
    std::int32_t zoomPoints_ = 0;
    std::int32_t* numHighStatus_ = nullptr;
    const std::int32_t* plotStyle_ = nullptr;
    double* const* xValues_ = nullptr;
    double* const* const* values_ = nullptr;
    std::int32_t* const* status_ = nullptr;
    const double* nominal_ = nullptr;
    const double* xOffsets_ = nullptr;
    double xSpan_ = 0.0;
    std::vector<std::vector<PlotSpec>> specLists_;
    std::vector<std::vector<shot_summary_struct>> shotLists_;
    bool sharedXAxis_ = false;
    bool showValueText_ = false;
    bool showShotText_ = false;
    bool showPlotStatus_ = false;
    std::int32_t* openCounter_ = nullptr;
    // The handed-over arrays are freed with the window (taken over only by a valid request).
    bool freeHandedOver_ = false;
    bool settingsLoaded_ = false;
    std::vector<std::int32_t> comparisonPlots_;
    std::int32_t polyOrder_ = 5;
    std::int32_t polyOrderPosition_ = 5; // DPolyOrderUpDown's position, 1 .. 25
    std::int32_t statusSeries_ = 0;
    std::int32_t allPointsSeries_ = MULTIPLOT_MAX_SERIES;

    // Rows.
    std::int32_t plotCount_ = 0;
    std::int32_t seriesCount_ = 0;
    std::vector<SinglePlot*> plots_; // the panels of the visible plots
    std::int32_t plotsPerScreen_ = 1;
    std::int32_t firstVisiblePlot_ = 0;
    std::int32_t currentPlot_ = 0;
    std::int32_t hoverPlot_ = 0;
    std::int32_t rowHeight_ = 0;
    std::int32_t imageWidth_ = 0;
    std::int32_t unzoomedImageWidth_ = 0;
    bool imageZoomed_ = false;
    std::int32_t marginLeft_ = 15;
    std::int32_t marginRight_ = 20;
    std::int32_t marginTop_ = 20;
    std::int32_t marginBottom_ = 18;
    double zoomFactor_ = 2.0;
    bool xShowsShotPoints_ = true;
    std::string readoutFormat_ = "%.1f";
    std::int32_t lastReadoutShot_ = 0;
    multiplot_colours_struct colours_;
    bool setUpInProgress_ = false;
    bool attributesLoaded_ = false;
    bool cursorShown_ = false;
    bool popupShown_ = false;
    bool overlayKeyShown_ = false;
    std::string tableAndBitmapFolder_;
    std::int32_t lastWindowState_ = 0;
    bool wasMinimized_ = false;
    bool shown_ = false;
    bool resizeAttached_ = false;
    std::int32_t rebuildCount_ = 0;

    // Form.
    std::vector<MultiplotSeriesCheckBox*> checkBoxes_;
    std::vector<QAction*> colourMenuItems_;
    QToolButton* deltaBtn_ = nullptr;
    QToolButton* rocBtn_ = nullptr;
    QToolButton* accBtn_ = nullptr;
    QToolButton* polyDeltaBtn_ = nullptr;
    Gui::UpDown* dPolyOrderUpDown_ = nullptr;
    QToolButton* plotPointsBtn_ = nullptr;
    QToolButton* nominalBtn_ = nullptr;
    QScrollArea* plotBox_ = nullptr;
    QWidget* plotContent_ = nullptr;
    QWidget* ordinatePanel_ = nullptr;
    QScrollArea* info_ = nullptr;
    QWidget* infoContent_ = nullptr;
    QLabel* plotLabel_ = nullptr;
    ColourSwatch* activeColour_ = nullptr;
    QLabel* seriesType_ = nullptr;
    QLabel* xLabel_ = nullptr;
    QLabel* mean_ = nullptr;
    QLabel* stdev_ = nullptr;
    QLabel* label0_ = nullptr;
    QLabel* info0_ = nullptr;
    QLabel* infoNumObs_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* timeValue_ = nullptr;
    QGroupBox* seriesBox_ = nullptr;
    QToolButton* applySeriesAllBtn_ = nullptr;
    QGroupBox* scaleBox_ = nullptr;
    QComboBox* scaleBy_ = nullptr;
    QAction* gridLinesItem_ = nullptr;
    QAction* cursorHorizontalItem_ = nullptr;
    QAction* cursorVerticalItem_ = nullptr;
    QAction* plotNamesItem_ = nullptr;
    QAction* markersItem_ = nullptr;
    std::vector<QAction*> plotsPerScreenItems_;
    QMenu* colourMenu_ = nullptr;
    QAction* popupZoomOut_ = nullptr;
    QTimer* clock_ = nullptr;

    // ---- Derived series, comparison and overlays, colours and palettes ----
    QToolButton* shot_TimeBtn_ = nullptr;
    std::uint32_t lastChosenColour_ = 0; // the colour dialog starts with it

    // ---- Printing, point tables, exports and the plot attribute store -------------------------
    struct print_run_struct {
        QString title;
        std::vector<std::int32_t> plots; // selected, in plot order
        std::int32_t rows = 1;
        std::int32_t columns = 1;
        std::int32_t orientation = 0; // 0 portrait, 1 landscape
    };
    void PrintPlots(const print_run_struct& run);
    void PrintPlot(Gui::Canvas& canvas, std::int32_t plot, std::int32_t x0, std::int32_t y0, std::int32_t width,
                   std::int32_t height);
    void FormClose();
    // What the exports read of a panel's plot.
    plot_export_source_struct ExportSource(const SinglePlot& panel) const;
    // A panel drawn for a plot that is not visible, as its row would be.
    std::unique_ptr<SinglePlot> ExportPanel(std::int32_t plot);
    // The plots the user chooses for the CSV export; false when the choice is cancelled.
    bool ChooseCsvPlots(std::vector<std::int32_t>& chosen);
    // The bitmap export: the file asked for, then the current plot's picture or the window's.
    void SaveBitmap(bool wholeWindow);

    TPrintPlot* printDialog_ = nullptr;
    std::int32_t printRows_ = 1;
    std::int32_t printColumns_ = 1;
    std::int32_t printOrientation_ = 0;
};
