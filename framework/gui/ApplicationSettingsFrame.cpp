/*
 * Builds the Options controls inside a given parent panel, fills them from an ApplicationSettings
 * record and reads them back. The record passed in is kept in settings_. Its show flags decide
 * which panels appear, Validate and ReadControls consult the same flags, and ReadControls starts
 * from a copy of it, so fields behind hidden panels come back unchanged. The frequency combo box
 * is driven through a SingleColumnComboMediator that maps its items to tags 0 to 4. The owning
 * form calls Validate before closing on OK, then ReadControls.
 */
#include "framework/gui/ApplicationSettingsFrame.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Guitmsmediators.h"
#include "framework/gui/Vectorutils.h"
#include "framework/utils/Hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace Gui {

namespace {

constexpr int PanelHeight = 41;

// A panel of the column, its controls in a row.
QWidget* MakePanel(QWidget* parent, const char* name, QHBoxLayout*& row)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // Each panel keeps a fixed height of PanelHeight, so the rows stay evenly spaced and the
    // column's trailing stretch takes the spare height.
    panel->setFixedHeight(PanelHeight);
    row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 0, 8, 0);
    return panel;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// Captions paired with the tags stored in updateCheckFrequency; their order here is their order in
// the combo box.
const std::pair<const char*, int> FrequencyItems[] = {
    {"Always", 0}, {"Daily", 1}, {"Weekly", 2}, {"Monthly", 3}, {"Never", 4}};

} // namespace

TApplicationSettingsFrame::TApplicationSettingsFrame(QWidget* /*ownerForm*/, const App::ApplicationSettings& settings,
                                                     QWidget* parent)
    : QWidget(parent), settings_(settings)
{
    setObjectName("ApplicationSettingsFrame");
    parent->setWindowTitle("");
    // The frame installs itself into parent through a zero-margin layout, so it fills the panel it
    // is given.
    auto* fill = new QVBoxLayout(parent);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);

    auto* group = new QGroupBox("Application Options", this);
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(group);
    auto* column = new QVBoxLayout(group);

    QHBoxLayout* row = nullptr;
    UpdatesPanel = MakePanel(group, "UpdatesPanel", row);
    UpdateCheckFrequencySelection = new QComboBox(UpdatesPanel);
    UpdateCheckFrequencySelection->setObjectName("UpdateCheckFrequencySelection");
    row->addWidget(new QLabel("Check for Updates:", UpdatesPanel));
    row->addWidget(UpdateCheckFrequencySelection);
    row->addStretch();

    DatabasesPanel = MakePanel(group, "DatabasesPanel", row);
    DatabasesPath = new QLineEdit(DatabasesPanel);
    DatabasesPath->setObjectName("DatabasesPath");
    DatabasesPath->setMinimumWidth(450);
    BrowseDatabasesFolder = new QPushButton("...", DatabasesPanel);
    BrowseDatabasesFolder->setObjectName("BrowseDatabasesFolder");
    row->addWidget(new QLabel("Databases Folder:", DatabasesPanel));
    row->addWidget(DatabasesPath, 1);
    row->addWidget(BrowseDatabasesFolder);

    AppDataPanel = MakePanel(group, "AppDataPanel", row);
    UseAppDataPath = MakeCheckBox(AppDataPanel, "UseAppDataPath", "Use AppData path for settings files",
                                  settings.useAppDataPath);
    row->addWidget(UseAppDataPath);

    LaunchOnStartupPanel = MakePanel(group, "LaunchOnStartupPanel", row);
    RunApplicationAtWindowsStartup = MakeCheckBox(LaunchOnStartupPanel, "RunApplicationAtWindowsStartup",
                                                  "Run at Windows startup", settings.runApplicationAtWindowsStartup);
    row->addWidget(RunApplicationAtWindowsStartup);

    DiskUsagePanel = MakePanel(group, "DiskUsagePanel", row);
    DiskSpaceWarningActive = MakeCheckBox(DiskUsagePanel, "DiskSpaceWarningActive", "Monitor hard disk usage",
                                          settings.diskSpaceWarningActive);
    DiskSpaceWarningThresholdLabel = new QLabel("Warning threshold (%)", DiskUsagePanel);
    DiskSpaceWarningThreshold = new QLineEdit(QString::number(settings.diskSpaceWarningThreshold), DiskUsagePanel);
    DiskSpaceWarningThreshold->setObjectName("DiskSpaceWarningThreshold");
    row->addWidget(DiskSpaceWarningActive);
    row->addWidget(DiskSpaceWarningThresholdLabel);
    row->addWidget(DiskSpaceWarningThreshold);
    row->addStretch();

    // All five panels go into the column; their visibility is set further down from the settings'
    // show flags.
    for (QWidget* panel : {UpdatesPanel, DatabasesPanel, AppDataPanel, LaunchOnStartupPanel, DiskUsagePanel})
        column->addWidget(panel);
    column->addStretch();

    frequency_ = std::make_unique<SingleColumnComboMediator>(UpdateCheckFrequencySelection);
    // Items are added between BeginUpdate and EndUpdate, and the selection is made only once the
    // list is complete.
    frequency_->BeginUpdate();
    for (const auto& [caption, tag] : FrequencyItems)
        frequency_->AddItem(caption, tag);
    frequency_->EndUpdate();
    frequency_->SelectByTag(settings.updateCheckFrequency, 0);

    // The updates panel has no show flag and is always visible.
    DatabasesPanel->setVisible(settings.showDatabasesPanel);
    AppDataPanel->setVisible(settings.showAppDataPanel);
    LaunchOnStartupPanel->setVisible(settings.showLaunchOnStartupPanel);
    DiskUsagePanel->setVisible(settings.showDiskUsagePanel);
    DatabasesPath->setText(QString::fromStdString(settings.databasesPath));
    // Must come after the check box has its initial state, because the threshold's visibility
    // follows it.
    UpdateThresholdVisibility();

    connect(BrowseDatabasesFolder, &QPushButton::clicked, this, &TApplicationSettingsFrame::BrowseDatabasesFolderClick);
    connect(DiskSpaceWarningActive, &QCheckBox::clicked, this, &TApplicationSettingsFrame::DiskSpaceWarningActiveClick);
}

TApplicationSettingsFrame::~TApplicationSettingsFrame() = default;

void TApplicationSettingsFrame::UpdateThresholdVisibility()
{
    // The threshold shows only when its panel is shown and monitoring is checked. A hidden disk
    // panel therefore hides it even with the box checked.
    const bool visible = settings_.showDiskUsagePanel && DiskSpaceWarningActive->isChecked();
    DiskSpaceWarningThresholdLabel->setVisible(visible);
    DiskSpaceWarningThreshold->setVisible(visible);
}

bool TApplicationSettingsFrame::Validate()
{
    // A folder that std::filesystem::is_directory cannot confirm is reported with ShowError,
    // whether it is missing, a file or unreadable. The error_code overload keeps the check from
    // throwing.
    if (settings_.showDatabasesPanel) {
        const std::string folder = ControlTextTrimmed(DatabasesPath);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            ShowError("Unable to find database directory:\n\n" + folder, 0);
    }
    // The threshold is checked only while it can be seen and used: 100 is above 99 and fails with
    // false, while 99 passes.
    if (settings_.showDiskUsagePanel && DiskSpaceWarningActive->isChecked() &&
        ControlTextToInt(DiskSpaceWarningThreshold, 0) > 99) {
        ShowError("Please enter a disk warning threshold less than 100%", 0);
        return false;
    }
    return true;
}

App::ApplicationSettings TApplicationSettingsFrame::ReadControls() const
{
    // Starting from the record given keeps every field the dialog does not show. With the app-data
    // panel hidden, for example, useAppDataPath comes back as it went in.
    App::ApplicationSettings read = settings_;
    // The path and frequency are read whatever the panels show, so a hidden databases panel still
    // returns the path it was filled with, trimmed.
    read.databasesPath = ControlTextTrimmed(DatabasesPath);
    read.updateCheckFrequency = frequency_->SelectedTag();
    if (settings_.showAppDataPanel)
        read.useAppDataPath = UseAppDataPath->isChecked();
    if (settings_.showLaunchOnStartupPanel)
        read.runApplicationAtWindowsStartup = RunApplicationAtWindowsStartup->isChecked();
    if (settings_.showDiskUsagePanel) {
        read.diskSpaceWarningActive = DiskSpaceWarningActive->isChecked();
        read.diskSpaceWarningThreshold = ControlTextToInt(DiskSpaceWarningThreshold, 0);
    }
    return read;
}

void TApplicationSettingsFrame::BrowseDatabasesFolderClick()
{
    QFileDialog dialog(this);
    PrepareFolderDialog(dialog, "Select Databases Folder", DatabasesPath->text().toStdString());
    const FileDialogAnswer answer = ExecFileDialog(dialog);
    // A cancelled dialog, or one that returns no folder, leaves the path as it was.
    if (answer.accepted && !answer.files.isEmpty())
        DatabasesPath->setText(answer.files.first());
}

void TApplicationSettingsFrame::DiskSpaceWarningActiveClick()
{
    // Connected to clicked, which the user's toggles send, to show or hide the threshold to match.
    UpdateThresholdVisibility();
}

} // namespace Gui
