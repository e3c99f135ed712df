// The Options dialog.
#include "framework/gui/ApplicationSettingsForm.h"
#include "framework/gui/ApplicationSettingsFrame.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Gui::TApplicationSettingsForm;

// Settings as the main window hands them in: the databases panel off and the given frequency code.
App::ApplicationSettings MainWindowOptions(int frequency)
{
    App::ApplicationSettings options;
    options.showDatabasesPanel = false;
    options.updateCheckFrequency = frequency;
    return options;
}

// Frequency code 3 with the disk usage panel on, so the threshold field is shown.
App::ApplicationSettings DiskUsageOptions()
{
    App::ApplicationSettings options = MainWindowOptions(3);
    options.showDiskUsagePanel = true;
    return options;
}

bool Shown(const QWidget& form, const QWidget* part)
{
    // isVisibleTo is checked against the form, so the result holds whether or not the form is on
    // screen.
    return part->isVisibleTo(&form);
}

TEST(ApplicationSettingsForm, MainWindowOptionsShowOnlyTheUpdateCheck)
{
    TestSupport::DialogScript script;
    TApplicationSettingsForm form(nullptr, MainWindowOptions(3));
    // The frame holds the option controls; the form wraps it with OK and Cancel buttons.
    const Gui::TApplicationSettingsFrame& frame = *form.Frame;
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_TRUE(Shown(form, frame.UpdatesPanel));
    // The other groups stay hidden, yet their values still flow through GetSettings, as the last
    // test checks.
    for (const QWidget* hidden : {frame.DatabasesPanel, frame.AppDataPanel, frame.LaunchOnStartupPanel, frame.DiskUsagePanel})
        EXPECT_FALSE(Shown(form, hidden)) << hidden->objectName().toStdString();
    QStringList items;
    for (int i = 0; i < frame.UpdateCheckFrequencySelection->count(); ++i)
        items << frame.UpdateCheckFrequencySelection->itemText(i);
    // The list index is the stored code, 0 for Always through 4 for Never, so code 3 selects
    // Monthly.
    EXPECT_EQ(items, (QStringList{"Always", "Daily", "Weekly", "Monthly", "Never"}));
    EXPECT_EQ(frame.UpdateCheckFrequencySelection->currentText(), "Monthly");

    // The handler runs while ShowModal is open: it picks index 2, Weekly, and presses OK.
    script.Dialog([&frame](QDialog& dialog) {
        frame.UpdateCheckFrequencySelection->setCurrentIndex(2);
        static_cast<TApplicationSettingsForm&>(dialog).OKBtn->click();
        return dialog.result();
    });
    EXPECT_EQ(form.ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(form.Accepted());
    // The chosen index is read back as the frequency code.
    EXPECT_EQ(form.GetSettings().updateCheckFrequency, 2);
}

TEST(ApplicationSettingsForm, StoredFrequencySelection)
{
    const struct {
        int stored;
        const char* shown;
        int read;
    } cases[] = {{0, "Always", 0}, {4, "Never", 4}, {7, "Always", 0}, {-1, "Always", 0}};
    for (const auto& c : cases) {
        TApplicationSettingsForm form(nullptr, MainWindowOptions(c.stored));
        EXPECT_EQ(form.Frame->UpdateCheckFrequencySelection->currentText(), c.shown) << c.stored;
        EXPECT_EQ(form.GetSettings().updateCheckFrequency, c.read) << c.stored;
    }
}

TEST(ApplicationSettingsForm, CancelIsNotAccepted)
{
    TApplicationSettingsForm form(nullptr, MainWindowOptions(3));
    form.show();
    // The change made before Cancel must not make the form count as accepted.
    form.Frame->UpdateCheckFrequencySelection->setCurrentIndex(0);
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Accepted());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(ApplicationSettingsForm, DiskThresholdAboveNinetyNineKeepsTheDialogOpen)
{
    TestSupport::DialogScript script;
    TApplicationSettingsForm form(nullptr, DiskUsageOptions());
    Gui::TApplicationSettingsFrame& frame = *form.Frame;
    form.show();
    EXPECT_TRUE(frame.DiskSpaceWarningThreshold->isVisible());
    // With no threshold set in the options handed in, the field shows 95.
    EXPECT_EQ(frame.DiskSpaceWarningThreshold->text(), "95");

    frame.DiskSpaceWarningThreshold->setText("100");
    // One scripted answer for the warning about a threshold of 100; after it the form must stay
    // open and not accepted.
    script.Box(1, "Please enter a disk warning threshold less than 100%");
    form.OKBtn->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Accepted());
    EXPECT_EQ(script.Asked().at(0).boxKind, 2);

    // Spaces around the number are trimmed, and 99 is the highest value accepted.
    frame.DiskSpaceWarningThreshold->setText(" 99 ");
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Accepted());
    EXPECT_EQ(form.GetSettings().diskSpaceWarningThreshold, 99);
    EXPECT_TRUE(form.GetSettings().diskSpaceWarningActive);
}

TEST(ApplicationSettingsForm, ClosingAfterAFailedOkIsNotAccepted)
{
    TestSupport::DialogScript script;
    TApplicationSettingsForm form(nullptr, DiskUsageOptions());
    form.show();
    form.Frame->DiskSpaceWarningThreshold->setText("150");
    script.Box(1);
    form.OKBtn->click();
    // Closing the form after a refused OK must not count as acceptance.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Accepted());
}

TEST(ApplicationSettingsForm, UntickedDiskCheckHidesAndSkipsTheThreshold)
{
    TApplicationSettingsForm form(nullptr, DiskUsageOptions());
    Gui::TApplicationSettingsFrame& frame = *form.Frame;
    form.show();
    // 500 would be refused, but once the tick is cleared the field is hidden and neither checked
    // nor dropped, so it is read back as typed.
    frame.DiskSpaceWarningThreshold->setText("500");
    frame.DiskSpaceWarningActive->click();
    EXPECT_FALSE(frame.DiskSpaceWarningThreshold->isVisible());
    form.OKBtn->click();
    EXPECT_TRUE(form.Accepted());
    EXPECT_FALSE(form.GetSettings().diskSpaceWarningActive);
    EXPECT_EQ(form.GetSettings().diskSpaceWarningThreshold, 500);
}

TEST(ApplicationSettingsForm, MissingDatabasesFolderWarnsAndStillCloses)
{
    TestSupport::DialogScript script;
    TestSupport::TempDir dir;
    App::ApplicationSettings options;
    // A databases folder that does not exist brings one warning naming the path; OK still closes
    // the form as accepted.
    options.databasesPath = dir.File("missing");
    TApplicationSettingsForm form(nullptr, options);
    form.show();
    script.Box(1, "Unable to find database directory:\n\n" + dir.File("missing"));
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Accepted());

    // A folder chosen with the browse button is there: no warning.
    script.File([&dir](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select Databases Folder");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        // The scripted file dialog returns the temporary folder itself, which exists.
        return TestSupport::DialogScript::Accepted({dir.Path()});
    });
    form.show();
    // Browsing writes the chosen folder into the path field.
    form.Frame->BrowseDatabasesFolder->click();
    EXPECT_EQ(form.Frame->DatabasesPath->text().toStdString(), dir.Path());
    form.OKBtn->click();
    EXPECT_EQ(form.GetSettings().databasesPath, dir.Path());
}

TEST(ApplicationSettingsForm, HiddenGroupsKeepTheValuesHandedIn)
{
    // Only the update group is shown here; the hidden controls are changed below to check which
    // values GetSettings reads.
    App::ApplicationSettings options = MainWindowOptions(1);
    options.databasesPath = "kept";
    options.useAppDataPath = true;
    options.runApplicationAtWindowsStartup = true;
    options.diskSpaceWarningActive = false;
    options.diskSpaceWarningThreshold = 42;
    TApplicationSettingsForm form(nullptr, options);
    Gui::TApplicationSettingsFrame& frame = *form.Frame;
    // These changes go to hidden controls, so GetSettings returns the values handed in rather than
    // these.
    frame.UseAppDataPath->setChecked(false);
    frame.RunApplicationAtWindowsStartup->setChecked(false);
    frame.DiskSpaceWarningThreshold->setText("7");
    frame.DatabasesPath->setText("  elsewhere  "); // read even while hidden, trimmed
    const App::ApplicationSettings read = form.GetSettings();
    EXPECT_EQ(read.databasesPath, "elsewhere");
    EXPECT_TRUE(read.useAppDataPath);
    EXPECT_TRUE(read.runApplicationAtWindowsStartup);
    EXPECT_FALSE(read.diskSpaceWarningActive);
    EXPECT_EQ(read.diskSpaceWarningThreshold, 42);
    // Values with no control at all, such as the panel flag, come back as handed in.
    EXPECT_FALSE(read.showDatabasesPanel);
    EXPECT_EQ(read.updateCheckFrequency, 1);
}

} // namespace
