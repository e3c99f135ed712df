// First-break picking by energy ratio: for each candidate sample, the RMS amplitude of a signal
// window that starts there divided by that of a noise window before it; the largest ratio wins.
// Also the acceptance of a computed pick, which every caller that shows, writes or compares picks
// applies.
#pragma once

#include "segy/Trazelparameters.h"

// The root mean square of values[0 .. n-1] (already squared with valuesAreSquares); 0 for n below 1.
// A sum that stops being finite is reported in an error box and the root of the sum up to that
// value, divided by n, is returned.
double ComputeRms(const double* values, int n, bool valuesAreSquares);

// Picks the first break of a trace of ns samples at dtMs milliseconds. With first != last it
// searches from max(4, first, FbMinTime / dt) on, never in the first or last four samples, up to
// the first improvement after min(last, FbMaxTime / dt); with first == last it evaluates that one
// sample without the time limits (-1 when the sample lies outside the trace). work (ns doubles) is
// overwritten. Returns the picked sample, or -1 when no candidate had a ratio above 0; bestRatio
// is the pick's ratio and withinLimits tells whether it lies within the (bounded) first .. last.
int PickFirstBreak(int first, int last, const double* samples, double& bestRatio,
                   bool& withinLimits, const trazel_parm_struct& parameters, int ns, double dtMs,
                   double* work);

// The picking contract: a pick is accepted when PickFirstBreak returned a sample within the
// limits, its ratio is at least FbMinSnRatio and, with FbConstrainVelocity, the apparent velocity
// offset / (pick x dtMs) x 1000 lies within FbMinVelocity .. FbMaxVelocity (both included);
// requirePositiveTime (the CSV export) also asks for a pick time above 0.
bool IsPickAccepted(int pick, bool withinLimits, double ratio, const trazel_parm_struct& parameters,
                    double offset, double dtMs, bool requirePositiveTime);
