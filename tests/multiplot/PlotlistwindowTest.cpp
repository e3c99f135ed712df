/*
 * Tests the plot list window and the overlay key. FindPlotListRow and KeepPlotListOnScreen are
 * called as plain functions. TPlotListWindow is driven with real key presses and button clicks
 * while a Recorder observer captures each reported row and each close. TPlotLegend is filled with
 * a plot and its overlays, then its labels, swatch colours and size are read back.
 */
#include "multiplot/Overlaykey.h"
#include "multiplot/Plotlistwindow.h"

#include "framework/gui/Graphicsutils.h"
#include "multiplot/Colourswatch.h"
#include "multiplot/Plotreadout.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;
constexpr std::uint32_t TEAL = 0x808000;

class Recorder : public TPlotListWindowObserver {
public:
    void PlotListRowSelected(std::int32_t index) override { rows.push_back(index); }
    void PlotListClosed() override { ++closed; }
    std::vector<std::int32_t> rows;
    int closed = 0;
};

TEST(PlotList, SearchFindsRowsInEitherDirectionWithoutWrapping)
{
    const QStringList rows{"Alpha", "beta", "Gamma", "ALPHABET", "delta"};
    struct Case {
        std::int32_t from;
        const char* text;
        bool forward;
        std::int32_t found;
    };
    // The search ignores case and looks for the text anywhere in a row. It starts at the row after
    // from (before it when going back), stops at the ends without wrapping, and finds nothing for
    // empty text. A from of -1 searches from the top.
    for (const Case& c : {Case{1, "alp", true, 3}, Case{1, "ALP", false, 0}, Case{0, "ta", true, 1},
                          Case{3, "alp", true, -1}, Case{0, "alp", false, -1}, Case{-1, "alpha", true, 0},
                          Case{1, "", true, -1}, Case{0, "omega", true, -1}, Case{4, "gam", false, 2}}) {
        EXPECT_EQ(FindPlotListRow(rows, c.from, QString(c.text), c.forward), c.found) << c.from << " " << c.text;
    }
}

TEST(PlotList, APlacementIsKeptOnTheScreen)
{
    // Each field comes back inside the 1920 by 1080 screen or next to its edge: left ends 5 pixels
    // short of the right edge, the width is cut to the screen width and the top sits at -5.
    const win_parms_struct p = KeepPlotListOnScreen({-50, 5000, 10, 9000, 0, true}, 1920, 1080);
    EXPECT_EQ(p.top, -5);
    EXPECT_EQ(p.left, 1915);
    EXPECT_EQ(p.height, 216);
    EXPECT_EQ(p.width, 1920);
}

TEST(PlotList, TypingMovesTheHighlightAndEnterOrAButtonReportsIt)
{
    Recorder recorder;
    auto* list = new TPlotListWindow(nullptr, &recorder, "QC");
    // The second argument highlights row 1 without reporting it to the observer.
    list->SetPlotNames({"Computed Pick", "Imported Pick", "Computed - Imported", "Other"}, 1);
    list->show();
    EXPECT_EQ(list->windowTitle(), "QC");
    EXPECT_EQ(list->List()->currentRow(), 1);
    EXPECT_TRUE(recorder.rows.empty());

    // Typing moves the highlight to the first match after the current row, which is row 2 here
    // since case is ignored, without reporting it; Return then reports the row.
    QTest::keyClicks(list->SearchString(), "COMP");
    EXPECT_EQ(list->List()->currentRow(), 2);
    EXPECT_TRUE(recorder.rows.empty());
    QTest::keyClick(list->SearchString(), Qt::Key_Return);
    EXPECT_EQ(recorder.rows, std::vector<std::int32_t>{2});

    // A search that finds nothing changes nothing.
    list->SearchString()->setText("zzz");
    list->findChild<QToolButton*>("FindNextBtn")->click();
    EXPECT_EQ(list->List()->currentRow(), 2);
    // A find button both moves the highlight and reports it: searching back from row 2 for "pick"
    // reaches row 1.
    list->SearchString()->setText("pick");
    list->findChild<QToolButton*>("FindPreviousBtn")->click();
    EXPECT_EQ(recorder.rows, (std::vector<std::int32_t>{2, 1}));

    // A key released in the list reports only a row that moved.
    QTest::keyClick(list->List(), Qt::Key_Shift);
    EXPECT_EQ(recorder.rows.size(), 2u);
    // Down moves to row 2, and the key release reports it.
    QTest::keyClick(list->List(), Qt::Key_Down);
    EXPECT_EQ(recorder.rows, (std::vector<std::int32_t>{2, 1, 2}));

    // Escape leaves the list open; closing it tells the listener and frees it.
    QTest::keyClick(list->List(), Qt::Key_Escape);
    EXPECT_TRUE(list->isVisible());
    // With delete-on-close, Qt deletes the closed window later from the event loop, so the guard
    // is checked only after qWait.
    QPointer<TPlotListWindow> guard(list);
    list->close();
    EXPECT_EQ(recorder.closed, 1);
    QTest::qWait(20);
    EXPECT_TRUE(guard.isNull());
}

TEST(PlotList, MultipleSelectionChoosesRows)
{
    TPlotListWindow list(nullptr, nullptr, "Export");
    // This window lives on the stack, so the delete-on-close that the previous test relies on is
    // switched off.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.SetPlotNames({"a", "b", "c", "d"}, 0);
    list.EnableMultiSelect();
    EXPECT_TRUE(list.findChild<QWidget*>("MultiselectPanel")->isVisibleTo(&list));
    EXPECT_FALSE(list.findChild<QWidget*>("SearchPanel")->isVisibleTo(&list));
    // Entering multi-select selects every row. Indices come back in row order, not in the order
    // the rows were selected.
    EXPECT_EQ(list.GetSelectedIndices(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    list.findChild<QPushButton*>("NoneButton")->click();
    EXPECT_TRUE(list.GetSelectedIndices().empty());
    list.List()->item(3)->setSelected(true);
    list.List()->item(1)->setSelected(true);
    EXPECT_EQ(list.GetSelectedIndices(), (std::vector<std::int32_t>{1, 3}));
    list.findChild<QPushButton*>("AllButton")->click();
    EXPECT_EQ(list.GetSelectedIndices().size(), 4u);
}

TEST(OverlayKey, ColoursAndSize)
{
    // With no overlays the key has one colour, the given one. With n overlays it has n + 1
    // colours, blended evenly from red to lime.
    EXPECT_EQ(OverlayKeyColours(0, TEAL), std::vector<std::uint32_t>{TEAL});
    const std::vector<std::uint32_t> four = OverlayKeyColours(4, TEAL);
    ASSERT_EQ(four.size(), 5u);
    EXPECT_EQ(four[0], RED);
    EXPECT_EQ(four[1], BlendColours(RED, LIME, 0.25f));
    EXPECT_EQ(four[2], BlendColours(RED, LIME, 0.5f));
    EXPECT_EQ(four[3], BlendColours(RED, LIME, 0.75f));
    EXPECT_EQ(four[4], LIME);
    // These sizes match the heights the legend takes below: 120 with two overlays and 70 with
    // none.
    EXPECT_EQ(OverlayKeySize(20, 0), QSize(110, 70));
    EXPECT_EQ(OverlayKeySize(100, 2), QSize(160, 120));
}

TEST(OverlayKey, FillShowsThePlotAndItsOverlays)
{
    bool shown = true;
    auto* key = new TPlotLegend(nullptr);
    // The legend clears the flag when it is closed.
    key->SetShownFlag(&shown);
    const std::vector<std::string> names{"Computed Pick", "Imported Pick", "Computed - Imported"};
    // The plot comes first, followed by its overlays in the order given. Three items take the red,
    // middle and lime colours of OverlayKeyColours(2), and the fourth swatch stays hidden.
    key->Fill(0, {2, 1}, names, TEAL);
    key->show();
    EXPECT_EQ(key->Label(0)->text(), "Computed Pick");
    EXPECT_EQ(key->Label(1)->text(), "Computed - Imported");
    EXPECT_EQ(key->Label(2)->text(), "Imported Pick");
    EXPECT_EQ(key->Swatch(0)->Colour(), RED);
    EXPECT_EQ(key->Swatch(2)->Colour(), LIME);
    EXPECT_TRUE(key->Swatch(2)->isVisible());
    EXPECT_FALSE(key->Swatch(3)->isVisible());
    EXPECT_EQ(key->height(), 120);

    // Refilling with no overlays hides the extra rows, gives the plot's swatch the given colour
    // and shrinks the key.
    key->Fill(1, {}, names, TEAL);
    EXPECT_EQ(key->Swatch(0)->Colour(), TEAL);
    EXPECT_FALSE(key->Label(1)->isVisible());
    EXPECT_EQ(key->height(), 70);
    EXPECT_GE(key->width(), 110);

    key->close();
    EXPECT_FALSE(shown);
    // The wait lets the events queued by the close run before the test ends.
    QTest::qWait(20);
}

} // namespace
