// The rules of the plot's parameter panels: the limits of each value, the steps of the up-down
// controls and the gain text. Pure functions; the panels' widgets call them.
#pragma once

#include "workbench/Plotgeometry.h"

#include <optional>
#include <string>

// The gain as GainEdit shows it: "0.0###" from 0.0001 up, else "0.0###E+0##".
std::string FormatGainText(double gain);

// Display panel limits.
double ClampTracesPerCm(double tracesPerCm); // 0.5 .. 100
int ClampTracesPerPage(int tracesPerPage);    // 1 .. 4000
// At least 10 and at most recLenUsed; a record length of 0 (no file) sets no upper limit.
double ClampPlotEndTime(double endTime, int recLenUsed);
int ClampRecLenPlot(int recLenPlot, int recLenUsed);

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
