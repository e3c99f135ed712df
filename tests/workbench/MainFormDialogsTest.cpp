// The main window's Options command, About box and update check on demand.
#include "tests/workbench/MainFormFixture.h"

#include "framework/app/Clock.h"
#include "framework/app/Updatedescriptor.h"
#include "framework/gui/About.h"
#include "framework/gui/ApplicationSettingsForm.h"
#include "framework/gui/ApplicationSettingsFrame.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>

#include <sys/stat.h>

namespace {

using TestSupport::MainFormTest;

// Fixture for the main window's Options, About and Check For Updates tests, driven through the
// scripted answers in script_.
class MainFormDialogsTest : public MainFormTest {
protected:
    // Each test's window starts with a written project A that is also the only recent project; the
    // About caption expected below ends with that name.
    void SetUp() override
    {
        MainFormTest::SetUp();
        WriteProject("A");
        SetRecentProjects({"A"});
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        // The base teardown runs first, then the update site and clock go back to their defaults,
        // so the pointer to a test's local site and any fake clock do not outlive the test.
        App::SetUpdateSite(nullptr);
        App::SetClock(nullptr);
    }

    std::string StoredSettings() const { return TestSupport::ReadFileBytes(SettingsPath()); }

    // Finds a Help menu action by its exact text, or returns nullptr when none matches; callers
    // assert on that before triggering.
    static QAction* HelpItem(TMain& window, const QString& caption)
    {
        for (QAction* action : window.MainMenuHelpMenu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
};

TEST_F(MainFormDialogsTest, OptionsEditTheUpdateCheckFrequency)
{
    {
        // The block ends the settings object before Start, and the form then shows Daily for the
        // stored value 1.
        App::Settings settings;
        settings.WriteUpdateCheckFrequency(1);
    }
    TMain& window = Start();
    // The scripted callback gets the modal dialog, checks it and clicks a button; its return value
    // stands for the dialog's result. Index 2 is written as UpdateCheckFrequency=2 and shows as
    // Weekly next time.
    script_.Dialog([](QDialog& dialog) {
        auto& form = static_cast<Gui::TApplicationSettingsForm&>(dialog);
        EXPECT_FALSE(form.Frame->DatabasesPanel->isVisibleTo(&form));
        EXPECT_EQ(form.Frame->UpdateCheckFrequencySelection->currentText(), "Daily");
        form.Frame->UpdateCheckFrequencySelection->setCurrentIndex(2);
        form.OKBtn->click();
        return form.result();
    });
    window.MainMenuToolsOptions->trigger();
    EXPECT_NE(StoredSettings().find("UpdateCheckFrequency=2\r\n"), std::string::npos);

    // Cancel after choosing index 4 must leave the stored 2 untouched.
    script_.Dialog([](QDialog& dialog) {
        auto& form = static_cast<Gui::TApplicationSettingsForm&>(dialog);
        EXPECT_EQ(form.Frame->UpdateCheckFrequencySelection->currentText(), "Weekly");
        form.Frame->UpdateCheckFrequencySelection->setCurrentIndex(4);
        form.CancelBtn->click();
        return form.result();
    });
    window.MainMenuToolsOptions->trigger();
    EXPECT_NE(StoredSettings().find("UpdateCheckFrequency=2\r\n"), std::string::npos);

    // A settings file that may not be written is left as it is, and the user is told.
    ::chmod(SettingsPath().c_str(), 0444);
    // Bytes taken before the attempt, so the check can prove a failed save changes nothing; the
    // expected box carries the system's permission message.
    const std::string before = StoredSettings();
    script_
        .Dialog([](QDialog& dialog) {
            auto& form = static_cast<Gui::TApplicationSettingsForm&>(dialog);
            form.Frame->UpdateCheckFrequencySelection->setCurrentIndex(1);
            form.OKBtn->click();
            return form.result();
        })
        .Box(1, "File: " + SettingsPath() + " - Permission denied");
    window.MainMenuToolsOptions->trigger();
    EXPECT_EQ(StoredSettings(), before);
    ::chmod(SettingsPath().c_str(), 0644);
}

TEST_F(MainFormDialogsTest, AboutIsTitledWithTheWindowsCaption)
{
    TMain& window = Start();
    script_.Dialog([](QDialog& dialog) {
        // The dialog title is the whole window caption, while the title label holds only the
        // application name.
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Drovane - Trazel - 2.04 - A");
        EXPECT_EQ(static_cast<Gui::TAboutBox&>(dialog).Title->text(), "Trazel");
        return int(QDialog::Accepted);
    });
    ASSERT_NE(HelpItem(window, "About"), nullptr);
    HelpItem(window, "About")->trigger();
    // No answers left proves the About dialog really opened.
    EXPECT_EQ(script_.AnswersLeft(), 0u);
}

TEST_F(MainFormDialogsTest, CheckForUpdatesWithoutInternetSaysSoAndStoresTheTime)
{
    // A port that was listened on and then closed gives a local address that refuses connections,
    // standing in for no internet.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const std::string refusing = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    const App::update_site_struct site{refusing, refusing, 3000};
    App::SetUpdateSite(&site);
    TMain& window = Start();
    // The clock is fixed after Start, so the stored LastUpdateCheck has a known value.
    App::SetClock([] { return 45000.5; });
    script_.Box(1, "There are no updates available at the moment.");
    ASSERT_NE(HelpItem(window, "Check For Updates"), nullptr);
    HelpItem(window, "Check For Updates")->trigger();
    EXPECT_NE(StoredSettings().find("LastUpdateCheck=2023-03-15T12:00:00.000Z\r\n"), std::string::npos);
}

} // namespace
