/*
 * TMain is the main window. Its constructor builds the menus and pages, sets a C numeric locale,
 * and restores the window placement and recent projects. It then opens the startup project, lays
 * the plot out, and defers the update check to a one-shot timer. longRun_ tracks export, import
 * and comparison runs, and its change handler updates the controls; closing the window while a run
 * is active only asks the run to stop. Settings are saved and data freed only when loading_ is
 * false. Comparisons still shown in windows wait in releasedComparisons_ until their window count
 * reaches zero.
 */
#include "workbench/MainForm.h"

#include "framework/app/Clock.h"
#include "framework/app/Uselog.h"
#include "framework/app/qt/Webupdatemanager.h"
#include "framework/gui/About.h"
#include "framework/gui/ApplicationSettingsForm.h"
#include "framework/gui/Cursorguards.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Versioninfoutils.h"
#include "segy/Segyreader.h"
#include "workbench/Appsettings.h"
#include "workbench/Plotimageview.h"
#include "workbench/Projectfiles.h"
#include "workbench/Startuprules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <clocale>
#include <filesystem>
#include <system_error>

TMain::TMain(const std::vector<std::string>& arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments), definitions_(std::make_unique<trace_header_def_table>()),
      filters_(MakeFilterDescriptions())
{
    // Menus and pages come first, because everything below uses the widgets they create.
    BuildMenus();
    BuildPages();
    longRun_.SetChangeHandler([this](LongRunKind kind, bool started) { UpdateLongRunControls(kind, started); });
    // Zero height keeps the progress panel out of sight.
    ProgressPanel->setFixedHeight(0);

    TWaitCursor waitCursor;
    // loading_ keeps FormResize from laying the plot out while construction is still going; it is
    // cleared inside the startup block.
    loading_ = true;

    // Every number the program reads or writes uses '.'.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own number formatting follows the same C locale as the C library's.
    QLocale::setDefault(QLocale::c());

    CopyProgramToVersionedName(ProductNameText(), ProductVersionText());
    std::error_code ec;
    // On error, the root is left as an empty path.
    projectRoot_ = std::filesystem::current_path(ec).string();
    PlaceFormInWorkArea(this, 0, 0);

    for (const char* type : HEADER_TYPE_NAMES)
        THDataTypeList->addItem(type);

    // The reader keeps a reference to the definitions table, so the destructor resets reader_
    // before definitions_.
    reader_ = std::make_unique<SEGYReader>(*definitions_);

    help_menu_options_struct helpOptions;
    helpOptions.manual = true;
    helpOptions.multiplotManual = true;
    helpOptions.onlineServices = false;
    helpOptions.crsManual = false;
    helpMenu_ = std::make_unique<Gui::HelpMenuMediator>(PRODUCT_CODE, MainMenuHelpMenu, this, helpOptions);

    const App::Settings settings("", App::Settings::Access::Read);
    const std::vector<std::string> recent = settings.ReadRecentProjects();
    recentMenu_ = std::make_unique<Gui::RecentMenuMediator>(MainMenuFileRecentProjects, this, MAX_RECENT_PROJECTS);
    recentMenu_->SetList(recent);
    // The most recent project is first in the list.
    const std::string lastProject = recent.empty() ? std::string() : recent.front();

    ApplyStoredPlacement(settings.ReadWindowPlacement());

    // Centres the elapsed-time label over the export progress bar.
    ExportTime->move((ExportProgressBar->width() - ExportTime->width()) / 2, 0);
    PlotParmsScrollBox->verticalScrollBar()->setValue(0);

    hint_ = std::make_unique<Gui::HintWindowMediator>(this);
    ScrollBarText->move(0, 0);
    BuildReadoutAndSearch();

    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel)
        panelHeights_[static_cast<std::size_t>(panel)] = PanelDesignedHeight(panel);
    PageControl1->setCurrentWidget(SetupSheet);

    BinHeader->SetColWidth(1, 62);
    BinHeader->SetColWidth(2, 298);

    SetProjectDefaults();
    ParametersToControls();

    TraceHeader->SetColWidth(0, 36);
    TraceHeader->SetColWidth(1, 358);

    // -1 marks unmapped SPS columns, which the export's range checks skip.
    parms_.TraceHeaderSourceField.fill(-1);
    parms_.TraceHeaderReceiverField.fill(-1);
    parms_.TraceHeaderRelationField.fill(-1);
    parms_.SortNdx.fill(0);
    importedPicks_.Purge();
    traceOrder_.clear();
    comparison_.reset();

    // Scrolling steps one page of 240 traces at a time, and a page step moves ten pages.
    parms_.TracesPerPage = 240;
    ImageScrollBar->setSingleStep(240);
    ImageScrollBar->setPageStep(2400);
    view_.firstScreenTrace = 0;
    cursorTrace_ = -1;

    // Opening the project and the first layout are one action: a filter that fails with a maths
    // error in their redraws shows its box once.
    Gui::RunEndingMathErrors([&] {
        OpenStartupProject(lastProject);

        // Picks are purged again after the project has opened, and loading_ is cleared so that the
        // layout and FormResize below actually run.
        showComputedPicks_ = false;
        importedPicks_.Purge();
        loading_ = false;
        // The first layout and picture, even where the project's loading has already laid the
        // plot out for the plot area's size.
        LayoutPlotImages();
        RedrawPlot();
        FormResize();
    });

    WriteUseLog(ProductNameText().c_str(), "MAIN");
    UpdateCaption();
    // A one-shot timer of 1 ms fires only once the event loop runs, so the update check comes
    // after the window is up.
    startupTimer_.setInterval(1);
    startupTimer_.setSingleShot(true);
    connect(&startupTimer_, &QTimer::timeout, this, &TMain::StartupTimerTimer);
    startupTimer_.start();
}

TMain::~TMain()
{
    // Windows that the main window owns go first: they may still call back into it.
    DestroyChildWindows();
    // The plot's views show pictures that the window holds, which go before the views do.
    for (PlotImageView* view : {ImageBase, Xbase, Ybase})
        view->SetImage(nullptr);
    // Settings are written and data freed only when loading_ is false, as it is after the startup
    // block or after closeEvent.
    if (!loading_) {
        App::Settings settings;
        settings.WriteRecentProjects(recentMenu_->GetList());
        settings.WriteWindowPlacement(winParms_.top, winParms_.left, winParms_.height, winParms_.width, winParms_.state,
                                      winParms_.visible);
        ReleaseTraceData();
        ReleasePickComparison();
        reader_.reset();
        definitions_.reset();
    }
    // Runs after DestroyChildWindows, so comparison windows that have closed may have dropped
    // their counts to zero.
    FreeReleasedComparisons();
}

void TMain::BuildMenus()
{
    MainMenuFileMenu = menuBar()->addMenu("File");
    MainMenuFileNewProject = MainMenuFileMenu->addAction("New Project");
    MainMenuFileOpenProject = MainMenuFileMenu->addAction("Open Project");
    MainMenuFileSaveProject = MainMenuFileMenu->addAction("Save Project");
    MainMenuFileSaveProjectAs = MainMenuFileMenu->addAction("Save Project As");
    MainMenuFileRecentProjects = MainMenuFileMenu->addMenu("Recent Projects");
    // The separator is hidden.
    MainMenuFileMenu->addSeparator()->setVisible(false);
    MainMenuFileExit = MainMenuFileMenu->addAction("Exit");
    connect(MainMenuFileNewProject, &QAction::triggered, this, &TMain::MainMenuFileNewProjectClick);
    connect(MainMenuFileOpenProject, &QAction::triggered, this, &TMain::MainMenuFileOpenProjectClick);
    connect(MainMenuFileSaveProject, &QAction::triggered, this, &TMain::MainMenuFileSaveProjectClick);
    connect(MainMenuFileSaveProjectAs, &QAction::triggered, this, &TMain::MainMenuFileSaveProjectAsClick);
    connect(MainMenuFileExit, &QAction::triggered, this, &TMain::MainMenuFileExitClick);

    MainMenuSearchMenu = menuBar()->addMenu("Search");
    MainMenuSearchSearch = MainMenuSearchMenu->addAction("Search");
    // Search starts disabled.
    MainMenuSearchSearch->setEnabled(false);

    Utilities1 = menuBar()->addMenu("Utilities");
    ConcatenateV1 = Utilities1->addAction("Concatenate Seg-Y V1 Files");

    MainMenuToolsMenu = menuBar()->addMenu("Tools");
    MainMenuToolsOptions = MainMenuToolsMenu->addAction("Options");
    connect(MainMenuToolsOptions, &QAction::triggered, this, &TMain::MainMenuToolsOptionsClick);

    MainMenuHelpMenu = menuBar()->addMenu("Help");
}

void TMain::BuildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new Gui::PageControl(central);
    layout->addWidget(PageControl1, 1);
    ProgressPanel = new QFrame(central);
    auto* progressLayout = new QVBoxLayout(ProgressPanel);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(ProgressPanel);
    ProgressBar1->setRange(0, 1000);
    progressLayout->addWidget(ProgressBar1);
    layout->addWidget(ProgressPanel);
    setCentralWidget(central);

    BuildSetupPage();
    BuildTextHeaderPage();
    BuildBinHeaderPage();
    BuildTraceHeaderPage();
    BuildTraceDataPage();
    BuildPlotPage();
    BuildExportPage();
    BuildImportPage();
    BuildQCPage();
    // The hook can refuse a page change before it happens.
    PageControl1->SetChangingHook([this] { return PageControl1Changing(); });
    connect(PageControl1, &Gui::PageControl::PageChanged, this, &TMain::PageControl1Change);
}

QWidget* TMain::AddPage(const char* caption)
{
    auto* sheet = new QWidget;
    PageControl1->addTab(sheet, caption);
    return sheet;
}

void TMain::ApplyStoredPlacement(const win_parms_struct& stored)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 by 768 when there is no primary screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    winParms_ = ClampMainWindowPlacement(stored, area.width(), area.height());
    move(winParms_.left, winParms_.top);
    resize(winParms_.width, winParms_.height);
}

void TMain::UpdateCaption()
{
    setWindowTitle(QString::fromStdString(ApplicationTitle("") + " - " + projectName_));
}

void TMain::OpenStartupProject(const std::string& lastProject)
{
    std::error_code ec;
    // Makes sure the project folder exists before the existence checks; a failure here is ignored.
    std::filesystem::create_directories(ProjectFolderPath(projectRoot_), ec);
    // The choice depends on the arguments, the last project, whether the named project's file
    // exists, and whether any project file exists at all.
    const startup_choice_struct choice = ChooseStartupProject(
        arguments_, lastProject,
        [this](const std::string& name) {
            std::error_code error;
            return std::filesystem::is_regular_file(ProjectFilePath(projectRoot_, name), error);
        },
        AnyProjectFileExists(projectRoot_));
    for (const std::string& warning : choice.warnings)
        ShowWarning(warning, 0);
    projectName_ = choice.projectName;

    switch (choice.action) {
    case StartupAction::LoadProject:
        OpenProject(projectName_);
        break;
    case StartupAction::OpenDialog:
        // A cancelled dialog falls back to a new project.
        if (!OpenProjectWithDialog(nullptr))
            NewProject();
        break;
    case StartupAction::NewProject:
        NewProject();
        break;
    }
}

void TMain::MainMenuFileExitClick()
{
    close();
}

void TMain::closeEvent(QCloseEvent* event)
{
    // A running export, import or comparison reads what closing frees: it is asked to stop first,
    // and the window closes once it has ended.
    if (longRun_.Running()) {
        // The close event is ignored in both cases; a close that was asked for is carried out once
        // the run ends.
        if (AskToStopLongRun())
            longRun_.RequestCloseAfterRun();
        event->ignore();
        return;
    }
    winParms_.top = pos().y();
    winParms_.left = pos().x();
    winParms_.height = height();
    winParms_.width = width();
    // Cleared so that the destructor saves the settings.
    loading_ = false;

    // A save that fails keeps the window open, so that nothing is lost. Text viewers with unsaved
    // edits ask before they go with the window.
    bool discarded = false;
    // The log views are asked only once the unsaved changes are resolved, because && stops at the
    // first refusal.
    const bool canClose = ResolveUnsavedChanges(discarded) && Gui::QueryOwnedLogViews(this);
    if (!canClose) {
        event->ignore();
        return;
    }
    // Keeps resize events during teardown from laying out a window that is closing.
    resizeDetached_ = true;
    event->accept();
}

void TMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!resizeDetached_)
        FormResize();
}

void TMain::FormResize()
{
    if (loading_)
        return;
    FollowPlotArea();
    ExportTime->move(ExportProgressBar->width() / 2 - ExportTime->width() / 2, ExportTime->y());
    winParms_.height = height();
    winParms_.width = width();
}

void TMain::ResetTraceOrder()
{
    // traceOrder_ gets count+1 identity entries: 3 traces give {0,1,2,3}.
    const int count = reader_->traceCount;
    traceOrder_.resize(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
        traceOrder_[static_cast<std::size_t>(i)] = i;
}

void TMain::ReleaseTraceData()
{
    importedPicks_.ReleaseRecords();
    traceOrder_.clear();
    // shrink_to_fit hands back the capacity as well as the entries.
    traceOrder_.shrink_to_fit();
}

void TMain::ReleasePickComparison()
{
    if (comparison_) {
        // A comparison that windows still show is parked in releasedComparisons_ instead of being
        // freed.
        if (comparison_->openWindows > 0)
            releasedComparisons_.push_back(std::move(comparison_));
        comparison_.reset();
    }
    FreeReleasedComparisons();
    PickComparePlotBtn->setEnabled(false);
}

void TMain::FreeReleasedComparisons()
{
    std::erase_if(releasedComparisons_, [](const std::unique_ptr<pick_comparison_struct>& result) {
        // Frees each parked comparison whose window count has reached zero or below.
        return result->openWindows <= 0;
    });
}

void TMain::DestroyChildWindows()
{
    // Only direct children that are top-level windows are deleted; menus are left out.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && !qobject_cast<QMenu*>(child))
            delete child;
}

void TMain::StartupTimerTimer()
{
    // Stopped even though the timer is single-shot, so the check runs only once.
    startupTimer_.stop();
    App::Settings settings;
    RunScheduledUpdateCheck(settings);
}

void TMain::RunScheduledUpdateCheck(App::Settings& settings)
{
    update_schedule_struct schedule;
    schedule.frequency = settings.ReadUpdateCheckFrequency();
    schedule.lastCheck = settings.ReadLastUpdateCheck();
    App::WebUpdateManager manager(PRODUCT_CODE);
    manager.ScheduledCheck(schedule);
    // Whatever ScheduledCheck leaves in schedule is stored back.
    settings.WriteUpdateCheckFrequency(schedule.frequency);
    settings.WriteLastUpdateCheck(schedule.lastCheck);
}

void TMain::RunManualUpdateCheck()
{
    App::WebUpdateManager manager(PRODUCT_CODE);
    manager.ManualCheck();
    App::Settings settings;
    // A manual check records now as the time of the last check.
    settings.WriteLastUpdateCheck(App::Now());
}

void TMain::MainMenuToolsOptionsClick()
{
    App::ApplicationSettings options;
    options.showDatabasesPanel = false;
    // The dialog starts from the stored frequency, with the databases panel hidden.
    options.updateCheckFrequency = App::Settings("", App::Settings::Access::Read).ReadUpdateCheckFrequency();
    Gui::TApplicationSettingsForm dialog(this, options);
    dialog.ShowModal();
    if (!dialog.Accepted())
        return;
    App::Settings settings;
    settings.WriteUpdateCheckFrequency(dialog.GetSettings().updateCheckFrequency);
    std::string error;
    // A failed save shows its error.
    if (!settings.Save(error))
        ShowError(error, 1);
}

void TMain::OnOnlineServices()
{
}

void TMain::OnAbout()
{
    App::AboutInfo info;
    info.title = ProductNameText();
    // The box takes its title from the window's caption.
    ShowAboutBox(windowTitle().toStdString(), info);
}

void TMain::OnCheckForUpdates()
{
    RunManualUpdateCheck();
}
