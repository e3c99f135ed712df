// The Plot page of the main window: drawing a file's traces, the parameter panels and the mouse,
// scroll bar and zoom on the picture.
#include "tests/workbench/MainFormFixture.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Scrollcodes.h"
#include "framework/gui/Updown.h"
#include "segy/Segyreader.h"
#include "tests/support/SegyFixture.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Plotimageview.h"
#include "workbench/Plotpanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

using TestSupport::MainFormTest;

// Traces of 250 samples at 2 ms: a sine whose phase moves along the line, so that every trace has
// lobes on both sides.
TestSupport::SegyFixture Gather(int traces)
{
    // Sample j of trace t is 100·sin(0.2j + 0.3t). For example, trace 0 starts at 0 and trace 1
    // starts at about 29.6. The 250 samples at 2 ms give the 500 ms record length that
    // DisplayLimits expects.
    TestSupport::SegyFixture f;
    for (int t = 0; t < traces; ++t) {
        TestSupport::FixtureTrace trace;
        for (int j = 0; j < 250; ++j)
            trace.samples.push_back(100.0 * std::sin(j * 0.2 + t * 0.3));
        f.traces.push_back(trace);
    }
    return f;
}

// Each test builds on MainFormTest, so it gets a fresh project root and a scripted answer for
// every question the window asks.
class MainFormPlotTest : public MainFormTest {
protected:
    // The main window on a project named "Plot", showing a file of the given traces on its Plot
    // page: the whole record, from trace 1 (drawn as the cursor trace).
    TMain& StartWithFile(const TestSupport::SegyFixture& fixture)
    {
        WriteProject("Plot");
        SetRecentProjects({"Plot"});
        TMain& window = Start();
        // A fixed size, then show and processEvents, give ImageBase real geometry before the first
        // drawing, so the plot view takes a width of more than 100 pixels.
        window.resize(1000, 700);
        window.show();
        window.PageControl1->setCurrentWidget(window.PlotSheet);
        QCoreApplication::processEvents();

        const std::string path = Root() + "/plot.sgy";
        fixture.Write(path);
        // The file is opened on the window's reader. Its headers are read into the window's
        // parameters before the trace order is reset and the images are laid out, because the
        // layout uses the record length those headers set.
        SEGYReader& reader = window.Reader();
        EXPECT_TRUE(reader.Open(path));
        reader.ReadTextHeaders(window.Parameters());
        reader.ReadBinaryHeader(window.Parameters());
        window.ResetTraceOrder();
        window.LayoutPlotImages();
        // Applying trace 1 as the centre trace is what draws the first picture.
        window.DisplayTrace->setText("1");
        window.DisplayApplyBtn->click();
        return window;
    }

    // Each pixel is turned into the project's 0xRRGGBB form before the comparison, so colours can
    // be given as plain integers. Every pixel is visited once.
    static std::size_t CountColour(const QImage& image, std::uint32_t colour)
    {
        std::size_t count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += Gui::FromQRgb(image.pixel(x, y)) == colour ? 1 : 0;
        return count;
    }
    static bool Blank(const QImage& image)
    {
        // The image is blank only when every pixel is white; one coloured pixel makes it
        // non-blank.
        return CountColour(image, 0xFFFFFF) == static_cast<std::size_t>(image.width()) * image.height();
    }
};

TEST_F(MainFormPlotTest, OpenFileIsDrawnWithAStoredAutomaticGain)
{
    TMain& window = StartWithFile(Gather(40));
    const plot_view_struct& view = window.PlotView();
    EXPECT_GT(view.width, 100);
    // The picture is three view widths across. The view shows its middle third, and panning uses
    // the rest.
    EXPECT_EQ(window.PlotPictures().picture.width(), 3 * view.width);
    EXPECT_FALSE(Blank(window.PlotPictures().picture));
    EXPECT_FALSE(Blank(window.PlotPictures().timeAxis));
    // The gain was derived from the traces and stays in the project, which now counts as changed.
    const double gain = window.Parameters().Gain;
    EXPECT_GT(gain, 0.0);
    EXPECT_TRUE(std::isfinite(gain));
    // Because the automatic gain is written into the parameters, the project counts as changed
    // even though no control was touched.
    EXPECT_TRUE(window.ProjectChanged());
    // A second redraw keeps the stored gain instead of deriving it again from the traces.
    ASSERT_TRUE(window.RedrawPlot());
    EXPECT_EQ(window.Parameters().Gain, gain);
    EXPECT_EQ(window.GainEdit->text().toStdString(), TMain::FormatGainText(gain));
    // The scroll bar runs to the trace count, which is 40 here.
    EXPECT_EQ(window.ImageScrollBar->maximum(), 40);
}

TEST_F(MainFormPlotTest, PictureFollowsThePlotAreaWhenThePageIsShown)
{
    TMain& window = StartWithFile(Gather(40));
    // The window is resized while another page is shown, so the plot area only takes its new size
    // when the Plot page returns.
    window.PageControl1->setCurrentWidget(window.SetupSheet);
    window.resize(1200, 800);
    QCoreApplication::processEvents();
    window.PageControl1->setCurrentWidget(window.PlotSheet);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.PlotView().width, window.ImageBase->width());
    EXPECT_EQ(window.PlotView().height, window.ImageBase->height());
    EXPECT_EQ(window.PlotPictures().picture.height(), 3 * window.ImageBase->height());
    EXPECT_FALSE(Blank(window.PlotPictures().picture));
}

// A resize of the shown window reaches both the window and the plot area; a resize of the plot
// area alone only the area. Each is one redraw that lays the picture out for the area's new size,
// and with a filter that cannot be designed, one exception box.
TEST_F(MainFormPlotTest, EachResizeRedrawsThePlotOnce)
{
    TMain& window = StartWithFile(Gather(40));
    int redraws = 0;
    QObject::connect(&window, &TMain::PlotRedrawn, [&redraws] { ++redraws; });
    // For each change, the helper clears the redraw counter, makes the change and flushes pending
    // events. It then checks that the plot area really changed size and that both the view and the
    // threefold picture follow the new size.
    const auto resizedOnce = [&](const std::string& what, const std::function<void()>& resize) {
        const int widthBefore = window.ImageBase->width();
        const int heightBefore = window.ImageBase->height();
        redraws = 0;
        resize();
        QCoreApplication::processEvents();
        EXPECT_NE(std::pair(window.ImageBase->width(), window.ImageBase->height()), std::pair(widthBefore, heightBefore))
            << what;
        EXPECT_EQ(window.PlotView().width, window.ImageBase->width()) << what;
        EXPECT_EQ(window.PlotView().height, window.ImageBase->height()) << what;
        EXPECT_EQ(window.PlotPictures().picture.size(), QSize(3 * window.ImageBase->width(), 3 * window.ImageBase->height()))
            << what;
    };

    resizedOnce("window", [&] { window.resize(1200, 800); });
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(Blank(window.PlotPictures().picture));
    // Hiding the parameter panels widens the plot area without resizing the window.
    resizedOnce("plot area", [&] { window.PlotParmsScrollBox->hide(); });
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(Blank(window.PlotPictures().picture));

    // The failing filter goes straight into the parameters. Every later redraw then ends in the
    // exception box without emitting PlotRedrawn, so the counter stays at 0 even though the
    // picture is still laid out for the new size.
    UseFailingFilter(window.Parameters());
    script_.Exception(FailingFilterError);
    resizedOnce("window with a failing filter", [&] { window.resize(1000, 700); });
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(script_.Asked().size(), 1u);
    script_.Exception(FailingFilterError);
    // Each resize gets its own scripted exception. The count of questions asked shows that each
    // resize shows the box exactly once.
    resizedOnce("plot area with a failing filter", [&] { window.PlotParmsScrollBox->show(); });
    EXPECT_EQ(script_.Asked().size(), 2u);
}

TEST_F(MainFormPlotTest, RecordLengthOfZeroIsReported)
{
    TMain& window = StartWithFile(Gather(5));
    // A zero length is refused with a message box before any drawing, and RedrawPlot reports
    // false.
    window.Parameters().RecLenUsed = 0;
    script_.Box(1, "Record length is zero");
    EXPECT_FALSE(window.RedrawPlot());
}

TEST_F(MainFormPlotTest, AnnotationNamesAndBand)
{
    TMain& window = StartWithFile(Gather(30));
    // The keys are one-based indices into the definitions, with 0 meaning no name. Here key 3
    // names the third definition, key 1 the first, and each 0 slot shows a single space.
    window.Parameters().AnnotationNdx = {0, 3, 0, 1, 0, 0};
    window.LayoutPlotImages();
    ASSERT_TRUE(window.RedrawPlot());
    // Two keys are set, so the band is 8 + 2·14 = 36 pixels high, which matches the annotation
    // picture's height.
    EXPECT_EQ(window.Xbase->height(), 8 + 2 * 14);
    EXPECT_EQ(window.PlotPictures().annotation.height(), 36);
    const QString third = QString::fromLatin1(window.Definitions()[2].name);
    const QString first = QString::fromLatin1(window.Definitions()[0].name);
    const QList<QLabel*> labels = window.AnnotationPanel->findChildren<QLabel*>();
    // There is one label for each of the six slots, whether or not the slot is used.
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[0]->text(), third);
    EXPECT_EQ(labels[1]->text(), first);
    EXPECT_EQ(labels[2]->text(), " ");
    EXPECT_FALSE(Blank(window.PlotPictures().annotation));
}

// Names wider than the column over the time axis widen it, so that they stand whole; the time
// axis stays at the column's right edge and the picture follows the area that is left. Short
// names give the column its designed width back.
TEST_F(MainFormPlotTest, AnnotationNamesStandWholeOverTheTimeAxis)
{
    TMain& window = StartWithFile(Gather(30));
    // The column's width is taken before any long name is shown, so that the narrowing can be
    // checked later.
    const int designed = window.AnnotationPanel->width();
    const auto showNames = [&](const std::array<std::int32_t, 6>& keys) {
        window.Parameters().AnnotationNdx = keys;
        window.LayoutPlotImages();
        ASSERT_TRUE(window.RedrawPlot());
        QCoreApplication::processEvents();
    };
    showNames({3, 4, 24, 0, 0, 0}); // "Trace number within the original field record", ...
    int widest = 0;
    for (const QLabel* label : window.AnnotationPanel->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        widest = std::max(widest, width);
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), window.AnnotationPanel->width() - 1);
        // Each label must lie inside the panel and be wide enough to draw its whole text
        // unclipped.
        EXPECT_LE(width, label->contentsRect().width());
    }
    ASSERT_GT(widest, designed);
    EXPECT_EQ(window.Ybase->width(), window.AnnotationPanel->width());
    // The time axis sits flush with the column's right edge: its offset is the column width minus
    // PLOT_TIME_AXIS_WIDTH.
    EXPECT_EQ(window.Ybase->Offset().x(), window.Ybase->width() - PLOT_TIME_AXIS_WIDTH);
    EXPECT_EQ(window.PlotView().width, window.ImageBase->width());
    // The picture begins directly right of the widened column, and the view width follows the area
    // that is left.
    EXPECT_EQ(window.ImageBase->x(), window.Ybase->x() + window.Ybase->width());

    const auto& definitions = window.Definitions();
    const auto dataUse = std::find_if(definitions.begin(), definitions.end(),
                                      [](const auto& d) { return std::string(d.name) == "Data use"; });
    ASSERT_NE(dataUse, definitions.end());
    // One is added because the keys are one-based while the iterator distance is zero-based.
    showNames({static_cast<std::int32_t>(dataUse - definitions.begin()) + 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(window.AnnotationPanel->width(), designed);
    EXPECT_EQ(window.Ybase->width(), designed);
    EXPECT_EQ(window.PlotView().width, window.ImageBase->width());
}

TEST_F(MainFormPlotTest, PanelButtonsEachToggleTheirOwnPanel)
{
    TMain& window = StartWithFile(Gather(5));
    QToolButton* display = window.PlotPanelButtons[PanelDisplay];
    QToolButton* agc = window.PlotPanelButtons[PanelAgc];
    // A new project's defaults open the Display panel only.
    ASSERT_TRUE(display->isChecked());
    ASSERT_FALSE(agc->isChecked());
    // A closed panel collapses to its header height. Opened, the AGC panel is 134 pixels high and
    // the Display panel 248.
    EXPECT_EQ(window.PlotPanels[PanelAgc]->maximumHeight(), PLOT_PANEL_HEADER_HEIGHT);
    agc->click();
    EXPECT_EQ(window.PlotPanels[PanelAgc]->maximumHeight(), 134);
    EXPECT_TRUE(display->isChecked()); // opening one panel closes no other
    display->click();
    EXPECT_EQ(window.PlotPanels[PanelDisplay]->maximumHeight(), PLOT_PANEL_HEADER_HEIGHT);
    EXPECT_TRUE(agc->isChecked());
    display->click();
    EXPECT_EQ(window.PlotPanels[PanelDisplay]->maximumHeight(), 248);

    window.PlotPanelButtons[PanelFilter]->click();
    // The Filter panel's height becomes 160 plus the open slot's own height plus two headers, so
    // the slot is counted inside its parent.
    window.PlotPanelButtons[PanelFilter1]->click(); // a filter slot opens inside the open Filter panel
    EXPECT_TRUE(window.PlotFilterParmsBtn->isChecked());
    EXPECT_EQ(window.PlotPanels[PanelFilter]->maximumHeight(),
              160 + window.PanelHeight(PanelFilter1) + 2 * PLOT_PANEL_HEADER_HEIGHT);
    // Saving copies each panel's open state into PanelVisible: the four panels opened above are
    // true and the untouched ones false.
    ASSERT_TRUE(window.SaveProject());
    const auto& visible = window.Parameters().PanelVisible;
    EXPECT_TRUE(visible[PanelDisplay]);
    EXPECT_TRUE(visible[PanelAgc]);
    EXPECT_TRUE(visible[PanelFilter]);
    EXPECT_TRUE(visible[PanelFilter1]);
    EXPECT_FALSE(visible[PanelFilter2]);
    EXPECT_FALSE(visible[PanelLmo]);
}

TEST_F(MainFormPlotTest, DisplayLimits)
{
    TMain& window = StartWithFile(Gather(10));
    const int recLenUsed = window.Parameters().RecLenUsed;
    ASSERT_EQ(recLenUsed, 500);
    // Three out-of-range values are applied together. 200 traces per cm is cut to 100.0, 0 traces
    // per page rises to 1, and a 5 ms time rises to 10 ms.
    window.TracesPerCmEdit->setText("200");
    window.TracesPerPageEdit->setText("0");
    window.TimeEdit->setText("5");
    window.DisplayApplyBtn->click();
    EXPECT_EQ(window.TracesPerCmEdit->text(), "100.0");
    EXPECT_EQ(window.Parameters().TracesPerCm, 100.0);
    EXPECT_EQ(window.Parameters().TracesPerPage, 1);
    EXPECT_EQ(window.TimeEdit->text(), "10");
    EXPECT_EQ(window.PlotView().endTime, 10.0);

    window.TimeEdit->setText("9000");
    // Return applies a single edit. 9000 ms is cut to the 500 ms record length, and 0.1 traces per
    // cm rises to 0.5.
    QTest::keyClick(window.TimeEdit, Qt::Key_Return);
    EXPECT_EQ(window.Parameters().RecLenPlot, recLenUsed);
    window.TracesPerCmEdit->setText("0.1");
    QTest::keyClick(window.TracesPerCmEdit, Qt::Key_Return);
    EXPECT_EQ(window.TracesPerCmEdit->text(), "0.5");

    window.TracesPerPageEdit->setText("4000");
    window.DisplayApplyBtn->click();
    // The up-down steps nothing past 4000 traces per page or below 1.
    window.Traces->UpButton()->click();
    EXPECT_EQ(window.Parameters().TracesPerPage, 4000);
    window.TracesPerPageEdit->setText("1");
    window.DisplayApplyBtn->click();
    window.Traces->DownButton()->click();
    EXPECT_EQ(window.TracesPerPageEdit->text(), "1");

    // A centre trace beyond any number centres on the first traces.
    window.DisplayTrace->setText("-99999999999");
    QTest::keyClick(window.DisplayTrace, Qt::Key_Return);
    EXPECT_EQ(window.PlotView().firstPosition, 0);
}

TEST_F(MainFormPlotTest, UpDownsStepTheirValues)
{
    TMain& window = StartWithFile(Gather(400));
    window.Parameters().Gain = 2.0;
    // From a gain of 2.0, one step up gives 2.5, both in the parameters and in the edit.
    window.Gain->UpButton()->click();
    EXPECT_DOUBLE_EQ(window.Parameters().Gain, 2.5);
    EXPECT_EQ(window.GainEdit->text().toStdString(), "2.5");

    window.SampleIntervalEdit->setText("5"); // snapped to a multiple of 2 ms
    QTest::keyClick(window.SampleIntervalEdit, Qt::Key_Return);
    EXPECT_EQ(window.SampleIntervalEdit->text().toStdString(), "4");
    window.Sample->UpButton()->click();
    EXPECT_EQ(window.SampleIntervalEdit->text().toStdString(), "6");
    window.Sample->DownButton()->click();
    // From 6 ms, three steps down give 4, then 2, then stay at 2, the file's own interval.
    window.Sample->DownButton()->click();
    window.Sample->DownButton()->click();
    EXPECT_EQ(window.SampleIntervalEdit->text().toStdString(), "2");

    window.Time->DownButton()->click(); // 500 ms becomes 400
    EXPECT_EQ(window.Parameters().RecLenPlot, 400);
    EXPECT_EQ(window.TimeEdit->text(), "400");

    window.Parameters().AgcGate = 200;
    // The first step from 200 gives 300. The second leaves it at 300, because the step is only
    // taken while the gate is below half the record length, which is 250 ms.
    window.AGCGate->UpButton()->click(); // below RecLenUsed / 2 = 250
    EXPECT_EQ(window.AGCGateEdit->text(), "300");
    window.AGCGate->UpButton()->click();
    EXPECT_EQ(window.Parameters().AgcGate, 300);
    window.AGCLevel->UpButton()->click();
    EXPECT_EQ(window.AGCLevelEdit->text(), "1.100");

    window.TracesPerPageEdit->setText("4");
    const double first = window.PlotView().firstPosition;
    // One page step moves the first trace on by the traces per page, 4 here.
    window.TracePage->UpButton()->click();
    EXPECT_EQ(window.PlotView().firstPosition, first + 4);
    window.TracesPerPageEdit->setText("1000");
    // A 1000-trace page from a 400-trace line would run past the end, so the view ends at the last
    // trace and starts before the first.
    window.TracePage->UpButton()->click(); // beyond the last trace: a page ending at the last trace,
    EXPECT_EQ(window.PlotView().firstPosition, -1); // which the redraw keeps from before the first
}

TEST_F(MainFormPlotTest, FilterSlotsAndTheirRows)
{
    TMain& window = StartWithFile(Gather(10));
    QComboBox* second = window.FilterCombos[1];
    second->setCurrentIndex(3); // "Ormsby Lowpass"
    // Setting the index alone changes nothing: the slot reacts to the activated signal, so the
    // test emits it by hand.
    emit second->activated(3);
    EXPECT_FALSE(window.FilterEdits[1][0]->isVisibleTo(window.PlotPanels[PanelFilter2]));
    EXPECT_EQ(window.FilterEdits[1][1]->y(), 68);
    EXPECT_EQ(window.FilterEdits[1][2]->y(), 92);
    // With the first edit hidden, the other two rows sit at 68 and 92, and the slot panel is 126
    // pixels high.
    EXPECT_EQ(window.PanelHeight(PanelFilter2), 126);

    second->setCurrentIndex(9); // "Ricker", with "None" in Filter 1
    emit second->activated(9);
    window.FilterEdits[1][0]->setText("30");
    QTest::keyClick(window.FilterEdits[1][0], Qt::Key_Return);
    const filter_parms_struct& block = window.Parameters().FilterParms;
    // Slot 1 is "None", so the filter block is compacted: the Ricker filter in slot 2 is stored as
    // the only filter, in entry 0, with its value in Filter[0].
    EXPECT_EQ(block.FilterNumFilters, 1);
    EXPECT_EQ(block.FilterType, (std::array<std::int32_t, 3>{9, FILTER_NONE, FILTER_NONE}));
    EXPECT_EQ(block.Filter[0], 30.0);

    window.FilterOn->click();
    EXPECT_TRUE(window.Parameters().FilterOn);
}

// A Butterworth low-pass with a negative slope puts 0 Hz to a negative power: the maths error ends
// the redraw in the exception box, no inverted filter is drawn, and the plot redraws once the
// filter can be designed.
TEST_F(MainFormPlotTest, FilterFailingWithAMathsErrorEndsTheRedrawOnly)
{
    TMain& window = StartWithFile(Gather(10));
    const QImage unfiltered = window.PlotPictures().picture;
    QComboBox* first = window.FilterCombos[0];
    // The Butterworth low-pass reads its frequency from the second edit and its slope from the
    // third, matching Filter[1] and Filter[2] in UseFailingFilter.
    first->setCurrentIndex(7); // "Butterworth Lowpass": frequency and slope
    emit first->activated(7);
    window.FilterEdits[0][1]->setText("10");
    window.FilterEdits[0][2]->setText("-18");
    script_.Exception("Math error type SING: pow; 0, -6");
    window.FilterOn->click();
    // No answers are left, which shows the exception box came exactly once.
    EXPECT_EQ(script_.AnswersLeft(), 0u);
    // The filter stays switched on despite the failure, and the picture is still the unfiltered
    // one drawn before.
    EXPECT_TRUE(window.Parameters().FilterOn);
    EXPECT_EQ(window.PlotPictures().picture, unfiltered);

    window.FilterEdits[0][2]->setText("18");
    // With a positive slope the design succeeds, so applying the slot draws a filtered picture and
    // later redraws succeed.
    window.FiltApplyBtns[0]->click();
    EXPECT_NE(window.PlotPictures().picture, unfiltered);
    EXPECT_TRUE(window.RedrawPlot());
}

TEST_F(MainFormPlotTest, PickingAndMoveoutPanels)
{
    TMain& window = StartWithFile(Gather(10));
    window.FBMinVelocity->setText("-5");
    window.FBMaxVelocity->setText("20000000");
    // Velocities are clamped into 0 to 9999999, and the edits show the clamped values.
    window.PlotFBApplyBtn->click();
    EXPECT_EQ(window.Parameters().FbMinVelocity, 0);
    EXPECT_EQ(window.Parameters().FbMaxVelocity, 9999999);
    EXPECT_EQ(window.FBMinVelocity->text(), "0");
    EXPECT_EQ(window.FBMaxVelocity->text(), "9999999");

    window.LMOVelocity->setText("1500");
    window.LMOOffset->setText("3");
    window.ApplyLMO->click();
    EXPECT_EQ(window.Parameters().NmoVelocity, 1500.0);
    EXPECT_EQ(window.Parameters().NmoOffset, 3);

    // A velocity of 0 or below is refused with a message; the stored one stays.
    window.LMOVelocity->setText("-20");
    script_.Box(1, LMO_VELOCITY_MESSAGE);
    // A refused velocity puts the stored 1500 back into the edit.
    QTest::keyClick(window.LMOVelocity, Qt::Key_Return);
    EXPECT_EQ(window.Parameters().NmoVelocity, 1500.0);
    EXPECT_EQ(window.LMOVelocity->text(), "1500");

    window.PlotFBPicks->click();
    // The fixed noise window only enables its edit once first-break picks are plotted.
    window.NoiseWinFixed->click();
    EXPECT_TRUE(window.FBNoiseWindow->isEnabled());
}

TEST_F(MainFormPlotTest, ToolbarAndColours)
{
    TMain& window = StartWithFile(Gather(10));
    // One click turns polarity to -1, a click on Fill turns fill off so that no pixel has the fill
    // colour, and a click on Time lines turns them on.
    window.PolarityBtn->click();
    EXPECT_EQ(window.Parameters().Polarity, -1);
    window.FillBtn->click();
    EXPECT_FALSE(window.Parameters().WiggleFill);
    EXPECT_EQ(CountColour(window.PlotPictures().picture, window.Parameters().FillColour), 0u);
    window.TimeLinesBtn->click();
    EXPECT_TRUE(window.Parameters().TimeLines);

    // Cancelling the colour dialog still takes the four swatches into the parameters.
    window.FillColour->SetColour(0x123456);
    script_.CancelColour();
    window.SetupColourClick(window.TraceColour);
    EXPECT_EQ(window.Parameters().FillColour, 0x123456u);
    script_.Colour(0x00FF00);
    window.SetupColourClick(window.TraceColour);
    EXPECT_EQ(window.Parameters().TraceColour, 0x00FF00u);
    // After the trace colour is picked, the plot is redrawn with more than 100 green pixels.
    EXPECT_GT(CountColour(window.PlotPictures().picture, 0x00FF00), 100u);
}

TEST_F(MainFormPlotTest, ScrollBarDragRedrawsOnceOnRelease)
{
    TMain& window = StartWithFile(Gather(400));
    const plot_view_struct before = window.PlotView();
    // While the bar is dragged, only the centre-trace edit follows the bar; the view is not
    // redrawn.
    window.ImageScrollBarScroll(Gui::ScrollCode::Track, 150);
    window.ImageScrollBarScroll(Gui::ScrollCode::Track, 200);
    EXPECT_EQ(window.DisplayTrace->text(), "200");
    EXPECT_EQ(window.PlotView().firstPosition, before.firstPosition);
    // A Position code during the drag does not redraw either.
    window.ImageScrollBarScroll(Gui::ScrollCode::Position, 200);
    EXPECT_EQ(window.PlotView().firstPosition, before.firstPosition);
    window.ImageScrollBarScroll(Gui::ScrollCode::EndScroll, 200);
    // The end of the drag redraws once, centred on trace 200. With 100 traces per screen, for
    // example, the first position is 200 − 51 = 149, and it never goes below 0.
    EXPECT_EQ(window.PlotView().firstPosition, std::max(0, 200 - (window.PlotView().tracesPerScreen / 2 + 1)));
    // An end without a drag changes nothing.
    const double first = window.PlotView().firstPosition;
    // Without a Track before it, an end code leaves the view where it is.
    window.ImageScrollBarScroll(Gui::ScrollCode::EndScroll, 300);
    EXPECT_EQ(window.PlotView().firstPosition, first);
}

TEST_F(MainFormPlotTest, SmallRubberBandChangesNothing)
{
    TMain& window = StartWithFile(Gather(40));
    window.ZoomWindowBtn->click();
    const QImage before = window.PlotPictures().picture;
    const plot_view_struct view = window.PlotView();
    const int x = view.xOrigin + 40;
    const int y = view.yOrigin + 40;
    window.ImageMouseDown(Qt::LeftButton, x, y);
    window.ImageMouseMove(x + 30, y + 30);
    // A band is drawn on the picture while the mouse moves.
    EXPECT_NE(window.PlotPictures().picture, before);
    window.ImageMouseMove(x + 9, y + 50);
    // The band is released at only 9 pixels wide, under the 10 × 10 minimum. The band is wiped and
    // no zoom happens.
    window.ImageMouseUp(Qt::LeftButton, x + 9, y + 50);
    EXPECT_EQ(window.PlotPictures().picture, before);
    EXPECT_EQ(window.PlotView().firstPosition, view.firstPosition);
    EXPECT_FALSE(window.PlotZoom().zoomed);

    // A band of 10 x 10 or more zooms; Zoom extents goes back to the whole record.
    window.ImageMouseDown(Qt::LeftButton, x, y);
    window.ImageMouseMove(x + 100, y + 80);
    window.ImageMouseUp(Qt::LeftButton, x + 100, y + 80);
    EXPECT_TRUE(window.PlotZoom().zoomed);
    // The band starts 40 pixels below the time origin, so the zoomed window starts after 0 ms.
    EXPECT_GT(window.PlotView().startTime, 0.0);
    window.ZoomExtentsBtn->click();
    EXPECT_FALSE(window.PlotZoom().zoomed);
    EXPECT_EQ(window.PlotView().startTime, 0.0);
    EXPECT_EQ(window.PlotView().endTime, window.Parameters().RecLenUsed);
}

TEST_F(MainFormPlotTest, ZoomExtentsWithoutAStoredTimeWindow)
{
    TMain& window = StartWithFile(Gather(40));
    // With no stored plot time, zoom extents falls back to the record length in use and still
    // draws a non-blank picture.
    window.Parameters().RecLenPlot = 0;
    window.ZoomWindowBtn->click();
    const plot_view_struct view = window.PlotView();
    window.ImageMouseDown(Qt::LeftButton, view.xOrigin + 10, view.yOrigin + 10);
    window.ImageMouseMove(view.xOrigin + 200, view.yOrigin + 200);
    window.ImageMouseUp(Qt::LeftButton, view.xOrigin + 200, view.yOrigin + 200);
    window.ZoomExtentsBtn->click();
    EXPECT_EQ(window.PlotView().endTime, window.Parameters().RecLenUsed);
    EXPECT_FALSE(Blank(window.PlotPictures().picture));
}

TEST_F(MainFormPlotTest, HoverHighlightsOneTraceWithOneMarker)
{
    TMain& window = StartWithFile(Gather(20));
    window.FillBtn->click(); // the marker inverts yellow fill into the highlight's blue
    const plot_view_struct& view = window.PlotView();
    const int x = PlotX(view, 5);
    const int y = PlotY(view, 100);
    // Hovering over trace 5 at 100 ms highlights that trace, and more than 50 pixels take the
    // highlight colour.
    window.ImageMouseMove(x, y);
    EXPECT_EQ(window.PlotHover().highlightedTrace, 5);
    EXPECT_GT(CountColour(window.PlotPictures().picture, PLOT_HIGHLIGHT_COLOUR), 50u);
    const QImage once = window.PlotPictures().picture;
    // Hovering the same point again leaves the picture identical pixel for pixel, so the marker is
    // not drawn a second time.
    window.ImageMouseMove(x, y);
    EXPECT_EQ(window.PlotPictures().picture, once);

    window.ImageMouseMove(PlotX(view, 6), y);
    EXPECT_EQ(window.PlotHover().highlightedTrace, 6);
    // Trace 5 has its own colour again; only trace 6, right of trace 5's zero line, is blue.
    const QImage& picture = window.PlotPictures().picture;
    // Every pixel in the highlight colour lies right of trace 5's zero line, which shows that
    // trace 5's marker was removed.
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            if (Gui::FromQRgb(picture.pixel(column, row)) == PLOT_HIGHLIGHT_COLOUR) {
                ASSERT_GT(column, PlotX(view, 5)) << column << "," << row;
            }
        }
    }
}

TEST_F(MainFormPlotTest, PanMovesTheViewByWhatThePictureMoved)
{
    TMain& window = StartWithFile(Gather(400));
    const plot_view_struct before = window.PlotView();
    const int width = before.width;
    // At rest, the picture's offset is (−width, −height), so the middle third of the threefold
    // picture is shown.
    window.ImageMouseDown(Qt::LeftButton, before.xOrigin + width - 50, before.yOrigin + 10);
    // Picture coordinates move with the picture: each move is relative to where it now lies.
    window.ImageMouseMove(before.xOrigin + width - 50 - width / 2, before.yOrigin + 10);
    const QPoint offset = window.ImageBase->Offset();
    // Dragging left by half a width moves the offset by that amount, to −1.5 widths.
    EXPECT_EQ(offset.x(), -width - width / 2);
    // The same coordinates move the picture another half width, because they are read relative to
    // the picture, which has already moved.
    window.ImageMouseMove(before.xOrigin + width - 50 - width / 2, before.yOrigin + 10);
    EXPECT_EQ(window.ImageBase->Offset().x(), -2 * width);
    // The annotation band follows the picture sideways.
    EXPECT_EQ(window.Xbase->Offset().x(), -2 * width);
    window.ImageMouseUp(Qt::LeftButton, 0, 0);
    // On release, the view moves by the dragged pixels divided by pixels per trace, to within one
    // trace. For example, 800 pixels at 4 pixels per trace is about 200 traces. The picture is
    // then redrawn centred again.
    EXPECT_NEAR(window.PlotView().firstPosition - before.firstPosition, width / before.pixelsPerTrace, 1.0);
    EXPECT_EQ(window.ImageBase->Offset(), QPoint(-width, -before.height));
}

TEST_F(MainFormPlotTest, WheelScrollsNothing)
{
    TMain& window = StartWithFile(Gather(400));
    const int value = window.ImageScrollBar->value();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(0, -120), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The wheel event is sent straight to the scroll bar, yet neither the bar's value nor the
    // view's first trace changes.
    QCoreApplication::sendEvent(window.ImageScrollBar, &wheel);
    EXPECT_EQ(window.ImageScrollBar->value(), value);
    EXPECT_EQ(window.PlotView().firstPosition, 0.0);
}

} // namespace
