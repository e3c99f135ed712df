#include "multiplot/Plotnavigation.h"

#include <gtest/gtest.h>

namespace {

// Selects index as the window does: a visible plot other than the current one only becomes
// current; any other selection builds the rows again.
void Select(plot_rows_struct& rows, std::int32_t index)
{
    if (!IsVisiblePlot(rows, index) || index == rows.current)
        rows.firstVisible = FirstVisibleFor(rows, index);
    rows.current = index;
}

TEST(Navigation, PagesWalkToTheEndAndBack)
{
    plot_rows_struct rows{10, 3, 0, 0};
    struct Step {
        bool down;
        std::int32_t first, current;
    };
    for (const Step& s : {Step{true, 3, 5}, Step{true, 6, 8}, Step{true, 7, 9}, Step{false, 4, 4}, Step{false, 1, 1},
                          Step{false, 0, 0}}) {
        Select(rows, s.down ? PageDownTarget(rows) : PageUpTarget(rows));
        EXPECT_EQ(rows.firstVisible, s.first);
        EXPECT_EQ(rows.current, s.current);
    }
}

TEST(Navigation, PlotStepsScrollByOneRowAtTheEdges)
{
    plot_rows_struct rows{10, 3, 2, 4}; // rows 2 .. 4, the bottom one current
    Select(rows, 5);
    EXPECT_EQ(rows.firstVisible, 3);
    Select(rows, 3); // visible: only the selection moves
    EXPECT_EQ(rows.firstVisible, 3);
    Select(rows, 2);
    EXPECT_EQ(rows.firstVisible, 2);
    // The current plot selected again keeps the rows inside the plots, even at the end.
    plot_rows_struct end{3, 3, 0, 2};
    EXPECT_EQ(FirstVisibleFor(end, 2), 0);
    plot_rows_struct last{10, 3, 7, 9};
    EXPECT_EQ(FirstVisibleFor(last, 9), 7);
}

TEST(Navigation, ButtonsAndKeysStopAtBothEnds)
{
    struct Case {
        plot_rows_struct rows;
        navigation_buttons_struct buttons;
    };
    const Case cases[] = {
        {{10, 3, 0, 0}, {false, true, false, true}},
        {{10, 3, 7, 9}, {true, false, true, false}},
        {{10, 3, 3, 4}, {true, true, true, true}},
        // With every plot on the screen there is no paging.
        {{3, 3, 0, 1}, {true, true, false, false}},
        {{1, 1, 0, 0}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const navigation_buttons_struct b = NavigationButtons(c.rows);
        EXPECT_EQ(b.up, c.buttons.up) << c.rows.current;
        EXPECT_EQ(b.down, c.buttons.down) << c.rows.current;
        EXPECT_EQ(b.pageUp, c.buttons.pageUp) << c.rows.current;
        EXPECT_EQ(b.pageDown, c.buttons.pageDown) << c.rows.current;
    }

    const plot_rows_struct top{10, 3, 0, 0};
    const navigation_buttons_struct atTop = NavigationButtons(top);
    for (navigation_key k : {navigation_key::Up, navigation_key::PageUp, navigation_key::Home, navigation_key::Other})
        EXPECT_EQ(NavigationKeyTarget(k, atTop, top), -1);
    EXPECT_EQ(NavigationKeyTarget(navigation_key::Down, atTop, top), 1);
    EXPECT_EQ(NavigationKeyTarget(navigation_key::PageDown, atTop, top), 5);
    EXPECT_EQ(NavigationKeyTarget(navigation_key::End, atTop, top), 9);

    const plot_rows_struct bottom{10, 3, 7, 9};
    const navigation_buttons_struct atBottom = NavigationButtons(bottom);
    for (navigation_key k : {navigation_key::Down, navigation_key::PageDown, navigation_key::End})
        EXPECT_EQ(NavigationKeyTarget(k, atBottom, bottom), -1);
    EXPECT_EQ(NavigationKeyTarget(navigation_key::Home, atBottom, bottom), 0);
    EXPECT_EQ(NavigationKeyTarget(navigation_key::PageUp, atBottom, bottom), 4);
}

TEST(Navigation, PlotsPerScreenKeepTheCurrentPlotInView)
{
    EXPECT_EQ(ClampPlotsPerScreen(10, 4), 4);
    EXPECT_EQ(ClampPlotsPerScreen(0, 4), 1);
    EXPECT_EQ(ClampPlotsPerScreen(-3, 40), 1);
    EXPECT_EQ(ClampPlotsPerScreen(25, 40), 10);

    struct Case {
        plot_rows_struct rows;
        std::int32_t n;
        std::int32_t first, current;
    };
    const Case cases[] = {
        {{10, 3, 6, 8}, 5, 5, 8},  // the rows would pass the last plot
        {{10, 5, 0, 4}, 2, 3, 4},  // the top row moves down until the current plot fits
        {{10, 3, 0, 1}, 10, 0, 1},
        {{4, 1, 3, 3}, 4, 0, 3},
    };
    for (const Case& c : cases) {
        const plot_rows_struct rows = RowsForPlotsPerScreen(c.rows, c.n);
        EXPECT_EQ(rows.plotsPerScreen, c.n);
        EXPECT_EQ(rows.firstVisible, c.first) << c.n;
        EXPECT_EQ(rows.current, c.current) << c.n;
    }
}

TEST(Navigation, ActiveSeriesHistory)
{
    single_plot_parms_struct plot;
    plot.SeriesHistory.assign(4, 0);
    plot.ActiveSeries = 0;
    PushActiveSeries(plot, 2);
    PushActiveSeries(plot, 3);
    EXPECT_EQ(plot.ActiveSeries, 3);
    EXPECT_EQ(plot.SeriesHistory, (std::vector<std::int32_t>{2, 0, 0, 0}));
    // Unchecking another series changes nothing; unchecking the active one brings back the last.
    RestoreActiveSeries(plot, 0);
    EXPECT_EQ(plot.ActiveSeries, 3);
    RestoreActiveSeries(plot, 3);
    EXPECT_EQ(plot.ActiveSeries, 2);
    EXPECT_EQ(plot.SeriesHistory, (std::vector<std::int32_t>{2, 0, 0, 0}));

    single_plot_parms_struct empty;
    PushActiveSeries(empty, 1);
    EXPECT_EQ(empty.ActiveSeries, 1);
    RestoreActiveSeries(empty, 1);
    EXPECT_EQ(empty.ActiveSeries, 1);
}

} // namespace
