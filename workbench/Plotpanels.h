// The rules of the plot's parameter panels: the limits of each value, the steps of the up-down
// controls, the gain text, the filter slots' parameter rows and the packing of the filter block.
// Pure functions; the panels' widgets call them.
#pragma once

#include "segy/Trazelparameters.h"
#include "workbench/Plotgeometry.h"

#include <array>
#include <optional>
#include <string>

// The panels in their order, with the height of each when expanded and when only its header
// button shows.
enum PlotPanel { DisplayPanel, AgcPanel, FilterPanel, Filter1Panel, Filter2Panel, Filter3Panel,
                 FbPickPanel, LmoPanel };
inline constexpr int PLOT_PANEL_COUNT = 8;
inline constexpr std::array<int, PLOT_PANEL_COUNT> PLOT_PANEL_HEIGHTS = {248, 134, 910, 250, 250, 250, 355, 151};
inline constexpr int PLOT_PANEL_COLLAPSED_HEIGHT = 21;

// The gain as GainEdit shows it: "0.0###" from 0.0001 up, else "0.0###E+0##".
std::string FormatGainText(double gain);

// Display panel limits.
double ClampTracesPerCm(double tracesPerCm);  // 0.5 .. 100
int ClampTracesPerPage(int tracesPerPage);     // 1 .. 4000
int ClampRecLenPlot(int recLenPlot, int recLenUsed); // at least 10, at most recLenUsed

// Up-down steps; direction +1 is up, -1 down.
double StepGain(double gain, int direction);                   // / 0.8 or x 0.8
double StepTracesPerCm(double tracesPerCm, int direction);     // x 1.1 or / 1.1, clamped
int StepTracesPerPage(int tracesPerPage, int direction);       // +-1, clamped
// The window a page on or back (tracesPerPage P, clamped to at least 1): below the first trace it
// becomes -1 .. P - 1, beyond the last trace n - P .. n.
void StepTracePage(plot_view_struct& view, int tracesPerPage, int traceCount, int direction);
// The end time after the whole-ms time span is stretched (up, / 0.8) or shrunk (down, x 0.8): the
// start time plus the new span, at least 10 and at most recLenUsed.
double StepTimeSpan(double startTime, double endTime, int direction, int recLenUsed);
// The display interval one dt more or less, at least dt, snapped to a multiple of dt.
double StepDisplayInterval(double intervalMs, double dtMs, int direction);
// The AGC gate 100 longer while below recLenUsed / 2, or 100 shorter while above 100.
int StepAgcGate(int gate, int direction, int recLenUsed);
double StepAgcScale(double value, int direction); // x 1.1 or / 1.1

// FB Pick velocities: the minimum is 0 unless above 0, the maximum at most 9999999.
int ClampMinVelocity(int velocity);
int ClampMaxVelocity(int velocity);

// The LMO velocity as typed; none for a velocity of 0 or below, which would divide by nothing.
std::optional<double> AcceptLmoVelocity(double velocity);
inline constexpr const char* LMO_VELOCITY_MESSAGE = "The LMO velocity must be greater than 0.";

// One item of the filter combo boxes: its parameter count, its first parameter row and the caption
// of each of the six parameter rows (empty: the row is hidden).
struct filter_struct {
    int reserved = 0;
    int parameterCount = 0;
    int firstRow = 0;
    std::array<const char*, 6> captions{"", "", "", "", "", ""};
};
inline constexpr int FILTER_ITEM_COUNT = 12;
extern const std::array<filter_struct, FILTER_ITEM_COUNT> FILTER_DESCRIPTIONS;

// The filter code of a combo item, and the item of a code (none for a code no item has).
int FilterCodeOfItem(int item);
std::optional<int> FilterItemOfCode(int code);

// Where a filter slot's parameter rows go for the chosen item: the rows with a caption, stacked
// from 68 down in steps of 24 (-1 for a hidden row), and the slot panel's height.
struct filter_rows_struct {
    std::array<int, 6> tops{-1, -1, -1, -1, -1, -1};
    int panelHeight = 0;
};
filter_rows_struct FilterRowLayout(int item);

// The filter block rebuilt from the three slots: cleared, then each slot whose item is not "None"
// packed to the front with its code and its six values; length and minimum phase are set only
// when a slot is used.
void RebuildFilterBlock(filter_parms_struct& block, const std::array<int, 3>& items,
                        const std::array<std::array<double, 6>, 3>& values, double length, bool minimumPhase);
