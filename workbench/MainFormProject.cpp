// Projects: New, Open, Save, Save As and the recent list; loading and saving a project with its
// companion file; the copy of the working record into the page controls; a new project's defaults.
#include "workbench/MainForm.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/DialogForm.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"
#include "segy/Segyreader.h"
#include "segy/Trazelprojectfile.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Projectfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* ProjectFilter = "Trazel project files|*.trz";
constexpr int MaxVelocityShown = 999999;

// Counts how deep the refresh of the controls is nested (it nests when a file name opens a file).
class RefreshScope {
public:
    explicit RefreshScope(int& depth) : depth_(depth) { ++depth_; }
    ~RefreshScope() { --depth_; }
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;

private:
    int& depth_;
};

QString Number(std::int32_t value)
{
    return QString::number(value);
}

QString Pattern(const char* pattern, double value)
{
    return QString::fromStdString(Utils::FormatFloat(pattern, value));
}

QString DefaultText(double value)
{
    return QString::fromStdString(Utils::FloatToText(value));
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// ---- Loading and saving ----------------------------------------------------------------------------

bool TMain::LoadProject(const std::string& name, std::string& error)
{
    trazel_parm_struct loaded = parms_;
    if (!LoadProjectFile(ProjectFilePath(projectRoot_, name), loaded, &error))
        return false;
    parms_ = std::move(loaded);
    projectName_ = name;
    projectCurrent_ = true;
    UpdateCaption();

    parms_.BigEndian = true;
    Utils::Lock loading(loading_);

    if (parms_.PickScale <= 0.0)
        parms_.PickScale = 1.0;
    if (parms_.TracesPerCm > 100.0)
        parms_.TracesPerCm = 100.0;
    if (parms_.TracesPerCm < 0.5)
        parms_.TracesPerCm = 0.5;
    zoom_.savedPitch = 0;

    const int records = ReadCompanionFile(CompanionFilePath(projectRoot_, name), *definitions_, parms_.Version);
    if (records >= 0)
        parms_.NumTraceHeader = records;
    parms_.NumTraceHeader = std::clamp(parms_.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
    // What the stored table says about the reader's caches belongs to another file and another run.
    for (trace_header_def_struct& definition : *definitions_) {
        definition.used = false;
        definition.cacheSlot = -1;
    }

    BuildTraceHeaderGrid();
    RestoreChosenFields(OutputFieldList, OutputList, parms_.OutputField.data(), parms_.NumOutputFields);
    RestoreChosenFields(InputFieldList, InputList, parms_.InputField.data(), parms_.NumInputFields);
    SPSTypeSelectorChange();
    ShowSortAndAnnotationKeys();
    // What follows reads and draws the project's own file only: a file shown before that the
    // project does not name goes now (the project's file is opened once the project is shown).
    if (!reader_->Holds(parms_.SegyFile))
        CloseSEGYFile();
    // A comparison belongs to the project that made it; a window that shows it keeps it.
    ReleasePickComparison();
    if (reader_->IsOpen())
        reader_->RebuildHeaderCaches(parms_);

    FillTraceInfoRows();
    SetViewFromParameters();
    reader_->allHeadersRead = false;

    if (parms_.TraceSorting) {
        // The box shows the loaded state before its handler reads it.
        UseTraceSorting->setChecked(true);
        UseTraceSortingClick();
    }
    loading_ = false;
    RedrawPlot();

    parms_.Version = ProductVersionNumber();
    savedParms_ = parms_;
    return true;
}

bool TMain::SaveProject()
{
    if (!IsValidProjectName(projectName_)) {
        std::string name;
        if (!ChooseProjectName(true, name))
            return false;
        projectName_ = name;
    }
    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel)
        parms_.PanelVisible[static_cast<std::size_t>(panel)] =
            PlotPanelButtons[static_cast<std::size_t>(panel)]->isChecked();

    project_save_failure_struct failure;
    const bool saved = SaveProjectFiles(projectRoot_, projectName_, parms_, *definitions_, failure);
    UpdateCaption();
    if (!saved) {
        ReportProjectFileError(failure.message);
        return false;
    }
    savedParms_ = parms_;
    projectCurrent_ = true;
    return true;
}

bool TMain::OpenProject(const std::string& name)
{
    bool loaded = false;
    // Loading and showing a project redraws and filters more than once: as one action, a filter
    // that fails with a maths error shows its box once.
    Gui::RunEndingMathErrors([&] {
        std::string error;
        loaded = LoadProject(name, error);
        if (!loaded) {
            ReportProjectFileError(error);
            return;
        }
        ShowLoadedProject();
    });
    return loaded;
}

void TMain::ShowLoadedProject()
{
    ParametersToControls();
    // The project's file, opened afresh; a file it does not name went while it loaded.
    if (!parms_.SegyFile.empty())
        OpenAndShowSEGYFile();
    // A project kept with its traces sorted shows them sorted: opening its file has just put them
    // back in file order.
    if (parms_.TraceSorting && reader_->IsOpen())
        ApplySortBtnClick();
    LoadTraceHeader(reader_->currentTrace, reader_->ScratchSlot(), true);
    // Opening the project's SEG-Y file writes what it derives from the file (the record length in
    // use, the sample format, an automatic gain) into the record; a project that was only opened
    // and looked at has not changed.
    savedParms_ = parms_;
}

bool TMain::ResolveUnsavedChanges(bool& discarded)
{
    discarded = false;
    if (!ProjectChanged())
        return true;
    switch (ShowInformation("Save changes?", 3)) {
    case 6:
        return SaveProject();
    case 7:
        discarded = true;
        return true;
    default:
        return false;
    }
}

void TMain::ReportProjectFileError(const std::string& message)
{
    ShowError(message, 1);
}

// ---- The controls from the record ------------------------------------------------------------------

void TMain::SetChecked(QCheckBox* box, bool checked, void (TMain::*handler)())
{
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    (this->*handler)();
}

void TMain::ParametersToControls()
{
    // Handlers that read other controls must not run on controls not yet refreshed.
    RefreshScope refreshing(refreshingControls_);
    trazel_parm_struct& p = parms_;

    {
        // Loading a project opens its file itself, once, whether or not the name changed.
        const QSignalBlocker quiet(SEGYFile);
        SEGYFile->setText(QString::fromStdString(p.SegyFile));
    }
    SetChecked(CGGV, p.Cggv, &TMain::CGGVClick);
    SampleFormat->setCurrentIndex(p.SampleFormat >= 1 && p.SampleFormat <= SampleFormat->count() ? p.SampleFormat - 1
                                                                                                  : -1);
    ExportFile->setText(QString::fromStdString(p.ExportFile));
    ImportFile->setText(QString::fromStdString(p.ImportFile));
    PickScale->setText(DefaultText(p.PickScale));
    SetChecked(InterTrace, p.InterTrace, &TMain::InterTraceClick);
    SetChecked(AGC, p.Agc, &TMain::AGCClick);
    AGCGateEdit->setText(Number(p.AgcGate));
    AGCLevelEdit->setText(Pattern("0.0", p.AgcLevel));
    AGCFactorEdit->setText(Pattern("0.0", p.AgcFactor));
    FilterLength->setText(Pattern("0.000", p.FilterParms.FilterLength));
    SetChecked(FilterMP, p.FilterParms.FilterMP != 0, &TMain::FilterMPClick);
    FBSignalWindow->setText(Number(p.FbSignalWin));
    FBNoiseWindow->setText(Number(p.FbNoiseWin));
    FBMinSNRatio->setText(Pattern("0.0", p.FbMinSnRatio));
    FBMinTime->setText(Number(p.FbMinTime));
    FBMaxTime->setText(Number(p.FbMaxTime));
    FBMinVelocity->setText(Number(std::max(p.FbMinVelocity, 0)));
    FBMaxVelocity->setText(Number(std::min(std::max(p.FbMinVelocity, p.FbMaxVelocity), MaxVelocityShown)));
    SetChecked(FBConstrainVelocity, p.FbConstrainVelocity, &TMain::FBConstrainVelocityClick);
    FBMinVelocity->setEnabled(p.FbConstrainVelocity);
    FBMaxVelocity->setEnabled(p.FbConstrainVelocity);
    p.TracesPerPage = std::clamp(p.TracesPerPage, 1, 4000);
    TracesPerPageEdit->setText(Number(p.TracesPerPage));
    TracesPerCmEdit->setText(Pattern("0.0", p.TracesPerCm));
    GainEdit->setText(QString::fromStdString(FormatGainText(p.Gain)));
    TimeEdit->setText(Number(p.RecLenPlot));
    ExportFormat->SetItemIndex(p.ExportFormat);
    ExportFormatClick();
    ExportSPSSource->setChecked(p.ExportSpsSource);
    ExportSPSReceiver->setChecked(p.ExportSpsReceiver);
    ExportSPSRelation->setChecked(p.ExportSpsRelation);
    ExportSPSSourceClick();
    ExportFromTrace->setText(Number(p.ExportFromTrace));
    ExportToTrace->setText(Number(p.ExportToTrace));
    SetChecked(NoiseWinFixed, p.NoiseWinFixed, &TMain::NoiseWinFixedClick);
    FBNoiseWindow->setEnabled(p.NoiseWinFixed);
    FillBtn->setChecked(p.WiggleFill);
    FillColour->SetColour(p.FillColour);
    PolarityBtn->setChecked(p.Polarity < 0);
    TraceColour->SetColour(p.TraceColour);
    InternalPickColour->SetColour(p.InternalPickColour);
    ExternalPickColour->SetColour(p.ExternalPickColour);
    TimeLinesBtn->setChecked(p.TimeLines);
    LMOVelocity->setText(Pattern("0", p.NmoVelocity));
    LMOOffset->setText(Number(p.NmoOffset));
    SetChecked(UseTraceSorting, p.TraceSorting, &TMain::UseTraceSortingClick);
    SetChecked(ExportHeaderRow, p.ExportHeaderRow, &TMain::ExportHeaderRowClick);
    SetChecked(ExportAppend, p.ExportAppend, &TMain::ExportAppendClick);
    RecordLengthEdit->setText(Number(p.RecLenUsed));
    ExportFromTrace->setText("1");
    ExportToTrace->setText(Number(p.ExportToTrace));
    TraceNumber->setText("");

    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        // A code that no item has shows "None", so that no earlier project's filter stays in view.
        const int item = FilterItemOfCode(p.FilterParms.FilterType[static_cast<std::size_t>(slot)]);
        FilterCombos[static_cast<std::size_t>(slot)]->setCurrentIndex(std::max(item, 0));
    }
    for (int slot = 0; slot < FILTER_SLOTS; ++slot)
        for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row)
            FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)]->setText(
                DefaultText(p.FilterParms.Filter[static_cast<std::size_t>(FILTER_SLOT_PARAMETERS * slot + row)]));
    for (int slot = 0; slot < FILTER_SLOTS; ++slot)
        FilterChange(slot);
    PlotParmBtnClick(PanelFilter);
    SetChecked(FilterOn, p.FilterOn, &TMain::FilterOnClick);

    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel) {
        if (p.PanelVisible[static_cast<std::size_t>(panel)])
            continue;
        PlotPanelButtons[static_cast<std::size_t>(panel)]->setChecked(false);
        PlotPanels[static_cast<std::size_t>(panel)]->setFixedHeight(PLOT_PANEL_HEADER_HEIGHT);
    }
    if (PlotFilterParmsBtn->isChecked())
        PlotPanels[PanelFilter]->setFixedHeight(FilterPanelHeight());
}

void TMain::SetProjectDefaults()
{
    SetProjectDefaultValues(parms_, *definitions_);
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        FilterCombos[static_cast<std::size_t>(slot)]->setCurrentIndex(0);
        FilterChange(slot);
    }
}

// ---- File menu -----------------------------------------------------------------------------------

bool TMain::NewProject(const QObject* sender)
{
    bool discarded = false;
    if (sender && !ResolveUnsavedChanges(discarded))
        return false;
    PageControl1->setCurrentWidget(SetupSheet);
    std::string name;
    trazel_parm_struct created;
    auto createdDefinitions = std::make_unique<trace_header_def_table>();
    for (;;) {
        const DialogResult answer = PromptForText(this, "New Project", "Project File Name:", "");
        if (answer.ok)
            name = answer.text1;
        if (name.empty())
            name = "UntitledProject";
        if (!IsValidProjectName(name)) {
            ShowWarning(InvalidProjectNameText(name), 0);
            name.clear();
            continue;
        }
        const std::string path = ProjectFilePath(projectRoot_, name);
        if (FileExists(path)) {
            const int replace = ShowWarning(path + "\n\nFile exists - Replace?", 3);
            if (replace == 7)
                continue;
            if (replace != 6)
                return false;
        }
        // The new project's files hold what it starts with, so that reopening it before its first
        // save gives the same project.
        created = parms_;
        *createdDefinitions = *definitions_;
        NewProjectValues(created, *createdDefinitions);
        project_save_failure_struct failure;
        if (SaveProjectFiles(projectRoot_, name, created, *createdDefinitions, failure, true))
            break;
        if (ShowError(failure.message, 1) != 1)
            return false;
    }

    projectName_ = name;
    projectCurrent_ = true;
    recentMenu_->AddToFront(name);
    UpdateCaption();
    parms_ = std::move(created);
    *definitions_ = *createdDefinitions;
    SetProjectDefaults();
    BuildTraceHeaderGrid();
    RebuildFieldIndexes(OutputList);
    RebuildFieldIndexes(InputList);
    SEGYFile->setText("");
    ExportFile->setText("");
    // The new project has no SEG-Y file: nothing of the one shown before stays to be shown,
    // exported or compared.
    CloseSEGYFile();
    ReleasePickComparison();
    return true;
}

bool TMain::OpenProjectWithDialog(const QObject* sender)
{
    bool discarded = false;
    if (sender && !ResolveUnsavedChanges(discarded))
        return false;
    std::string name;
    if (!ChooseProjectName(false, name))
        return false;
    // The project is looked for in the project folder, whatever folder the file was chosen in. A
    // project that cannot be loaded leaves the current one open.
    std::string error;
    trazel_parm_struct trial;
    if (!LoadProjectFile(ProjectFilePath(projectRoot_, name), trial, &error)) {
        ReportProjectFileError(error);
        return false;
    }
    if (!CloseCurrentProject(!discarded) || !OpenProject(name))
        return false;
    recentMenu_->AddToFront(name);
    return true;
}

bool TMain::OnRecentFileSelected(const std::string& name)
{
    if (RefusedDuringLongRun())
        return false;
    if (!IsValidProjectName(name)) {
        ShowWarning(InvalidProjectNameText(name), 0);
        return false;
    }
    bool discarded = false;
    return ResolveUnsavedChanges(discarded) && OpenProject(name);
}

bool TMain::CloseCurrentProject(bool save)
{
    // Nothing is written for a project that was never loaded, created or saved in this run.
    if (save && projectCurrent_ && !SaveProject())
        return false;
    CloseSEGYFile();
    SEGYFile->setText("");
    return true;
}

void TMain::MainMenuFileNewProjectClick()
{
    if (RefusedDuringLongRun())
        return;
    NewProject(MainMenuFileNewProject);
}

void TMain::MainMenuFileOpenProjectClick()
{
    if (RefusedDuringLongRun())
        return;
    OpenProjectWithDialog(MainMenuFileOpenProject);
}

void TMain::MainMenuFileSaveProjectClick()
{
    SaveProject();
}

void TMain::MainMenuFileSaveProjectAsClick()
{
    std::string name;
    if (!ChooseProjectName(true, name))
        return;
    projectName_ = name;
    SaveProject();
}

bool TMain::ProjectNameOfChosenFile(const std::string& path, std::string& name)
{
    name = FileStemOf(path);
    if (IsValidProjectName(name))
        return true;
    ShowWarning(InvalidProjectNameText(name), 0);
    return false;
}

bool TMain::ChooseProjectName(bool save, std::string& name)
{
    const std::string folder = ProjectFolderPath(projectRoot_);
    QFileDialog dialog(this, save ? "Save Project" : "Open Project");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Gui::ToQtNameFilters(ProjectFilter));
    if (save)
        PrepareSaveDialog(dialog, ProjectFilePath(projectRoot_, projectName_), folder);
    else
        PrepareOpenDialog(dialog, folder, folder);
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return false;
    return ProjectNameOfChosenFile(answer.files.front().toStdString(), name);
}
