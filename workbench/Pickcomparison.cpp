/*
 * Fills a pick_comparison_struct by running the picker over a trace range, and hands it to
 * Multiplot by address. The constructor sizes each row's x and value arrays to one slot per trace
 * and builds pointer tables into them. AddPoint writes the next slot of all three rows.
 * PickComparisonRequest passes those tables and the point counts by pointer, so the result must
 * outlive its windows, which are counted in openWindows.
 */
#include "workbench/Pickcomparison.h"

#include "framework/utils/Pathutils.h"
#include "segy/Segyreader.h"
#include "workbench/Pickimport.h"
#include "workbench/Traceprogress.h"
#include "workbench/Tracepicking.h"

#include <algorithm>

pick_comparison_struct::pick_comparison_struct(std::int32_t traceCount)
{
    const std::size_t slotCount = static_cast<std::size_t>(std::max(traceCount, 1));
    numPoints.assign(PICK_COMPARISON_ROWS, 0);
    xValues.assign(PICK_COMPARISON_ROWS, std::vector<double>(slotCount, 0.0));
    values.assign(PICK_COMPARISON_ROWS, std::vector<std::vector<double>>(1, std::vector<double>(slotCount, 0.0)));
    shots.resize(1);
    for (std::size_t row = 0; row < PICK_COMPARISON_ROWS; ++row) {
        // These pointers stay valid because the arrays are never resized after this; AddPoint only
        // writes into existing slots.
        xPointers.push_back(xValues[row].data());
        seriesPointers.push_back({values[row][0].data()});
    }
    for (std::vector<double*>& series : seriesPointers)
        valuePointers.push_back(series.data());
}

void pick_comparison_struct::AddPoint(std::int32_t trace, double computed, double imported)
{
    const std::int32_t k = PointCount();
    const std::size_t slot = static_cast<std::size_t>(k);
    // Once every slot is used, further points are dropped.
    if (slot >= xValues[0].size())
        return;
    values[0][0][slot] = computed;
    values[1][0][slot] = imported;
    values[2][0][slot] = computed - imported;
    for (std::size_t row = 0; row < PICK_COMPARISON_ROWS; ++row) {
        // x is the running index; for example, the third kept trace gets x = 2 in every row and
        // the counts become 3.
        xValues[row][slot] = k;
        numPoints[row] = k + 1;
    }
    shot_summary_struct shot;
    shot.number = trace;
    shot.value = k;
    shots[0].push_back(shot);
}

multiplot_parms_struct PickComparisonRequest(pick_comparison_struct& result, const std::string& segyFile)
{
    multiplot_parms_struct request;
    request.Title = "First Break Picks: " + FileStemOf(segyFile);
    request.NumPlots = result.numPlots;
    request.NumSeries = result.numSeries;
    request.PlotNames.assign(PICK_COMPARISON_ROW_NAMES.begin(), PICK_COMPARISON_ROW_NAMES.end());
    request.SeriesNames = {PICK_COMPARISON_SERIES_NAME};
    request.NumPoints = result.numPoints.data();
    request.ZoomPoints = result.numPoints[0];
    request.XValues = result.xPointers.data();
    request.Values = result.valuePointers.data();
    request.Shots = result.shots;
    request.XSpan = 0.0;
    request.ShowPlotStatus = false;
    request.OwnsData = false;
    request.SharedXAxis = true;
    request.OpenCounter = &result.openWindows;
    request.NumVizPlots = PICK_COMPARISON_ROWS;
    return request;
}

void RunPickComparison(pick_comparison_struct& result, int first, int last, SEGYReader& reader,
                       const ImportedPickStore& store, SlotTracePicker& picker, PickComparisonSteps& steps)
{
    const int scratch = reader.ScratchSlot();
    // The count is done in 64 bits so that last - first + 1 cannot overflow; when first > last the
    // total is zero or less and the loop does nothing.
    const std::int64_t total = std::int64_t{last} - first + 1;
    for (std::int64_t done = 1; done <= total && steps.Continuing(); ++done) {
        const int t = static_cast<int>(first + done - 1);
        if (done % PROGRESS_INTERVAL == 0)
            steps.Progress(done, total);
        if (!steps.ReadHeader(t - 1))
            break;
        const trace_info_struct* info = reader.TraceInfo(scratch);
        // A trace with no matched imported record is skipped before its samples are read.
        if (!info || info->importedPick < 0)
            continue;
        const std::optional<double> imported = store.PickTime(info->importedPick);
        if (!steps.ReadSamples(t - 1))
            break;
        const std::optional<double> computed = picker.Pick(scratch);
        // A point is kept only when both picks exist; for example, computed 120.5 and imported
        // 118.0 give a difference row value of 2.5.
        if (imported && computed)
            result.AddPoint(t, *computed, *imported);
    }
}
