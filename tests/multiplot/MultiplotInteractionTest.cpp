/*
 * Drives Multiplot windows with keys, clicks, mouse moves and wheel turns, and checks navigation,
 * series selection, readouts, zoom, scale and the view menu. The test class writes a settings file
 * asking for three plots per screen before each test. Shown keeps the window as a raw pointer,
 * which TearDown deletes. ExpectRows checks the first visible plot, the current plot and which
 * plots have a panel. The mouse and wheel helpers build Qt events and deliver them with sendEvent,
 * so the window's handlers have run by the time each helper returns.
 */
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Numbertext.h"
#include "multiplot/Multiplotseries.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using TestSupport::MultiplotFixture;

// The pure green shade searched for in the overlay test, compared with the values Gui::FromQRgb
// gives for the panel's pixels.
constexpr std::uint32_t LIME = 0x00FF00;

QToolButton* Button(const TMultiplot* window, const char* name)
{
    return window->findChild<QToolButton*>(name);
}

QString Text(const TMultiplot* window, const char* label)
{
    return window->findChild<QLabel*>(label)->text();
}

// The key as the user presses it: to the control with the focus, or to the window.
void Key(TMultiplot* window, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused control only when that control lies inside this window;
    // otherwise it goes to the window itself.
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    // A release reports no buttons still held, while a press or move reports the given button as
    // held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the handler has finished when this returns.
    QApplication::sendEvent(widget, &event);
}

void Wheel(QWidget* widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    // Only a vertical angle delta is sent; 120 is one notch, and a negative value turns towards
    // the user.
    QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Whether the panel's plot area shows what the picture showed.
bool SamePlotArea(SinglePlot& panel, const QImage& before)
{
    const plot_transform_struct& t = panel.Transform();
    // Only the area inside the four margins is compared, so changes in the margins, such as labels
    // or a selection frame, do not count.
    const QRect area(t.MarginLeft, t.MarginTop, panel.width() - t.MarginLeft - t.MarginRight,
                     panel.height() - t.MarginTop - t.MarginBottom);
    return panel.Picture().copy(area) == before.copy(area);
}

QAction* PlotsPerScreenItem(TMultiplot* window, int n)
{
    for (QAction* item : window->findChildren<QAction*>()) {
        // Checkable state, data and text must all match, so other actions that carry the same
        // number are skipped.
        if (item->isCheckable() && item->data().toInt() == n && item->text() == QString::number(n))
            return item;
    }
    return nullptr;
}

class MultiplotInteraction : public testing::Test {
protected:
    // Three plots per screen, as the pick comparison asks.
    void SetUp() override { TestSupport::WriteFileBytes(settings_, "[MULTIPLOT]\r\nNumVizPlots=3\r\n"); }
    TMultiplot* Shown(const multiplot_parms_struct& request)
    {
        // The window is released from its unique_ptr and TearDown deletes it; a test that sets
        // window_ itself leaves the deletion to TearDown as well.
        window_ = TestSupport::ShowMultiplot(request).release();
        return window_;
    }
    void TearDown() override { delete window_; }

    // The visible rows, as the window holds them.
    void ExpectRows(std::int32_t first, std::int32_t current, const std::string& step)
    {
        EXPECT_EQ(window_->FirstVisiblePlot(), first) << step;
        EXPECT_EQ(window_->CurrentPlot(), current) << step;
        for (std::int32_t p = 0; p < window_->PlotCount(); ++p) {
            // A plot has a panel only while it lies in the visible rows; with first 3 and three
            // rows, only plots 3, 4 and 5 have one.
            const bool visible = p >= first && p < first + window_->PlotsPerScreenShown();
            EXPECT_EQ(window_->Panel(p) != nullptr, visible) << step << " plot " << p;
        }
    }

    TestSupport::TempDir folder_;
    std::string settings_ = folder_.File("multiplt.prm");
    TMultiplot* window_ = nullptr;
};

TEST_F(MultiplotInteraction, NavigationKeysAndButtonsStopAtBothEnds)
{
    // Ten plots of 20 points each, shown three rows to a screen because of the settings written in
    // SetUp.
    MultiplotFixture fixture(std::vector<std::int32_t>(10, 20), 1);
    Shown(fixture.Request(settings_));
    ExpectRows(0, 0, "start");
    EXPECT_FALSE(Button(window_, "UpBtn")->isEnabled());
    EXPECT_FALSE(Button(window_, "PageUpBtn")->isEnabled());
    EXPECT_TRUE(Button(window_, "DownBtn")->isEnabled());
    // At the top, every upward key leaves both the rows and the current plot unchanged.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp})
        Key(window_, key);
    ExpectRows(0, 0, "keys at the top");

    Button(window_, "PageDownBtn")->click();
    // Page down moves the first row by three and puts the current plot on the new page's last row:
    // first 3, current 5.
    ExpectRows(3, 5, "page 1");
    Key(window_, Qt::Key_PageDown);
    ExpectRows(6, 8, "page 2");
    Key(window_, Qt::Key_PageDown);
    // The last page is clamped so no row passes plot 9: first 10 - 3 = 7, current 9.
    ExpectRows(7, 9, "page 3");
    EXPECT_FALSE(Button(window_, "DownBtn")->isEnabled());
    EXPECT_FALSE(Button(window_, "PageDownBtn")->isEnabled());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown})
        Key(window_, key);
    ExpectRows(7, 9, "keys at the bottom");
    Key(window_, Qt::Key_PageUp);
    // Page up from first 7 gives first 7 - 3 = 4, with the current plot on the top row.
    ExpectRows(4, 4, "page up");

    // Plot Up from the top row and Plot Down from the bottom row scroll by one row.
    Button(window_, "UpBtn")->click();
    // Up from the top row (plot 4) scrolls by one row, giving first 3 and current 3.
    ExpectRows(3, 3, "up");
    Key(window_, Qt::Key_Down);
    ExpectRows(3, 4, "down within the rows");
    Key(window_, Qt::Key_Down);
    Key(window_, Qt::Key_Right);
    // The first Down reaches plot 5 on the bottom row; Right then steps past it, scrolling to
    // first 4 and current 6.
    ExpectRows(4, 6, "down past the rows");
    Key(window_, Qt::Key_Home);
    ExpectRows(0, 0, "home");
    Key(window_, Qt::Key_End);
    ExpectRows(7, 9, "end");
    // The label shows the current plot's name, and the names are 1-based, so plot 9 shows "Plot
    // 10".
    EXPECT_EQ(Text(window_, "PlotLabel"), "Plot 10");
}

TEST_F(MultiplotInteraction, PagingNeedsMorePlotsThanRowsAndNoRowPassesTheLastPlot)
{
    MultiplotFixture fixture({20, 20, 20}, 1);
    Shown(fixture.Request(settings_));
    // With three plots and three rows, paging has nowhere to go.
    EXPECT_FALSE(Button(window_, "PageDownBtn")->isEnabled());
    Key(window_, Qt::Key_Down);
    Key(window_, Qt::Key_Down);
    ExpectRows(0, 2, "down twice");
    EXPECT_FALSE(Button(window_, "PageUpBtn")->isEnabled());

    // The list follows without reporting; picking the current last plot in it builds the same rows.
    TPlotListWindow* list = window_->PlotList();
    ASSERT_NE(list, nullptr);
    // The list's current row follows the window's current plot after the key presses.
    EXPECT_EQ(list->List()->currentRow(), 2);
    QTest::mouseClick(list->List()->viewport(), Qt::LeftButton, {}, list->List()->visualItemRect(list->List()->item(2)).center());
    // Picking the plot that is already current rebuilds the same rows.
    ExpectRows(0, 2, "picked in the list");
    QTest::mouseClick(list->List()->viewport(), Qt::LeftButton, {}, list->List()->visualItemRect(list->List()->item(0)).center());
    ExpectRows(0, 0, "first picked in the list");
}

TEST_F(MultiplotInteraction, PlotsPerScreenFollowTheMenu)
{
    MultiplotFixture fixture({20, 20, 20, 20}, 1);
    Shown(fixture.Request(settings_));
    const int boxHeight = window_->findChild<QScrollArea*>("PlotBox")->height();
    // Asking for 10 rows when there are only four plots shows four rows and checks the item for 4.
    PlotsPerScreenItem(window_, 10)->trigger();
    EXPECT_EQ(window_->PlotsPerScreenShown(), 4);
    EXPECT_TRUE(PlotsPerScreenItem(window_, 4)->isChecked());
    // The plot box height less 4 pixels is divided among the rows; a box of 404 gives 100 per row.
    EXPECT_EQ(window_->RowHeight(), (boxHeight - 4) / 4);
    ExpectRows(0, 0, "four rows");
    EXPECT_FALSE(Button(window_, "PageDownBtn")->isEnabled());

    Key(window_, Qt::Key_End);
    // From plot 3, reached with End, one row shows plot 3 alone; two rows keep it on the bottom
    // row with first 2.
    PlotsPerScreenItem(window_, 1)->trigger();
    EXPECT_TRUE(PlotsPerScreenItem(window_, 1)->isChecked());
    ExpectRows(3, 3, "one row");
    PlotsPerScreenItem(window_, 2)->trigger();
    ExpectRows(2, 3, "two rows");
    EXPECT_EQ(window_->RowHeight(), (boxHeight - 4) / 2);
}

TEST_F(MultiplotInteraction, CheckingSeriesKeepsAHistoryOfActiveSeries)
{
    MultiplotFixture fixture({20, 20, 20, 20, 20}, 3);
    Shown(fixture.Request(settings_));
    // One check box per series; the boxes show the current plot's selection.
    const std::vector<MultiplotSeriesCheckBox*>& boxes = window_->CheckBoxes();
    const single_plot_parms_struct& plot0 = window_->Data().Plots[0];
    ASSERT_TRUE(boxes[0]->isChecked());

    // Checking series 1 selects it and makes it active; the previously active series 0 goes to the
    // front of the history.
    boxes[1]->click();
    EXPECT_EQ(plot0.ActiveSeries, 1);
    EXPECT_EQ(plot0.SeriesHistory[0], 0);
    EXPECT_EQ(plot0.Attributes.SelectedSeries, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(window_->Data().Plots[1].Attributes.SelectedSeries, std::vector<std::int32_t>{0});
    EXPECT_EQ(Text(window_, "SeriesType"), "Series 2");
    boxes[2]->click();
    EXPECT_EQ(plot0.ActiveSeries, 2);
    // Checking series 2 pushes the previously active 1 in front of the earlier 0.
    EXPECT_EQ(plot0.SeriesHistory, (std::vector<std::int32_t>{1, 0, 0}));
    // Unchecking the active series brings back the one before.
    boxes[2]->click();
    EXPECT_EQ(plot0.ActiveSeries, 1);
    EXPECT_EQ(plot0.Attributes.SelectedSeries, (std::vector<std::int32_t>{0, 1}));

    // A caption makes its series active only while the series is selected.
    QTest::mouseClick(boxes[2]->CaptionLabel(), Qt::LeftButton);
    EXPECT_EQ(plot0.ActiveSeries, 1);
    // Series 0 is checked, so its caption makes it active; series 2 was unchecked, so its caption
    // above left series 1 active.
    QTest::mouseClick(boxes[0]->CaptionLabel(), Qt::LeftButton);
    EXPECT_EQ(plot0.ActiveSeries, 0);

    // Another plot shows its own selection; "All" applies the boxes as last clicked to every plot.
    Button(window_, "DownBtn")->click();
    // Plot 1 still has only series 0 selected, and the boxes show that.
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_FALSE(boxes[1]->isChecked());
    // The apply button uses the boxes as last clicked on plot 0, not as now shown for plot 1.
    Button(window_, "ApplySeriesAllBtn")->click();
    for (const single_plot_parms_struct& plot : window_->Data().Plots) {
        EXPECT_EQ(plot.Attributes.SelectedSeries, (std::vector<std::int32_t>{0, 1}));
        EXPECT_EQ(plot.ActiveSeries, 0);
    }
    EXPECT_TRUE(boxes[1]->isChecked());
}

TEST_F(MultiplotInteraction, BoxClicksDuringSetUpDoNothing)
{
    MultiplotFixture fixture({20, 20}, 2);
    // The window is made and initialised but not shown, so its set-up flag is still on.
    window_ = new TMultiplot(nullptr);
    window_->Initialise(fixture.Request(settings_));
    ASSERT_TRUE(window_->SetUpInProgress());
    // A click while set-up is in progress changes neither the active series nor the selected
    // series.
    window_->CheckBoxes()[1]->click();
    EXPECT_EQ(window_->Data().Plots[0].ActiveSeries, 0);
    EXPECT_EQ(window_->Data().Plots[0].Attributes.SelectedSeries, std::vector<std::int32_t>{0});
}

TEST_F(MultiplotInteraction, AMouseMoveReadsOutTheNearestPoint)
{
    MultiplotFixture fixture({20}, 1);
    // The x values are set to 0 to 19, so WorldToPixel(i, 0) lands on point i.
    for (std::size_t i = 0; i < 20; ++i)
        fixture.x[0][i] = static_cast<double>(i);
    // Status 1 on point 7 makes the readout treat that point as rejected.
    fixture.status[0][7] = 1;
    multiplot_parms_struct request = fixture.RequestWithArrays(settings_);
    // The X readout shows these shot numbers, 1001 + i, rather than the x value.
    request.Shots.resize(1);
    for (std::int32_t i = 0; i < 20; ++i) {
        shot_summary_struct shot;
        shot.number = 1001 + i;
        shot.value = i;
        request.Shots[0].push_back(shot);
    }
    Shown(request);
    SinglePlot* panel = window_->Panel(0);
    const int y = panel->height() / 2;
    const QImage clean = panel->Picture().copy();

    const int x6 = panel->WorldToPixel(6.0, 0.0).x;
    Mouse(panel, QEvent::MouseMove, QPoint(x6, y));
    EXPECT_EQ(window_->HoverPlot(), 0);
    // Point 6 reads out shot 1007 and its value 6.
    EXPECT_EQ(Text(window_, "Xcoord"), "1007");
    EXPECT_EQ(Text(window_, "Info5"), "6");
    EXPECT_EQ(Text(window_, "Ycoord").toStdString(), Utils::FormatPrintf(panel->ReadoutFormat(), fixture.values[0][0][6]));
    EXPECT_TRUE(window_->CursorShown());
    EXPECT_NE(panel->Picture(), clean);

    // The nearest point is rejected: no value, but x and the point.
    const int x7 = panel->WorldToPixel(7.0, 0.0).x;
    Mouse(panel, QEvent::MouseMove, QPoint(x7, y));
    EXPECT_EQ(Text(window_, "Xcoord"), "1008");
    EXPECT_EQ(Text(window_, "Info5"), "7");
    EXPECT_TRUE(Text(window_, "Ycoord").isEmpty());
    // The line at the last pointer only: the one before was drawn over in XOR.
    for (int row = 0; row < clean.height(); ++row)
        EXPECT_EQ(panel->Picture().pixel(x6, row), clean.pixel(x6, row)) << row;
    // Drawing the cursor again at x7 removes it by XOR and leaves the clean picture; the second
    // call puts it back as the window had it.
    panel->DrawCursor(x7, y);
    EXPECT_EQ(panel->Picture(), clean);
    panel->DrawCursor(x7, y);

    // A right press opens the popup and takes the line away; the next press draws none.
    // (A press draws the selection frame again, over any label that crossed it.)
    Mouse(panel, QEvent::MouseButtonPress, QPoint(x7, y), Qt::RightButton);
    // The right press has taken the cursor line out of the plot area.
    EXPECT_TRUE(SamePlotArea(*panel, clean));
    auto* popup = window_->findChild<QMenu*>("QCPopupMenu");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(window_->findChild<QAction*>("QCPopupTitle")->text(), "Plot 1");
    popup->hide();
    // After the popup closes, a left click draws no new line.
    Mouse(panel, QEvent::MouseButtonPress, QPoint(x7, y), Qt::LeftButton);
    Mouse(panel, QEvent::MouseButtonRelease, QPoint(x7, y), Qt::LeftButton);
    EXPECT_TRUE(SamePlotArea(*panel, clean));
}

TEST_F(MultiplotInteraction, ThePointerOverAnOverlayNamesIt)
{
    MultiplotFixture fixture({30, 30, 30}, 1);
    Shown(fixture.Request(settings_));
    // Plots 1 and 2 are laid over plot 0.
    window_->Data().Overlays[0] = {1, 2};
    window_->RebuildPlots();
    SinglePlot* panel = window_->Panel(0);
    const QImage& picture = panel->Picture();
    // A pure lime pixel with no pixel of the other two shades around it.
    const auto alone = [&](int x, int y) {
        // Any pixel of the other two shades within two pixels rejects the candidate, so the
        // pointer touches this overlay only.
        for (int i = x - 2; i <= x + 2; ++i) {
            for (int j = y - 2; j <= y + 2; ++j) {
                const std::uint32_t c = picture.valid(i, j) ? Gui::FromQRgb(picture.pixel(i, j)) : 0;
                if (c == OverlayColour(0, 2) || c == OverlayColour(1, 2))
                    return false;
            }
        }
        return true;
    };
    QPoint lime(-1, -1);
    // Columns start 20 pixels in from either side, and the search ends at the first column that
    // holds a match.
    for (int x = 20; x < panel->width() - 20 && lime.x() < 0; ++x) {
        for (int y = 0; y < panel->height(); ++y) {
            if (Gui::FromQRgb(picture.pixel(x, y)) == LIME && alone(x, y)) {
                lime = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(lime.x(), 0);
    const QImage before = panel->Picture().copy();
    // Over an overlay line no cursor line is drawn, and the picture stays as it was.
    Mouse(panel, QEvent::MouseMove, lime);
    EXPECT_FALSE(window_->CursorShown());
    EXPECT_EQ(panel->Picture(), before);
    const QLabel* hint = nullptr;
    // The hint is the QLabel child that is its own top-level window; the last such label found is
    // kept.
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        if (label->isWindow())
            hint = label;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text().trimmed(), "Plot 3");

    // The Overlay Key shows the plot and its overlays until it is closed.
    window_->findChild<QAction*>("EditPopupMenuOverlayKey")->trigger();
    // The key window exists and is shown until it is closed.
    ASSERT_NE(window_->OverlayKey(), nullptr);
    EXPECT_TRUE(window_->OverlayKeyShown());
    EXPECT_EQ(window_->OverlayKey()->Label(2)->text(), "Plot 3");
    window_->OverlayKey()->close();
    EXPECT_FALSE(window_->OverlayKeyShown());
}

TEST_F(MultiplotInteraction, ImageZoomStaysWithinItsLimit)
{
    MultiplotFixture fixture({300, 300, 300}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    // A million zoom points makes the width limit the cap of 32767.
    request.ZoomPoints = 1000000;
    Shown(request);
    const std::int32_t unzoomed = window_->UnzoomedImageWidth();
    EXPECT_EQ(window_->MaxImageWidth(), 32767);
    Button(window_, "ZoomInBtn")->click();
    // One zoom in doubles the width at the starting factor.
    EXPECT_EQ(window_->ImageWidth(), 2 * unzoomed);
    EXPECT_TRUE(window_->ImageZoomed());
    EXPECT_TRUE(Button(window_, "ZoomOutBtn")->isEnabled());
    EXPECT_TRUE(Button(window_, "ZoomOriginalBtn")->isEnabled());
    EXPECT_EQ(window_->Panel(0)->width(), 2 * unzoomed);
    // Once zoomed, the rows share the box height less 20 instead of less 4.
    EXPECT_EQ(window_->RowHeight(), (window_->findChild<QScrollArea*>("PlotBox")->height() - 20) / 3);

    // The factor comes from the View menu, floored to one decimal and kept sane.
    TestSupport::DialogScript script;
    // 2.57 is floored to 2.5; the later 0.05 answer and the declined 9 both leave the factor at
    // 2.5.
    script.Prompt("2.57").Prompt("0.05").Prompt("9", false);
    for (int i = 0; i < 3; ++i)
        window_->findChild<QAction*>("MainMenuViewZoomFactor")->trigger();
    EXPECT_DOUBLE_EQ(window_->ZoomFactor(), 2.5);
    Button(window_, "ZoomOutBtn")->click();
    // Zoom out divides by 2.5 but never goes below the unzoomed width; with unzoomed 1000, 2000 /
    // 2.5 = 800, which is raised to 1000.
    EXPECT_EQ(window_->ImageWidth(), std::max<std::int32_t>(static_cast<std::int32_t>(2 * unzoomed / 2.5), unzoomed));
    Button(window_, "ZoomOriginalBtn")->click();
    EXPECT_EQ(window_->ImageWidth(), unzoomed);
    EXPECT_FALSE(window_->ImageZoomed());
    EXPECT_FALSE(Button(window_, "ZoomOutBtn")->isEnabled());
    EXPECT_FALSE(Button(window_, "ZoomOriginalBtn")->isEnabled());
    EXPECT_TRUE(Button(window_, "ZoomInBtn")->isEnabled());
}

TEST_F(MultiplotInteraction, FewPointsNeverMakeThePlotsNarrower)
{
    MultiplotFixture fixture({20, 20}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.ZoomPoints = 20; // five pixels a point: 100, less than the window
    Shown(request);
    // Five pixels a point gives a limit no higher than the unzoomed width, so zoom in is off from
    // the start.
    EXPECT_EQ(window_->MaxImageWidth(), window_->UnzoomedImageWidth());
    EXPECT_FALSE(Button(window_, "ZoomInBtn")->isEnabled());
    EXPECT_EQ(window_->ImageWidth(), window_->UnzoomedImageWidth());
}

TEST_F(MultiplotInteraction, ZoomInStopsAtTheLimit)
{
    MultiplotFixture fixture({20, 20}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.ZoomPoints = 1000000;
    Shown(request);
    const std::int32_t unzoomed = window_->UnzoomedImageWidth();
    // Factor 10 reaches the largest width in a few steps.
    TestSupport::DialogScript script;
    // A factor of 10 reaches the cap in a few clicks; the last click stops at 32767 rather than
    // overshooting it.
    script.Prompt("10");
    window_->findChild<QAction*>("MainMenuViewZoomFactor")->trigger();
    while (Button(window_, "ZoomInBtn")->isEnabled())
        Button(window_, "ZoomInBtn")->click();
    EXPECT_EQ(window_->ImageWidth(), 32767);
    EXPECT_EQ(window_->Panel(1)->width(), 32767);
    Button(window_, "ZoomOutBtn")->click();
    // 32767 / 10 truncates to 3276, unless the unzoomed width is larger.
    EXPECT_EQ(window_->ImageWidth(), std::max(3276, unzoomed));
    EXPECT_TRUE(Button(window_, "ZoomInBtn")->isEnabled());
}

TEST_F(MultiplotInteraction, AxisZoomButtonsStepAndRepeatWhileHeld)
{
    MultiplotFixture fixture({20, 20}, 1);
    Shown(fixture.Request(settings_));
    SinglePlot* panel = window_->Panel(0);
    QAction* zoomOut = window_->findChild<QAction*>("PlotZoomOut1");
    EXPECT_FALSE(zoomOut->isEnabled());
    const double span = panel->Transform().XRight - panel->Transform().XLeft;
    QTest::mouseClick(Button(window_, "ZoomInXBtn"), Qt::LeftButton);
    EXPECT_TRUE(panel->XZoomed());
    // One click narrows the x span to 0.75 of its value; zoom out restores it and then disables
    // itself.
    EXPECT_DOUBLE_EQ(panel->Transform().XRight - panel->Transform().XLeft, span * 0.75);
    EXPECT_TRUE(zoomOut->isEnabled());
    zoomOut->trigger();
    EXPECT_FALSE(panel->XZoomed());
    EXPECT_DOUBLE_EQ(panel->Transform().XRight - panel->Transform().XLeft, span);
    EXPECT_FALSE(zoomOut->isEnabled());

    // Held down, the button repeats every 10 ms; released, it stops.
    const double height = panel->Transform().YTop - panel->Transform().YBottom;
    // Held for 200 ms, the button repeats many times at 10 ms; two steps alone would already give
    // 0.75 * 0.75.
    QTest::mousePress(Button(window_, "ZoomInYBtn"), Qt::LeftButton);
    QTest::qWait(200);
    QTest::mouseRelease(Button(window_, "ZoomInYBtn"), Qt::LeftButton);
    const double held = panel->Transform().YTop - panel->Transform().YBottom;
    EXPECT_TRUE(panel->YZoomed());
    EXPECT_LT(held, height * 0.75 * 0.75);
    QTest::qWait(50);
    // After the release, a further 50 ms changes nothing.
    EXPECT_DOUBLE_EQ(panel->Transform().YTop - panel->Transform().YBottom, held);

    // A middle-button release on a plot ends its zoom.
    Mouse(panel, QEvent::MouseButtonRelease, QPoint(50, 30), Qt::MiddleButton);
    // The middle-button release above has ended the y zoom.
    EXPECT_FALSE(panel->YZoomed());
}

TEST_F(MultiplotInteraction, TheWheelZoomsWithCtrlOrShiftAndPagesWithout)
{
    MultiplotFixture fixture(std::vector<std::int32_t>(10, 40), 1);
    Shown(fixture.Request(settings_));
    SinglePlot* panel = window_->Panel(0);
    const QPoint at(panel->width() / 3, panel->height() / 2);
    // The move comes first so the window knows the pointer's plot and position before the wheel
    // turns.
    Mouse(panel, QEvent::MouseMove, at);
    const plot_transform_struct before = panel->Transform();

    // Ctrl with a turn towards the user zooms out in x, which an unzoomed plot ignores.
    Wheel(panel, at, -120, Qt::ControlModifier); // out in x on an unzoomed plot: nothing
    EXPECT_FALSE(panel->XZoomed());
    EXPECT_FALSE(panel->YZoomed());
    Wheel(panel, at, 120, Qt::ControlModifier);
    ASSERT_TRUE(panel->XZoomed());
    // fx is the fraction of the plot width under the pointer; the zoom keeps the world x at that
    // fraction fixed while the span shrinks to 0.75.
    const double fx = (at.x() - before.MarginLeft) / before.PlotWidth;
    const auto xUnder = [&](const plot_transform_struct& t) { return t.XLeft + fx * (t.XRight - t.XLeft); };
    EXPECT_NEAR(xUnder(panel->Transform()), xUnder(before), 1e-9);
    EXPECT_NEAR(panel->Transform().XRight - panel->Transform().XLeft, 0.75 * (before.XRight - before.XLeft), 1e-9);
    Wheel(panel, at, 120, Qt::ShiftModifier);
    // Shift zooms in y and leaves the rows where they were.
    EXPECT_TRUE(panel->YZoomed());
    ExpectRows(0, 0, "zoom");

    // Without a key the wheel pages, or steps a plot once the option says so; Alt does nothing.
    Wheel(panel, at, -120, Qt::NoModifier);
    // A plain wheel turn pages like Page Down: from first 0, current 0 to first 3, current 5.
    ExpectRows(3, 5, "wheel page down");
    window_->findChild<QAction*>("MainMenuOptionsMouseWheelPlotUpDown")->trigger();
    // With the option on, the wheel steps one plot: from current 5 on the bottom row to 6,
    // scrolling first to 4.
    Wheel(window_->Panel(5), at, -120, Qt::NoModifier);
    ExpectRows(4, 6, "wheel plot down");
    Wheel(window_->Panel(6), at, -120, Qt::AltModifier);
    ExpectRows(4, 6, "wheel with alt");
    // A turn away from the user steps back to plot 5, which is still within the rows.
    Wheel(window_->Panel(6), at, 120, Qt::NoModifier);
    ExpectRows(4, 5, "wheel plot up");
}

TEST_F(MultiplotInteraction, TheZoomWindowZoomsToTheBand)
{
    MultiplotFixture fixture({40}, 1);
    Shown(fixture.Request(settings_));
    SinglePlot* panel = window_->Panel(0);
    QToolButton* zoomWindow = Button(window_, "ZoomWindowBtn");
    zoomWindow->click();
    // Turning the zoom window on changes the button's tooltip.
    EXPECT_EQ(zoomWindow->toolTip(), "Disable Zoom Window");

    // A band of 10 pixels does not zoom and leaves a cursor line.
    const QImage clean = panel->Picture().copy();
    Mouse(panel, QEvent::MouseMove, QPoint(100, 40));
    Mouse(panel, QEvent::MouseButtonPress, QPoint(100, 40), Qt::LeftButton);
    // A drag of 10 pixels across and 40 down is too small to zoom; the release leaves a cursor
    // line at (110, 80), which the DrawCursor call below removes by XOR.
    Mouse(panel, QEvent::MouseMove, QPoint(110, 80));
    Mouse(panel, QEvent::MouseButtonRelease, QPoint(110, 80), Qt::LeftButton);
    EXPECT_FALSE(panel->XZoomed());
    panel->DrawCursor(110, 80);
    EXPECT_TRUE(SamePlotArea(*panel, clean));

    // The world points are taken before the drag, since the zoom changes the transform.
    const world_point_struct a = panel->PixelToWorld(160, 90);
    const world_point_struct b = panel->PixelToWorld(60, 30);
    Mouse(panel, QEvent::MouseMove, QPoint(160, 90));
    Mouse(panel, QEvent::MouseButtonPress, QPoint(160, 90), Qt::LeftButton);
    // The drag runs from bottom right to top left; the zoom orders the corners, so left comes from
    // 60, right from 160, bottom from y 90 and top from y 30.
    Mouse(panel, QEvent::MouseMove, QPoint(100, 60));
    Mouse(panel, QEvent::MouseMove, QPoint(60, 30));
    Mouse(panel, QEvent::MouseButtonRelease, QPoint(60, 30), Qt::LeftButton);
    EXPECT_TRUE(panel->XZoomed());
    EXPECT_TRUE(panel->YZoomed());
    EXPECT_DOUBLE_EQ(panel->Transform().XLeft, b.x);
    EXPECT_DOUBLE_EQ(panel->Transform().XRight, a.x);
    EXPECT_DOUBLE_EQ(panel->Transform().YBottom, a.y);
    EXPECT_DOUBLE_EQ(panel->Transform().YTop, b.y);
    zoomWindow->click();
    EXPECT_EQ(zoomWindow->toolTip(), "Enable Zoom Window");
}

TEST_F(MultiplotInteraction, ScaleModesApplyToOnePlotOrAll)
{
    MultiplotFixture fixture({20, 20, 20, 20, 20}, 1);
    Shown(fixture.Request(settings_));
    auto* scaleBy = window_->findChild<QComboBox*>("ScaleBy");
    auto* minEdit = window_->findChild<QLineEdit*>("ScaleMin");
    auto* maxEdit = window_->findChild<QLineEdit*>("ScaleMax");
    // Index 2 is the min/max mode; activated is emitted by hand because setCurrentIndex does not
    // emit it.
    scaleBy->setCurrentIndex(2); // Min/max value
    emit scaleBy->activated(2);
    EXPECT_TRUE(window_->findChild<QWidget*>("ScaleMinMaxPanel")->isVisible());
    EXPECT_EQ(minEdit->text(), "0"); // the defaults without an attribute file
    minEdit->setText("5");
    maxEdit->setText("1");
    Button(window_, "ApplyScaleSelectedBtn")->click();
    // A min of 5 and a max of 1 are swapped.
    EXPECT_EQ(minEdit->text(), "1");
    EXPECT_EQ(maxEdit->text(), "5");
    EXPECT_DOUBLE_EQ(window_->Panel(0)->Transform().YBottom, 1.0);
    EXPECT_DOUBLE_EQ(window_->Panel(0)->Transform().YTop, 5.0);
    // Applying to the selected plot leaves plot 1 at scale mode 1.
    EXPECT_EQ(window_->Data().Plots[1].Attributes.ScaleMode, 1);

    scaleBy->setCurrentIndex(3); // Mean ± value
    emit scaleBy->activated(3);
    EXPECT_FALSE(window_->findChild<QWidget*>("ScaleMinMaxPanel")->isVisible());
    EXPECT_EQ(window_->findChild<QLabel*>("ScaleByValueLabel")->text(), QString::fromUtf8("Mean \u00B1"));
    window_->findChild<QLineEdit*>("ScaleByValue")->setText("0.1");
    // Applying to all sets mode 3 and range 0.1 on every plot, along with the min of 1 still in
    // its edit.
    Button(window_, "ApplyScaleAllBtn")->click();
    for (const single_plot_parms_struct& plot : window_->Data().Plots) {
        EXPECT_EQ(plot.Attributes.ScaleMode, 3);
        // MeanRange is a float, so it is compared with 0.1f.
        EXPECT_EQ(plot.Attributes.MeanRange, 0.1f);
        EXPECT_EQ(plot.Attributes.Min, 1.0f);
    }
    // The stored float shows all its digits.
    Button(window_, "DownBtn")->click();
    // Moving to plot 1 shows the stored 0.1f widened to double and printed to 15 significant
    // digits.
    EXPECT_EQ(window_->findChild<QLineEdit*>("ScaleByValue")->text(), "0.100000001490116");
}

TEST_F(MultiplotInteraction, ViewMenuRebuildsTheRows)
{
    MultiplotFixture fixture({20, 20}, 1);
    Shown(fixture.Request(settings_));
    // Hiding the plot names takes the top margin from 20 to 9; the second trigger brings them
    // back.
    window_->findChild<QAction*>("MainMenuViewPlotNames")->trigger();
    EXPECT_EQ(window_->Panel(0)->Transform().MarginTop, 9);
    window_->findChild<QAction*>("MainMenuViewPlotNames")->trigger();
    EXPECT_EQ(window_->Panel(0)->Transform().MarginTop, 20);

    // The List button and View > List show the plot list; closing it pops the button up.
    QToolButton* listButton = Button(window_, "ViewListBtn");
    // The plot list is open from the start, with its button checked.
    ASSERT_NE(window_->PlotList(), nullptr);
    EXPECT_TRUE(listButton->isChecked());
    listButton->click();
    EXPECT_EQ(window_->PlotList(), nullptr);
    EXPECT_FALSE(listButton->isChecked());
    window_->findChild<QAction*>("MainMenuViewList")->trigger();
    ASSERT_NE(window_->PlotList(), nullptr);
    EXPECT_TRUE(listButton->isChecked());
    // Closing the list window itself also unchecks the button.
    window_->PlotList()->close();
    EXPECT_FALSE(listButton->isChecked());
}

} // namespace
