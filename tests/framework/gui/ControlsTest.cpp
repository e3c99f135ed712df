// The stand-ins for the platform's grid, up-down, page control and scroll-bar codes.
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Scrollcodes.h"
#include "framework/gui/Stringgrid.h"
#include "framework/gui/Updown.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// StringGrid takes (column, row) with its fixed header row and column counted in, so three grid
// columns give two table columns; cell (1,0) is the first column header, (0,2) the second row
// header and (1,1) the first body item.
TEST(StringGrid, FixedRowAndColumnAreCells)
{
    Gui::StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetCell(1, 0, "Raw");
    grid.SetCell(0, 2, "7");
    grid.SetCell(1, 1, "0.5");

    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Raw");
    EXPECT_EQ(grid.verticalHeaderItem(1)->text(), "7");
    EXPECT_EQ(grid.item(0, 0)->text(), "0.5");
    EXPECT_EQ(grid.Cell(1, 0), "Raw");
    // A cell never written reads back as empty.
    EXPECT_EQ(grid.Cell(2, 3), "");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), ""); // never written: empty, not numbered

    // The current cell is set and read in grid coordinates, fixed cells included.
    grid.SetCurrentCell(2, 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

TEST(StringGrid, WithoutFixedCellsTheHeadersHide)
{
    Gui::StringGrid grid;
    // With no fixed rows or columns, cell (0,0) is a body item and both header views are hidden.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCell(0, 0, "a");
    EXPECT_EQ(grid.item(0, 0)->text(), "a");
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST(StringGrid, KeepsCellsWrittenBeyondTheRowCount)
{
    // The grid keeps its own store of cells, so writes beyond the row count are remembered and
    // appear once the rows exist.
    Gui::StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    for (int row = 1; row <= 5; ++row)
        grid.SetCell(0, row, QString::number(row * 4));
    grid.SetCell(1, 5, "x");
    EXPECT_EQ(grid.Cell(0, 5), "20");

    grid.SetRowCount(6);
    // Grid row 5 becomes header and table row 4 once six rows exist.
    EXPECT_EQ(grid.verticalHeaderItem(4)->text(), "20");
    EXPECT_EQ(grid.item(4, 0)->text(), "x");

    grid.SetRowCount(2); // shrinking loses nothing
    grid.SetRowCount(6);
    EXPECT_EQ(grid.item(4, 0)->text(), "x");

    // ClearCells empties both the store and the table items.
    grid.ClearCells();
    EXPECT_EQ(grid.Cell(1, 5), "");
    EXPECT_EQ(grid.item(4, 0), nullptr);
}

TEST(StringGrid, OnlyUserEditsAreReported)
{
    Gui::StringGrid grid;
    grid.SetEditable(true);
    QSignalSpy edited(&grid, &Gui::StringGrid::CellEdited);
    // Writes and resizes by the program must emit no CellEdited.
    grid.SetCell(2, 2, "written");
    grid.SetRowCount(8);
    EXPECT_EQ(edited.count(), 0);

    // What the cell editor does when the user commits a text.
    grid.model()->setData(grid.model()->index(1, 1), "typed");
    grid.model()->setData(grid.model()->index(2, 0), "new");
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited[0], (QList<QVariant>{2, 2, "typed"}));
    // Model index (2,0) is grid cell (1,3); the signal carries grid column, grid row and the text.
    EXPECT_EQ(edited[1], (QList<QVariant>{1, 3, "new"}));
    EXPECT_EQ(grid.Cell(2, 2), "typed");
    EXPECT_EQ(grid.Cell(1, 3), "new");
}

// Each keystroke in an open cell editor is reported; a commit by the program keeps what was typed.
TEST(StringGrid, TypingIsReportedAndCanBeCommitted)
{
    Gui::StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetEditable(true);
    grid.CommitEdit(); // no editor open: nothing happens
    QSignalSpy typed(&grid, &Gui::StringGrid::CellEditText);
    QSignalSpy edited(&grid, &Gui::StringGrid::CellEdited);
    grid.SetCurrentCell(2, 1);
    grid.edit(grid.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    // CellEditText fires on each keystroke with the whole text typed so far.
    QTest::keyClicks(editor, "ab");
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed[1], (QList<QVariant>{2, 1, "ab"}));
    EXPECT_EQ(edited.count(), 0);

    // CommitEdit writes the editor's text to the cell, reports it once as an edit and closes the
    // editor.
    grid.CommitEdit();
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(grid.Cell(2, 1), "ab");
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
}

TEST(UpDown, ReportsTheDirectionOfEachStepAndTheRelease)
{
    Gui::UpDown upDown;
    upDown.show();
    std::vector<int> steps;
    int releases = 0;
    // Changing carries +1 for the up button and -1 for the down button, and Released comes once
    // per click.
    QObject::connect(&upDown, &Gui::UpDown::Changing, [&](int d) { steps.push_back(d); });
    QObject::connect(&upDown, &Gui::UpDown::Released, [&] { ++releases; });
    QTest::mouseClick(upDown.UpButton(), Qt::LeftButton);
    QTest::mouseClick(upDown.DownButton(), Qt::LeftButton);
    QTest::mouseClick(upDown.DownButton(), Qt::LeftButton);
    EXPECT_EQ(steps, (std::vector<int>{+1, -1, -1}));
    EXPECT_EQ(releases, 3);
}

struct PageControlFixture : ::testing::Test {
    // Three pages, shown, with a changing hook that counts requests, records the page current at
    // the time and answers with allow; each PageChanged index is collected.
    PageControlFixture()
    {
        for (const char* caption : {"Setup", "Trace Header", "Trace Data"})
            pages.addTab(new QWidget, caption);
        pages.resize(400, 300);
        pages.show();
        pages.SetChangingHook([this] {
            ++asked;
            askedOn = pages.currentIndex();
            return allow;
        });
        QObject::connect(&pages, &Gui::PageControl::PageChanged, [this](int i) { changed.push_back(i); });
    }
    void ClickTab(int index)
    {
        QTabBar* bar = pages.tabBar();
        // Clicks the centre of the tab's rectangle, as a user would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    Gui::PageControl pages;
    bool allow = true;
    int asked = 0;
    int askedOn = -1;
    std::vector<int> changed;
};

TEST_F(PageControlFixture, AVetoKeepsTheCurrentPage)
{
    // With the hook refusing, a click asks once, keeps page 0 and reports no change.
    allow = false;
    ClickTab(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_TRUE(changed.empty());

    allow = true;
    ClickTab(1);
    EXPECT_EQ(askedOn, 0); // asked while the old page was current
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_EQ(changed, std::vector<int>{1});
}

TEST_F(PageControlFixture, KeysAskToo)
{
    allow = false;
    // Ctrl+Tab on the control and Right on the tab bar each ask the hook.
    QTest::keyClick(&pages, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(pages.tabBar(), Qt::Key_Right);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(pages.currentIndex(), 0);

    allow = true;
    QTest::keyClick(&pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); // wraps round
    EXPECT_EQ(pages.currentIndex(), 2);
    pages.setTabEnabled(1, false);
    QTest::keyClick(pages.tabBar(), Qt::Key_Left); // skips the disabled page
    // From page 0, Ctrl+Shift+Tab wraps to 2, then Left skips the disabled page 1 back to 0.
    EXPECT_EQ(changed, (std::vector<int>{2, 0}));
}

TEST_F(PageControlFixture, ChangesByTheProgramAreNeitherAskedNorReported)
{
    // A change made by the program bypasses the hook, and a click on the tab already current asks
    // nothing.
    pages.setCurrentIndex(2);
    ClickTab(2); // the page already shown
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(pages.currentIndex(), 2);
}

TEST(ScrollCodes, SliderActionsMapToScrollCodes)
{
    using Gui::ScrollCode;
    struct Case {
        int action;
        bool held;
        int newPosition, oldPosition;
        // nullopt means the action gives no code.
        std::optional<ScrollCode> expected;
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, false, 6, 5, ScrollCode::LineDown},
        {QAbstractSlider::SliderSingleStepSub, false, 4, 5, ScrollCode::LineUp},
        {QAbstractSlider::SliderPageStepAdd, false, 15, 5, ScrollCode::PageDown},
        {QAbstractSlider::SliderPageStepSub, false, 0, 5, ScrollCode::PageUp},
        {QAbstractSlider::SliderToMinimum, false, 0, 5, ScrollCode::Top},
        {QAbstractSlider::SliderToMaximum, false, 99, 5, ScrollCode::Bottom},
        {QAbstractSlider::SliderMove, true, 7, 5, std::nullopt}, // the drag reports Track itself
        {QAbstractSlider::SliderMove, false, 8, 5, ScrollCode::LineDown}, // the wheel
        {QAbstractSlider::SliderMove, false, 2, 5, ScrollCode::LineUp},
        {QAbstractSlider::SliderMove, false, 5, 5, std::nullopt},
        {QAbstractSlider::SliderNoAction, false, 5, 5, std::nullopt},
    };
    // A move with the slider not held is taken as a wheel step and compared with the old position:
    // higher gives LineDown, lower LineUp, and equal gives nothing.
    for (const Case& c : cases)
        EXPECT_EQ(Gui::ScrollCodeOf(c.action, c.held, c.newPosition, c.oldPosition), c.expected)
            << c.action << " " << c.held;
}

TEST(ScrollCodes, ADragTracksThenEndsAndTheProgramsChangesAreSilent)
{
    using Gui::ScrollCode;
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    QObject context;
    std::vector<std::pair<ScrollCode, int>> codes;
    Gui::ConnectScrollCodes(&bar, &context, [&](ScrollCode c, int p) { codes.emplace_back(c, p); });

    // A value set by the program emits no code.
    bar.setValue(40);
    EXPECT_TRUE(codes.empty());

    // A step from 40 gives LineDown at 41; dragging the held slider to 60 gives Track, and its
    // release gives Position then EndScroll at the final value.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.setSliderDown(true);
    bar.setSliderPosition(60);
    bar.setSliderDown(false);
    const std::vector<std::pair<ScrollCode, int>> expected{
        {ScrollCode::LineDown, 41},
        {ScrollCode::Track, 60},
        {ScrollCode::Position, 60},
        {ScrollCode::EndScroll, 60},
    };
    EXPECT_EQ(codes, expected);
}

} // namespace
