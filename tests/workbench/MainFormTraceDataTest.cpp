// The Trace Data page, the choice of the trace shown, reading every trace header and the changes of
// the main window's page.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/app/Clock.h"
#include "framework/app/Uselog.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/ProgressForm.h"
#include "framework/gui/Updown.h"
#include "framework/utils/Applicationutils.h"
#include "segy/Filteroperators.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <tuple>

namespace {

using TestSupport::FilePagesTest;

class TraceDataPage : public FilePagesTest {};

TEST_F(TraceDataPage, TraceNumberAndItsUpDown)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(5, 10)));
    struct Case {
        const char* typed;
        const char* shown;  // the edit's text afterwards
        const char* first;  // the first sample on the page
    };
    for (const Case c : {Case{"3", "3", "3.000 000"}, Case{"0", "1", "1.000 000"}, Case{"4", "4", "4.000 000"},
                         Case{"-3", "1", "1.000 000"}, Case{"5", "5", "5.000 000"}, Case{"abc", "1", "1.000 000"},
                         Case{"2", "2", "2.000 000"}, Case{"9", "9", "2.000 000"}}) { // beyond: trace 2 stays
        Type(window.TraceNumber, c.typed);
        EXPECT_EQ(window.TraceNumber->text(), c.shown) << c.typed;
        EXPECT_EQ(Raw(0), c.first) << c.typed;
    }
    EXPECT_EQ(HeaderValue(0), "2");
    EXPECT_EQ(window.Reader().currentTrace, 4); // a failed read points at the last trace

    Type(window.TraceNumber, "5");
    QTest::mouseClick(window.PrevNextTrace->UpButton(), Qt::LeftButton);
    EXPECT_EQ(window.TraceNumber->text(), "5");
    QTest::mouseClick(window.PrevNextTrace->DownButton(), Qt::LeftButton);
    EXPECT_EQ(window.TraceNumber->text(), "4");
    EXPECT_EQ(Raw(0), "4.000 000");
    Type(window.TraceNumber, "1");
    QTest::mouseClick(window.PrevNextTrace->DownButton(), Qt::LeftButton);
    EXPECT_EQ(window.TraceNumber->text(), "1");
    EXPECT_EQ(Raw(9), "1.009 000");
}

TEST_F(TraceDataPage, SharedFileSamples)
{
    const std::string small = TestSupport::SharedSegyFile("small.sgy");
    if (small.empty())
        GTEST_SKIP() << "shared test data absent";
    TMain& window = StartWith(small);
    // Sample j of the trace at in-line i, cross-line x is i + x / 100 + j / 100000 (as a float).
    const auto shown = [](const QString& text) { return QString(text).remove(' ').toDouble(); };
    EXPECT_NEAR(shown(Raw(0)), 1.2, 1e-6);
    EXPECT_NEAR(shown(Raw(3)), 1.20003, 2e-6);
    Type(window.TraceNumber, "7"); // in-line 2, cross-line 21
    EXPECT_NEAR(shown(Raw(49)), 2.21049, 2e-6);
    EXPECT_EQ(window.TraceData->RowCount(), 51);
}

// The Trace Data page shows the samples filtered exactly when the project loaded says so, whatever
// the filter switch showed before the load.
TEST_F(TraceDataPage, FilteredColumnFollowsTheLoadedProject)
{
    const std::string first = WriteSegy("first.sgy", Gather(3, 200));
    const std::string second = WriteSegy("second.sgy", Gather(3, 200));
    // Both projects were saved with their files open, so they hold their record length: a project
    // without one would have the plot report "Record length is zero" while it loads.
    WriteProject("Filtered", [&](trazel_parm_struct& p) {
        p.SegyFile = second;
        p.RecLenUsed = 400;
        p.FilterOn = true;
        p.FilterParms.FilterNumFilters = 1;
        p.FilterParms.FilterLength = 0.1;
        p.FilterParms.FilterType = {FILTER_ORMSBY_BANDPASS, FILTER_NONE, FILTER_NONE};
        p.FilterParms.Filter[0] = 5;
        p.FilterParms.Filter[1] = 10;
        p.FilterParms.Filter[2] = 40;
        p.FilterParms.Filter[3] = 60;
    });
    TMain& window = StartWith(first, [](trazel_parm_struct& p) { p.RecLenUsed = 400; });
    EXPECT_EQ(Filtered(100), Raw(100));
    ASSERT_TRUE(window.OnRecentFileSelected("Filtered"));
    EXPECT_NE(Filtered(100), Raw(100));
    ASSERT_TRUE(window.OnRecentFileSelected("A"));
    EXPECT_EQ(Filtered(100), Raw(100));
}

TEST_F(TraceDataPage, FilterFailingWithAMathsErrorLeavesTheTraceUnfiltered)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(3, 200)), [](trazel_parm_struct& p) { p.RecLenUsed = 400; });
    UseFailingFilter(window.Parameters());
    script_.Exception(FailingFilterError);
    Type(window.TraceNumber, "2");
    EXPECT_EQ(script_.AnswersLeft(), 0u);
    EXPECT_EQ(Raw(100), "2.100 000");
    EXPECT_EQ(Filtered(100), Raw(100));
}

// A project kept with a filter that cannot be designed redraws and filters several times while it
// loads: the load tells the error once, at start-up, on opening another SEG-Y file and on a switch
// through the recent list.
TEST_F(TraceDataPage, AProjectWithAFailingFilterTellsItOncePerLoad)
{
    const std::string segy = WriteSegy("line.sgy", Gather(3, 200));
    WriteProject("Plain", [&](trazel_parm_struct& p) {
        p.SegyFile = segy;
        p.RecLenUsed = 400;
    });
    const std::string message = FailingFilterError;
    script_.Exception(message);
    TMain& window = StartWith(segy, [](trazel_parm_struct& p) {
        p.RecLenUsed = 400;
        UseFailingFilter(p);
    });
    EXPECT_EQ(script_.Asked().size(), 1u);
    EXPECT_EQ(Filtered(100), Raw(100));
    script_.Exception(message);
    window.SEGYFile->setText(QString::fromStdString(WriteSegy("other.sgy", Gather(4, 200))));
    EXPECT_EQ(script_.Asked().size(), 2u);
    EXPECT_EQ(window.Reader().traceCount, 4);

    script_.Box(7, "Save changes?");
    ASSERT_TRUE(window.OnRecentFileSelected("Plain"));
    EXPECT_EQ(script_.Asked().size(), 3u);
    script_.Exception(message);
    ASSERT_TRUE(window.OnRecentFileSelected("A"));
    EXPECT_EQ(script_.Asked().size(), 4u);
    EXPECT_TRUE(window.windowTitle().endsWith(" - A"));
}

TEST_F(TraceDataPage, ReadingEveryHeaderShowsItsProgress)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(350, 4)));
    // Each report lets events through, where the watch sees the window and lets a second pass.
    App::DateTime now = 40000.0;
    App::SetClock([&now] { return now; });
    struct ClockBack {
        ~ClockBack() { App::SetClock({}); }
    } clockBack;
    std::vector<std::tuple<QString, int, QString>> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (const auto* progress = window.findChild<TProgress*>()) {
            seen.emplace_back(progress->windowTitle(), progress->ProgressBar->value(), progress->Label->text().trimmed());
            now += 1.0 / 86400.0;
        }
    });
    watch.start(0);

    window.ReadAllTraceHeaders(0, 349);
    EXPECT_TRUE(window.Reader().allHeadersRead);
    EXPECT_EQ(window.Reader().TraceInfo(349)->importedPick, -2);
    EXPECT_EQ(window.findChild<TProgress*>(), nullptr);
    // Seen at the reports after traces 100, 200 and 300, each before it shows its own figures.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::get<0>(seen[0]), "Reading Trace Headers");
    EXPECT_EQ(seen[1], std::make_tuple(QString("Reading Trace Headers"), 285, QString("00:02")));
    EXPECT_EQ(seen[2], std::make_tuple(QString("Reading Trace Headers"), 571, QString("00:01")));

    window.ReadAllTraceHeaders(0, 349); // read already: no window, nothing read
    EXPECT_EQ(seen.size(), 3u);

    window.Reader().allHeadersRead = false;
    window.ReadAllTraceHeaders(0, 360); // stops at the first trace past the file
    EXPECT_FALSE(window.Reader().allHeadersRead);
    EXPECT_NE(window.Reader().TraceInfo(349), nullptr);
}

TEST_F(TraceDataPage, PageChangesMoveTheTraceNumberAndSwitchSearch)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(3, 4)));
    const std::string log = ApplicationFolder() + "/" + USELOG_FILE_NAME;
    const auto recordsOf = [&](const char* tag) {
        // The records' bytes after their time stamp.
        const uselog_record record = BuildUseLogRecord("Trazel", tag, 0.0);
        const std::string tail(record.begin() + 8, record.end());
        const std::string bytes = TestSupport::ReadFileBytes(log);
        int count = 0;
        for (std::size_t at = bytes.find(tail); at != std::string::npos; at = bytes.find(tail, at + 1))
            ++count;
        return count;
    };
    const int before = recordsOf("Trace Data");
    Gui::PageControl* pages = window.PageControl1;
    ASSERT_TRUE(pages->RequestPage(pages->indexOf(window.PlotSheet)));
    EXPECT_TRUE(window.MainMenuSearchSearch->isEnabled());
    ASSERT_TRUE(pages->RequestPage(pages->indexOf(window.SetupSheet)));
    EXPECT_FALSE(window.MainMenuSearchSearch->isEnabled());
    ASSERT_TRUE(pages->RequestPage(pages->indexOf(window.TraceDataSheet)));
    EXPECT_TRUE(window.MainMenuSearchSearch->isEnabled());
    EXPECT_EQ(window.TraceNumberPanel->parentWidget(), window.TraceDataSheet);
    EXPECT_EQ(recordsOf("Trace Data"), before + 1);
    ASSERT_TRUE(pages->RequestPage(pages->indexOf(window.TraceHeaderSheet)));
    EXPECT_EQ(window.TraceNumberPanel->parentWidget(), window.TraceHeaderSheet);
}

} // namespace
