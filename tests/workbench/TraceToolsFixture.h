// A main window on project "A", whose file of traces (FilePagesTest::Gather: source point 1000 +
// t / 10 at byte 9, channel t % 10 + 1 at byte 13) is shown on the Plot page; and the ways of a
// user into the Setup page's key grids.
#pragma once

#include "tests/workbench/FilePagesFixture.h"

#include "framework/gui/Pagecontrol.h"

#include <QComboBox>
#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

class TraceToolsTest : public FilePagesTest {
protected:
    // Definition numbers (1-based) of the fixture's fields.
    static constexpr int SourcePointKey = 3;  // "Original field record number", byte 9
    static constexpr int ChannelKey = 4;      // "Trace number within the original field record", byte 13

    TMain& StartOnPlot(int traces, const std::function<void(trazel_parm_struct&)>& edit = {})
    {
        TMain& window = StartWith(WriteSegy("line.sgy", Gather(traces, 50)), edit);
        window.resize(1000, 700);
        window.show();
        ShowPage(window.PlotSheet);
        QCoreApplication::processEvents();
        return window;
    }

    // The user turns to the page.
    void ShowPage(QWidget* page)
    {
        ASSERT_TRUE(Window().PageControl1->RequestPage(Window().PageControl1->indexOf(page)));
    }

    // Chooses the definition numbered key for row r of a key grid, as the list over the row does.
    static void ChooseKey(Gui::StringGrid* grid, QComboBox* list, int row, int key)
    {
        grid->SetCurrentCell(0, row);
        list->setCurrentIndex(key - 1);
        emit list->activated(key - 1);
    }

    std::vector<int> Order(int traces)
    {
        const std::vector<int>& order = Window().TraceOrder();
        return std::vector<int>(order.begin(), order.begin() + traces);
    }
};

} // namespace TestSupport
