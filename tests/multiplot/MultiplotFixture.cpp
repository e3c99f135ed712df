/*
 * Builds the arrays and requests that Multiplot window tests open. The constructor fills each
 * plot's x values, series values and status, then keeps raw pointer tables into those vectors.
 * Request and RequestWithArrays hand those tables out, so a request is valid only while its
 * fixture lives and its vectors are not resized. PickComparisonRequest starts from Request, while
 * HandedOverRequest makes its own new[] arrays instead. ShowMultiplot creates a window,
 * initialises it from a request, shows it and waits for its first events.
 */
#include "tests/multiplot/MultiplotFixture.h"

#include "multiplot/Multiplot.h"

#include <QTest>

namespace TestSupport {

MultiplotFixture::MultiplotFixture(const std::vector<std::int32_t>& points, std::int32_t series) : numPoints(points)
{
    const std::size_t plots = points.size();
    x.resize(plots);
    values.resize(plots);
    status.resize(plots);
    // Sized before the loop so each inner pointer vector stays in place while later plots are
    // filled; valuePointers_ keeps the data() address of each one.
    seriesPointers_.resize(plots);
    for (std::size_t p = 0; p < plots; ++p) {
        const std::size_t m = static_cast<std::size_t>(points[p]);
        x[p].resize(m);
        // Every point starts as POINT_USED, so no point is rejected unless a test changes its
        // status.
        status[p].assign(m, POINT_USED);
        values[p].resize(static_cast<std::size_t>(series));
        // x runs 10, 11, ... in every plot, so point 3 lies at x = 13.
        for (std::size_t i = 0; i < m; ++i)
            x[p][i] = 10.0 + static_cast<double>(i);
        for (std::size_t k = 0; k < values[p].size(); ++k) {
            values[p][k].resize(m);
            // Example: plot p = 1, series k = 2, point i = 9 gives 200 + 20 + 2 = 222; the i % 7
            // term repeats every seven points.
            for (std::size_t i = 0; i < m; ++i)
                values[p][k][i] = 100.0 * static_cast<double>(p + 1) + 10.0 * static_cast<double>(k) + static_cast<double>(i % 7);
            // Taken after the series has its full length, so the pointer stays valid as long as
            // that vector is not resized.
            seriesPointers_[p].push_back(values[p][k].data());
        }
        xPointers_.push_back(x[p].data());
        // Taken only after every series of the plot has been pushed, since a later push_back could
        // move the pointer array.
        valuePointers_.push_back(seriesPointers_[p].data());
        statusPointers_.push_back(status[p].data());
    }
}

multiplot_parms_struct MultiplotFixture::Request(const std::string& settingsPath)
{
    multiplot_parms_struct r;
    r.Title = "First Break Picks: line7";
    r.NumPlots = static_cast<std::int32_t>(numPoints.size());
    // Every plot has the same number of series, so the first plot's count serves; with no plots it
    // is 0.
    r.NumSeries = static_cast<std::int32_t>(values.empty() ? 0 : values[0].size());
    r.NumPoints = numPoints.data();
    // The request only points into the fixture; XValues and Status are left unset here.
    r.Values = valuePointers_.data();
    for (std::int32_t p = 0; p < r.NumPlots; ++p)
        r.PlotNames.push_back("Plot " + std::to_string(p + 1));
    for (std::int32_t k = 0; k < r.NumSeries; ++k)
        r.SeriesNames.push_back("Series " + std::to_string(k + 1));
    // The first plot's point count; an empty fixture gives 0.
    r.ZoomPoints = numPoints.empty() ? 0 : numPoints[0];
    r.SharedXAxis = true;
    r.NumVizPlots = 3;
    r.SettingsPath = settingsPath;
    return r;
}

multiplot_parms_struct MultiplotFixture::RequestWithArrays(const std::string& settingsPath)
{
    multiplot_parms_struct r = Request(settingsPath);
    r.XValues = xPointers_.data();
    r.Status = statusPointers_.data();
    return r;
}

// Reads numPoints[0], so the fixture needs at least one plot; the plot names are set to three
// entries whatever NumPlots is.
multiplot_parms_struct PickComparisonRequest(MultiplotFixture& fixture, const std::string& settingsPath,
                                             std::int32_t* openCounter)
{
    multiplot_parms_struct r = fixture.Request(settingsPath);
    r.PlotNames = {"Computed Pick", "Imported Pick", "Computed - Imported"};
    r.SeriesNames = {"Pick Time (ms)"};
    r.Shots.resize(1);
    // Shot i gets number 1001 + i and value i, so point 4 gives shot 1005.
    for (std::int32_t i = 0; i < fixture.numPoints[0]; ++i) {
        shot_summary_struct shot;
        shot.number = 1001 + i;
        shot.value = i;
        r.Shots[0].push_back(shot);
    }
    r.OpenCounter = openCounter;
    return r;
}

// Every array comes from new[] and nothing here frees them; OwnsData marks the request as handing
// them over.
multiplot_parms_struct HandedOverRequest(std::int32_t plots, const std::string& settingsPath)
{
    constexpr std::int32_t m = 5;
    multiplot_parms_struct r;
    r.Title = "Handed over";
    r.NumPlots = plots;
    r.NumSeries = 1;
    r.NumPoints = new std::int32_t[plots];
    r.XValues = new double*[plots];
    r.Values = new double**[plots];
    r.Status = new std::int32_t*[plots];
    r.XOffset = new double[plots];
    r.Nominal = new double[plots];
    for (std::int32_t p = 0; p < plots; ++p) {
        r.NumPoints[p] = m;
        r.XValues[p] = new double[m];
        r.Status[p] = new std::int32_t[m];
        r.Values[p] = new double*[1];
        r.Values[p][0] = new double[m];
        for (std::int32_t i = 0; i < m; ++i) {
            r.XValues[p][i] = i;
            r.Status[p][i] = POINT_USED;
            // Point i has x = i and value i * i, so point 3 is (3, 9).
            r.Values[p][0][i] = i * i;
        }
        r.XOffset[p] = 0.0;
        r.Nominal[p] = 2.0;
        r.PlotNames.push_back("Handed " + std::to_string(p));
    }
    r.SeriesNames = {"Value"};
    r.OwnsData = true;
    r.SharedXAxis = true;
    r.SettingsPath = settingsPath;
    return r;
}

std::unique_ptr<TMultiplot> ShowMultiplot(const multiplot_parms_struct& request)
{
    auto window = std::make_unique<TMultiplot>(nullptr);
    window->Initialise(request);
    window->show();
    // qWait processes the window's events for 100 ms before the caller inspects it.
    QTest::qWait(100);
    return window;
}

} // namespace TestSupport
