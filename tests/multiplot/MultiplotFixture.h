// Hand-built requests for Multiplot windows: plots of one or more series whose arrays live in the
// fixture (the caller keeps them), as the pick comparison hands them over.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

class TMultiplot;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class MultiplotFixture {
public:
    // plots plots of series series each; plot p has points[p] points, with x = 10 + i and series k
    // of plot p at 100 * (p + 1) + 10 * k + (i % 7).
    MultiplotFixture(const std::vector<std::int32_t>& points, std::int32_t series);

    // A request over the arrays, with no x values, status or x offsets given, names "Plot 1" ...
    // and "Series 1" ..., and its settings kept in settingsPath.
    multiplot_parms_struct Request(const std::string& settingsPath);
    // The same request with the fixture's x values and the given status arrays.
    multiplot_parms_struct RequestWithArrays(const std::string& settingsPath);

    std::vector<std::int32_t> numPoints;
    std::vector<std::vector<double>> x;
    std::vector<std::vector<std::vector<double>>> values; // [p][k][i]
    std::vector<std::vector<std::int32_t>> status;

private:
    std::vector<double*> xPointers_;
    std::vector<std::vector<double*>> seriesPointers_;
    std::vector<double**> valuePointers_;
    std::vector<std::int32_t*> statusPointers_;
};

// A pick comparison's request over the fixture's first three plots: "Computed Pick", "Imported
// Pick" and "Computed - Imported" with the one series "Pick Time (ms)" and a shared list of one
// shot summary per point of plot 0, numbered from 1001 at x = 0, 1, ...
multiplot_parms_struct PickComparisonRequest(MultiplotFixture& fixture, const std::string& settingsPath,
                                             std::int32_t* openCounter = nullptr);

// A request that hands its own new[] arrays over (OwnsData): plots of 5 points and one series.
multiplot_parms_struct HandedOverRequest(std::int32_t plots, const std::string& settingsPath);

// A window without an owner set up from the request, shown, after its first events.
std::unique_ptr<TMultiplot> ShowMultiplot(const multiplot_parms_struct& request);

} // namespace TestSupport
