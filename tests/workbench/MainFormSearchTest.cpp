// The search window and Find Next on the Plot, Trace Header and Trace Data pages.
#include "tests/workbench/TraceToolsFixture.h"

#include "workbench/SearchDialog.h"
#include "workbench/TraceInfoForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using TestSupport::TraceToolsTest;

class Search : public TraceToolsTest {
protected:
    // Row r of the search window asks for the definition numbered key to hold value.
    void Condition(int row, int key, const QString& value)
    {
        TSearch& search = *Window().Search;
        search.Grid->SetCurrentCell(0, row);
        search.HeaderList->setCurrentIndex(key - 1);
        emit search.HeaderList->activated(key - 1);
        search.Grid->SetCell(1, row, value);
    }
    void FindNext() { Window().Search->SearchBtn->click(); }
};

TEST_F(Search, FindNextCentresThePlotOnTheNextMatchAndWrapsRound)
{
    TMain& window = StartOnPlot(25);
    window.MainMenuSearchSearch->trigger();
    ASSERT_TRUE(window.Search->isVisible());
    EXPECT_EQ(window.Search->HeaderList->count(), window.Parameters().NumTraceHeader);
    Condition(1, ChannelKey, "3"); // traces 2, 12 and 22
    window.DisplayTrace->setText("1");

    script_.Box(7, "If repeated searches are to be made then it is recommended\nthat all trace headers are read to "
                   "speed up searching.\n\nRead trace headers now?");
    for (const int expected : {2, 12, 22, 2}) {
        FindNext();
        EXPECT_EQ(window.CursorTrace(), expected);
        EXPECT_EQ(window.DisplayTrace->text(), QString::number(expected + 1));
        EXPECT_EQ(window.TraceInfo->Grid->Cell(1, 0), QString::number(expected + 1)); // the read-out follows
    }
    EXPECT_EQ(window.PageControl1->currentWidget(), window.PlotSheet);
    EXPECT_TRUE(window.Search->SearchBtn->isEnabled());
    EXPECT_EQ(window.Parameters().SrchNdx[0], ChannelKey);

    // A start beyond any number begins the visit at the first position.
    window.DisplayTrace->setText("-99999999999");
    FindNext();
    EXPECT_EQ(window.CursorTrace(), 2);

    // Only the trace shown matches: not found, and nothing moves.
    Condition(2, SourcePointKey, "1002");
    window.DisplayTrace->setText("23");
    script_.Box(1, "Not found");
    FindNext();
    EXPECT_EQ(window.CursorTrace(), 2);
}

TEST_F(Search, TheReadAllQuestionComesBackAfterClose)
{
    TMain& window = StartOnPlot(12);
    window.MainMenuSearchSearch->trigger();
    Condition(1, ChannelKey, "2");
    script_.Box(7);
    FindNext();
    FindNext(); // No: not asked again
    EXPECT_FALSE(window.Reader().allHeadersRead);
    // The window's close box is not Close: the question stays away.
    window.Search->close();
    EXPECT_FALSE(window.Search->isVisible());
    window.MainMenuSearchSearch->trigger();
    FindNext();
    window.Search->CloseBtn->click();
    EXPECT_FALSE(window.Search->isVisible());
    window.MainMenuSearchSearch->trigger();
    script_.Box(6);
    FindNext();
    EXPECT_TRUE(window.Reader().allHeadersRead);
    FindNext();
    EXPECT_EQ(script_.AnswersLeft(), 0u);
    EXPECT_EQ(script_.Asked().size(), 2u);
}

TEST_F(Search, HeaderPagesShowTheFoundTraceOfTheDisplayOrder)
{
    TMain& window = StartOnPlot(25);
    ChooseKey(window.SortGrid, window.SortHeaderList, 0, ChannelKey);
    ChooseKey(window.SortGrid, window.SortHeaderList, 1, SourcePointKey);
    window.UseTraceSorting->click(); // display order 0, 10, 20, 1, 11, 21, 2, ...
    ShowPage(window.TraceHeaderSheet);
    window.TraceNumber->setText("1");
    window.MainMenuSearchSearch->trigger();
    Condition(1, ChannelKey, "2");
    for (const char* shown : {"2", "12", "22", "2"}) {
        FindNext();
        EXPECT_EQ(window.TraceNumber->text(), shown);
    }
    ShowPage(window.TraceDataSheet);
    window.TraceNumber->setText("21"); // position 2: the next channel-2 trace is trace 2
    FindNext();
    EXPECT_EQ(window.TraceNumber->text(), "2");
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TraceDataSheet);
    EXPECT_EQ(Raw(0), "2.000 000");

    // Any other page closes the window and the menu item.
    ASSERT_TRUE(window.Search->isVisible());
    ShowPage(window.SetupSheet);
    EXPECT_FALSE(window.Search->isVisible());
    EXPECT_FALSE(window.MainMenuSearchSearch->isEnabled());
}

TEST_F(Search, ConditionsWithoutAFieldOrWithAStaleOneAreIgnored)
{
    TMain& window = StartOnPlot(12);
    window.MainMenuSearchSearch->trigger();
    Condition(1, 86, "5");
    Condition(2, ChannelKey, "");
    // The last definition goes: row 1 names nothing the table still has.
    ShowPage(window.TraceHeaderSheet);
    window.TraceHeader->SetCurrentCell(1, 86);
    window.DeleteCurrentParameter1Click();
    window.ApplyTHEditsBtnClick();
    ShowPage(window.PlotSheet);
    window.MainMenuSearchSearch->trigger();
    window.DisplayTrace->setText("4");
    script_.Box(7);
    FindNext();
    EXPECT_EQ(window.CursorTrace(), 4); // every condition ignored: the next position matches
    EXPECT_EQ(window.Parameters().SrchNdx[0], 0);
    EXPECT_EQ(window.Parameters().SrchNdx[1], ChannelKey);
}

TEST_F(Search, DeleteAndEnterInTheWindow)
{
    TMain& window = StartOnPlot(12);
    window.MainMenuSearchSearch->trigger();
    Condition(1, ChannelKey, "7");
    TSearch& search = *window.Search;
    search.Grid->SetCurrentCell(1, 1);
    QTest::keyClick(search.Grid, Qt::Key_Delete); // in the value column: the field stays
    EXPECT_EQ(search.conditionFields[1], ChannelKey - 1);
    search.Grid->SetCurrentCell(0, 1);
    QTest::keyClick(search.Grid, Qt::Key_Delete);
    EXPECT_EQ(search.conditionFields[1], -1);
    EXPECT_EQ(search.Grid->Cell(0, 1), "");
    EXPECT_EQ(search.Grid->Cell(1, 1), "7");
    EXPECT_EQ(search.HeaderList->currentIndex(), -1);

    Condition(1, ChannelKey, "7");
    window.DisplayTrace->setText("1");
    script_.Box(7);
    QTest::keyClick(search.Grid, Qt::Key_Return);
    EXPECT_EQ(window.CursorTrace(), 6);

    // Enter while a value is being typed runs Find Next, once, for the value typed.
    search.Grid->SetCurrentCell(1, 1);
    search.Grid->edit(search.Grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(search.Grid->indexWidget(search.Grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window.CursorTrace(), 2);
    EXPECT_EQ(search.Grid->Cell(1, 1), "3");
    EXPECT_EQ(script_.Asked().size(), 1u);
}

} // namespace
