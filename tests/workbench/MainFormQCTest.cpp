// The QC page: the comparison of computed with imported picks, its result and the result's
// lifetime, and the Multiplot windows that Plot opens on it.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/gui/Graphicsutils.h"
#include "multiplot/DataTableForm.h"
#include "multiplot/Multiplot.h"
#include "segy/Filteroperators.h"
#include "tests/support/Hostilefiles.h"
#include "segy/Trazelprojectfile.h"
#include "workbench/Exampleproject.h"
#include "workbench/Multiplothandover.h"
#include "workbench/Projectfiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace {

using TestSupport::FilePagesTest;

constexpr std::int32_t FieldRecord = 2; // byte 9
constexpr std::int32_t Channel = 3;     // byte 13
constexpr std::int32_t PickTime = 86;   // after the 86 standard definitions

// Lines "field record, channel, pick" of the given traces of a pick gather.
std::string PickLines(const std::vector<int>& traces, const std::function<double(int)>& pick)
{
    std::string text;
    for (const int t : traces)
        text += std::to_string(1000 + t / 4) + "," + std::to_string(t % 4 + 1) + "," + std::to_string(pick(t)) + "\r\n";
    return text;
}

constexpr std::uint32_t RED = 0x0000FF;

bool ImageHas(const QImage& image, std::uint32_t colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Gui::FromQRgb(image.pixel(x, y)) == colour)
                return true;
    return false;
}

// The kept points of a row of the result.
std::vector<double> Row(const pick_comparison_struct& result, int row)
{
    const std::vector<double>& values = result.values[static_cast<std::size_t>(row)][0];
    return {values.begin(), values.begin() + result.numPoints[static_cast<std::size_t>(row)]};
}

std::vector<std::int32_t> ShotNumbers(const std::vector<shot_summary_struct>& shots)
{
    std::vector<std::int32_t> numbers;
    for (const shot_summary_struct& shot : shots) {
        EXPECT_EQ(shot.value, static_cast<double>(numbers.size()));
        EXPECT_EQ(shot.index, -1);
        numbers.push_back(shot.number);
    }
    return numbers;
}

// Whether every tenth column of the panel's plot area, in the window's image, holds a pixel of
// the colour.
bool SeriesDrawnAlongRow(const QImage& image, const TMultiplot& window, const SinglePlot& panel, std::uint32_t colour)
{
    const QPoint origin = panel.mapTo(&window, QPoint(0, 0));
    const plot_transform_struct& t = panel.Transform();
    int columns = 0;
    for (int x = t.MarginLeft + 2; x < panel.width() - t.MarginRight - 2; x += 10, ++columns) {
        bool found = false;
        for (int y = origin.y() + t.MarginTop; y < origin.y() + panel.height() - t.MarginBottom && !found; ++y)
            found = Gui::FromQRgb(image.pixel(origin.x() + x, y)) == colour;
        if (!found)
            return false;
    }
    return columns > 20;
}

class QCPage : public FilePagesTest {
protected:
    // The window on the fixture, written into the folder "data" of the root, with the pick lines
    // imported through an Input list of the given fields.
    TMain& StartCompare(const TestSupport::SegyFixture& fixture, const std::string& picks,
                        const std::vector<std::int32_t>& input = {FieldRecord, Channel, PickTime})
    {
        std::filesystem::create_directories(Root() + "/data");
        const std::string segy = WriteSegy("data/line.sgy", fixture);
        TestSupport::WriteFileBytes(PicksFile(), picks);
        TMain& window = StartWith(segy, [&](trazel_parm_struct& p) {
            p.ImportFile = PicksFile();
            p.InputField.fill(-1);
            std::copy(input.begin(), input.end(), p.InputField.begin());
            p.NumInputFields = static_cast<std::int32_t>(input.size());
        });
        window.ImportDataBtnClick();
        return window;
    }
    std::string PicksFile() const { return Root() + "/picks.csv"; }

    std::vector<TMultiplot*> PlotWindows()
    {
        const QList<TMultiplot*> windows = Window().findChildren<TMultiplot*>(Qt::FindDirectChildrenOnly);
        return {windows.begin(), windows.end()};
    }
    // Lets a closed window go.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(PickComparisonResult, RoomPointsAndRequest)
{
    pick_comparison_struct empty(0);
    EXPECT_EQ(empty.xValues[0].size(), 1U); // a file without traces still gets a slot
    EXPECT_EQ(empty.PointCount(), 0);

    pick_comparison_struct result(2);
    result.AddPoint(4, 100.0, 98.5);
    result.AddPoint(9, 120.0, 121.0);
    result.AddPoint(11, 1.0, 1.0); // no room left: not kept
    EXPECT_EQ(result.numPoints, (std::vector<std::int32_t>{2, 2, 2}));
    EXPECT_EQ(Row(result, 0), (std::vector<double>{100.0, 120.0}));
    EXPECT_EQ(Row(result, 1), (std::vector<double>{98.5, 121.0}));
    EXPECT_EQ(Row(result, 2), (std::vector<double>{1.5, -1.0}));
    EXPECT_EQ(result.xValues[2], (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(ShotNumbers(result.shots.at(0)), (std::vector<std::int32_t>{4, 9}));

    const multiplot_parms_struct request = PickComparisonRequest(result, "/data/line 7.sgy");
    EXPECT_EQ(request.Title, "First Break Picks: line 7");
    EXPECT_EQ(request.NumPlots, 3);
    EXPECT_EQ(request.NumSeries, 1);
    EXPECT_EQ(request.PlotNames, (std::vector<std::string>{"Computed Pick", "Imported Pick", "Computed - Imported"}));
    EXPECT_EQ(request.SeriesNames, (std::vector<std::string>{"Pick Time (ms)"}));
    EXPECT_EQ(request.NumPoints, result.numPoints.data());
    EXPECT_EQ(request.ZoomPoints, 2);
    EXPECT_EQ(request.XValues[1], result.xValues[1].data());
    EXPECT_EQ(request.Values[2][0], result.values[2][0].data());
    EXPECT_EQ(request.Shots.size(), 1U);
    EXPECT_EQ(request.OpenCounter, &result.openWindows);
    EXPECT_FALSE(request.OwnsData);
    EXPECT_TRUE(request.SharedXAxis);
    EXPECT_FALSE(request.ShowPlotStatus);
    EXPECT_EQ(request.NumVizPlots, 3);
    EXPECT_EQ(request.XOffset, nullptr);
    EXPECT_EQ(request.Status, nullptr);
}

TEST(MultiplotHandOver, AWindowThatCannotBeSetUpGoesAndCountsDownOnce)
{
    TestSupport::DialogScript script;
    QWidget owner;
    std::int32_t counter = 0;
    multiplot_parms_struct request;
    request.OpenCounter = &counter;
    EXPECT_THROW(OpenMultiplotWindow(&owner, request), std::invalid_argument);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(owner.findChildren<TMultiplot*>().isEmpty());
}

TEST_F(QCPage, ComputeKeepsTheTracesWithBothPicks)
{
    // Trace 1 is dead (no computed pick); traces 3 and 7 have no imported pick. The imported pick
    // of trace t is 80 + 9t, the computed one 80 + 10t.
    TMain& window = StartCompare(PickGather(8, {1}), PickLines({0, 1, 2, 4, 5, 6}, [](int t) { return 80 + 9 * t; }));
    ASSERT_EQ(window.ImportedPicks().Count(), 6);
    ASSERT_FALSE(window.PlotExtPicks->isChecked()); // matching does not depend on it
    EXPECT_EQ(window.PickCompareBtn->text(), "Compute");
    EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
    EXPECT_EQ(window.PickCompareFromTrace->text(), "1");
    EXPECT_EQ(window.PickCompareToTrace->text(), "8");

    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.PickCompareBtn->text(), "Stop");
        EXPECT_TRUE(window.PickCompareBtn->isEnabled());
        EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
        EXPECT_EQ(window.ExportProgressBar->parentWidget(), window.PickCompareGroup);
        EXPECT_FALSE(window.ExportProgressBar->isHidden());
        EXPECT_FALSE(window.ExportTime->isHidden());
        EXPECT_FALSE(window.ExportDataBtn->isEnabled());
        EXPECT_FALSE(window.ImportDataBtn->isEnabled());
        EXPECT_TRUE(window.LongRun().Running(LongRunKind::PickComparison));
        window.ImportDataBtnClick(); // does nothing while the comparison runs
        checked = true;
    });
    window.PickCompareBtnClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(window.PickCompareBtn->text(), "Start");
    EXPECT_TRUE(window.PickComparePlotBtn->isEnabled());
    EXPECT_EQ(window.ExportProgressBar->parentWidget(), window.ExportSheet);
    EXPECT_FALSE(window.ExportProgressBar->isHidden());
    EXPECT_TRUE(window.ExportTime->isHidden());
    EXPECT_TRUE(window.ExportDataBtn->isEnabled());
    EXPECT_FALSE(window.LongRun().Running());

    const pick_comparison_struct& result = *window.PickComparison();
    EXPECT_EQ(Row(result, 0), (std::vector<double>{80, 100, 120, 130, 140}));
    EXPECT_EQ(Row(result, 1), (std::vector<double>{80, 98, 116, 125, 134}));
    EXPECT_EQ(Row(result, 2), (std::vector<double>{0, 2, 4, 5, 6}));
    for (const std::vector<double>& x : result.xValues)
        EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 5), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ShotNumbers(result.shots.at(0)), (std::vector<std::int32_t>{1, 3, 5, 6, 7}));
}

TEST_F(QCPage, TheRangeAndTheVelocityLimits)
{
    TMain& window = StartCompare(PickGather(8), PickLines({0, 1, 2, 3, 4, 5, 6, 7}, [](int t) { return 80 + 10 * t; }));
    struct range_case {
        const char* from;
        const char* to;
        bool constrain;
        std::vector<std::int32_t> kept;
    };
    // The velocity of trace t is 100 (t + 1) / (80 + 10t) x 1000 m/s: 1250 for trace 0, 3000 for
    // trace 2, and both ends are kept.
    const std::vector<range_case> cases = {
        {"3", "6", false, {3, 4, 5, 6}},
        {"6", "2", false, {}},
        {"1", "8", true, {1, 2, 3}},
    };
    for (const range_case& c : cases) {
        window.PickCompareFromTrace->setText(c.from);
        window.PickCompareToTrace->setText(c.to);
        window.Parameters().FbConstrainVelocity = c.constrain;
        window.Parameters().FbMinVelocity = 1250;
        window.Parameters().FbMaxVelocity = 3000;
        window.PickCompareBtnClick();
        // Each run starts its own shot list, numbered from index 0.
        EXPECT_EQ(ShotNumbers(window.PickComparison()->shots.at(0)), c.kept) << c.from << ".." << c.to;
        EXPECT_TRUE(window.PickComparePlotBtn->isEnabled());
    }

    // A result without points opens a window whose rows say so.
    window.PickCompareFromTrace->setText("6");
    window.PickCompareToTrace->setText("2");
    window.PickCompareBtnClick();
    window.PickComparePlotBtnClick();
    ASSERT_EQ(PlotWindows().size(), 1U);
    TMultiplot& plot = *PlotWindows().front();
    QTest::qWait(100);
    EXPECT_EQ(plot.findChild<QLabel*>("InfoNumObs")->text(), "0");
    for (std::int32_t p = 0; p < 3; ++p) {
        ASSERT_NE(plot.Panel(p), nullptr);
        EXPECT_TRUE(ImageHas(plot.Panel(p)->Picture(), RED)) << p; // the warning instead of a line
    }
}

TEST_F(QCPage, WithoutImportedPicksNothingIsCompared)
{
    TMain& window = StartCompare(PickGather(4), "");
    script_.Box(1, "No picks have been imported\n\nImport picks first");
    window.PickCompareBtnClick();
    EXPECT_EQ(window.PickComparison(), nullptr);
    EXPECT_EQ(window.PickCompareBtn->text(), "Compute");

    // Records without a pick time have no picks to compare either.
    TestSupport::WriteFileBytes(PicksFile(), PickLines({0, 1}, [](int) { return 0.0; }));
    window.Parameters().InputField[2] = -1;
    window.Parameters().NumInputFields = 2;
    window.ImportDataBtnClick();
    ASSERT_EQ(window.ImportedPicks().Count(), 2);
    script_.Box(1, "No picks have been imported\n\nImport picks first");
    window.PickCompareBtnClick();
    EXPECT_EQ(window.PickComparison(), nullptr);
    EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
}

TEST_F(QCPage, StopKeepsThePointsAndCloseWaitsForTheRun)
{
    std::vector<int> traces(300);
    std::iota(traces.begin(), traces.end(), 0);
    TMain& window = StartCompare(PickGather(300), PickLines(traces, [](int t) { return 80 + 10 * t; }));

    // No goes on; Yes ends the run before its next trace.
    QTimer::singleShot(0, &window, [&] {
        window.PickCompareBtnClick();
        QTimer::singleShot(0, &window, [&] { window.PickCompareBtnClick(); });
    });
    script_.Box(7, "Stop computing pick comparisons?").Box(6, "Stop computing pick comparisons?");
    window.PickCompareBtnClick();
    EXPECT_LE(window.PickComparison()->PointCount(), 2);
    EXPECT_EQ(window.PickCompareBtn->text(), "Start");
    EXPECT_TRUE(window.PickComparePlotBtn->isEnabled());
    EXPECT_EQ(window.ExportProgressBar->parentWidget(), window.ExportSheet);

    // Closing the window during a run asks to stop it and closes once it has ended.
    window.show();
    QTimer::singleShot(0, &window, [&] { EXPECT_FALSE(window.close()); });
    script_.Box(6, "Stop computing pick comparisons?");
    window.PickCompareBtnClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(QCPage, AMathsErrorEndsTheRunInTheExceptionBoxAndLeavesTheWindowIdle)
{
    TMain& window = StartCompare(PickGather(8), PickLines({0, 1, 2}, [](int t) { return 80 + 10 * t; }));
    // A filter whose design fails with a maths error ends the run, clicked as the user does.
    UseFailingFilter(window.Parameters());
    script_.Exception(FailingFilterError);
    QTest::mouseClick(window.PickCompareBtn, Qt::LeftButton);
    EXPECT_EQ(script_.AnswersLeft(), 0u);
    EXPECT_EQ(script_.Asked().size(), 1u);
    EXPECT_FALSE(window.LongRun().Running());
    EXPECT_EQ(window.PickCompareBtn->text(), "Start");
    EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
    EXPECT_EQ(window.ExportProgressBar->parentWidget(), window.ExportSheet);
    EXPECT_TRUE(window.ExportTime->isHidden());
    EXPECT_TRUE(window.ExportDataBtn->isEnabled());
    EXPECT_TRUE(window.ImportDataBtn->isEnabled());

    window.Parameters().FilterOn = false;
    window.PickCompareBtnClick();
    EXPECT_EQ(window.PickComparison()->PointCount(), 3);
}

TEST_F(QCPage, WindowsKeepTheirResultUntilTheyClose)
{
    TMain& window = StartCompare(PickGather(8, {1}), PickLines({0, 1, 2, 4, 5, 6}, [](int t) { return 80 + 9 * t; }));
    window.PickCompareBtnClick();
    window.PickComparePlotBtnClick();
    // The plot's files are found from the SEG-Y file's folder, which stays current.
    EXPECT_EQ(QDir::currentPath().toStdString(), Root() + "/data");

    ASSERT_EQ(PlotWindows().size(), 1U);
    QPointer<TMultiplot> first = PlotWindows().front();
    const pick_comparison_struct* shown = window.PickComparison();
    const std::vector<double> imported = Row(*shown, 1);
    EXPECT_EQ(first->windowTitle(), "First Break Picks: line");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(shown->openWindows, 1);
    EXPECT_EQ(first->XValues(1), shown->xValues[1].data());
    EXPECT_EQ(first->Data().PlotNames,
              (std::vector<std::string>{"Computed Pick", "Imported Pick", "Computed - Imported"}));

    // A second run leaves the first result to the window that shows it.
    window.PickCompareFromTrace->setText("5");
    window.PickCompareBtnClick();
    EXPECT_NE(window.PickComparison(), shown);
    EXPECT_EQ(window.ReleasedPickComparisonCount(), 1U);
    EXPECT_EQ(Row(*shown, 1), imported);
    EXPECT_EQ(first->XValues(1), shown->xValues[1].data());
    EXPECT_EQ(first->Request().Values[1][0], shown->values[1][0].data());
    EXPECT_EQ(first->ShotLists().at(0).size(), 5U);
    EXPECT_EQ(window.PickComparison()->PointCount(), 3);

    // Closing the window counts it out once; the next run frees the result.
    window.PickComparePlotBtnClick();
    ASSERT_EQ(PlotWindows().size(), 2U);
    first->close();
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(shown->openWindows, 0);
    EXPECT_EQ(window.PickComparison()->openWindows, 1);
    window.PickCompareBtnClick();
    EXPECT_EQ(window.ReleasedPickComparisonCount(), 1U); // the result of the open second window

    // The main window goes first with a plot window still open.
    QPointer<TMultiplot> second = PlotWindows().front();
    Finish();
    EXPECT_TRUE(second.isNull());
}

// A comparison belongs to the project that made it: New Project and every project load, also of
// a project on the same SEG-Y file, let it go, so that Plot has nothing to show; a window that
// shows it keeps it until it closes.
TEST_F(QCPage, AnotherProjectLetsTheComparisonGoButNotItsWindow)
{
    const char* const switches[] = {"new", "open", "recent"};
    for (const std::string how : switches) {
        SCOPED_TRACE(how);
        QDir::setCurrent(QString::fromStdString(Root())); // Plot moved it to the SEG-Y file's folder
        TMain& window = StartCompare(PickGather(8), PickLines({0, 1, 2, 4}, [](int t) { return 80 + 10 * t; }));
        window.PickCompareBtnClick();
        window.PickComparePlotBtnClick();
        ASSERT_EQ(PlotWindows().size(), 1U);
        QPointer<TMultiplot> plot = PlotWindows().front();
        const pick_comparison_struct* shown = window.PickComparison();
        const std::vector<double> computed = Row(*shown, 0);

        WriteProject("B", [&](trazel_parm_struct& p) {
            p.SegyFile = Root() + "/data/line.sgy";
            p.RecLenUsed = 500;
        });
        if (how == "new") {
            script_.Prompt("Fresh");
            window.MainMenuFileNewProjectClick();
        } else if (how == "open") {
            script_.File(Root() + "/Project/B.trz");
            window.MainMenuFileOpenProjectClick();
        } else {
            ASSERT_TRUE(window.OnRecentFileSelected("B"));
        }
        EXPECT_EQ(window.PickComparison(), nullptr);
        EXPECT_FALSE(window.PickComparePlotBtn->isEnabled());
        window.PickComparePlotBtnClick();
        EXPECT_EQ(PlotWindows().size(), 1U);

        ASSERT_FALSE(plot.isNull());
        EXPECT_EQ(window.ReleasedPickComparisonCount(), 1U);
        EXPECT_EQ(Row(*shown, 0), computed);
        EXPECT_EQ(plot->XValues(0), shown->xValues[0].data());
        plot->close();
        DeleteClosedWindows();
        EXPECT_TRUE(plot.isNull());
        EXPECT_EQ(script_.AnswersLeft(), 0U);
        if (how == "new")
            script_.Box(7, "Save changes?"); // the new project is not saved yet
        Finish();
    }
}

// The main window goes while a plot window shows a point table wider than its columns: the table
// goes with its window without reading what is already gone, and no box comes.
TEST_F(QCPage, ClosingTheMainWindowTakesAPlotWindowAndItsWidenedTable)
{
    TMain& window = StartCompare(PickGather(8, {1}), PickLines({0, 1, 2, 4, 5, 6}, [](int t) { return 80 + 9 * t; }));
    window.PickCompareBtnClick();
    window.PickComparePlotBtnClick();
    ASSERT_EQ(PlotWindows().size(), 1U);
    QPointer<TMultiplot> plot = PlotWindows().front();
    plot->ShowDataTable();
    QPointer<TDataTable> table = plot->findChild<TDataTable*>("DataTable");
    ASSERT_FALSE(table.isNull());
    table->resize(table->width() + 250, table->height());
    QCoreApplication::processEvents();

    Finish();
    EXPECT_TRUE(plot.isNull());
    EXPECT_TRUE(table.isNull());
    EXPECT_TRUE(script_.Asked().empty());
}

TEST_F(QCPage, TheExamplesOwnExportedPicksCompareAndDraw)
{
    std::string error;
    ASSERT_TRUE(WriteExampleWorkspace(Root(), error)) << error;
    trazel_parm_struct parms;
    auto table = std::make_unique<trace_header_def_table>();
    MakeExampleProject(Root() + "/" + EXAMPLE_SEGY_FILE_NAME, example_gather_struct{}, parms, *table);
    const std::vector<std::int32_t> fields = {FieldRecord, Channel, PickTime};
    std::copy(fields.begin(), fields.end(), parms.OutputField.begin());
    std::copy(fields.begin(), fields.end(), parms.InputField.begin());
    parms.NumOutputFields = parms.NumInputFields = 3;
    parms.ExportFile = parms.ImportFile = PicksFile();
    parms.ExportToTrace = 480;
    parms.ExportHeaderRow = false;
    parms.ExportAppend = false;
    project_save_failure_struct failure;
    ASSERT_TRUE(SaveProjectFiles(Root(), EXAMPLE_PROJECT_NAME, parms, *table, failure)) << failure.message;
    SetRecentProjects({EXAMPLE_PROJECT_NAME});
    TMain& window = Start();

    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    std::vector<double> exported;
    std::istringstream lines(TestSupport::ReadFileBytes(PicksFile()));
    for (std::string line; std::getline(lines, line);)
        exported.push_back(std::stod(line.substr(line.find(',', line.find(',') + 1) + 1)));
    ASSERT_GT(exported.size(), 400U);
    window.ImportDataBtnClick();
    ASSERT_EQ(window.ImportedPicks().Count(), static_cast<std::int32_t>(exported.size()));

    window.PickCompareBtnClick();
    const pick_comparison_struct& result = *window.PickComparison();
    EXPECT_EQ(Row(result, 0), exported);
    EXPECT_EQ(Row(result, 1), exported);
    EXPECT_EQ(Row(result, 2), std::vector<double>(exported.size(), 0.0));

    window.PickComparePlotBtnClick();
    ASSERT_EQ(PlotWindows().size(), 1U);
    TMultiplot& plot = *PlotWindows().front();
    QTest::qWait(100);
    ASSERT_EQ(plot.PlotsPerScreenShown(), 3);
    EXPECT_EQ(plot.findChild<QLabel*>("InfoNumObs")->text(), QString::number(exported.size()));
    const QImage image = plot.grab().toImage();
    for (std::int32_t p = 0; p < 3; ++p) {
        ASSERT_NE(plot.Panel(p), nullptr);
        EXPECT_TRUE(SeriesDrawnAlongRow(image, plot, *plot.Panel(p), plot.Colours().series[0])) << p;
    }
    EXPECT_EQ(QDir::currentPath().toStdString(), Root());
}

// The SEG-Y file named from the root as "data/concat.sgy": once Plot has moved the current folder
// to data/, a plain "concat.sgy" names it, as do links in data/ and hard links in the root. No
// writer of the main window or of the Multiplot window writes it by any of these names, and the
// refusal is the only question asked.
TEST_F(QCPage, NoWriterWritesTheOpenSegyFileAfterPlotMovedTheFolder)
{
    std::filesystem::create_directories(Root() + "/data");
    const std::string segy = WriteSegy("data/concat.sgy", PickGather(8));
    const std::string first = WriteSegy("data/first.sgy", PickGather(2));
    const std::string second = WriteSegy("data/second.sgy", PickGather(2));
    for (const char* ext : {".csv", ".bmp"}) {
        std::filesystem::create_symlink("concat.sgy", Root() + "/data/link" + ext);
        std::filesystem::create_hard_link(segy, Root() + "/hard" + ext);
    }
    TestSupport::WriteFileBytes(PicksFile(), PickLines({0, 1, 2, 3, 4, 5, 6, 7}, [](int t) { return 80 + 10 * t; }));
    TMain& window = StartWith("data/concat.sgy", [&](trazel_parm_struct& p) {
        p.ImportFile = PicksFile();
        p.InputField.fill(-1);
        p.OutputField.fill(-1);
        p.InputField[0] = p.OutputField[0] = FieldRecord;
        p.InputField[1] = p.OutputField[1] = Channel;
        p.InputField[2] = PickTime;
        p.NumInputFields = 3;
        p.NumOutputFields = 2;
    });
    ASSERT_EQ(window.Reader().traceCount, 8);
    window.ImportDataBtnClick();
    window.PickCompareBtnClick();
    window.PickComparePlotBtnClick();
    ASSERT_EQ(QDir::currentPath().toStdString(), Root() + "/data");
    ASSERT_EQ(PlotWindows().size(), 1U);
    TMultiplot& plot = *PlotWindows().front();
    QTest::qWait(100);
    plot.ShowDataTable();
    auto* table = plot.findChild<TDataTable*>("DataTable");
    ASSERT_NE(table, nullptr);
    const std::string before = TestSupport::FileState(segy);

    const auto refused = [&](const std::string& name) {
        script_.Box(1, "Unable to export: the output file is the open SEG-Y file:\n\n" + name);
    };
    for (const std::string& name : {std::string("concat.sgy"), std::string("link.csv"), Root() + "/hard.csv"}) {
        SCOPED_TRACE(name);
        window.ExportFile->setText(QString::fromStdString(name));
        refused(name);
        window.ExportDataBtnClick();
        EXPECT_EQ(script_.AnswersLeft(), 0U);
    }
    // The Multiplot's writers give their files their own extensions.
    for (const std::string& name : {std::string("link.csv"), Root() + "/hard.csv"}) {
        SCOPED_TRACE(name);
        script_.Dialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); }).File(name);
        refused(name);
        plot.MainMenuFileSavePlotstoCSVClick();
        script_.File(name);
        refused(name);
        table->SaveFileClick();
        EXPECT_EQ(script_.AnswersLeft(), 0U);
    }
    for (const std::string& name : {std::string("link.bmp"), Root() + "/hard.bmp"}) {
        for (const bool form : {false, true}) {
            SCOPED_TRACE(name + (form ? " of the form" : " of the plot"));
            script_.File(name);
            refused(name);
            plot.MainMenuFileSaveBitmapClick(form);
            EXPECT_EQ(script_.AnswersLeft(), 0U);
        }
    }
    EXPECT_EQ(TestSupport::FileState(segy), before);

    script_.Files({first, second});
    script_.Box(1, "Unable to join the files: the output file is the open SEG-Y file:\n\n" + segy);
    window.ConcatenateV1->trigger();
    EXPECT_EQ(TestSupport::FileState(segy), before);
    EXPECT_EQ(window.Reader().traceCount, 8);
}

} // namespace
