// The rules of moving between the Multiplot's plots that need no window: which rows are visible
// after a plot is selected or the plots per screen change, the targets of the page and arrow keys,
// the enabled navigation buttons, and each plot's history of active series.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <cstdint>

// The visible rows: plots firstVisible .. firstVisible + plotsPerScreen - 1, one of them current.
struct plot_rows_struct {
    std::int32_t plotCount = 0;
    std::int32_t plotsPerScreen = 1;
    std::int32_t firstVisible = 0;
    std::int32_t current = 0;
};

bool IsVisiblePlot(const plot_rows_struct& rows, std::int32_t index);

// The top row after the rows are built again for index: a plot below the current one is shown in
// the bottom row, any other in the top row; no row ever lies past the last plot.
std::int32_t FirstVisibleFor(const plot_rows_struct& rows, std::int32_t index);

// The plot Page Down and Page Up select: the last plot of the next page, the first of the previous.
std::int32_t PageDownTarget(const plot_rows_struct& rows);
std::int32_t PageUpTarget(const plot_rows_struct& rows);

struct navigation_buttons_struct {
    bool up = false;
    bool down = false;
    bool pageUp = false;
    bool pageDown = false;
};
// Up and Page Up above the first plot, Down and Page Down above the last; no paging when every
// plot is on the screen.
navigation_buttons_struct NavigationButtons(const plot_rows_struct& rows);

enum class navigation_key { Up, Down, PageUp, PageDown, Home, End, Other };
// The plot a navigation key selects while the buttons are as given; -1 for none.
std::int32_t NavigationKeyTarget(navigation_key key, const navigation_buttons_struct& buttons,
                                 const plot_rows_struct& rows);

// The plots per screen asked for, kept to 1 .. 10 and to the plot count.
std::int32_t ClampPlotsPerScreen(std::int32_t n, std::int32_t plotCount);
// The rows with n plots per screen: the top row moves down until the current plot fits, and up
// when the rows would pass the last plot.
plot_rows_struct RowsForPlotsPerScreen(plot_rows_struct rows, std::int32_t n);

// A series checked in the plot becomes its active series; the one before goes to the front of the
// history.
void PushActiveSeries(single_plot_parms_struct& plot, std::int32_t series);
// A series unchecked in the plot: when it was the active series, the most recent earlier one
// becomes active again.
void RestoreActiveSeries(single_plot_parms_struct& plot, std::int32_t series);
