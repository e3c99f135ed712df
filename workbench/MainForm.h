// The main window: every page of the workbench (Setup, Text Header, Bin Header, Trace Header,
// Trace Data, Plot, Export, Import, QC) lives on it and every other window is opened from it. It
// owns the SEG-Y reader, the table of trace-header definitions, the project's working and saved
// parameter records and the per-run data of the pages.
//
// The class is split by topic: MainForm.cpp (life cycle), MainFormProject.cpp (projects) and one
// file per page for the page's controls and handlers.
#pragma once

#include "framework/app/Appdefinitions.h"
#include "framework/app/Datetime.h"
#include "framework/gui/Guimediators.h"
#include "segy/Domaindefinitions.h"
#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"
#include "workbench/Csvexport.h"
#include "workbench/Longrun.h"
#include "workbench/Pickcomparison.h"
#include "workbench/Pickimport.h"
#include "workbench/Plotfilters.h"
#include "workbench/Plotgeometry.h"
#include "workbench/Plotrender.h"
#include "workbench/Traceinforeadout.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;
class SEGYReader;

namespace App {
class Settings;
}
namespace Gui {
class PageControl;
class StringGrid;
class UpDown;
enum class ScrollCode;
} // namespace Gui

class ColourPanel;
class PlotImageView;
class RadioGroup;
class TSearch;
class TTraceInfo;
struct export_run_struct;

// Product constants of the main window.
inline constexpr const char* PRODUCT_CODE = "Quorvy";
inline constexpr int MAX_RECENT_PROJECTS = 10;
inline constexpr int PLOT_PANEL_COUNT = 8;
inline constexpr int PLOT_PANEL_HEADER_HEIGHT = 21;
inline constexpr int ANNOTATION_LABEL_COUNT = 6;
// The column of annotation names over the time axis: its narrowest width, and the room left on
// either side of the widest name.
inline constexpr int PLOT_ANNOTATION_COLUMN_WIDTH = 2 * PLOT_TIME_AXIS_WIDTH;
inline constexpr int ANNOTATION_NAME_GAP = 2;

// The plot panels, in the order of their header buttons' tags.
enum PlotPanel { PanelDisplay, PanelAgc, PanelFilter, PanelFilter1, PanelFilter2, PanelFilter3, PanelFbPick, PanelLmo };

class TMain : public QMainWindow, public Gui::RecentMenuMediator::Observer, public Gui::HelpMenuMediator::Observer {
    Q_OBJECT
public:
    // arguments: the command line after the program's name; the first names a project to open.
    explicit TMain(const std::vector<std::string>& arguments, QWidget* parent = nullptr);
    ~TMain() override;

    // ---- Life cycle (MainForm.cpp) -------------------------------------------------------------

    void UpdateCaption();
    void OpenStartupProject(const std::string& lastProject);
    void MainMenuFileExitClick();
    // Has the plot follow the visible plot area and records the window's size for its stored
    // placement.
    void FormResize();
    // The display order becomes the identity over trace count + 1 entries.
    void ResetTraceOrder();
    // Frees the imported picks and the display order.
    void ReleaseTraceData();
    // Gives up the main window's hold on the last comparison result, which a Multiplot window that
    // shows it keeps until it closes, and frees the results no window shows any more.
    void ReleasePickComparison();
    void StartupTimerTimer();
    void RunScheduledUpdateCheck(App::Settings& settings);
    void RunManualUpdateCheck();
    void MainMenuToolsOptionsClick();
    void OnOnlineServices() override;
    void OnAbout() override;
    void OnCheckForUpdates() override;

    // ---- Projects (MainFormProject.cpp) --------------------------------------------------------

    // Loads the named project; false, with nothing changed and the file-error text in error, when
    // its parameter file cannot be read.
    bool LoadProject(const std::string& name, std::string& error);
    // Saves the current project; a failure is reported to the user.
    bool SaveProject();
    void ParametersToControls();
    void SetProjectDefaults();
    // sender: the menu item, or null at start-up (then no question is asked).
    bool NewProject(const QObject* sender = nullptr);
    bool OpenProjectWithDialog(const QObject* sender);
    bool OnRecentFileSelected(const std::string& name) override;
    // Saves (when asked to and a project is current), closes the SEG-Y file and releases the
    // per-trace data; false when the save failed.
    bool CloseCurrentProject(bool save);
    void MainMenuFileNewProjectClick();
    void MainMenuFileOpenProjectClick();
    void MainMenuFileSaveProjectClick();
    void MainMenuFileSaveProjectAsClick();

    // ---- Pages: operations that other pages call --------------------------------------------

    // Opens the file that the Setup page names and shows it on every page; a file that cannot be
    // opened is said so, and the pages then show none.
    void OpenSEGYFile();
    // The reader lets its file go and the pages that showed it are emptied.
    void CloseSEGYFile();
    // Reads the binary header, shows it and resets what depends on the trace count.
    void ShowBinaryHeader();
    void BuildTraceHeaderGrid();
    void FillHeaderFieldLists();
    bool LoadTraceHeader(int trace, int slot, bool readAll);
    bool LoadTraceSamples(int trace, int slot);
    // Reads every header of the traces first..last into its own slot, showing a progress window.
    void ReadAllTraceHeaders(int first, int last);
    // Reads again the header of every trace slot that holds a trace record.
    void RereadCachedHeaders();
    // The QC page's trace range when it is unset: 1 .. the trace count.
    void DefaultPickCompareRange();

    // Handlers of the Setup, Trace Header and Trace Data pages and of the page control.
    void BrowseSEGYFileBtnClick();
    void SampleFormatChange(int index);
    void ApplyRecordLengthBtnClick();
    void BigEndianClick();
    void TraceHeaderSetEditText();
    void TraceHeaderClick();
    void TraceHeaderTopLeftChanged();
    void THDataTypeListChange();
    void ApplyTHEditsBtnClick();
    void UndoTHEditsBtnClick();
    void AddNewParameter1Click();
    void DeleteCurrentParameter1Click();
    void TraceNumberChange();
    void PrevNextTraceChangingEx(int direction);
    // Leaving the current page; false keeps it.
    bool PageControl1Changing();
    void PageControl1Change(int index);
    void FillSearchConditions();
    void SPSTypeSelectorChange();
    void FillTraceInfoRows();
    bool RedrawPlot();
    // The annotation fields' names over the time axis, in a column wide enough for the widest.
    void ShowAnnotationNames();
    void LayoutPlotImages();
    void ApplyCentreTrace();
    static std::string FormatGainText(double gain);
    void ApplyPlotDisplaySettings(const QObject* sender);
    void SnapDisplayInterval();
    void FilterChange(int slot);
    void FiltApplyBtnClick();
    void PlotParmBtnClick(int tag);
    void UseTraceSortingClick();
    void ApplySortBtnClick();

    // ---- Plot (MainFormPlot.cpp: panels; MainFormPlotView.cpp: picture and interaction) -------

    void HighlightTrace(int position, bool highlighted);
    void DrawCursorMarker(int position, int sample);
    // Mouse events of the picture, in picture coordinates.
    void ImageMouseDown(Qt::MouseButton button, int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void ImageScrollBarScroll(Gui::ScrollCode code, int position);
    void ZoomExtentsBtnClick();
    // The plot laid out and drawn again for the visible plot area's size, when the area has taken
    // a size that the picture does not have yet (the window's or the page's layout changed).
    void FollowPlotArea();
    // The up-down controls of the Display and AGC panels (direction +1 up, -1 down).
    void GainChangingEx(int direction);
    void TracePitchChangingEx(int direction);
    void TracesChangingEx(int direction);
    void TracePageChangingEx(int direction);
    void TimeChangingEx(int direction);
    void SampleChangingEx(int direction);
    void AGCGateChangingEx(int direction);
    void AGCLevelChangingEx(int direction);
    void AGCFactorChangingEx(int direction);
    void AGCGateEditKeyPress();
    void AGCLevelEditKeyPress();
    void AGCFactorEditKeyPress();
    void FilterParameterKeyPress();
    void PlotFBPicksClick();
    void PlotExtPicksClick();
    void PlotFBApplyBtnClick();
    void ApplyLMOClick();
    void FillBtnClick();
    void PolarityBtnClick();
    void TimeLinesBtnClick();
    void SetupColourClick(ColourPanel* swatch);

    // Control handlers that a refresh of the controls runs.
    void SEGYFileChange();
    void CGGVClick();
    void RecordLengthEditChange();
    void ExportFileChange();
    void ExportFormatClick();
    void ExportHeaderRowClick();
    void ExportAppendClick();
    void ExportSPSSourceClick();
    void FromTraceChange(QLineEdit* edit);
    void ImportFileChange();
    void PickScaleChange();
    void ImportFormatClick();
    void InterTraceClick();
    void AGCClick();
    void FilterMPClick();
    void FilterOnClick();
    void NoiseWinFixedClick();
    void FBConstrainVelocityClick();

    // ---- Trace attributes, sorting and annotation, search, concatenation ------------------------
    // (MainFormTraceInfo.cpp, MainFormSorting.cpp, MainFormSearch.cpp, MainFormUtilities.cpp)

    // The attributes of the trace at display position p and sample s in the trace attribute
    // window and the status bar.
    void ShowCursorReadout(int position, int sample);
    void ApplyAnnotationBtnClick();
    // The context menu's Delete: clears the current row of the key grid touched last.
    void DeleteListItemClick();
    void MainMenuSearchSearchClick();
    // Find Next of the search window.
    void FindNextTrace();
    void ConcatenateV1Click();

    TTraceInfo* TraceInfo = nullptr;
    TSearch* Search = nullptr;
    std::array<QLabel*, STATUS_PANEL_COUNT> StatusPanels{};
    QPushButton* ApplyAnnotationBtn = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuDelete = nullptr;

    // ---- Long runs, Export, SPS and Import (MainFormLongRun.cpp, MainFormExport.cpp,
    //      MainFormExportRun.cpp, MainFormImport.cpp) --------------------------------------------

    // Export, import and pick comparison: which one runs, and the stop asked of it.
    LongRunGuard& LongRun() { return longRun_; }
    // Asks the running operation's stop question ("Stop export?" ...); Yes asks the run to stop.
    bool AskToStopLongRun();
    // True, after telling the user, while a long run is active: an action that would free or
    // replace what the run reads must not go on.
    bool RefusedDuringLongRun();
    // At the very end of a run's handler: closes the window when that was asked during the run.
    void CloseIfAskedDuringRun();

    // The field lists of both pages (list: either list of the page's pair).
    void RebuildFieldIndexes(QListWidget* list);
    void SortAvailableList(QListWidget* list);
    void OutputFieldListDblClick(QListWidget* list);
    bool OutputFieldListDragOver(QListWidget* target, QListWidget* source);
    void OutputFieldListDragDrop(QListWidget* target, QListWidget* source, QPoint point);
    void OutputFieldListKeyUp(QListWidget* list, int key, Qt::KeyboardModifiers modifiers);
    void InputFieldListDblClick(QListWidget* list);
    bool InputFieldListDragOver(QListWidget* target, QListWidget* source);
    void InputFieldListDragDrop(QListWidget* target, QListWidget* source, QPoint point);
    void InputFieldListKeyUp(QListWidget* list, int key, Qt::KeyboardModifiers modifiers);

    // Export.
    void BrowseExportFileBtnClick();
    void ExportDataBtnClick();
    // The SPS mapping grid (row: 1 to 14).
    void SPSGridSelectCell(int row);
    void SPSHeaderListSelect(int index);
    void SPSHeaderListKeyDown(int key);
    void SPSGridKeyDown(int key);
    void SPSGridSetEditText(int row, const QString& text);
    void ClearSPSMapping();

    // Import.
    void AddSkipFieldEntry();
    void SkipInputFieldBtnClick();
    void BrowseImportFileBtnClick();
    void ViewImportFileClick();
    void ImportDataBtnClick();
    void PurgeImportBtnClick();
    // Matches the trace held in the slot to an imported record.
    void AttachImportedPick(int slot);

    // ---- QC (MainFormQC.cpp) ----------------------------------------------------------------------

    // Compute: compares the computed with the imported picks over the trace range; while a
    // comparison runs, the stop question.
    void PickCompareBtnClick();
    // Opens a Multiplot window on the last comparison's result.
    void PickComparePlotBtnClick();

    // ---- State --------------------------------------------------------------------------------

    trazel_parm_struct& Parameters() { return parms_; }
    const trazel_parm_struct& SavedParameters() const { return savedParms_; }
    bool ProjectChanged() const { return parms_ != savedParms_; }
    const std::string& ProjectName() const { return projectName_; }
    const std::string& ProjectRoot() const { return projectRoot_; }
    bool Loading() const { return loading_; }
    const win_parms_struct& Placement() const { return winParms_; }
    trace_header_def_table& Definitions() { return *definitions_; }
    SEGYReader& Reader() { return *reader_; }
    Gui::RecentMenuMediator& RecentProjects() { return *recentMenu_; }
    const std::vector<int>& TraceOrder() const { return traceOrder_; }
    ImportedPickStore& ImportedPicks() { return importedPicks_; }
    pick_comparison_struct* PickComparison() { return comparison_.get(); }
    // Results replaced while a window still showed them.
    std::size_t ReleasedPickComparisonCount() const { return releasedComparisons_.size(); }
    const plot_view_struct& PlotView() const { return view_; }
    const plot_zoom_struct& PlotZoom() const { return zoom_; }
    const plot_hover_struct& PlotHover() const { return hover_; }
    const plot_pictures_struct& PlotPictures() const { return pictures_; }
    int CursorTrace() const { return cursorTrace_; }
    const std::array<filter_struct, FILTER_KINDS.size()>& FilterDescriptions() const { return filters_; }
    QTimer& StartupTimer() { return startupTimer_; }
    int PanelHeight(int panel) const { return panelHeights_[static_cast<std::size_t>(panel)]; }

    // ---- Menus ----------------------------------------------------------------------------------

    QMenu* MainMenuFileMenu;
    QAction* MainMenuFileNewProject;
    QAction* MainMenuFileOpenProject;
    QAction* MainMenuFileSaveProject;
    QAction* MainMenuFileSaveProjectAs;
    QMenu* MainMenuFileRecentProjects;
    QAction* MainMenuFileExit;
    QMenu* MainMenuSearchMenu;
    QAction* MainMenuSearchSearch;
    QMenu* Utilities1;
    QAction* ConcatenateV1;
    QMenu* MainMenuToolsMenu;
    QAction* MainMenuToolsOptions;
    QMenu* MainMenuHelpMenu;

    // ---- Pages ----------------------------------------------------------------------------------

    Gui::PageControl* PageControl1;
    QWidget* SetupSheet;
    QWidget* TextHeaderSheet;
    QWidget* BinHeaderSheet;
    QWidget* TraceHeaderSheet;
    QWidget* TraceDataSheet;
    QWidget* PlotSheet;
    QWidget* ExportSheet;
    QWidget* ImportSheet;
    QWidget* QCSheet;
    QFrame* ProgressPanel;
    QProgressBar* ProgressBar1;

    // Setup.
    QLineEdit* SEGYFile;
    QPushButton* BrowseSEGYFileBtn;
    QLabel* FileFormatLabel;
    QLabel* NumExtHeadersInFileLabel;
    QLabel* NumTracesInFileLabel;
    QComboBox* SampleFormat;
    QLineEdit* RecordLengthEdit;
    QPushButton* ApplyRecordLengthBtn;
    QCheckBox* CGGV;
    QCheckBox* BigEndian;
    QGroupBox* TraceAnnotationGroup;
    Gui::StringGrid* AnnotationGrid;
    QComboBox* AnnotationHeaderList;
    QGroupBox* TraceSortingGroup;
    Gui::StringGrid* SortGrid;
    QComboBox* SortHeaderList;
    QPushButton* ApplySortBtn;
    QCheckBox* UseTraceSorting;
    ColourPanel* FillColour;
    ColourPanel* TraceColour;
    ColourPanel* InternalPickColour;
    ColourPanel* ExternalPickColour;

    // Text Header, Bin Header, Trace Header, Trace Data.
    QPlainTextEdit* Header;
    Gui::StringGrid* BinHeader;
    Gui::StringGrid* TraceHeader;
    QComboBox* THDataTypeList;
    QPushButton* NewTHBtn;
    QPushButton* DeleteTHBtn;
    QPushButton* ApplyTHEditsBtn;
    QPushButton* UndoTHEditsBtn;
    QWidget* TraceNumberPanel;
    QLineEdit* TraceNumber;
    Gui::UpDown* PrevNextTrace;
    Gui::StringGrid* TraceData;

    // Plot: toolbar, picture area and the parameter panels.
    QToolButton* PanBtn;
    QToolButton* ZoomWindowBtn;
    QToolButton* ZoomExtentsBtn;
    QToolButton* FillBtn;
    QToolButton* PolarityBtn;
    QToolButton* TimeLinesBtn;
    QToolButton* TraceInfoBtn;
    QWidget* AnnotationPanel;
    PlotImageView* Xbase; // the annotation band
    PlotImageView* Ybase; // the time axis
    PlotImageView* ImageBase;
    QScrollBar* ImageScrollBar;
    QLabel* ScrollBarText;
    QScrollArea* PlotParmsScrollBox;
    std::array<QFrame*, PLOT_PANEL_COUNT> PlotPanels{};
    std::array<QToolButton*, PLOT_PANEL_COUNT> PlotPanelButtons{};
    QToolButton* PlotFilterParmsBtn;
    QFrame* FilterGeneralPanel;
    // Display.
    QLineEdit* GainEdit;
    QLineEdit* TracesPerCmEdit;
    QLineEdit* TracesPerPageEdit;
    QLineEdit* TimeEdit;
    QLineEdit* SampleIntervalEdit;
    QLineEdit* DisplayTrace;
    QCheckBox* InterTrace;
    QPushButton* DisplayApplyBtn;
    Gui::UpDown* Gain;
    Gui::UpDown* TracePitch;
    Gui::UpDown* Traces;
    Gui::UpDown* TracePage;
    Gui::UpDown* Time;
    Gui::UpDown* Sample;
    // AGC.
    QCheckBox* AGC;
    QLineEdit* AGCGateEdit;
    QLineEdit* AGCLevelEdit;
    QLineEdit* AGCFactorEdit;
    Gui::UpDown* AGCGate;
    Gui::UpDown* AGCLevel;
    Gui::UpDown* AGCFactor;
    // Filter.
    QCheckBox* FilterOn;
    QLineEdit* FilterLength;
    QCheckBox* FilterMP;
    QPushButton* FilterApplyBtn;
    std::array<QComboBox*, FILTER_SLOTS> FilterCombos{}; // Filter1, Filter2, Filter3
    // Filt11 .. Filt36: slot s, row k at [s][k], with their labels.
    std::array<std::array<QLineEdit*, FILTER_SLOT_PARAMETERS>, FILTER_SLOTS> FilterEdits{};
    std::array<std::array<QLabel*, FILTER_SLOT_PARAMETERS>, FILTER_SLOTS> FilterLabels{};
    std::array<QPushButton*, FILTER_SLOTS> FiltApplyBtns{}; // Filt1ApplyBtn .. Filt3ApplyBtn
    // FB Pick.
    QCheckBox* PlotFBPicks;
    QCheckBox* PlotExtPicks;
    QCheckBox* NoiseWinFixed;
    QLineEdit* FBNoiseWindow;
    QLineEdit* FBSignalWindow;
    QLineEdit* FBMinSNRatio;
    QLineEdit* FBMinTime;
    QLineEdit* FBMaxTime;
    QCheckBox* FBConstrainVelocity;
    QLineEdit* FBMinVelocity;
    QLineEdit* FBMaxVelocity;
    QPushButton* PlotFBApplyBtn;
    // LMO.
    QCheckBox* ApplyLMO;
    QLineEdit* LMOVelocity;
    QLineEdit* LMOOffset;
    QPushButton* PlotLMOApplyBtn;

    // Export.
    QLineEdit* ExportFile;
    RadioGroup* ExportFormat;
    QWidget* ExportFreePanel;
    QWidget* ExportSPSPanel;
    QListWidget* OutputFieldList;
    QListWidget* OutputList;
    QCheckBox* ExportHeaderRow;
    QCheckBox* ExportAppend;
    QLineEdit* ExportFromTrace;
    QLineEdit* ExportToTrace;
    QPushButton* BrowseExportFileBtn;
    QPushButton* ExportDataBtn;
    QProgressBar* ExportProgressBar;
    QLabel* ExportTime;
    QCheckBox* ExportSPSSource;
    QCheckBox* ExportSPSReceiver;
    QCheckBox* ExportSPSRelation;
    QComboBox* SPSTypeSelector;
    Gui::StringGrid* SPSGrid;
    QComboBox* SPSHeaderList;

    // Import.
    QLineEdit* ImportFile;
    QPushButton* BrowseImportFileBtn;
    QPushButton* ViewImportFile;
    RadioGroup* ImportFormat;
    QPlainTextEdit* ImportPickMemo;
    QWidget* ImportPickPanel;
    QListWidget* InputFieldList;
    QListWidget* InputList;
    QPushButton* SkipInputFieldBtn;
    QLineEdit* PickScale;
    QPushButton* ImportDataBtn;
    QProgressBar* ImportProgressBar;
    QPushButton* PurgeImportBtn;

    // QC.
    QGroupBox* PickCompareGroup;
    QLineEdit* PickCompareFromTrace;
    QLineEdit* PickCompareToTrace;
    QPushButton* PickCompareBtn;
    QPushButton* PickComparePlotBtn;

signals:
    // A redraw of the plot showed its new picture.
    void PlotRedrawn();

protected:
    // Closing: the unsaved-changes question (FormCloseQuery).
    void closeEvent(QCloseEvent* event) override;
    // The mouse wheel does nothing anywhere on the window (FormMouseWheelDown, FormMouseWheelUp).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // FormResize, until closing has begun.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Construction of the window's parts.
    void BuildMenus();
    void BuildPages();
    // A new page at the end of the page control.
    QWidget* AddPage(const char* caption);
    void BuildSetupPage();
    void BuildTextHeaderPage();
    void BuildBinHeaderPage();
    void BuildTraceHeaderPage();
    void BuildTraceDataPage();
    void BuildPlotPage();
    QWidget* BuildPlotParameterPanels();
    void BuildExportPage();
    void BuildImportPage();
    void BuildQCPage();
    void ApplyStoredPlacement(const win_parms_struct& stored);

    static int PanelDesignedHeight(int panel);
    // Sets the panel's height; the filter slots are stacked again under the Filter panel's
    // general part.
    void SetPanelHeight(int panel, int height);
    // trunc(TracesPerCm x the picture's visible width in cm).
    int VisibleTracesPerScreen() const;
    void BuildPlotToolbar(QBoxLayout* plot);
    void BuildPlotArea(QBoxLayout* plot);
    // The annotation names' column and the time axis under it become width pixels wide.
    void SetAnnotationColumnWidth(int width);
    void ConnectPlotControls();
    // What a redraw reads besides the view, and a renderer over the plot's pictures.
    plot_scene_struct PlotScene();
    PlotRenderer Renderer();
    // The pictures and bands shown where the view state says.
    void ShowPlotPictures();
    // The view's width in traces around its centre from TracesPerCm (Display step 3).
    void CentreOnPitch();
    // The hover feedback at picture point (x, y).
    void HoverAt(int x, int y);
    // The rubber band's rectangle drawn again (XOR).
    void DrawZoomBand();
    // The filter block from the filter controls.
    void RebuildFilters();
    // Every definition's name, in table order (Latin-1).
    QStringList DefinitionNames() const;
    // ---- Export and import (MainFormLongRun.cpp, MainFormExport*.cpp, MainFormImport.cpp) --

    // The Available list and the chosen list of the page that list belongs to.
    struct field_list_pair_struct {
        QListWidget* available;
        QListWidget* chosen;
        int kind; // FieldListKind
    };
    field_list_pair_struct FieldListPair(const QListWidget* list) const;
    void ConnectFieldLists(const field_list_pair_struct& pair);
    void FieldListDblClick(const field_list_pair_struct& pair, QListWidget* list);
    bool FieldListDragOver(const field_list_pair_struct& pair, QListWidget* target, QListWidget* source);
    void FieldListDragDrop(const field_list_pair_struct& pair, QListWidget* target, QListWidget* source,
                           QPoint point);
    void FieldListKeyUp(const field_list_pair_struct& pair, QListWidget* list, int key,
                        Qt::KeyboardModifiers modifiers);
    // Moves the selected entries of the Available list to the end of the chosen list (as many as
    // it takes), or the chosen list's selection back (skipped columns are dropped).
    void MoveFieldsToChosen(const field_list_pair_struct& pair);
    void MoveFieldsToAvailable(const field_list_pair_struct& pair);
    // After every change of a pair: the chosen list's indexes anew, the Available list sorted.
    void FieldListsChanged(const field_list_pair_struct& pair);
    // The mapping array of an SPS record type (0 source, 1 receiver, 2 relation).
    std::array<std::int32_t, 14>& SpsMapping(int type);
    // SPSHeaderList selects the mapping of the SPS grid's current row.
    void SelectSpsMappingItem();
    // The controls of a run that began or ended, and those that a run leaves unavailable.
    void UpdateLongRunControls(LongRunKind kind, bool started);
    // The Export page's progress bar and time label go to the QC page while a comparison runs.
    void ShowComparisonProgress(bool started);
    // The export run, from its files to the question about them; its steps.
    void RunExport();
    bool OpenExportFiles(export_run_struct& run);
    void WritePickReport(export_run_struct& run);
    pick_report_struct PickReportInputs() const;
    // The progress bar and remaining time of a run over a range of traces, done of total traces
    // after start.
    void ShowRunProgress(std::int64_t done, std::int64_t total, App::DateTime start);
    void CloseExportFiles(export_run_struct& run);
    void OpenExportViewers(const export_run_struct& run);
    // The import's steps.
    void PurgeImportedPicks();
    // The layout of the Input list for an import; false, after an error box, when it has none.
    bool ImportLayout(import_layout_struct& layout);
    // Flags the key definitions as decoded by every header read.
    void UseImportKeys(const import_layout_struct& layout);
    void AttachLoadedTraces();

    // Sets a check box as the program, running its click handler when its state changes.
    void SetChecked(QCheckBox* box, bool checked, void (TMain::*handler)());
    // The rows of the Setup page's sort and annotation grids from the project's keys.
    void ShowSortAndAnnotationKeys();
    // Moves the entries that the project's field indexes name from the available list into the
    // chosen one, in index order; for the Import page's list, SKIP_FIELD_INDEX adds a skip entry.
    void RestoreChosenFields(QListWidget* available, QListWidget* chosen, const std::int32_t* fields,
                             std::int32_t count);
    // The plot's view window from the record and the picture's width.
    void SetViewFromParameters();
    // The filter slots as their controls show them.
    std::array<filter_slot_input_struct, FILTER_SLOTS> FilterSlotInputs() const;
    // Shows the error box for a project file that could not be written or read.
    static void ReportProjectFileError(const std::string& message);
    // Loads the named project and shows it; false, after the file-error box, when it cannot be read.
    bool OpenProject(const std::string& name);
    // After a load: the controls, the current trace's header and the snapshot of the record.
    void ShowLoadedProject();
    // Asks "Save changes?" when the project has changed; Yes saves it. False when the answer is
    // Cancel or the save failed; discarded tells whether the answer was No.
    bool ResolveUnsavedChanges(bool& discarded);
    // Names the project for a file chosen in a project dialog; false (after a warning) when the
    // file's stem is no valid project name.
    static bool ProjectNameOfChosenFile(const std::string& path, std::string& name);
    // The Open Project or Save Project dialog in the project folder; the chosen file's stem names
    // the project. False when it is cancelled or the name is refused.
    bool ChooseProjectName(bool save, std::string& name);
    // The Filter panel opened: the sum of its four inner panels' heights.
    int FilterPanelHeight() const;
    // Deletes the windows the main window owns.
    void DestroyChildWindows();
    // Frees the released comparison results that no Multiplot window shows any more.
    void FreeReleasedComparisons();

    // Project and parameters.
    trazel_parm_struct parms_;
    trazel_parm_struct savedParms_;
    std::string projectName_;
    std::string projectRoot_;
    bool projectCurrent_ = false; // a project was loaded, created or saved in this run
    std::vector<std::string> arguments_;

    // Menus.
    std::unique_ptr<Gui::RecentMenuMediator> recentMenu_;
    std::unique_ptr<Gui::HelpMenuMediator> helpMenu_;

    // File reading.
    std::unique_ptr<trace_header_def_table> definitions_;
    std::unique_ptr<SEGYReader> reader_;
    std::vector<int> traceOrder_; // empty while no file is open
    int lastShownTraceNumber_ = 0;  // the trace number TraceNumberChange showed last
    QMetaObject::Connection traceNumberChange_; // attached once a file is open

    // Trace pages.
    // The text and binary headers of the open file on their pages.
    void ShowTextHeaders();
    // Opens the named file, then refreshes the controls from what it gave the record, as one
    // action.
    void OpenAndShowSEGYFile();
    // Empties what the pages show of a file: headers, samples, file facts and the plot.
    void ClearFilePages();
    // The plotted time window: the record length in use, or the project's plot length within it.
    void ResetPlotTimeWindow();
    // Filters the scratch slot's samples when the filter is on.
    void FilterScratchTrace();
    // The scratch slot's raw and processed samples on the Trace Data page.
    void ShowTraceSamples();
    // Settles unapplied definition edits before the page or the trace changes: "Apply Edits?"
    // Yes applies, No undoes; false when the user cancels.
    bool SettlePendingEdits();
    // Empties the export and import field lists and refills the available ones with every
    // definition and the pick time.
    void RefillFieldLists();
    void EnableDefinitionEdits();

    // Windows owned.
    std::unique_ptr<Gui::HintWindowMediator> hint_;

    // Placement and timers.
    win_parms_struct winParms_;
    QTimer startupTimer_;
    bool resizeDetached_ = false;

    // Plot.
    std::array<int, PLOT_PANEL_COUNT> panelHeights_{};
    std::array<filter_struct, FILTER_KINDS.size()> filters_{};
    std::array<QLabel*, ANNOTATION_LABEL_COUNT> annotationLabels_{};
    plot_view_struct view_;
    plot_zoom_struct zoom_;
    plot_hover_struct hover_;
    plot_pictures_struct pictures_;
    std::unique_ptr<PlotTraceSource> plotSource_;
    int cursorTrace_ = -1; // display position chosen with "Go to Trace"
    bool showComputedPicks_ = false;
    bool showImportedPicks_ = false;
    bool showLmo_ = false;
    // Mouse interaction on the picture: the press, the rubber band's moving corner, and the
    // picture's offset and the mouse's place in the view when a drag began.
    QPoint downPoint_;
    QPoint endPoint_;
    QPoint panOrigin_;
    bool panning_ = false;
    bool zooming_ = false;
    bool scrollTracking_ = false;

    // Trace attributes, sorting and annotation, search.
    enum class KeyGroup { Annotation, Sort };
    struct key_group_struct {
        Gui::StringGrid* grid;
        QComboBox* list;
        QPushButton* apply;
        std::span<std::int32_t> keys;
    };
    // The trace attribute window, the search window and the status bar, and the menu items and
    // buttons that open them.
    void BuildReadoutAndSearch();
    key_group_struct KeyGroupControls(KeyGroup group);
    // The Setup page's annotation and sort groups: their grids, lists, Delete and Apply.
    void ConnectKeyGroups();
    // Row r selected: the list selects the row's key.
    void KeyGridSelectCell(KeyGroup group, int row);
    // The list lies over the current row; the group becomes the one touched last.
    void CoverCurrentKeyRow(KeyGroup group);
    void KeyHeaderListSelect(KeyGroup group, int index);
    void ClearKeyRow(KeyGroup group);
    // Reads every header when needed and sorts the display order by the sort keys.
    void SortTraceOrder();
    // The display position the search starts after, and the found position shown on the page.
    int SearchStartPosition(const QWidget* page) const;
    void ShowFoundTrace(QWidget* page, int position);
    KeyGroup lastTouchedKeys_ = KeyGroup::Sort;

    // Export, import and pick comparison.
    LongRunGuard longRun_;
    ImportedPickStore importedPicks_;
    std::unique_ptr<pick_comparison_struct> comparison_;
    std::vector<std::unique_ptr<pick_comparison_struct>> releasedComparisons_;

    // Set while the window is built and while a project loads: page handlers then return at once,
    // the plot is not drawn and the destructor saves nothing.
    bool loading_ = true;
    // Above 0 while the controls are being refreshed from the working record.
    int refreshingControls_ = 0;
};
