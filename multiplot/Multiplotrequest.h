// The rules of a request to a Multiplot window: what makes it acceptable, the inputs the window
// builds when the request leaves them out, the arrays it frees when they are handed over, and the
// checks on stored per-plot state.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a request cannot be shown, or "" when it can: counts within the window's limits, the
// required arrays present for every plot with points, enough names, one shot list per plot
// without a shared x axis.
std::string RequestProblem(const multiplot_parms_struct& request);

// The inputs a request left out, built for a window (x = point index, every point used, the x
// offset of a plot its first x or 0.0 without points, line limits m(0), one shot list of m(0)
// summaries numbered from 1 at x = 0, 1, ... with a shared x axis). Each array is absent when the
// request gives its own.
struct multiplot_built_inputs_struct {
    std::vector<std::vector<double>> x;
    std::vector<std::vector<std::int32_t>> status;
    std::vector<double> xOffsets;
    std::vector<std::int32_t> maxLinePoints;
    std::vector<shot_summary_struct> shots;
    bool builtShots = false;
};
multiplot_built_inputs_struct BuildMissingInputs(const multiplot_parms_struct& request);

// Frees the arrays a request hands over with OwnsData, as allocated with new[]; FrameOnly stays.
void FreeHandedOverArrays(const multiplot_parms_struct& request);

// Drops overlay plots and selected series that do not exist in a window of plotCount plots and
// seriesCount series; every overlay list is emptied when any holds plotCount or more entries. A
// plot left without a selected series gets series 0, one with a scale mode the window does not
// have gets Fit.
void CheckStoredIndexes(MultiplotData& data, std::int32_t plotCount, std::int32_t seriesCount);

// Rows shown per screen: the stored count, at most the plot count and 10, at least 1.
std::int32_t PlotsPerScreen(std::int32_t stored, std::int32_t plotCount);
