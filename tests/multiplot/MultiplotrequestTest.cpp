/*
 * Tests the checks applied to a multiplot request before it is shown. RequestProblem returns an
 * empty string for a usable request and a message otherwise, and BuildMissingInputs makes the x
 * values, status, offsets, line lengths and shots a caller left out. The tests also cover
 * FreeHandedOverArrays, CheckStoredIndexes (which drops saved series and overlay indexes the data
 * cannot hold) and PlotsPerScreen. The fixture gives three plots of 4, 0 and 3 points; Request
 * leaves the optional arrays out and RequestWithArrays supplies them.
 */
#include "multiplot/Multiplotrequest.h"

#include "tests/multiplot/MultiplotFixture.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::MultiplotFixture;

TEST(MultiplotRequestRules, RequestsOutsideTheWindowsLimitsAreRefused)
{
    MultiplotFixture fixture({4, 0, 3}, 2);
    EXPECT_EQ(RequestProblem(fixture.Request("")), "");
    EXPECT_EQ(RequestProblem(fixture.RequestWithArrays("")), "");

    struct Case {
        const char* what;
        void (*spoil)(multiplot_parms_struct&);
    };
    // Each entry breaks one rule: plot count 1 to MULTIPLOT_MAX_PLOTS, series count 1 to 10,
    // counts and values present, a name per plot and per series, one shot list per plot when the x
    // axis is not shared, and no negative counts.
    const Case cases[] = {
        {"no plots", [](multiplot_parms_struct& r) { r.NumPlots = 0; }},
        {"too many plots", [](multiplot_parms_struct& r) { r.NumPlots = MULTIPLOT_MAX_PLOTS + 1; }},
        {"no series", [](multiplot_parms_struct& r) { r.NumSeries = 0; }},
        {"eleven series", [](multiplot_parms_struct& r) { r.NumSeries = 11; }},
        {"no counts", [](multiplot_parms_struct& r) { r.NumPoints = nullptr; }},
        {"no values", [](multiplot_parms_struct& r) { r.Values = nullptr; }},
        {"a missing name", [](multiplot_parms_struct& r) { r.PlotNames.pop_back(); }},
        {"a missing series name", [](multiplot_parms_struct& r) { r.SeriesNames.pop_back(); }},
        {"too few shot lists", [](multiplot_parms_struct& r) {
             r.SharedXAxis = false;
             r.Shots.resize(2);
         }},
        {"a missing series", [](multiplot_parms_struct& r) { r.Values[2][1] = nullptr; }},
        {"a negative count", [](multiplot_parms_struct& r) { r.NumPoints[1] = -1; }},
    };
    for (const Case& c : cases) {
        // Some spoilers write through the request's pointers, so each case starts from a fresh
        // fixture.
        MultiplotFixture spoilt({4, 0, 3}, 2);
        multiplot_parms_struct r = spoilt.Request("");
        c.spoil(r);
        EXPECT_NE(RequestProblem(r), "") << c.what;
    }
    // A plot without points needs no arrays.
    multiplot_parms_struct empty = fixture.Request("");
    // Plot 1 has 0 points, so its absent values are accepted, while a null series in plot 2 is
    // refused above.
    empty.Values[1] = nullptr;
    EXPECT_EQ(RequestProblem(empty), "");
}

TEST(MultiplotRequestRules, MissingInputsAreBuilt)
{
    MultiplotFixture fixture({4, 0, 3}, 1);
    const multiplot_built_inputs_struct built = BuildMissingInputs(fixture.Request(""));
    ASSERT_EQ(built.x.size(), 3u);
    // Missing x values become the point indexes 0 to 3, and the plot with no points gets none.
    EXPECT_EQ(built.x[0], (std::vector<double>{0, 1, 2, 3}));
    EXPECT_TRUE(built.x[1].empty());
    EXPECT_EQ(built.status[2], (std::vector<std::int32_t>{3, 3, 3}));
    // The first x of each plot, and 0.0 for the plot without points.
    EXPECT_EQ(built.xOffsets, (std::vector<double>{0.0, 0.0, 0.0}));
    // Every plot gets the largest point count, 4.
    EXPECT_EQ(built.maxLinePoints, (std::vector<std::int32_t>{4, 4, 4}));
    ASSERT_TRUE(built.builtShots);
    ASSERT_EQ(built.shots.size(), 4u);
    EXPECT_EQ(built.shots[0].number, 1);
    EXPECT_EQ(built.shots[3].number, 4);
    // There is one shot per point of the longest plot, numbered from 1 with a value equal to its
    // index, so shot 4 has value 3.
    EXPECT_EQ(built.shots[3].value, 3.0);

    const multiplot_built_inputs_struct given = BuildMissingInputs(fixture.RequestWithArrays(""));
    // Given arrays are not rebuilt, and the offsets still come from each plot's first x, here 10.
    EXPECT_TRUE(given.x.empty());
    EXPECT_TRUE(given.status.empty());
    EXPECT_EQ(given.xOffsets, (std::vector<double>{10.0, 0.0, 10.0}));

    MultiplotFixture none({0}, 1);
    const multiplot_built_inputs_struct nothing = BuildMissingInputs(none.Request(""));
    EXPECT_EQ(nothing.xOffsets, (std::vector<double>{0.0}));
    EXPECT_TRUE(nothing.shots.empty());
}

TEST(MultiplotRequestRules, HandedOverArraysAreFreedWhole)
{
    // Run under the address sanitizer: every array freed once, FrameOnly left alone.
    multiplot_parms_struct r = TestSupport::HandedOverRequest(3, "");
    bool frameOnly[3] = {true, false, true};
    r.FrameOnly = frameOnly;
    // Plot 1's series and its array are deleted here before the pointer is nulled, so the
    // sanitizer reports no leak when the null entry is skipped.
    delete[] r.Values[1][0];
    delete[] r.Values[1];
    r.Values[1] = nullptr; // a plot whose values are absent
    FreeHandedOverArrays(r);
    EXPECT_TRUE(frameOnly[0]);
}

TEST(MultiplotRequestRules, StoredIndexesOutsideTheWindowAreDropped)
{
    MultiplotData data;
    data.Plots.resize(3);
    data.Plots[0].Attributes.SelectedSeries = {0, 4, 1, -1};
    data.Plots[0].Attributes.ScaleMode = 5; // Nominal +- of two series
    data.Plots[1].Attributes.SelectedSeries = {7};
    data.Plots[1].Attributes.ScaleMode = 6;
    data.Plots[2].Attributes.ScaleMode = -1;
    data.Overlays = {{1, 7}, {-3}, {}};
    // Series 4 and -1 and overlays 7 and -3 are out of range and dropped. Plot 1's only series, 7,
    // goes and its list becomes {0}. Its mode 6 and plot 2's mode -1 become 2, while plot 0 keeps
    // two series and mode 5.
    CheckStoredIndexes(data, 3, 2);
    EXPECT_EQ(data.Plots[0].Attributes.SelectedSeries, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(data.Plots[1].Attributes.SelectedSeries, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(data.Plots[0].Attributes.ScaleMode, 5);
    EXPECT_EQ(data.Plots[1].Attributes.ScaleMode, 2);
    EXPECT_EQ(data.Plots[2].Attributes.ScaleMode, 2);
    EXPECT_EQ(data.Overlays, (std::vector<std::vector<std::int32_t>>{{1}, {}, {}}));

    // These overlay lists fail the check and come back empty, including {0, 1, 2} for plot 0 and
    // {1} for plot 1.
    data.Overlays = {{0, 1, 2}, {1}, {}};
    CheckStoredIndexes(data, 3, 2);
    EXPECT_EQ(data.Overlays, (std::vector<std::vector<std::int32_t>>{{}, {}, {}}));
}

TEST(MultiplotRequestRules, PlotsPerScreen)
{
    struct Case {
        std::int32_t stored, plots, want;
    };
    // The stored count is capped by the plot count and by 10, and 0 or a negative value reads as
    // 1.
    for (const Case& c : {Case{4, 3, 3}, Case{0, 3, 1}, Case{25, 40, 10}, Case{-2, 5, 1}, Case{3, 1, 1}})
        EXPECT_EQ(PlotsPerScreen(c.stored, c.plots), c.want) << c.stored << " " << c.plots;
}

} // namespace
