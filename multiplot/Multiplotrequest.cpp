/*
 * Checks a Multiplot request, builds the inputs it left out, frees arrays it handed over and trims
 * stored per-plot indexes to a window's size. RequestProblem checks the counts and top-level
 * arrays first, then each plot in index order through PlotArrayProblem, and returns the first
 * problem text it meets. BuildMissingInputs reads NumPoints[0] and each NumPoints[p] unchecked, so
 * it relies on a request that RequestProblem has accepted. The other functions share no state with
 * these two or with each other.
 */
#include "multiplot/Multiplotrequest.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>

namespace {

// A plot with zero points passes without any arrays; one with points needs its value rows.
// Messages count plots and series from 1, so p = 0 reads "Plot 1".
std::string PlotArrayProblem(const multiplot_parms_struct& r, std::int32_t p)
{
    const std::int32_t m = r.NumPoints[p];
    if (m < 0)
        return Utils::FormatPrintf("Plot %d has a negative number of points.", p + 1);
    if (m == 0)
        return "";
    if (!r.Values[p])
        return Utils::FormatPrintf("Plot %d has no values.", p + 1);
    // Each series up to NumSeries needs its own row; the first one missing is named.
    for (std::int32_t k = 0; k < r.NumSeries; ++k) {
        if (!r.Values[p][k])
            return Utils::FormatPrintf("Plot %d has no values for series %d.", p + 1, k + 1);
    }
    // XValues and Status may be left out as a whole, but once the outer array is given, each plot
    // with points needs its row.
    if (r.XValues && !r.XValues[p])
        return Utils::FormatPrintf("Plot %d has no x values.", p + 1);
    if (r.Status && !r.Status[p])
        return Utils::FormatPrintf("Plot %d has no point status.", p + 1);
    return "";
}

} // namespace

std::string RequestProblem(const multiplot_parms_struct& r)
{
    // The counts are checked first because the loops below index NumPoints and Values by them.
    if (r.NumPlots < 1 || r.NumPlots > MULTIPLOT_MAX_PLOTS)
        return Utils::FormatPrintf("A plot window shows 1 to %d plots, not %d.", MULTIPLOT_MAX_PLOTS, r.NumPlots);
    if (r.NumSeries < 1 || r.NumSeries > MULTIPLOT_MAX_SERIES)
        return Utils::FormatPrintf("A plot window shows 1 to %d series, not %d.", MULTIPLOT_MAX_SERIES, r.NumSeries);
    if (!r.NumPoints)
        return "The plots have no point counts.";
    if (!r.Values)
        return "The plots have no values.";
    if (r.PlotNames.size() < static_cast<std::size_t>(r.NumPlots))
        return "Some plots have no names.";
    if (r.SeriesNames.size() < static_cast<std::size_t>(r.NumSeries))
        return "Some series have no names.";
    // With a shared x axis any shot list passes. Otherwise an empty list passes, and
    // BuildMissingInputs then builds one; a non-empty list needs at least one entry per plot, and
    // extra entries are not an error.
    if (!r.SharedXAxis && !r.Shots.empty() && r.Shots.size() < static_cast<std::size_t>(r.NumPlots))
        return "Some plots have no shot summaries.";
    for (std::int32_t p = 0; p < r.NumPlots; ++p) {
        const std::string problem = PlotArrayProblem(r, p);
        if (!problem.empty())
            return problem;
    }
    return "";
}

// m0, plot 0's point count, sizes both the built shot list and every plot's line limit, so
// NumPoints needs at least one entry.
multiplot_built_inputs_struct BuildMissingInputs(const multiplot_parms_struct& r)
{
    multiplot_built_inputs_struct built;
    const std::size_t n = static_cast<std::size_t>(r.NumPlots);
    const std::int32_t m0 = r.NumPoints[0];
    // For example, m0 = 3 gives shots numbered 1, 2, 3 with values 0, 1, 2.
    if (r.Shots.empty()) {
        built.builtShots = true;
        built.shots.resize(static_cast<std::size_t>(m0));
        for (std::int32_t i = 0; i < m0; ++i) {
            built.shots[static_cast<std::size_t>(i)].number = i + 1;
            built.shots[static_cast<std::size_t>(i)].value = i;
        }
    }
    // The built x of a plot is its point index: a plot of 4 points gets 0, 1, 2, 3.
    if (!r.XValues) {
        built.x.resize(n);
        for (std::size_t p = 0; p < n; ++p) {
            built.x[p].resize(static_cast<std::size_t>(r.NumPoints[p]));
            for (std::size_t i = 0; i < built.x[p].size(); ++i)
                built.x[p][i] = static_cast<double>(i);
        }
    }
    // This block reads the x built just above when the request gives none, so it has to run after
    // it; a plot without points keeps the 0.0 that resize gives.
    if (!r.XOffset) {
        built.xOffsets.resize(n);
        for (std::size_t p = 0; p < n; ++p) {
            // A plot without points has no first x to take.
            if (r.NumPoints[p] > 0)
                built.xOffsets[p] = r.XValues ? r.XValues[p][0] : built.x[p][0];
        }
    }
    if (!r.Status) {
        built.status.resize(n);
        for (std::size_t p = 0; p < n; ++p)
            built.status[p].assign(static_cast<std::size_t>(r.NumPoints[p]), POINT_USED);
    }
    // Each plot gets plot 0's point count as its limit, not its own count.
    if (!r.MaxLinePoints)
        built.maxLinePoints.assign(n, m0);
    return built;
}

// A plot's inner rows are freed before the outer arrays through which the loop reaches them. Each
// row is freed only when its outer array is present, and NumPlots and NumSeries bound the loops,
// so they have to match what was allocated.
void FreeHandedOverArrays(const multiplot_parms_struct& r)
{
    for (std::int32_t p = 0; p < r.NumPlots; ++p) {
        if (r.Values && r.Values[p]) {
            for (std::int32_t k = 0; k < r.NumSeries; ++k)
                delete[] r.Values[p][k];
        }
        if (r.Status)
            delete[] r.Status[p];
        if (r.XValues)
            delete[] r.XValues[p];
        if (r.Values)
            delete[] r.Values[p];
    }
    delete[] r.Status;
    delete[] r.XValues;
    delete[] r.Values;
    delete[] r.XOffset;
    delete[] r.NumPoints;
    delete[] r.MaxLinePoints;
    delete[] r.Nominal;
    delete[] r.NumHighStatus;
    delete[] r.PlotStyle;
}

// Overlays ends with exactly one list per plot: extra lists are dropped and missing ones are added
// empty. A count of 0 or less leaves no lists.
void CheckStoredIndexes(MultiplotData& data, std::int32_t plotCount, std::int32_t seriesCount)
{
    const std::size_t plots = static_cast<std::size_t>(std::max(plotCount, 0));
    data.Overlays.resize(plots);
    // For example, with 3 plots a single list of 3 or more entries empties every list.
    const bool misfit = std::any_of(data.Overlays.begin(), data.Overlays.end(), [&](const auto& list) {
        return list.size() >= plots;
    });
    for (std::vector<std::int32_t>& list : data.Overlays) {
        if (misfit)
            list.clear();
        // Entries outside 0 to plotCount - 1 are removed; duplicates and a plot's own index are
        // kept.
        std::erase_if(list, [&](std::int32_t plot) { return plot < 0 || plot >= plotCount; });
    }
    for (single_plot_parms_struct& plot : data.Plots) {
        single_plot_attribute_struct& a = plot.Attributes;
        std::erase_if(a.SelectedSeries, [&](std::int32_t s) { return s < 0 || s >= seriesCount; });
        if (a.SelectedSeries.empty())
            a.SelectedSeries = {0};
        // The valid modes run from 0 to seriesCount + 3; with 4 series a mode of 9 becomes 4, the
        // same value ApplyDefaultAttributes sets.
        if (a.ScaleMode < 0 || a.ScaleMode > seriesCount + 3)
            a.ScaleMode = seriesCount;
    }
}

// For example, stored 12 with 30 plots gives 10, and stored 0, or a plot count of 0, gives 1.
std::int32_t PlotsPerScreen(std::int32_t stored, std::int32_t plotCount)
{
    return std::max(std::min(std::min(stored, plotCount), 10), 1);
}
