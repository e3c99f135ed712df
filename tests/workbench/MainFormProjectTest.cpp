/*
 * Exercises the main window's project handling: creating, opening, switching, saving, reloading
 * and repairing projects. Each test writes project files under the fixture root, sets the recent
 * list, starts the window and queues on script_ the prompt texts, message box answers and file
 * choices, in the order the window asks for them. It then checks the window's parameters, its
 * changed flag, its recent list and the widgets that show the project. Boxes are answered with 6
 * for Yes, 7 for No and 2 for Cancel, as the switching test's table shows, and with 1 for the
 * single-button error boxes.
 */
#include "tests/workbench/MainFormFixture.h"

#include "framework/gui/Stringgrid.h"
#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "tests/support/Hostilefiles.h"
#include "workbench/Exampleproject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

using TestSupport::MainFormTest;

// Adds a shortcut that opens a fresh window on a default project named A.
class MainFormProjects : public MainFormTest {
protected:
    // Starts on project A.
    TMain& StartOnA()
    {
        // Writing A and making it the only recent project is what makes Start open A rather than
        // nothing.
        WriteProject("A");
        SetRecentProjects({"A"});
        return Start();
    }
};

TEST_F(MainFormProjects, NewProjectNamingLoop)
{
    TMain& window = StartOnA();
    // An empty name falls back to "UntitledProject", which is created on disk and put at the head
    // of the recent list.
    script_.Prompt("");
    EXPECT_TRUE(window.NewProject());
    EXPECT_EQ(window.ProjectName(), "UntitledProject");
    EXPECT_TRUE(std::filesystem::is_regular_file(ProjectFile("UntitledProject")));
    EXPECT_EQ(window.RecentProjects().GetList().front(), "UntitledProject");

    // An existing name: No asks again, Cancel there keeps the name, Cancel on the question stops.
    const std::string replace = ProjectFile("A") + "\n\nFile exists - Replace?";
    // The answers are used in order: the name A, No to replacing it, a cancelled prompt that
    // leaves the name at A, then Cancel on the same question, so NewProject returns false.
    script_.Prompt("A").Box(7, replace).Prompt("ignored", false).Box(2, replace);
    EXPECT_FALSE(window.NewProject());
    EXPECT_EQ(window.ProjectName(), "UntitledProject");
    // A's file is still there with content, so no answer along that path replaced it.
    EXPECT_GT(std::filesystem::file_size(ProjectFile("A")), 0u);

    // A name that climbs out of the project folder is refused with a box and the prompt comes
    // back. The next check confirms nothing was written beside the folder.
    script_.Prompt("../Escape").Box(1, "Invalid project name:\n\n    ../Escape").Prompt("New1");
    EXPECT_TRUE(window.NewProject());
    EXPECT_EQ(window.ProjectName(), "New1");
    EXPECT_FALSE(std::filesystem::exists(Root() + "/Escape.trz"));
}

// New Project writes the project it creates, so that reopening it before its first save gives
// that project, not an empty one; it still counts as changed until it is saved.
TEST_F(MainFormProjects, ANewProjectReopensAsCreatedBeforeItsFirstSave)
{
    // These non-default values must not come back once A is replaced by a new project.
    WriteProject("A", [](trazel_parm_struct& p) {
        p.Gain = 4.0;
        p.TraceColour = 0x123456;
        p.NumTraceHeader = 12;
    });
    SetRecentProjects({"A"});
    TMain& window = Start();
    // Yes to replacing A: the new A starts from defaults, with 86 definitions and no gain, and is
    // marked as changed.
    script_.Prompt("A").Box(6, ProjectFile("A") + "\n\nFile exists - Replace?");
    EXPECT_TRUE(window.NewProject());
    EXPECT_EQ(window.Parameters().NumTraceHeader, 86);
    EXPECT_EQ(window.Parameters().Gain, 0.0);
    EXPECT_TRUE(window.ProjectChanged());

    // No to saving, so reopening A reads only what New Project wrote, which is the defaults below.
    script_.Box(7, "Save changes?");
    ASSERT_TRUE(window.OnRecentFileSelected("A"));
    const trazel_parm_struct& p = window.Parameters();
    EXPECT_EQ(p.TraceColour, 0xC0C0C0u);
    EXPECT_EQ(p.FillColour, 0x00FFFFu);
    EXPECT_EQ(p.InternalPickColour, 0x0000FFu);
    EXPECT_EQ(p.ExternalPickColour, 0xFF0000u);
    EXPECT_EQ(p.Gain, 0.0);
    EXPECT_EQ(p.TracesPerCm, 5.0);
    EXPECT_EQ(p.NumTraceHeader, 86);
    // The grid has one row more than there are definitions, so 86 definitions give 87 rows.
    EXPECT_EQ(window.TraceHeader->RowCount(), 87);
    EXPECT_EQ(DefinitionName(window.Definitions()[85]), "Source Measurement Unit");
    EXPECT_EQ(window.Definitions()[0].legacyVersionMark, 0);
    EXPECT_FALSE(window.ProjectChanged());
}

// New Project and a project of the recent list over a changed project ask first: Yes saves it,
// No drops the changes, Cancel keeps the project, and so does Yes when the save fails.
TEST_F(MainFormProjects, SwitchingAwayFromAChangedProjectAsksFirst)
{
    WriteProject("B", [](trazel_parm_struct& p) { p.Gain = 4.0; });
    // One case per way of leaving A and per answer to the save question.
    struct Case {
        bool recent;
        int answer;
        bool readOnly; // A's parameter file may not be written
    };
    // Both ways of switching (recent list and New Project) are crossed with Yes, No and Cancel,
    // and with Yes on a read-only file.
    for (const Case c : {Case{false, 6, false}, Case{false, 7, false}, Case{false, 2, false}, Case{false, 6, true},
                         Case{true, 6, false}, Case{true, 7, false}, Case{true, 2, false}, Case{true, 6, true}}) {
        SCOPED_TRACE(testing::Message() << (c.recent ? "recent " : "new ") << c.answer
                                        << (c.readOnly ? " read-only" : ""));
        WriteProject("A");
        ::chmod(ProjectFile("A").c_str(), c.readOnly ? 0444 : 0644);
        SetRecentProjects({"A"});
        TMain& window = Start();
        window.Parameters().Gain = 9.0;
        // A's bytes before the question, so the check below can show that No, Cancel and a failed
        // save left the file untouched.
        const std::string before = TestSupport::ReadFileBytes(ProjectFile("A"));

        script_.Box(c.answer, "Save changes?");
        if (c.readOnly)
            script_.Box(1, "File: " + ProjectFile("A") + " - Permission denied");
        // Example: Yes on a read-only file gives 6 with readOnly set, so switches is false and A
        // stays with Gain 9.
        const bool switches = c.answer == 7 || (c.answer == 6 && !c.readOnly);
        if (c.recent) {
            EXPECT_EQ(window.OnRecentFileSelected("B"), switches);
        } else {
            // The new project's name is only asked for once A has been let go.
            if (switches)
                script_.Prompt("N");
            window.MainMenuFileNewProjectClick();
        }
        EXPECT_EQ(window.ProjectName(), switches ? (c.recent ? "B" : "N") : "A");
        EXPECT_EQ(window.Parameters().Gain, switches ? (c.recent ? 4.0 : 0.0) : 9.0);
        trazel_parm_struct a;
        ASSERT_TRUE(LoadProjectFile(ProjectFile("A"), a));
        // A's file holds the edited gain only when Yes was answered and the save succeeded;
        // otherwise it keeps the default 0.
        EXPECT_EQ(a.Gain, c.answer == 6 && !c.readOnly ? 9.0 : 0.0);
        if (c.answer != 6 || c.readOnly) {
            EXPECT_EQ(TestSupport::ReadFileBytes(ProjectFile("A")), before);
        }
        // Every queued answer must have been used, so no question was skipped.
        EXPECT_EQ(script_.AnswersLeft(), 0u);
        ::chmod(ProjectFile("A").c_str(), 0644);
        std::filesystem::remove(ProjectFile("N"));
    }
}

// The snapshot is taken once loading has opened the project's SEG-Y file: what opening derives
// from the file (the record length in use, the sample format, an automatic gain) is no change.
TEST_F(MainFormProjects, AProjectOnlyOpenedIsUnchanged)
{
    std::string error;
    // Puts the example SEG-Y file under the root so that the project can open it.
    ASSERT_TRUE(WriteExampleWorkspace(Root(), error)) << error;
    WriteProject("Auto", [this](trazel_parm_struct& p) {
        p.SegyFile = Root() + "/" + EXAMPLE_SEGY_FILE_NAME;
        p.Gain = 0.0;
        p.RecLenUsed = 999999; // longer than the file's record
        p.SampleFormat = 3;
    });
    SetRecentProjects({"Auto"});
    TMain& window = Start();
    // Opening derived a gain, shortened the record length to the file's and took the file's sample
    // format, yet the project counts as unchanged.
    EXPECT_NE(window.Parameters().Gain, 0.0);
    EXPECT_LT(window.Parameters().RecLenUsed, 999999);
    EXPECT_NE(window.Parameters().SampleFormat, 3);
    EXPECT_FALSE(window.ProjectChanged());
    // Drawing the plot must not mark the project as changed either.
    window.RedrawPlot();
    EXPECT_FALSE(window.ProjectChanged());

    // A second window starts on A, and a switch to Auto must also leave the snapshot equal to what
    // loading derived.
    TMain& again = StartOnA();
    ASSERT_TRUE(again.OnRecentFileSelected("Auto"));
    EXPECT_FALSE(again.ProjectChanged());
}

// Switching to the example through the recent list, from another project on the example's file,
// draws the plot with that file open and the example's own record length: no box.
TEST_F(MainFormProjects, TheExampleOpensFromTheRecentListWithoutABox)
{
    std::string error;
    ASSERT_TRUE(WriteExampleWorkspace(Root(), error)) << error;
    // A project saved with its file open keeps the record length in use.
    WriteProject("A", [this](trazel_parm_struct& p) {
        p.SegyFile = Root() + "/" + EXAMPLE_SEGY_FILE_NAME;
        p.RecLenUsed = 1000;
    });
    // The example follows A in the recent list, so the window starts on A with the example's file
    // already open.
    SetRecentProjects({"A", EXAMPLE_PROJECT_NAME});
    TMain& window = Start();
    ASSERT_TRUE(window.Reader().IsOpen());

    ASSERT_TRUE(window.OnRecentFileSelected(EXAMPLE_PROJECT_NAME));
    EXPECT_TRUE(script_.BoxTexts().empty());
    // After the switch, the record length in use is the file's own, not A's 1000.
    EXPECT_EQ(window.Parameters().RecLenUsed, window.Reader().recordLengthMs);
    EXPECT_FALSE(window.ProjectChanged());
}

// Covers round-tripping through SaveProject and a fresh Start, with each page showing the reloaded
// values.
TEST_F(MainFormProjects, SavedProjectLoadsEqual)
{
    TMain& window = StartOnA();
    trazel_parm_struct& p = window.Parameters();
    p.Gain = 2.5;
    p.TracesPerCm = 7.5;
    p.AgcGate = 250;
    p.AnnotationNdx = {3, 4, 0, 0, 0, 0};
    p.SortNdx[0] = 5;
    p.NumOutputFields = 3;
    p.OutputField[0] = 12;
    // Index 86 is the one past the 86 standard definitions, shown as "Pick time (ms)".
    p.OutputField[1] = 86; // the pick time
    p.OutputField[2] = 2;
    p.NumInputFields = 3;
    p.InputField[0] = 3;
    p.InputField[1] = SKIP_FIELD_INDEX;
    p.InputField[2] = 86;
    p.FilterOn = true;
    p.FilterParms.FilterNumFilters = 1;
    p.FilterParms.FilterLength = 0.25;
    p.FilterParms.FilterType = {FILTER_RICKER, FILTER_NONE, FILTER_NONE};
    p.FilterParms.Filter[0] = 25.0;
    p.TraceHeaderRelationField[4] = 86;
    p.SpsXConstant[4].Assign("L12");
    p.ExportFile = "/data/out.csv";
    // A Latin-1 byte in a definition name must survive the save and the reload byte for byte.
    SetDefinitionName(window.Definitions()[0], "Renamed \xE9");
    SetDefinitionOperation(window.Definitions()[20], "*0.01");
    ASSERT_TRUE(window.SaveProject());
    EXPECT_FALSE(window.ProjectChanged());
    const trazel_parm_struct saved = window.Parameters();
    // Finish closes the window; Start then reopens A, which was just saved.
    Finish();

    TMain& again = Start();
    // The whole parameter record must compare equal, not only the fields checked below.
    EXPECT_TRUE(again.Parameters() == saved);
    EXPECT_FALSE(again.ProjectChanged());
    EXPECT_EQ(DefinitionName(again.Definitions()[0]), "Renamed \xE9");
    EXPECT_EQ(DefinitionOperation(again.Definitions()[20]), "*0.01");

    // The pages show the project.
    EXPECT_EQ(again.GainEdit->text(), "2.5");
    EXPECT_EQ(again.TracesPerCmEdit->text(), "7.5");
    EXPECT_EQ(again.AGCGateEdit->text(), "250");
    EXPECT_EQ(again.ExportFile->text(), "/data/out.csv");
    EXPECT_EQ(again.FilterCombos[0]->currentText(), "Ricker");
    EXPECT_EQ(again.FilterEdits[0][0]->text(), "25");
    EXPECT_EQ(again.FilterLength->text(), "0.250");
    EXPECT_TRUE(again.FilterOn->isChecked());
    ASSERT_EQ(again.OutputList->count(), 3);
    EXPECT_EQ(again.OutputList->item(1)->text(), "Pick time (ms)");
    // The lists offer 87 fields (86 definitions plus the pick time) minus those chosen: three for
    // the output list, but two for the input list, since the skip entry does not use up a field.
    EXPECT_EQ(again.OutputFieldList->count(), 87 - 3);
    ASSERT_EQ(again.InputList->count(), 3);
    EXPECT_EQ(again.InputList->item(1)->text(), SKIP_FIELD_NAME);
    EXPECT_EQ(again.InputFieldList->count(), 87 - 2);
    // The grids count from 1, with 0 for an empty cell: annotation index 4 shows definition 3 and
    // sort index 5 shows definition 4.
    EXPECT_EQ(again.AnnotationGrid->Cell(0, 1), "Trace number within the original field record");
    EXPECT_EQ(again.SortGrid->Cell(0, 0), "Energy source point number");
    // Row 0 of the grid is its heading row, so definition 0 is shown in row 1.
    EXPECT_EQ(again.TraceHeader->Cell(1, 1), QString::fromLatin1("Renamed \xE9"));
    EXPECT_EQ(again.TraceHeader->RowCount(), 87);
}

TEST_F(MainFormProjects, OpenAnsweredNoLeavesTheCurrentProjectsFilesAlone)
{
    WriteProject("B", [](trazel_parm_struct& p) { p.Gain = 4.0; });
    TMain& window = StartOnA();
    const std::string trz = TestSupport::ReadFileBytes(ProjectFile("A"));
    const std::string trh = TestSupport::ReadFileBytes(CompanionFile("A"));
    window.Parameters().Gain = 9.0;

    // No drops the edited gain, and the dialog then picks B.
    script_.Box(7, "Save changes?").File(ProjectFile("B"));
    EXPECT_TRUE(window.OpenProjectWithDialog(window.MainMenuFileOpenProject));
    EXPECT_EQ(TestSupport::ReadFileBytes(ProjectFile("A")), trz);
    EXPECT_EQ(TestSupport::ReadFileBytes(CompanionFile("A")), trh);
    EXPECT_EQ(window.ProjectName(), "B");
    EXPECT_EQ(window.Parameters().Gain, 4.0);
    // The opened project moves to the head of the recent list, ahead of A.
    EXPECT_EQ(window.RecentProjects().GetList(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(MainFormProjects, OpenAnsweredYesSavesFirst)
{
    WriteProject("B");
    TMain& window = StartOnA();
    window.Parameters().Gain = 9.0;
    // A file of the same stem chosen elsewhere opens the project folder's project.
    script_.Box(6, "Save changes?").File("/elsewhere/B.trz");
    EXPECT_TRUE(window.OpenProjectWithDialog(window.MainMenuFileOpenProject));
    trazel_parm_struct a;
    ASSERT_TRUE(LoadProjectFile(ProjectFile("A"), a));
    EXPECT_EQ(a.Gain, 9.0);
    EXPECT_EQ(window.ProjectName(), "B");
}

TEST_F(MainFormProjects, FailedLoadKeepsTheProjectAndItsName)
{
    // The gain edit makes A changed, so the recent-list switch asks about saving before it finds
    // that Gone is missing.
    TMain& window = StartOnA();
    window.Parameters().Gain = 9.0;
    script_.Box(7, "Save changes?").Box(1, "File: " + ProjectFile("Gone") + " - No such file or directory");
    EXPECT_FALSE(window.OnRecentFileSelected("Gone"));
    EXPECT_EQ(window.ProjectName(), "A");
    EXPECT_EQ(window.Parameters().Gain, 9.0);
    // The title still names A, so a failed load leaves the window on A.
    EXPECT_EQ(window.windowTitle().toStdString(), "Drovane - Trazel - 2.04 - A");

    // Through the dialog, the missing file is reported with no save question before it.
    script_.File(ProjectFile("Gone")).Box(1, "File: " + ProjectFile("Gone") + " - No such file or directory");
    EXPECT_FALSE(window.OpenProjectWithDialog(nullptr));
    EXPECT_EQ(window.ProjectName(), "A");

    // A project file that cannot be read fails the same way, before the current project is closed.
    TestSupport::MakeFifo(ProjectFile("Pipe"));
    // A FIFO named like a project is refused as not a regular file.
    script_.File(ProjectFile("Pipe")).Box(1, "File: " + ProjectFile("Pipe") + " - Not a regular file");
    EXPECT_FALSE(window.OpenProjectWithDialog(nullptr));
    EXPECT_EQ(window.ProjectName(), "A");
    EXPECT_EQ(window.Parameters().Gain, 9.0);

    // A bad name from the recent list is refused before the save question, and A stays changed.
    script_.Box(1, "Invalid project name:\n\n    ../A");
    EXPECT_FALSE(window.OnRecentFileSelected("../A"));
    EXPECT_TRUE(window.ProjectChanged());
}

TEST_F(MainFormProjects, SaveAsWritesIntoTheProjectFolder)
{
    TMain& window = StartOnA();
    // The check runs inside the dialog, so it sees the dialog's title at the moment it is shown.
    script_.File([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Project");
        return TestSupport::DialogScript::Accepted({"/elsewhere/Copy.trz"});
    });
    window.MainMenuFileSaveProjectAsClick();
    EXPECT_EQ(window.ProjectName(), "Copy");
    EXPECT_TRUE(std::filesystem::is_regular_file(ProjectFile("Copy")));
    // The companion file holds the 86 definitions at 404 bytes each.
    EXPECT_EQ(std::filesystem::file_size(CompanionFile("Copy")), 86u * 404u);
    // Save As leaves the recent list as it was.
    EXPECT_EQ(window.RecentProjects().GetList(), std::vector<std::string>{"A"});
}

// Loading B over a window that shows A keeps B's display values, whatever "Inter Trace" showed.
TEST_F(MainFormProjects, InterTraceDoesNotOverwriteLoadedDisplayValues)
{
    WriteProject("A", [](trazel_parm_struct& p) {
        p.InterTrace = true;
        p.Gain = 1.0;
        p.TracesPerCm = 5.0;
        p.TracesPerPage = 100;
        p.RecLenPlot = 5000;
    });
    WriteProject("B", [](trazel_parm_struct& p) {
        p.InterTrace = false;
        p.Gain = 2.5;
        p.TracesPerCm = 8.0;
        p.TracesPerPage = 300;
        p.RecLenPlot = 3000;
    });
    SetRecentProjects({"A"});
    TMain& window = Start();
    // Alternating B, A, B means each load follows a window that shows the other project's Inter
    // Trace setting and times.
    for (const char* name : {"B", "A", "B"}) {
        ASSERT_TRUE(window.OnRecentFileSelected(name));
        const bool b = std::string(name) == "B";
        const trazel_parm_struct& p = window.Parameters();
        EXPECT_EQ(p.InterTrace, !b) << name;
        EXPECT_EQ(p.Gain, b ? 2.5 : 1.0) << name;
        EXPECT_EQ(p.TracesPerCm, b ? 8.0 : 5.0) << name;
        EXPECT_EQ(p.TracesPerPage, b ? 300 : 100) << name;
        EXPECT_EQ(p.RecLenPlot, b ? 3000 : 5000) << name;
        EXPECT_EQ(window.InterTrace->isChecked(), !b) << name;
        EXPECT_EQ(window.TimeEdit->text(), b ? "3000" : "5000") << name;
        EXPECT_FALSE(window.ProjectChanged()) << name;
    }
}

// Covers the repairs made when loading an out-of-range record.
TEST_F(MainFormProjects, LoadingFixesUpTheRecord)
{
    WriteProject("B", [](trazel_parm_struct& p) {
        p.Version = 1.30;
        p.PickScale = 0.0;
        p.TracesPerCm = 150.0;
        p.AnnotationNdx = {90, 2, 0, 0, 0, 0};
        p.SortNdx[0] = 90;
        p.SortNdx[1] = 3;
        p.TracesPerPage = 0;
        p.FbMinVelocity = 100;
        p.FbMaxVelocity = 2000000;
        p.FilterParms.FilterNumFilters = 1;
        // A filter code no entry matches must leave the filter combo at index 0.
        p.FilterParms.FilterType = {5, FILTER_NONE, FILTER_NONE}; // no filter has code 5
    });
    WriteProject("C", [](trazel_parm_struct& p) {
        p.TracesPerCm = 0.2;
        p.TracesPerPage = 5000;
    });
    // Definitions stored as used by an earlier run.
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct standard;
    BuildTraceHeaderDefinitions(standard, *table);
    (*table)[4].used = true;
    (*table)[4].cacheSlot = 7;
    TestSupport::WriteFileBytes(CompanionFile("B"), CompanionFileBytes(*table, 86));

    TMain& window = StartOnA();
    // A combo left at a filter from an earlier project must be reset by the load.
    window.FilterCombos[0]->setCurrentIndex(2); // what an earlier project showed
    ASSERT_TRUE(window.OnRecentFileSelected("B"));
    const trazel_parm_struct& p = window.Parameters();
    // Traced: PickScale 0 becomes 1, TracesPerCm 150 drops to 100, annotation 90 becomes empty
    // (0), sort 90 stays 90 but shows an empty cell, TracesPerPage 0 becomes 1, and a maximum
    // velocity of 2000000 shows as 999999.
    EXPECT_EQ(p.PickScale, 1.0);
    EXPECT_EQ(p.TracesPerCm, 100.0);
    EXPECT_EQ(p.AnnotationNdx[0], 0);
    EXPECT_EQ(p.AnnotationNdx[1], 2);
    EXPECT_EQ(window.AnnotationGrid->Cell(0, 0), "");
    EXPECT_EQ(window.AnnotationGrid->Cell(0, 1), "Trace sequence number within SEG Y file");
    EXPECT_EQ(p.SortNdx[0], 90);
    EXPECT_EQ(window.SortGrid->Cell(0, 0), "");
    EXPECT_EQ(window.SortGrid->Cell(0, 1), "Original field record number");
    EXPECT_EQ(p.TracesPerPage, 1);
    EXPECT_EQ(window.TracesPerPageEdit->text(), "1");
    EXPECT_EQ(window.FBMaxVelocity->text(), "999999");
    EXPECT_EQ(window.FilterCombos[0]->currentIndex(), 0);
    // The version moves up to 2.04, and the loaded definitions carry legacyVersionMark -1.
    EXPECT_EQ(p.Version, 2.04);
    EXPECT_EQ(window.Definitions()[0].legacyVersionMark, -1);
    EXPECT_FALSE(window.Definitions()[4].used);
    EXPECT_EQ(window.Definitions()[4].cacheSlot, -1);

    // C's values are too small and too large: TracesPerCm 0.2 rises to 0.5 and TracesPerPage 5000
    // falls to 4000.
    ASSERT_TRUE(window.OnRecentFileSelected("C"));
    EXPECT_EQ(window.Parameters().TracesPerCm, 0.5);
    EXPECT_EQ(window.Parameters().TracesPerPage, 4000);
}

TEST_F(MainFormProjects, LoadingWithAFileOpenRebuildsTheReadersCaches)
{
    const std::string segy = Root() + "/" + EXAMPLE_SEGY_FILE_NAME;
    WriteProject("B", [&](trazel_parm_struct& p) {
        p.SortNdx[0] = 5;
        p.SegyFile = segy;
    });
    std::string error;
    ASSERT_TRUE(WriteExampleWorkspace(Root(), error)) << error;
    TMain& window = StartOnA();
    // The reader is opened on B's file before the switch, so loading B finds it open.
    ASSERT_TRUE(window.Reader().Open(segy));
    // B sorts on index 5 (definition 4), so rebuilding the caches marks that one definition used,
    // gives it slot 0 and counts one used field.
    ASSERT_TRUE(window.OnRecentFileSelected("B"));
    EXPECT_TRUE(window.Definitions()[4].used);
    EXPECT_EQ(window.Definitions()[4].cacheSlot, 0);
    EXPECT_EQ(window.Reader().usedFieldCount, 1);
}

TEST_F(MainFormProjects, CompanionFileLengthSetsTheDefinitionCount)
{
    WriteProject("B");
    WriteProject("C");
    // 85 whole records plus 340 zero bytes, less than one 404-byte record, give a count of 85, and
    // the pick time follows at index 85.
    std::string records = TestSupport::ReadFileBytes(CompanionFile("B")).substr(0, 85 * 404);
    TestSupport::WriteFileBytes(CompanionFile("B"), records + std::string(340, '\0'));
    // 50000 bytes is room for more than a hundred records, yet the count stops at 100 and names
    // are cut to 127 characters.
    TestSupport::WriteFileBytes(CompanionFile("C"), std::string(50000, 'x'));

    TMain& window = StartOnA();
    ASSERT_TRUE(window.OnRecentFileSelected("B"));
    EXPECT_EQ(window.Parameters().NumTraceHeader, 85);
    EXPECT_EQ(window.TraceHeader->RowCount(), 86);
    EXPECT_EQ(window.OutputFieldList->count(), 86);
    EXPECT_EQ(DefinitionName(window.Definitions()[85]), PICK_TIME_FIELD_NAME);

    ASSERT_TRUE(window.OnRecentFileSelected("C"));
    EXPECT_EQ(window.Parameters().NumTraceHeader, 100);
    EXPECT_EQ(DefinitionName(window.Definitions()[99]).size(), 127u);
    EXPECT_EQ(DefinitionName(window.Definitions()[100]), PICK_TIME_FIELD_NAME);
    // With 100 definitions, the button that adds one is disabled.
    EXPECT_FALSE(window.NewTHBtn->isEnabled());
}

TEST_F(MainFormProjects, FilterSlotShowsTheRowsOfItsFilter)
{
    TMain& window = StartOnA();
    // Only slot 1 is set; slot 0 stays empty.
    window.FilterCombos[1]->setCurrentIndex(3); // Ormsby Lowpass
    window.FilterChange(1);
    const auto& labels = window.FilterLabels[1];
    // The lowpass hides the first row and moves the others up, so the panel and its maximum height
    // shrink to 126.
    EXPECT_FALSE(labels[0]->isVisibleTo(window.PlotPanels[PanelFilter2]));
    EXPECT_EQ(labels[1]->y(), 68);
    EXPECT_EQ(labels[2]->y(), 92);
    EXPECT_EQ(window.FilterEdits[1][2]->y(), 92);
    EXPECT_EQ(labels[1]->text(), "Freq (Hz)");
    EXPECT_EQ(window.PanelHeight(PanelFilter2), 126);
    EXPECT_EQ(window.PlotPanels[PanelFilter2]->maximumHeight(), 126);
    // The filter chosen in slot 1 is stored as the first and only filter, because slot 0 holds
    // none.
    EXPECT_EQ(window.Parameters().FilterParms.FilterNumFilters, 1);
    EXPECT_EQ(window.Parameters().FilterParms.FilterType[0], FILTER_ORMSBY_LOWPASS);
}

} // namespace
