/*
 * Checks the plain request and plot structs: their default values, the caps on series and overlay
 * counts, and the world-to-pixel transform. The transform tests pin the order of work: the scaled
 * offset from the plot edge is rounded first, half up, and the integer origin is added after.
 * Every double reaches a pixel through PixelFromDouble, which truncates and clamps to PIXEL_LIMIT,
 * so infinities and NaN never reach an integer conversion.
 */
#include "framework/utils/Mathutils.h"
#include "multiplot/Multiplotdefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MultiplotRequest, DefaultsHoldNoArraysAndTheStatedValues)
{
    const multiplot_parms_struct r;
    EXPECT_EQ(r.NumPlots, 0);
    EXPECT_EQ(r.NumSeries, 0);
    EXPECT_EQ(r.NumPoints, nullptr);
    EXPECT_EQ(r.MaxLinePoints, nullptr);
    EXPECT_EQ(r.XValues, nullptr);
    EXPECT_EQ(r.Values, nullptr);
    EXPECT_EQ(r.Status, nullptr);
    EXPECT_EQ(r.XOffset, nullptr);
    EXPECT_EQ(r.OpenCounter, nullptr);
    EXPECT_FALSE(r.OwnsData);
    EXPECT_EQ(r.SixDecimalPlot, -1);
    EXPECT_EQ(r.AuxPanelAlign, 2);
    EXPECT_EQ(r.AuxPanelHeight, 200);
    EXPECT_EQ(r.AuxPanelWidth, 200);
    for (char c : r.HotKeys)
        EXPECT_EQ(c, '\0');

    const MultiplotData data;
    EXPECT_TRUE(data.OwnsData);
    const single_plot_attribute_struct a;
    EXPECT_EQ(a.ScaleMode, 0);
    EXPECT_EQ(a.Reserved, -1);
    const plot_transform_struct t;
    EXPECT_EQ(t.XScale, 1.0);
    EXPECT_EQ(t.YScale, 1.0);
    EXPECT_EQ(t.PlotWidth, 0.0);
}

TEST(MultiplotRequest, ClampCountsLimitsSeriesAndOverlays)
{
    struct Case {
        std::int32_t selected, overlays, wantSelected, wantOverlays;
    };
    // Selections above 10 series and 50 overlays are cut to those caps; counts at or below them
    // are kept.
    for (const Case& c : {Case{12, 70, 10, 50}, Case{3, 4, 3, 4}, Case{10, 50, 10, 50}}) {
        single_plot_attribute_struct a;
        a.NumSelected = c.selected;
        a.NumOverlays = c.overlays;
        a.ClampCounts();
        EXPECT_EQ(a.SeriesCount(), c.wantSelected);
        EXPECT_EQ(a.OverlayCount(), c.wantOverlays);
    }
    single_plot_attribute_struct a;
    a.SelectedSeries = {0, 2};
    a.OverlayPlots = {5};
    // UpdateCounts takes the counts from the sizes of the index lists.
    a.UpdateCounts();
    EXPECT_EQ(a.SeriesCount(), 2);
    EXPECT_EQ(a.OverlayCount(), 1);
}

TEST(PlotTransform, WorldToPixelRoundsHalvesUpBeforeTheOrigin)
{
    plot_transform_struct t;
    t.MarginLeft = 15;
    t.MarginTop = 20;
    t.PlotHeight = 100.0;
    t.XLeft = 10.0;
    t.YBottom = -1.0;
    t.XScale = 2.0;
    t.YScale = 50.0;
    t.XOrigin = 7;
    t.YOrigin = 3;
    // For x, 15 + (10 - 10) * 2 = 15, plus XOrigin 7 gives 22. For y, 20 + 100 - (-1 - -1) * 50 =
    // 120, plus YOrigin 3 gives 123, so larger world y gives smaller pixel y.
    EXPECT_EQ(TransformWorldToPixel(t, 10.0, -1.0), (plot_pixel_struct{22, 123}));
    EXPECT_EQ(TransformWorldToPixel(t, 11.25, 1.0), (plot_pixel_struct{25, 23}));  // 17.5 -> 18
    EXPECT_EQ(TransformWorldToPixel(t, 2.25, -0.75), (plot_pixel_struct{7, 111})); // -0.5 -> 0, 107.5 -> 108
    EXPECT_DOUBLE_EQ(TransformPixelToWorldX(t, 22), 10.0);
    // Going back, (32 - 15 - 7) / 2 + 10 = 15.
    EXPECT_DOUBLE_EQ(TransformPixelToWorldX(t, 32), 15.0);
}

TEST(PlotTransform, PixelsAreClampedBeforeTheyBecomeIntegers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        std::int32_t want;
    };
    const std::int32_t limit = static_cast<std::int32_t>(PIXEL_LIMIT);
    // Finite values truncate toward zero, and values past the limit or infinite clamp to it. NaN
    // lands on the negative limit, and 4e9 shows the limit lies below that value.
    for (const Case& c : {Case{12.9, 12}, Case{-3.0, -3}, Case{1e300, limit}, Case{-1e300, -limit}, Case{inf, limit},
                          Case{-inf, -limit}, Case{nan, -limit}, Case{4e9, limit}})
        EXPECT_EQ(PixelFromDouble(c.value), c.want) << c.value;

    // The rounding of every series point is RoundToInteger's, kept to the range.
    for (double v : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, -2.5, 2.4999999, -0.3, 7.0, -7.0, 1e7 + 0.5, -1e7 - 0.5,
                     16777215.5, -16777215.7, 3e7, -3e7, inf, -inf, nan})
        EXPECT_EQ(RoundedPixel(v), PixelFromDouble(RoundToInteger(v))) << v;

    plot_transform_struct t;
    // A scale of 1e300 turns a y of 1e10 into infinity, so y clamps to -limit, and the NaN x
    // clamps the same way.
    t.YScale = 1e300;
    t.PlotHeight = 50;
    const plot_pixel_struct p = TransformWorldToPixel(t, nan, 1e10);
    EXPECT_EQ(p.x, -limit);
    EXPECT_EQ(p.y, -limit);
}

} // namespace
