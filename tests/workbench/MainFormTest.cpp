/*
 * Tests how the main window picks its project at start-up, how closing asks to save, how window
 * placement is clamped and stored, and how trace data is torn down. Each test prepares project
 * files and the recent list through the fixture. It queues the answers for any boxes, prompts or
 * file dialogs in `script_` before the call that raises them, then builds the window with
 * `Start()`. `Finish()` destroys the window, which is when settings such as the recent list and
 * placement get written.
 */
#include "tests/workbench/MainFormFixture.h"

#include "framework/app/Clock.h"
#include "framework/utils/Applicationutils.h"
#include "segy/Segyreader.h"
#include "workbench/Startuprules.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

using TestSupport::MainFormTest;

// Runs the same clamp rule the window uses against the primary screen's size, so the expected
// placement matches whatever display the test runs on.
win_parms_struct ScreenClamped(const win_parms_struct& stored)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return ClampMainWindowPlacement(stored, screen.width(), screen.height());
}

TEST_F(MainFormTest, FirstStartInAnEmptyFolder)
{
    // With no program file and no project folder, the start is a first start: the program file is
    // copied in and a new project name is prompted for.
    std::filesystem::remove(Root() + "/Trazel.2.04");
    std::filesystem::remove_all(ProjectFolderPath(Root()));
    script_.Prompt("Survey1");
    TMain& window = Start();

    EXPECT_EQ(std::filesystem::file_size(Root() + "/Trazel.2.04"), std::filesystem::file_size(ProgramFilePath()));
    EXPECT_EQ(script_.Asked().at(0).text, "New Project");
    ASSERT_TRUE(std::filesystem::is_regular_file(ProjectFile("Survey1")));
    EXPECT_EQ(std::filesystem::file_size(CompanionFile("Survey1")), 86u * 404u);
    EXPECT_EQ(window.ProjectName(), "Survey1");
    EXPECT_EQ(window.windowTitle().toStdString(), "Drovane - Trazel - 2.04 - Survey1");
    EXPECT_EQ(window.RecentProjects().GetList(), std::vector<std::string>{"Survey1"});
    EXPECT_FALSE(window.Loading());
    // The timer is still running after start-up; `StartupTimerStoresTheCheckTime` shows what its
    // handler does when it fires.
    EXPECT_TRUE(window.StartupTimer().isActive());

    // The default placement, clamped to the screen, gives the size; the window itself opens at the
    // top-left corner.
    const win_parms_struct expected = ScreenClamped(win_parms_struct{});
    EXPECT_EQ(window.Placement().top, 0);
    EXPECT_EQ(window.Placement().left, 0);
    EXPECT_EQ(window.Placement().height, expected.height);
    EXPECT_EQ(window.Placement().width, expected.width);

    // A new project counts as changed until it is saved.
    script_.Box(7, "Save changes?");
    // Closing consumes the queued "Save changes?" answer, and destroying the window writes the
    // recent list back to settings.
    Finish();
    App::Settings settings;
    EXPECT_EQ(settings.ReadRecentProjects(), std::vector<std::string>{"Survey1"});
}

TEST_F(MainFormTest, ArgumentNamesTheProjectToOpen)
{
    WriteProject("Last");
    WriteProject("Named");
    // The command-line argument wins over the recent list, and nothing is asked because both
    // project files exist.
    SetRecentProjects({"Last"});
    TMain& window = Start({"Named"});
    EXPECT_EQ(window.ProjectName(), "Named");
    EXPECT_EQ(window.windowTitle().toStdString(), "Drovane - Trazel - 2.04 - Named");
    EXPECT_FALSE(window.ProjectChanged());
    EXPECT_TRUE(script_.Asked().empty());
}

TEST_F(MainFormTest, MissingNamedProjectIsReportedAndTheLastOneOpens)
{
    WriteProject("Last");
    SetRecentProjects({"Last"});
    // The warning quotes the missing name, and start-up falls back to the project the recent list
    // names.
    script_.Box(1, "Unable to find project file:\n\n    Gone");
    TMain& window = Start({"Gone"});
    EXPECT_EQ(window.ProjectName(), "Last");
    EXPECT_EQ(script_.Asked().at(0).boxKind, 1); // a warning
}

TEST_F(MainFormTest, NameThatWouldLeaveTheProjectFolderIsRefused)
{
    WriteProject("Last");
    SetRecentProjects({"Last"});
    // The refused name is quoted in the warning, and start-up falls back to the recent list the
    // same way as for a missing file.
    script_.Box(1, "Invalid project name:\n\n    ../Last");
    EXPECT_EQ(Start({"../Last"}).ProjectName(), "Last");
}

TEST_F(MainFormTest, WithoutLastProjectTheOpenDialogChoosesOne)
{
    WriteProject("B");
    // The only recent entry has no file, so the Open Project dialog is shown; the chosen project
    // goes to the front and the stale entry is kept behind it.
    SetRecentProjects({"Deleted"});
    script_.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open Project");
        return TestSupport::DialogScript::Accepted({ProjectFile("B")});
    });
    TMain& window = Start();
    EXPECT_EQ(window.ProjectName(), "B");
    EXPECT_EQ(window.RecentProjects().GetList(), (std::vector<std::string>{"B", "Deleted"}));
    // Nothing was saved for the project whose file was missing, nor under an empty name.
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("Deleted")));
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("")));
}

TEST_F(MainFormTest, EmptyNameAtStartWritesNoProjectFile)
{
    WriteProject("B");
    // No recent list is set here, so the open dialog chooses the project, and no file is written
    // for the empty current name.
    script_.File(ProjectFile("B"));
    EXPECT_EQ(Start().ProjectName(), "B");
    EXPECT_FALSE(std::filesystem::exists(ProjectFile("")));
    EXPECT_FALSE(std::filesystem::exists(CompanionFile("")));
}

TEST_F(MainFormTest, CancelledOpenDialogAsksForANewProject)
{
    WriteProject("B");
    // Cancelling the dialog leads to the new-project prompt, which is answered with "C"; that
    // project's file is then created.
    script_.CancelFile().Prompt("C");
    TMain& window = Start();
    EXPECT_EQ(window.ProjectName(), "C");
    EXPECT_TRUE(std::filesystem::is_regular_file(ProjectFile("C")));
}

TEST_F(MainFormTest, CloseAsksOnlyWhenTheProjectChanged)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    TMain& window = Start();
    // An unchanged project closes at once, with nothing asked.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(script_.Asked().empty());
}

TEST_F(MainFormTest, CloseWithChanges)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    TMain& window = Start();
    window.Parameters().Gain = 3.0;

    // The answer queued as 2 makes `close()` return false, so the window stays open and the change
    // is still pending.
    script_.Box(2, "Save changes?");
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.ProjectChanged());

    // The answer queued as 6 saves before closing; reloading the file shows the new gain.
    script_.Box(6, "Save changes?");
    EXPECT_TRUE(window.close());
    trazel_parm_struct saved;
    ASSERT_TRUE(LoadProjectFile(ProjectFile("A"), saved));
    EXPECT_EQ(saved.Gain, 3.0);
}

TEST_F(MainFormTest, FailedSaveAtCloseKeepsTheWindowOpen)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    TMain& window = Start();
    window.Parameters().Gain = 3.0;
    std::filesystem::remove(CompanionFile("A"));
    // A directory in place of the companion file makes the save fail. The error box follows the
    // question, the close is refused, and the project stays changed.
    std::filesystem::create_directories(CompanionFile("A"));

    script_.Box(6, "Save changes?").Box(1, "File: " + CompanionFile("A") + " - Is a directory");
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.ProjectChanged());
    EXPECT_EQ(script_.Asked().at(1).boxKind, 2); // the error box

    script_.Box(7, "Save changes?");
    EXPECT_TRUE(window.close());
}

TEST_F(MainFormTest, PlacementIsClampedAtStartAndStoredAtTheEnd)
{
    WriteProject("A");
    {
        App::Settings settings;
        settings.WriteRecentProjects({"A"});
        // The stored values, in order, are top, left, height, width, state and visibility. The top
        // and width are far past any screen, so the clamp must change them.
        settings.WriteWindowPlacement(5000, 30, 400, 50000, 2, false);
    }
    TMain& window = Start();
    win_parms_struct stored;
    stored.top = 5000;
    stored.left = 30;
    stored.height = 400;
    stored.width = 50000;
    const win_parms_struct expected = ScreenClamped(stored);
    EXPECT_EQ(window.Placement().top, expected.top);
    EXPECT_EQ(window.Placement().width, expected.width);
    EXPECT_EQ(window.Placement().state, 2);

    // `move(x, y)` sets left to 12 and top to 34; `Finish()` writes these back to settings,
    // keeping the state and storing the window as not visible.
    window.move(12, 34);
    Finish();
    App::Settings settings;
    const win_parms_struct written = settings.ReadWindowPlacement();
    EXPECT_EQ(written.top, 34);
    EXPECT_EQ(written.left, 12);
    EXPECT_EQ(written.state, 2);
    EXPECT_FALSE(written.visible);
}

// A window of the main window's that reads the reader while it is destroyed.
class ReaderUser : public QWidget {
public:
    // A separate top-level window parented to the main window. Its destructor records in
    // `sawReader` whether the owner's reader and definitions still hold their expected values at
    // that moment.
    ReaderUser(TMain& owner, bool& sawReader) : QWidget(&owner, Qt::Window), owner_(owner), sawReader_(sawReader) {}
    ~ReaderUser() override { sawReader_ = owner_.Reader().traceCount == 0 && owner_.Definitions().size() == 101; }

private:
    TMain& owner_;
    bool& sawReader_;
};

TEST_F(MainFormTest, ChildWindowsGoBeforeTheReader)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    bool sawReader = false;
    // Not deleted here: Qt deletes it as a child when `Finish()` destroys the main window.
    new ReaderUser(Start(), sawReader);
    Finish();
    EXPECT_TRUE(sawReader);
}

TEST_F(MainFormTest, StartupTimerStoresTheCheckTime)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    // A fixed clock makes the stored check time predictable. It is reset right after the handler
    // runs so later code sees the real clock.
    App::SetClock([] { return 45000.5; });
    TMain& window = Start();
    window.StartupTimerTimer();
    App::SetClock(nullptr);
    EXPECT_FALSE(window.StartupTimer().isActive());
    const std::string text = TestSupport::ReadFileBytes(SettingsPath());
    EXPECT_NE(text.find("UpdateCheckFrequency=3\r\n"), std::string::npos);
    EXPECT_NE(text.find("LastUpdateCheck=2023-03-15T12:00:00.000Z\r\n"), std::string::npos);
}

TEST_F(MainFormTest, ReleasingPerTraceData)
{
    WriteProject("A");
    SetRecentProjects({"A"});
    TMain& window = Start();
    // With no traces loaded, the order holds just the single extra entry that follows the traces.
    window.ResetTraceOrder();
    EXPECT_EQ(window.TraceOrder(), std::vector<int>{0});
    ImportedPickStore& picks = window.ImportedPicks();
    import_layout_struct layout;
    layout.valuesPerRecord = 2;
    picks.Begin(layout, 3);
    for (int r = 0; r < 3; ++r)
        picks.Append(std::vector<float>(2, 1.0f));
    picks.Finish();
    // Releasing empties the trace order and the pick store's records but keeps the store's
    // imported flag set.
    window.ReleaseTraceData();
    EXPECT_TRUE(window.TraceOrder().empty());
    EXPECT_EQ(picks.Count(), 0);
    EXPECT_TRUE(picks.Imported());

    window.PickComparePlotBtn->setEnabled(true);
    window.ReleasePickComparison();
    // The second call shows that releasing an already released comparison is harmless.
    window.ReleasePickComparison();
    EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
    EXPECT_EQ(window.PickComparison(), nullptr);
}

} // namespace
