// The Setup page's annotation and sort keys: choosing and clearing them, applying them, the
// display order that sorting leaves for the plot, and keeping them in the project.
#include "tests/workbench/TraceToolsFixture.h"

#include "workbench/Plotimageview.h"
#include "workbench/SearchDialog.h"
#include "workbench/TraceInfoForm.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

using TestSupport::TraceToolsTest;

class SortAndAnnotation : public TraceToolsTest {
protected:
    std::string Name(int key)
    {
        return std::string(DefinitionName(Window().Definitions()[static_cast<std::size_t>(key - 1)]));
    }

    // The trace the plot shows at a display position, as the read-out reports it.
    QString TraceAtPosition(int position)
    {
        Window().ShowCursorReadout(position, 0);
        return Window().TraceInfo->Grid->Cell(1, 0);
    }
};

TEST_F(SortAndAnnotation, ChoosingAndClearingKeys)
{
    TMain& window = StartOnPlot(5);
    ChooseKey(window.SortGrid, window.SortHeaderList, 2, ChannelKey);
    EXPECT_EQ(window.SortGrid->Cell(0, 2).toStdString(), Name(ChannelKey));
    EXPECT_EQ(window.Parameters().SortNdx[2], ChannelKey);
    EXPECT_TRUE(window.ApplySortBtn->isEnabled());
    ChooseKey(window.AnnotationGrid, window.AnnotationHeaderList, 1, SourcePointKey);
    EXPECT_EQ(window.Parameters().AnnotationNdx[1], SourcePointKey);
    EXPECT_TRUE(window.ApplyAnnotationBtn->isEnabled());

    // Selecting a row shows its key in the list.
    window.SortGrid->SetCurrentCell(0, 0);
    EXPECT_EQ(window.SortHeaderList->currentIndex(), -1);
    window.SortGrid->SetCurrentCell(0, 2);
    EXPECT_EQ(window.SortHeaderList->currentIndex(), ChannelKey - 1);

    // The Delete key clears the row; the grid keeps a gap.
    window.ApplySortBtn->setEnabled(false);
    QTest::keyClick(window.SortGrid, Qt::Key_Delete);
    EXPECT_EQ(window.Parameters().SortNdx[2], 0);
    EXPECT_EQ(window.SortGrid->Cell(0, 2), "");
    EXPECT_EQ(window.SortHeaderList->currentIndex(), -1);
    EXPECT_TRUE(window.ApplySortBtn->isEnabled());

    // The context menu's Delete acts on the group whose list asked for it.
    emit window.AnnotationHeaderList->customContextMenuRequested(QPoint(2, 2));
    window.PopupMenuDelete->trigger();
    window.PopupMenu->hide();
    EXPECT_EQ(window.Parameters().AnnotationNdx[1], 0);
    EXPECT_EQ(window.AnnotationGrid->Cell(0, 1), "");
    EXPECT_EQ(window.AnnotationGrid->RowCount(), 6); // no seventh annotation field
}

TEST_F(SortAndAnnotation, SortingReordersThePlotAndUntickingRestoresTheFileOrder)
{
    TMain& window = StartOnPlot(25);
    ChooseKey(window.SortGrid, window.SortHeaderList, 0, ChannelKey);
    ChooseKey(window.SortGrid, window.SortHeaderList, 2, SourcePointKey); // a gap before the second key
    window.UseTraceSorting->click();
    EXPECT_TRUE(window.Parameters().TraceSorting);
    EXPECT_TRUE(window.Reader().allHeadersRead);
    EXPECT_FALSE(window.ApplySortBtn->isEnabled());
    // By channel, then by source point: traces 0, 10, 20 (channel 1, source points 1000..1002), ...
    std::vector<int> expected;
    for (int channel = 0; channel < 10; ++channel)
        for (int t = channel; t < 25; t += 10)
            expected.push_back(t);
    EXPECT_EQ(Order(25), expected);
    EXPECT_EQ(window.TraceOrder().back(), 25); // the scratch slot's entry stays last
    EXPECT_EQ(TraceAtPosition(1), "11");
    EXPECT_EQ(TraceAtPosition(3), "2");

    window.UseTraceSorting->click();
    std::vector<int> identity(26);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(window.TraceOrder(), identity);
    EXPECT_EQ(TraceAtPosition(1), "2");
}

TEST_F(SortAndAnnotation, KeysLeftPastTheDefinitionsByDeletingSomeAreIgnored)
{
    TMain& window = StartOnPlot(12, [](trazel_parm_struct& p) {
        p.SortNdx = {86, ChannelKey, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    // The last definition goes; the first key now names nothing.
    ShowPage(window.TraceHeaderSheet);
    window.TraceHeader->SetCurrentCell(1, 86);
    window.DeleteCurrentParameter1Click();
    window.ApplyTHEditsBtnClick();
    ASSERT_EQ(window.Parameters().NumTraceHeader, 85);
    ShowPage(window.SetupSheet);
    window.UseTraceSorting->click();
    // By channel alone (traces of one channel tie).
    const std::vector<int> order = Order(12);
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(order[i - 1] % 10, order[i] % 10) << i;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(12);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
}

TEST_F(SortAndAnnotation, AnnotationApplyRetitlesTheAttributesAndShowsTheValues)
{
    TMain& window = StartOnPlot(12);
    const int band = window.Xbase->height();
    ChooseKey(window.AnnotationGrid, window.AnnotationHeaderList, 0, ChannelKey);
    window.ApplyAnnotationBtn->click();
    EXPECT_FALSE(window.ApplyAnnotationBtn->isEnabled());
    EXPECT_EQ(window.TraceInfo->Grid->Cell(0, 1).toStdString(), Name(ChannelKey));
    EXPECT_EQ(window.TraceInfo->Grid->Cell(0, 2), "Time");
    EXPECT_EQ(window.Xbase->height(), band + 14);
    window.ShowCursorReadout(7, 0);
    EXPECT_EQ(window.TraceInfo->Grid->Cell(1, 1), "8");
    EXPECT_EQ(window.StatusPanels[1]->text().toStdString(), Name(ChannelKey) + ": 8");
}

TEST_F(SortAndAnnotation, TheProjectKeepsSortAnnotationAndSearchKeys)
{
    TMain& window = StartOnPlot(12);
    ChooseKey(window.SortGrid, window.SortHeaderList, 0, ChannelKey);
    ChooseKey(window.SortGrid, window.SortHeaderList, 3, SourcePointKey);
    ChooseKey(window.AnnotationGrid, window.AnnotationHeaderList, 2, SourcePointKey);
    window.UseTraceSorting->click();
    window.ApplyAnnotationBtn->click();
    window.MainMenuSearchSearchClick();
    window.Search->Grid->SetCurrentCell(0, 2);
    window.Search->HeaderList->setCurrentIndex(ChannelKey - 1);
    emit window.Search->HeaderList->activated(ChannelKey - 1);
    script_.Box(1, "Not found"); // sorting has read every header: no question first
    window.Search->Grid->SetCell(1, 2, "99");
    window.Search->SearchBtn->click();
    ASSERT_TRUE(window.SaveProject());
    Finish();

    TMain& again = Start();
    const trazel_parm_struct& p = again.Parameters();
    EXPECT_EQ(p.SortNdx, (std::array<std::int32_t, 10>{ChannelKey, 0, 0, SourcePointKey, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.AnnotationNdx, (std::array<std::int32_t, 6>{0, 0, SourcePointKey, 0, 0, 0}));
    EXPECT_EQ(p.SrchNdx, (std::array<std::int32_t, 10>{0, ChannelKey, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(p.TraceSorting);
    EXPECT_TRUE(again.UseTraceSorting->isChecked());
    // ... and the traces come back sorted.
    std::vector<int> sorted;
    for (int channel = 0; channel < 10; ++channel)
        for (int t = channel; t < 12; t += 10)
            sorted.push_back(t);
    EXPECT_EQ(Order(12), sorted);
    EXPECT_EQ(again.SortGrid->Cell(0, 3).toStdString(), Name(SourcePointKey));
    EXPECT_EQ(again.AnnotationGrid->Cell(0, 2).toStdString(), Name(SourcePointKey));
    EXPECT_EQ(again.TraceInfo->Grid->Cell(0, 1).toStdString(), Name(SourcePointKey));
    // The search window's conditions fill from row 1 on.
    EXPECT_EQ(again.Search->Grid->Cell(0, 1).toStdString(), Name(ChannelKey));
    EXPECT_EQ(again.Search->conditionFields[1], ChannelKey - 1);
    EXPECT_EQ(again.Search->conditionFields[2], -1);
}

} // namespace
