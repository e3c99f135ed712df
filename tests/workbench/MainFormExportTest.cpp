// The Export page: the CSV and SPS export runs, their files and questions, the field lists and the
// SPS mapping grid, and what a running export keeps unavailable.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/app/Clock.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Fileutils.h"
#include "segy/Filteroperators.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Hostilefiles.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <numeric>

namespace {

using TestSupport::FilePagesTest;

constexpr std::int32_t FieldRecord = 2;     // byte 9
constexpr std::int32_t Channel = 3;         // byte 13
constexpr std::int32_t GroupX = 23;         // byte 81
constexpr std::int32_t SampleInterval = 39; // byte 117
constexpr std::int32_t PickTime = 86;       // after the 86 standard definitions

class ExportPage : public FilePagesTest {
protected:
    TMain& StartExport(const TestSupport::SegyFixture& fixture, const std::function<void(trazel_parm_struct&)>& edit)
    {
        const std::string path = WriteSegy("line.sgy", fixture);
        return StartWith(path, [&](trazel_parm_struct& p) {
            p.ExportFile = Output();
            p.ExportFromTrace = 1;
            p.ExportToTrace = static_cast<std::int32_t>(fixture.traces.size());
            edit(p);
        });
    }
    std::string Output() const { return Root() + "/out.csv"; }
    std::string OutputText() const { return TestSupport::ReadFileBytes(Output()); }
    static void SetFields(std::array<std::int32_t, 100>& fields, std::int32_t& count, std::vector<std::int32_t> chosen)
    {
        fields.fill(-1);
        std::copy(chosen.begin(), chosen.end(), fields.begin());
        count = static_cast<std::int32_t>(chosen.size());
    }
    std::vector<TLogView*> Viewers()
    {
        const QList<TLogView*> views = Window().findChildren<TLogView*>(Qt::FindDirectChildrenOnly);
        return {views.begin(), views.end()};
    }
};

TEST_F(ExportPage, CsvRowsHeaderRowsAndAppend)
{
    TMain& window = StartExport(PickGather(5), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, Channel, GroupX});
        p.ExportHeaderRow = true;
    });
    EXPECT_EQ(window.OutputList->count(), 3);
    EXPECT_EQ(window.OutputFieldList->count(), 84);
    TestSupport::CommaLocale comma;
    window.ExportFromTrace->setText("abc");
    EXPECT_EQ(window.ExportFromTrace->text(), "1");
    window.ExportToTrace->setText("99");
    EXPECT_EQ(window.ExportToTrace->text(), "5");

    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    const std::string header = "Original field record number,Trace number within the original field record,"
                               "Group coordinate - X\r\n009-012,013-016,081-084\r\n";
    const std::string rows = "1000,1,100\r\n1000,2,200\r\n1000,3,300\r\n1000,4,400\r\n1001,1,500\r\n";
    EXPECT_EQ(OutputText(), header + rows);
    EXPECT_EQ(window.ExportDataBtn->text(), "Start Export");
    EXPECT_TRUE(window.ExportProgressBar->isHidden());

    // Appending: no question, the header rows again, then the rows of the range.
    window.ExportAppend->click();
    window.ExportFromTrace->setText("4");
    script_.Box(6, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(OutputText(), header + rows + header + "1000,4,400\r\n1001,1,500\r\n");
    const std::vector<TLogView*> viewers = Viewers();
    ASSERT_EQ(viewers.size(), 1U);
    EXPECT_EQ(viewers[0]->windowTitle().toStdString(), Output());
    EXPECT_EQ(viewers[0]->FileName(), Output());

    // Replacing is asked; No writes nothing. A range that is empty writes no rows.
    window.ExportAppend->click();
    script_.Box(7, "File exists\n\n" + Output() + "\n\nReplace?");
    window.ExportDataBtnClick();
    window.ExportFromTrace->setText("5");
    window.ExportToTrace->setText("2");
    window.ExportHeaderRow->click();
    script_.Box(6, "File exists\n\n" + Output() + "\n\nReplace?").Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(OutputText(), "");
    EXPECT_EQ(window.Parameters().ExportFromTrace, 5);
}

TEST_F(ExportPage, AFieldPastTheHeaderReadsTheSamples)
{
    TMain& window = StartExport(PickGather(2), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {Channel, GroupX});
    });
    trace_header_def_struct& field = window.Definitions()[GroupX];
    field.bytePosition = 241;
    field.type = HEADER_TYPE_IBM_FP4;
    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(OutputText(), "1,0.010000\r\n2,0.010000\r\n");
}

TEST_F(ExportPage, PickColumnVelocityFilterAndReport)
{
    TMain& window = StartExport(PickGather(8, {1}), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, PickTime, Channel});
        p.FbConstrainVelocity = true;
        p.FbMinVelocity = 1250; // trace 0 exactly
        p.FbMaxVelocity = 3000; // trace 2 exactly
    });
    script_.Box(6, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    // Trace 1 is dead (no pick), traces 3 on are too fast.
    EXPECT_EQ(OutputText(), "1000,  80.0,L,1\r\n1000, 100.0,L,3\r\n");
    const std::string report = TestSupport::ReadFileBytes(Root() + "/out.report.txt");
    EXPECT_EQ(report.rfind("Trazel Pick Report\r\n", 0), 0U);
    EXPECT_NE(report.find("\r\n\r\nNo filter\r\n\r\nPick parameters:\r\nNoise window variable\r\n"), std::string::npos);
    EXPECT_NE(report.find("Minimum velocity: 1250\r\nMaximum velocity: 3000\r\n"), std::string::npos);
    const std::vector<TLogView*> viewers = Viewers();
    ASSERT_EQ(viewers.size(), 2U);
    EXPECT_EQ(viewers[1]->FileName(), Root() + "/out.report.txt");
    EXPECT_EQ(viewers[1]->pos(), viewers[0]->pos() + QPoint(20, 20));
}

TEST_F(ExportPage, AFailedSampleReadIsNotReportedAsComplete)
{
    // The annotation field's operation overflows from the second trace on (channel 2): its header
    // cannot be read.
    TMain& window = StartExport(PickGather(3), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {PickTime});
        p.AnnotationNdx[0] = Channel + 1;
    });
    SetDefinitionOperation(window.Definitions()[Channel], "*1e308");
    script_.Box(7, "Export stopped at trace 2: unable to read samples - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(OutputText(), "  80.0,L\r\n");
}

TEST_F(ExportPage, WriteErrorsAreReported)
{
    TMain& window = StartExport(PickGather(2), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord});
    });
    script_.Box(1, "File: " + Output() + " - File too large")
        .Box(7, "Export incomplete: unable to write file(s) - open file(s)?");
    const TestSupport::FileSizeLimit nearlyFull(1);
    window.ExportDataBtnClick();
}

// A filter that cannot be designed ends the run, clicked as the user does, in the exception box:
// no question about the files, no viewer, and the page is ready for the next run.
TEST_F(ExportPage, AMathsErrorEndsTheRunInTheExceptionBox)
{
    TMain& window = StartExport(PickGather(3), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, PickTime});
    });
    UseFailingFilter(window.Parameters());
    script_.Exception(FailingFilterError);
    QTest::mouseClick(window.ExportDataBtn, Qt::LeftButton);
    EXPECT_EQ(script_.AnswersLeft(), 0u);
    EXPECT_EQ(script_.Asked().size(), 1u);
    EXPECT_FALSE(window.LongRun().Running());
    EXPECT_EQ(window.ExportDataBtn->text(), "Start Export");
    EXPECT_TRUE(window.ExportProgressBar->isHidden());
    EXPECT_TRUE(window.ExportTime->isHidden());
    EXPECT_TRUE(window.ImportDataBtn->isEnabled());
    EXPECT_TRUE(Viewers().empty());
    EXPECT_EQ(OutputText(), "");

    window.Parameters().FilterOn = false;
    script_.Box(6, "File exists\n\n" + Output() + "\n\nReplace?").Box(7, "Export complete - open file(s)?");
    QTest::mouseClick(window.ExportDataBtn, Qt::LeftButton);
    EXPECT_EQ(OutputText(), "1000,  80.0,L\r\n1000,  90.0,L\r\n1000, 100.0,L\r\n");
}

// Half a second into a run of 1000 traces, the first report (after trace 100) shows the time left
// at that pace, 901 traces at 0.5 s per 99, and the later ones what is left at the same time.
TEST_F(ExportPage, TheTimeLeftCountsTheFractionOfASecond)
{
    TMain& window = StartExport(Gather(1000, 4), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord});
    });
    App::DateTime now = 40000.0;
    App::SetClock([&now] { return now; });
    struct ClockBack {
        ~ClockBack() { App::SetClock({}); }
    } clockBack;
    QTimer::singleShot(0, &window, [&now] { now += 0.5 / 86400.0; });
    QStringList shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shown.isEmpty() || shown.back() != window.ExportTime->text())
            shown << window.ExportTime->text();
    });
    watch.start(0);
    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(shown, (QStringList{"00:00", "00:04", "00:02", "00:01", "00:00"}));
}

TEST_F(ExportPage, StopQuestionAndTheLongRunGuard)
{
    TMain& window = StartExport(PickGather(8), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord});
    });
    // While the export runs: its button asks to stop (No goes on), the others are unavailable.
    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.ExportDataBtn->text(), "Stop Export");
        EXPECT_FALSE(window.ImportDataBtn->isEnabled());
        EXPECT_FALSE(window.MainMenuFileOpenProject->isEnabled());
        EXPECT_TRUE(window.LongRun().Running(LongRunKind::Export));
        window.ExportDataBtnClick();
        window.MainMenuFileOpenProjectClick();
        window.ImportDataBtnClick(); // does nothing while the export runs
        window.PurgeImportBtnClick();
        checked = true;
    });
    script_.Box(7, "Stop export?")
        .Box(1, "Not available while the export is running.")
        .Box(1, "Not available while the export is running.")
        .Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(OutputText(), "1000\r\n1000\r\n1000\r\n1000\r\n1001\r\n1001\r\n1001\r\n1001\r\n");
    EXPECT_TRUE(window.ImportDataBtn->isEnabled());
    EXPECT_TRUE(window.MainMenuFileOpenProject->isEnabled());

    // Yes ends the run after the trace under way.
    QTimer::singleShot(0, &window, [&] { window.ExportDataBtnClick(); });
    script_.Box(6, "File exists\n\n" + Output() + "\n\nReplace?")
        .Box(6, "Stop export?")
        .Box(7, "Export aborted - open file(s)?");
    window.ExportDataBtnClick();
    EXPECT_EQ(OutputText(), "1000\r\n");

    // Closing the window asks to stop first and closes once the run has ended, without the
    // question about the files.
    window.show();
    QTimer::singleShot(0, &window, [&] { EXPECT_FALSE(window.close()); });
    script_.Box(6, "File exists\n\n" + Output() + "\n\nReplace?").Box(6, "Stop export?");
    window.ExportDataBtnClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ExportPage, SpsFiles)
{
    TMain& window = StartExport(PickGather(8), [&](trazel_parm_struct& p) {
        p.ExportFormat = 1;
        p.ExportSpsSource = p.ExportSpsReceiver = p.ExportSpsRelation = true;
        p.TraceHeaderSourceField[1] = FieldRecord; // point number
        p.TraceHeaderReceiverField[1] = Channel;
        p.TraceHeaderRelationField[5] = FieldRecord; // source point number
        p.TraceHeaderRelationField[7] = Channel;     // from channel
        p.TraceHeaderRelationField[10] = 86;         // receiver line: the constant
        p.TraceHeaderRelationField[11] = Channel;    // from receiver
        p.SpsXConstant[10].Assign(" 34abc");
    });
    EXPECT_FALSE(window.ExportSPSPanel->isHidden());
    TestSupport::WriteFileBytes(Root() + "/out.S01", "earlier\r\n");
    script_.Box(6, "File exists\n\n" + Root() + "/out.S01\n\nReplace?").Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();

    const auto record = [](char type, std::initializer_list<std::pair<int, std::string>> columns) {
        std::string r(80, ' ');
        r[0] = type;
        for (const auto& [start, text] : columns)
            r.replace(static_cast<std::size_t>(start - 1), text.size(), text);
        return r + "\r\n";
    };
    EXPECT_EQ(TestSupport::ReadFileBytes(Root() + "/out.S01"),
              record('S', {{18, "    1000"}}) + record('S', {{18, "    1001"}}));
    std::string receivers;
    for (int channel = 1; channel <= 4; ++channel)
        receivers += record('R', {{18, "       " + std::to_string(channel)}});
    EXPECT_EQ(TestSupport::ReadFileBytes(Root() + "/out.R01"), receivers);
    std::string relations;
    for (const char* shot : {"1000", "1001"})
        relations += record('X', {{30, std::string("    ") + shot}, {39, "   1"}, {43, "   4"}, {48, "34"},
                                  {64, "       1"}, {72, "       4"}});
    EXPECT_EQ(TestSupport::ReadFileBytes(Root() + "/out.X01"), relations);

    // A No to replacing the receiver file comes before any file is opened: the others stay whole.
    const std::string sources = TestSupport::ReadFileBytes(Root() + "/out.S01");
    script_.Box(6, "File exists\n\n" + Root() + "/out.S01\n\nReplace?")
        .Box(7, "File exists\n\n" + Root() + "/out.R01\n\nReplace?");
    window.ExportDataBtnClick();
    EXPECT_EQ(TestSupport::ReadFileBytes(Root() + "/out.S01"), sources);
    EXPECT_EQ(TestSupport::ReadFileBytes(Root() + "/out.X01"), relations);

    // With every record type unticked the run writes nothing.
    window.ExportSPSSource->click();
    window.ExportSPSReceiver->click();
    window.ExportSPSRelation->click();
    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
}

TEST_F(ExportPage, SpsMappingGrid)
{
    TMain& window = StartExport(PickGather(2), [](trazel_parm_struct&) {});
    const int definitions = window.Parameters().NumTraceHeader;
    EXPECT_EQ(window.SPSHeaderList->count(), definitions);
    window.SPSTypeSelector->setCurrentIndex(2);
    window.SPSTypeSelectorChange();
    window.SPSTypeSelectorChange();
    EXPECT_EQ(window.SPSHeaderList->count(), definitions + 1);
    EXPECT_EQ(window.SPSHeaderList->itemText(definitions), "User defined constant");
    EXPECT_EQ(window.SPSGrid->Cell(0, 5), "Source line name");

    // Row 5 takes the constant, which is typed into its cell.
    window.SPSGrid->SetCurrentCell(1, 5);
    window.SPSHeaderListSelect(definitions);
    EXPECT_EQ(window.Parameters().TraceHeaderRelationField[4], definitions);
    EXPECT_EQ(window.SPSGrid->Cell(1, 5), "User defined constant");
    window.SPSGridSetEditText(5, "L12");
    EXPECT_EQ(window.Parameters().SpsXConstant[4].View(), "L12");
    window.SPSTypeSelectorChange();
    EXPECT_EQ(window.SPSGrid->Cell(1, 5), "L12");
    // The list of names refilled after definition edits keeps the constant.
    window.FillHeaderFieldLists();
    EXPECT_EQ(window.SPSHeaderList->count(), definitions + 1);

    window.SPSGridKeyDown(Qt::Key_Delete);
    EXPECT_EQ(window.Parameters().TraceHeaderRelationField[4], -1);
    EXPECT_EQ(window.SPSGrid->Cell(1, 5), "");

    window.SPSTypeSelector->setCurrentIndex(0);
    window.SPSTypeSelectorChange();
    EXPECT_EQ(window.SPSHeaderList->count(), definitions);
    EXPECT_EQ(window.SPSGrid->Cell(0, 10), "Easting ");
    window.SPSGrid->SetCurrentCell(1, 2);
    window.SPSHeaderListSelect(FieldRecord);
    EXPECT_EQ(window.Parameters().TraceHeaderSourceField[1], FieldRecord);
    EXPECT_EQ(window.SPSGrid->Cell(1, 2), "Original field record number");
    window.SPSGridSetEditText(2, "ignored"); // constants belong to relation columns
    EXPECT_EQ(window.Parameters().SpsXConstant[1].View(), "");
    window.SPSHeaderListKeyDown(Qt::Key_Delete);
    EXPECT_EQ(window.Parameters().TraceHeaderSourceField[1], -1);
}

TEST_F(ExportPage, FieldLists)
{
    TMain& window = StartExport(PickGather(2), [](trazel_parm_struct&) {});
    window.PageControl1->setCurrentWidget(window.ExportSheet);
    window.show();
    QCoreApplication::processEvents();
    QListWidget* available = window.OutputFieldList;
    QListWidget* output = window.OutputList;
    const auto fields = [&] {
        const trazel_parm_struct& p = window.Parameters();
        return std::vector<std::int32_t>(p.OutputField.begin(), p.OutputField.begin() + p.NumOutputFields);
    };
    ASSERT_EQ(available->count(), 87);
    EXPECT_EQ(available->item(86)->text(), "Pick time (ms)");

    // Double click: the selection moves to the end in its order.
    available->item(5)->setSelected(true);
    available->item(2)->setSelected(true);
    window.OutputFieldListDblClick(available);
    EXPECT_EQ(fields(), (std::vector<std::int32_t>{2, 5}));
    // Drop from Available with the pick time; a drop from Output onto itself reorders.
    available->clearSelection();
    available->item(84)->setSelected(true); // the pick time, after two entries left the list
    EXPECT_TRUE(window.OutputFieldListDragOver(output, available));
    EXPECT_FALSE(window.OutputFieldListDragOver(available, available));
    EXPECT_FALSE(window.OutputFieldListDragOver(output, window.InputFieldList));
    window.OutputFieldListDragDrop(output, available, QPoint(0, 0));
    EXPECT_EQ(fields(), (std::vector<std::int32_t>{2, 5, 86}));
    output->setCurrentRow(2);
    output->clearSelection();
    output->item(2)->setSelected(true);
    window.OutputFieldListDragDrop(output, output, output->visualItemRect(output->item(0)).center());
    EXPECT_EQ(fields(), (std::vector<std::int32_t>{86, 2, 5}));
    // Ctrl+A selects all; Delete, from either list, sends the Output selection back, sorted in.
    window.OutputFieldListKeyUp(output, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(window.OutputFieldListDragOver(output, output)); // no reorder of several
    window.OutputFieldListKeyUp(available, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(fields().empty());
    EXPECT_EQ(available->count(), 87);
    EXPECT_EQ(available->item(2)->text(), "Original field record number");
    EXPECT_EQ(available->item(86)->text(), "Pick time (ms)");
}

// The pick gather with large values in most header fields, so that a row of every field is some
// 500 characters long; the seven key fields (bytes 1 to 25) stay small enough for a record's floats.
TestSupport::SegyFixture WideHeaders(TestSupport::SegyFixture f)
{
    for (std::size_t t = 0; t < f.traces.size(); ++t) {
        auto& fields = f.traces[t].int32Fields;
        const int n = static_cast<int>(t);
        fields.insert({{1, n + 1}, {5, n + 101}, {17, 5000 + n}, {21, 7000 + n}, {25, n % 4 + 1}});
        // Not the scalars (bytes 69-72), the sample count and interval (115-118) or the
        // floating-point fields behind byte 180.
        for (int byte = 33; byte <= 177; byte += 4)
            if (byte != 69 && byte != 81 && byte != 113 && byte != 117)
                fields.insert({byte, -(1000000000 + 1000 * n + byte)});
    }
    return f;
}

TEST_F(ExportPage, ExportedPicksImportAsTheComputedPicks)
{
    // Every field and the pick, imported with the seven fields in front as keys, the rest skipped.
    std::vector<std::int32_t> everyField(PickTime + 1);
    std::iota(everyField.begin(), everyField.end(), 0);
    std::vector<std::int32_t> keysAndPick(PickTime + 1, SKIP_FIELD_INDEX);
    std::iota(keysAndPick.begin(), keysAndPick.begin() + IMPORT_KEY_POSITIONS, 0);
    keysAndPick.back() = PickTime;
    struct Case {
        const char* name;
        std::vector<std::int32_t> output;
        std::vector<std::int32_t> input;
        std::size_t longerThan; // the length of the first row is more
    };
    const Case cases[] = {
        {"three fields", {FieldRecord, Channel, PickTime}, {FieldRecord, Channel, PickTime}, 0},
        {"every field", everyField, keysAndPick, 400},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Output());
        TMain& window = StartExport(WideHeaders(PickGather(8, {5})), [&](trazel_parm_struct& p) {
            SetFields(p.OutputField, p.NumOutputFields, c.output);
            SetFields(p.InputField, p.NumInputFields, c.input);
            p.ImportFile = Output();
        });
        script_.Box(7, "Export complete - open file(s)?");
        window.ExportDataBtnClick();
        const std::string text = OutputText();
        EXPECT_GT(text.find("\r\n"), c.longerThan) << c.name;
        window.PlotExtPicks->setChecked(true);
        window.PlotExtPicksClick();
        window.ImportDataBtnClick();
        EXPECT_EQ(window.ImportedPicks().Count(), 7) << c.name;
        for (int t = 7; t >= 0; --t) {
            ASSERT_TRUE(window.LoadTraceHeader(t, t, false));
            const std::optional<double> pick =
                window.ImportedPicks().PickTime(window.Reader().TraceInfo(t)->importedPick);
            if (t == 5)
                EXPECT_FALSE(pick) << c.name; // the dead trace had no row
            else
                EXPECT_EQ(pick, 80.0 + 10 * t) << c.name << " " << t;
        }
        // The next case writes its SEG-Y file anew: no window may hold it open.
        Finish();
    }
}

TEST_F(ExportPage, NoOutputOverTheOpenSegyFile)
{
    TMain& window = StartExport(PickGather(3), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, PickTime});
        p.ExportSpsSource = p.ExportSpsReceiver = p.ExportSpsRelation = true;
    });
    const std::string segy = Root() + "/line.sgy";
    const std::string state = TestSupport::FileState(segy);
    std::filesystem::create_directory(Root() + "/sub");
    struct Case {
        const char* exportFile;
        const char* refused; // made a link to the SEG-Y file unless it names it already
        int format;
        bool append;
    };
    for (const Case c : {Case{"out.csv", "out.csv", 0, false}, Case{"out.csv", "out.csv", 0, true},
                         Case{"out.csv", "out.report.txt", 0, false}, Case{"out.csv", "out.S01", 1, false},
                         Case{"out.csv", "out.R01", 1, true}, Case{"out.csv", "out.X01", 1, false},
                         Case{"sub/../line.sgy", "sub/../line.sgy", 0, false}}) {
        const std::string refused = Root() + "/" + c.refused;
        const bool link = !std::filesystem::exists(refused);
        if (link)
            std::filesystem::create_symlink(segy, refused);
        window.ExportFormat->SetItemIndex(c.format);
        window.ExportFormatClick();
        if (window.ExportAppend->isChecked() != c.append)
            window.ExportAppend->click();
        window.ExportFile->setText(QString::fromStdString(Root() + "/" + c.exportFile));
        const std::size_t asked = script_.Asked().size();
        script_.Box(1, "Unable to export: the output file is the open SEG-Y file:\n\n" + refused);
        window.ExportDataBtnClick();
        EXPECT_EQ(script_.Asked().size(), asked + 1) << c.refused; // nothing before the refusal
        EXPECT_EQ(TestSupport::FileState(segy), state) << c.refused;
        if (link)
            std::filesystem::remove(refused);
    }
    EXPECT_TRUE(Viewers().empty());
}

TEST_F(ExportPage, AReportThatCannotBeWrittenEndsTheExportIncomplete)
{
    // A full file system where one can be mounted, else a limit on the length of files.
    TestSupport::SmallFileSystem device(Root() + "/device", 1 << 20);
    const std::string folder = device.Mounted() ? device.Path() : Root();
    TMain& window = StartExport(PickGather(3), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, PickTime});
        p.ExportFile = folder + "/out.csv";
    });
    // No rows: the report is the only file written to.
    window.ExportFromTrace->setText("3");
    window.ExportToTrace->setText("2");
    const std::string report = folder + "/out.report.txt";
    script_.Box(1, FileErrorText(report, device.Mounted() ? "No space left on device" : "File too large"))
        .Box(7, "Export incomplete: unable to write file(s) - open file(s)?");
    if (device.Mounted()) {
        device.LeaveFree(0);
        window.ExportDataBtnClick();
    } else {
        const TestSupport::FileSizeLimit nearlyFull(1);
        window.ExportDataBtnClick();
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(folder + "/out.csv"), "");
}

TEST_F(ExportPage, CsvLoadsInPythonWithTheColumnCountOfItsHeader)
{
    const QString python = "/usr/bin/python3";
    QProcess probe;
    probe.start(python, {"-c", "import pandas"});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "python3 with pandas is not installed";

    // The sample interval's name holds the micro sign, which the file carries in UTF-8.
    TMain& window = StartExport(PickGather(6, {2}), [&](trazel_parm_struct& p) {
        SetFields(p.OutputField, p.NumOutputFields, {FieldRecord, PickTime, Channel, GroupX, SampleInterval});
        p.ExportHeaderRow = true;
    });
    ASSERT_EQ(window.Definitions()[SampleInterval].bytePosition, 117);
    TestSupport::CommaLocale comma;
    SetDefinitionOperation(window.Definitions()[GroupX], "*0.25");
    window.Definitions()[GroupX].type = HEADER_TYPE_FP6; // reads its mantissa with exponent 0
    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();

    const char* check = R"(
import csv, sys, pandas
path = sys.argv[1]
with open(path, newline='') as f:
    rows = list(csv.reader(f))
assert len(rows) == 2 + 5, rows
assert all(len(r) == len(rows[0]) for r in rows), rows
frame = pandas.read_csv(path, skiprows=[1])
assert frame.shape == (5, len(rows[0])), frame.shape
assert list(frame.iloc[:, 1]) == [80.0, 90.0, 110.0, 120.0, 130.0], frame
assert list(frame.iloc[:, 4]) == [25.0, 50.0, 100.0, 125.0, 150.0], frame
assert frame.columns[5] == 'Sample interval (\u00b5s) for this trace', frame.columns
)";
    QProcess run;
    run.start(python, {"-c", check, QString::fromStdString(Output())});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString() << OutputText();
}

} // namespace
