/*
 * Computes Multiplot navigation from a plot_rows_struct passed in by value or const reference, so
 * the caller keeps the state and stores what comes back. NavigationButtons decides which moves are
 * allowed. NavigationKeyTarget turns a key into a plot index only when the matching button is
 * enabled, using PageUpTarget and PageDownTarget for paging. RowsForPlotsPerScreen moves the
 * visible rows once ClampPlotsPerScreen has bounded n. The series functions shift a history whose
 * length they never change.
 */
#include "multiplot/Plotnavigation.h"

#include <algorithm>

bool IsVisiblePlot(const plot_rows_struct& rows, std::int32_t index)
{
    return index >= rows.firstVisible && index < rows.firstVisible + rows.plotsPerScreen;
}

std::int32_t FirstVisibleFor(const plot_rows_struct& rows, std::int32_t index)
{
    // Moving down puts the target in the bottom row; otherwise it goes in the top row. Example: 20
    // plots, 4 per screen, current 5 and index 9 give 9 - 4 + 1 = 6, which shows plots 6..9.
    const std::int32_t first = index > rows.current ? index - rows.plotsPerScreen + 1 : index;
    // The upper bound keeps the last page full. The max with 0 covers fewer plots than rows: 3
    // plots at 4 per screen clamp to 0.
    return std::clamp(first, 0, std::max(rows.plotCount - rows.plotsPerScreen, 0));
}

std::int32_t PageDownTarget(const plot_rows_struct& rows)
{
    // Example: first 4 at 4 per screen gives 4 + 8 - 1 = 11, the bottom of the next page, capped
    // at the last plot.
    return std::min(rows.firstVisible + 2 * rows.plotsPerScreen - 1, rows.plotCount - 1);
}

std::int32_t PageUpTarget(const plot_rows_struct& rows)
{
    return std::max(0, rows.firstVisible - rows.plotsPerScreen);
}

navigation_buttons_struct NavigationButtons(const plot_rows_struct& rows)
{
    navigation_buttons_struct b;
    // The buttons follow the current plot, not the visible rows.
    b.down = b.pageDown = rows.current < rows.plotCount - 1;
    b.up = b.pageUp = rows.current > 0;
    // Paging is turned off only when the plot count equals the plots per screen exactly.
    if (rows.plotCount == rows.plotsPerScreen)
        b.pageUp = b.pageDown = false;
    return b;
}

std::int32_t NavigationKeyTarget(navigation_key key, const navigation_buttons_struct& buttons,
                                 const plot_rows_struct& rows)
{
    switch (key) {
    case navigation_key::Up:
        return buttons.up ? rows.current - 1 : -1;
    case navigation_key::Down:
        return buttons.down ? rows.current + 1 : -1;
    case navigation_key::PageUp:
        return buttons.pageUp ? PageUpTarget(rows) : -1;
    case navigation_key::PageDown:
        return buttons.pageDown ? PageDownTarget(rows) : -1;
    case navigation_key::Home:
        // Home is allowed whenever Up is, and End whenever Down is.
        return buttons.up ? 0 : -1;
    case navigation_key::End:
        return buttons.down ? rows.plotCount - 1 : -1;
    case navigation_key::Other:
        break;
    }
    // This is reached only for Other; every disabled button has already returned -1 above.
    return -1;
}

std::int32_t ClampPlotsPerScreen(std::int32_t n, std::int32_t plotCount)
{
    // Example: n 12 with 6 plots gives min(10, 6) = 6. Zero plots still give 1.
    return std::min(std::clamp(n, 1, 10), std::max(plotCount, 1));
}

plot_rows_struct RowsForPlotsPerScreen(plot_rows_struct rows, std::int32_t n)
{
    rows.plotsPerScreen = n;
    // Steps the top row down until current is in the last row. Example: first 0, current 7 and n 4
    // give first 4.
    while (rows.current >= rows.firstVisible + n)
        ++rows.firstVisible;
    // Pulls back so the last page is full. Example: 10 plots, first 8 and n 4 give first 6.
    if (rows.firstVisible + n > rows.plotCount)
        rows.firstVisible = std::max(rows.plotCount - n, 0);
    // The loop never moves the top row up, so a current plot above it is replaced by the top plot.
    if (!IsVisiblePlot(rows, rows.current))
        rows.current = rows.firstVisible;
    return rows;
}

void PushActiveSeries(single_plot_parms_struct& plot, std::int32_t series)
{
    std::vector<std::int32_t>& history = plot.SeriesHistory;
    // An empty history leaves nothing to shift, but the new series still becomes active.
    if (!history.empty()) {
        // Copies from the end backwards so that no entry is overwritten before it is copied; the
        // oldest entry drops off.
        for (std::size_t j = history.size() - 1; j >= 1; --j)
            history[j] = history[j - 1];
        history[0] = plot.ActiveSeries;
    }
    plot.ActiveSeries = series;
}

void RestoreActiveSeries(single_plot_parms_struct& plot, std::int32_t series)
{
    // Only the front entry is read and the history is not shifted back, so a second uncheck reads
    // the same entry.
    if (series == plot.ActiveSeries && !plot.SeriesHistory.empty())
        plot.ActiveSeries = plot.SeriesHistory[0];
}
