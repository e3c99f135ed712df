// The option groups of the Options dialog, one panel each: the update check (always shown), the
// databases folder, settings in the per-user folder, starting with the desktop session and the
// disk-usage warning, each shown by its flag in the record edited.
#pragma once

#include "framework/app/Appdefinitions.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class SingleColumnComboMediator;

class TApplicationSettingsFrame : public QWidget {
public:
    // Fills parent (whose own caption is cleared) with the groups for settings.
    TApplicationSettingsFrame(QWidget* ownerForm, const App::ApplicationSettings& settings, QWidget* parent);
    ~TApplicationSettingsFrame() override;

    // The threshold edit shows only while the disk-usage box is shown and ticked.
    void UpdateThresholdVisibility();
    // Says when the databases folder does not exist (a warning only); false, after an error box,
    // for a disk-usage threshold above 99.
    bool Validate();
    // The record handed in with the values of the controls; fields of hidden groups keep theirs.
    App::ApplicationSettings ReadControls() const;

    QWidget* UpdatesPanel;
    QComboBox* UpdateCheckFrequencySelection;
    QWidget* DatabasesPanel;
    QLineEdit* DatabasesPath;
    QPushButton* BrowseDatabasesFolder;
    QWidget* AppDataPanel;
    QCheckBox* UseAppDataPath;
    QWidget* LaunchOnStartupPanel;
    QCheckBox* RunApplicationAtWindowsStartup;
    QWidget* DiskUsagePanel;
    QCheckBox* DiskSpaceWarningActive;
    QLabel* DiskSpaceWarningThresholdLabel;
    QLineEdit* DiskSpaceWarningThreshold;

    void BrowseDatabasesFolderClick();
    void DiskSpaceWarningActiveClick();

private:
    App::ApplicationSettings settings_;
    std::unique_ptr<SingleColumnComboMediator> frequency_;
};

} // namespace Gui
