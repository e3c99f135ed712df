// The Import page: importing picks, matching traces to them, the Input list and the page's
// questions.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/gui/LogViewForm.h"
#include "framework/gui/Logviewtext.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Fileopen.h"
#include "segy/Segyreader.h"
#include "tests/support/Hostilefiles.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

using TestSupport::FilePagesTest;

constexpr std::int32_t FieldRecord = 2; // byte 9: 1000 + t / 10
constexpr std::int32_t Channel = 3;     // byte 13: t % 10 + 1
constexpr std::int32_t PickTime = 86;

class ImportPage : public FilePagesTest {
protected:
    TMain& StartImport(int traces, const std::string& picks, std::vector<std::int32_t> input)
    {
        TestSupport::WriteFileBytes(PicksFile(), picks);
        TMain& window = StartWith(WriteSegy("line.sgy", Gather(traces, 10)), [&](trazel_parm_struct& p) {
            p.ImportFile = PicksFile();
            p.InputField.fill(-1);
            std::copy(input.begin(), input.end(), p.InputField.begin());
            p.NumInputFields = static_cast<std::int32_t>(input.size());
        });
        window.PlotExtPicks->setChecked(true);
        window.PlotExtPicksClick();
        return window;
    }
    std::string PicksFile() const { return Root() + "/picks.csv"; }

    // The imported pick time of a trace whose header is read now; none without a match.
    std::optional<double> ImportedPick(int trace)
    {
        TMain& window = Window();
        EXPECT_TRUE(window.LoadTraceHeader(trace, trace, false));
        return window.ImportedPicks().PickTime(window.Reader().TraceInfo(trace)->importedPick);
    }
};

// Picks of the Gather fixture's traces in the file's order: field record, channel, pick time.
std::string PicksOf(int traces)
{
    std::string text;
    for (int t = 0; t < traces; ++t)
        text += std::to_string(1000 + t / 10) + ", " + std::to_string(t % 10 + 1) + "\t" + std::to_string(100 + t) +
                ".5\r\n";
    return text;
}

TEST_F(ImportPage, ImportAndMatchInAnyOrder)
{
    TMain& window = StartImport(25, PicksOf(24), {FieldRecord, Channel, PickTime});
    EXPECT_EQ(window.InputList->count(), 3);
    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.ImportDataBtn->text(), "Stop Import");
        EXPECT_FALSE(window.ImportProgressBar->isHidden());
        EXPECT_FALSE(window.PlotExtPicks->isEnabled());
        EXPECT_FALSE(window.PlotExtPicks->isChecked());
        EXPECT_FALSE(window.ExportDataBtn->isEnabled());
        checked = true;
    });
    window.ImportDataBtnClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(window.ImportDataBtn->text(), "Start Import");
    EXPECT_TRUE(window.ImportProgressBar->isHidden());
    EXPECT_TRUE(window.PlotExtPicks->isEnabled());
    EXPECT_TRUE(window.PlotExtPicks->isChecked());
    EXPECT_TRUE(window.ExportDataBtn->isEnabled());
    ASSERT_EQ(window.ImportedPicks().Count(), 24);

    // Reverse order; the last trace has no record.
    EXPECT_FALSE(ImportedPick(24));
    EXPECT_EQ(window.Reader().TraceInfo(24)->importedPick, -1);
    for (int t = 23; t >= 0; --t)
        EXPECT_EQ(ImportedPick(t), 100 + t + 0.5) << t;

    // The store keeps its layout when the Input list changes afterwards.
    window.InputFieldList->item(0)->setSelected(true);
    window.InputFieldListDblClick(window.InputFieldList);
    window.SkipInputFieldBtnClick();
    EXPECT_EQ(window.Parameters().NumInputFields, 5);
    EXPECT_EQ(ImportedPick(12), 112.5);

    // Without "Plot Imported Picks" nothing is matched.
    window.PlotExtPicks->setChecked(false);
    window.PlotExtPicksClick();
    window.Reader().TraceInfo(5)->importedPick = -2;
    window.LoadTraceHeader(5, 5, false);
    EXPECT_EQ(window.Reader().TraceInfo(5)->importedPick, -2);
}

TEST_F(ImportPage, TracesReadBeforeTheImportAreMatched)
{
    // The key fields were not among the fields every header read decodes until the import.
    TMain& window = StartImport(12, PicksOf(12), {});
    SEGYReader& reader = window.Reader();
    for (int t = 0; t < 12; ++t) {
        ASSERT_TRUE(window.LoadTraceHeader(t, t, false));
        ASSERT_TRUE(reader.ReadTraceSamples(window.Parameters(), t, t));
    }
    for (QListWidget* list : {window.InputFieldList}) {
        list->item(FieldRecord)->setSelected(true);
        list->item(Channel)->setSelected(true);
        window.InputFieldListDblClick(list);
        list->item(PickTime - 2)->setSelected(true);
        window.InputFieldListDblClick(list);
    }
    ASSERT_EQ(window.Parameters().NumInputFields, 3);
    window.ImportDataBtnClick();
    for (int t = 0; t < 12; ++t) {
        const std::int32_t record = reader.TraceInfo(t)->importedPick;
        EXPECT_EQ(window.ImportedPicks().PickTime(record), 100 + t + 0.5) << t;
    }
    // A purge forgets every match.
    window.PurgeImportBtnClick();
    EXPECT_EQ(window.ImportedPicks().Count(), 0);
    EXPECT_EQ(reader.TraceInfo(3)->importedPick, -2);
}

TEST_F(ImportPage, StopKeepsWhatWasRead)
{
    TMain& window = StartImport(5, PicksOf(300), {FieldRecord, Channel, PickTime});
    QTimer::singleShot(0, &window, [&] { window.ImportDataBtnClick(); });
    script_.Box(6, "Stop import?");
    window.ImportDataBtnClick();
    EXPECT_EQ(window.ImportedPicks().Count(), 1);
    EXPECT_TRUE(window.ImportedPicks().Imported());
    EXPECT_EQ(ImportedPick(0), 100.5);
}

TEST_F(ImportPage, Questions)
{
    TMain& window = StartImport(3, PicksOf(3), {});
    script_.Box(1, "No input fields defined");
    window.ImportDataBtnClick();
    EXPECT_EQ(script_.Asked().back().boxKind, 2);

    window.SkipInputFieldBtnClick();
    script_.Box(1, "No input fields defined");
    window.ImportDataBtnClick();

    window.ImportFile->setText(QString::fromStdString(Root() + "/missing.csv"));
    window.InputFieldList->item(FieldRecord)->setSelected(true);
    window.InputFieldListDblClick(window.InputFieldList);
    script_.Box(1, "File: " + Root() + "/missing.csv - No such file or directory");
    window.ImportDataBtnClick();
    script_.Box(1, "Invalid file name");
    window.ViewImportFileClick();

    window.ImportFile->setText(QString::fromStdString(PicksFile()));
    window.ViewImportFileClick();
    const QList<TLogView*> views = window.findChildren<TLogView*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.front()->FileName(), PicksFile());
}

TEST_F(ImportPage, AFileWithALineOverOneMebibyteIsRefused)
{
    TMain& window = StartImport(3, PicksOf(1) + std::string(IMPORT_LINE_LIMIT + 1, ' ') + "\n" + PicksOf(3),
                                {FieldRecord, Channel, PickTime});
    script_.Box(1, "File: " + PicksFile() + " - Line 2 is longer than 1048576 characters");
    window.ImportDataBtnClick();
    EXPECT_EQ(window.ImportedPicks().Count(), 0);
    EXPECT_FALSE(window.ImportedPicks().Imported());
    EXPECT_FALSE(ImportedPick(0));
    EXPECT_EQ(window.ImportDataBtn->text(), "Start Import");
    EXPECT_TRUE(window.PlotExtPicks->isChecked());
}

// A sparse file of a tebibyte whose first line is a record: its length promises far more records
// than memory holds, and the import must not ask for room for them. The hole after that line is
// one line too long, which refuses the file and leaves no picks from it or from before.
TEST_F(ImportPage, AFileFarLargerThanMemoryIsRefusedWithoutRoomAskedForIt)
{
    TMain& window = StartImport(3, PicksOf(3), {FieldRecord, Channel, PickTime});
    window.ImportDataBtnClick();
    ASSERT_EQ(ImportedPick(1), 101.5);

    TestSupport::MakeSparseFile(PicksFile(), std::int64_t{1} << 40, PicksOf(1));
    script_.Box(1, "File: " + PicksFile() + " - Line 2 is longer than 1048576 characters");
    window.ImportDataBtnClick();
    EXPECT_EQ(window.ImportedPicks().Count(), 0);
    EXPECT_FALSE(window.ImportedPicks().Imported());
    EXPECT_EQ(window.Reader().TraceInfo(1)->importedPick, -2);
    EXPECT_FALSE(ImportedPick(0));
    EXPECT_EQ(window.ImportDataBtn->text(), "Start Import");
    EXPECT_TRUE(window.PlotExtPicks->isEnabled());
    EXPECT_TRUE(window.PlotExtPicks->isChecked());
}

// View reads the open SEG-Y file by any name, as a viewer of any other file.
TEST_F(ImportPage, ViewReadsTheOpenSegyFileByAnyName)
{
    TMain& window = StartImport(3, PicksOf(3), {});
    const std::string segy = Root() + "/line.sgy";
    const std::string link = Root() + "/link.sgy";
    std::string error;
    ASSERT_FALSE(Utils::CheckOutputPath(segy, error)) << "the SEG-Y file is not the open one";
    std::filesystem::create_hard_link(segy, link);
    const std::string start =
        Gui::DecodeText(QByteArray::fromStdString(TestSupport::ReadFileBytes(segy))).text.left(80).toStdString();
    for (const std::string& name : {segy, link}) {
        SCOPED_TRACE(name);
        window.ImportFile->setText(QString::fromStdString(name));
        window.ViewImportFileClick();
        const QList<TLogView*> views = window.findChildren<TLogView*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(views.size(), 1);
        EXPECT_TRUE(views.front()->isVisible());
        EXPECT_EQ(views.front()->MainLog->toPlainText().left(80).toStdString(), start);
        delete views.front();
    }
    EXPECT_TRUE(script_.Asked().empty());
}

// A file too large for a viewer is refused, naming it and why, and View leaves no window behind.
TEST_F(ImportPage, ViewOfAFileTooLargeToHoldIsRefusedAndLeavesNoWindow)
{
    TMain& window = StartImport(3, PicksOf(3), {});
    const std::string huge = Root() + "/huge.csv";
    TestSupport::MakeSparseFile(huge, std::int64_t{16} << 30, PicksOf(1));
    window.ImportFile->setText(QString::fromStdString(huge));
    script_.Box(1, "File: " + huge + " - File too large");
    window.ViewImportFileClick();
    EXPECT_EQ(script_.Asked().size(), 1u);
    EXPECT_TRUE(window.findChildren<TLogView*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(ImportPage, InputListKeepsKeysWithinReach)
{
    TMain& window = StartImport(3, PicksOf(3), {});
    window.PageControl1->setCurrentWidget(window.ImportSheet);
    window.show();
    QCoreApplication::processEvents();
    QListWidget* available = window.InputFieldList;
    QListWidget* input = window.InputList;

    // Double click takes entries while the list holds fewer than seven; skip entries go on.
    for (int row = 0; row < 9; ++row)
        available->item(row)->setSelected(true);
    window.InputFieldListDblClick(available);
    EXPECT_EQ(input->count(), 7);
    EXPECT_FALSE(window.InputFieldListDragOver(input, available));
    window.SkipInputFieldBtnClick();
    EXPECT_EQ(input->count(), 8);
    EXPECT_EQ(input->item(7)->text(), "*** skip field ***");

    // A reorder that would push a key to the eighth place is refused.
    input->setCurrentRow(7);
    window.InputFieldListDragDrop(input, input, input->visualItemRect(input->item(0)).center());
    EXPECT_EQ(window.Parameters().InputField[7], SKIP_FIELD_INDEX);
    input->setCurrentRow(0);
    window.InputFieldListDragDrop(input, input, QPoint(5, 10000));
    EXPECT_EQ(window.Parameters().InputField[0], 0);

    // Skip entries vanish when they go back; the others return, sorted in.
    window.InputFieldListKeyUp(input, Qt::Key_A, Qt::ControlModifier);
    window.InputFieldListKeyUp(input, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(input->count(), 0);
    EXPECT_EQ(available->count(), 87);
    EXPECT_EQ(available->item(0)->text().toStdString(), "Trace sequence number within line");

    // At most 100 entries.
    for (int k = 0; k < 100; ++k)
        window.SkipInputFieldBtnClick();
    EXPECT_EQ(input->count(), 100);
    EXPECT_FALSE(window.SkipInputFieldBtn->isEnabled());
}

} // namespace
