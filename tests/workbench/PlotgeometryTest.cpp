// The plot's geometry: screens, steps, scales, hit test, zoom, pan and centring.
#include "workbench/Plotgeometry.h"

#include "framework/utils/Numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A visible area of 800 x 600 showing positions 10 .. 41 and 0 .. 575 ms: 25 pixels per trace and
// 1 pixel per ms.
plot_view_struct View()
{
    plot_view_struct view;
    view.width = 800;
    view.height = 600;
    view.xOrigin = 825;
    view.yOrigin = 625;
    view.firstPosition = 10;
    view.lastPosition = 41;
    view.startTime = 0;
    view.endTime = 575;
    view.tracesPerScreen = 31;
    // The expected 25 pixels per trace and 1 pixel per ms fit (800 - 25) / 31 and (600 - 25) /
    // 575, with each origin 25 beyond the size.
    EXPECT_TRUE(SetPlotScales(view));
    return view;
}

TEST(PlotGeometry, TracesPerScreenAndAnnotationStep)
{
    // 2000 pixels at 254 pixels per inch are 20 cm.
    EXPECT_EQ(TracesPerScreen(5.0, 2000, 254), 100);
    EXPECT_EQ(TracesPerScreen(0.5, 2000, 254), 10);
    EXPECT_EQ(TracesPerScreen(5.0, 2000, 0), 0);

    struct Case {
        double pitch;
        int step;
    };
    // Each expected step is 1, 2 or 5 times a power of ten. A pitch of 0 still gives a step of 1.
    for (const Case c : {Case{0.5, 1}, Case{2.25, 5}, Case{5.0, 10}, Case{6.2, 10}, Case{7.4, 20},
                         Case{100.0, 200}, Case{0.0, 1}}) {
        EXPECT_EQ(AnnotationStep(c.pitch), c.step) << c.pitch;
    }
}

TEST(PlotGeometry, LayoutAndTimeWindow)
{
    plot_view_struct view;
    view.firstPosition = -1;
    // 5 traces per cm over 20.16 cm is 100.8, truncated to 100. The last position is the first,
    // -1, plus 100, and each origin is the size plus 25.
    LayoutView(view, 762, 400, 5.0, 96); // 762 pixels at 96 per inch: 20.16 cm
    EXPECT_EQ(view.xOrigin, 787);
    EXPECT_EQ(view.yOrigin, 425);
    EXPECT_EQ(view.tracesPerScreen, 100);
    EXPECT_EQ(view.lastPosition, 99);

    // Windows of 10 ms, 0 ms and more than the record length fall back to the full 3000 ms.
    EXPECT_EQ(PlotTimeWindow(1000, 3000), 1000);
    EXPECT_EQ(PlotTimeWindow(10, 3000), 3000);
    EXPECT_EQ(PlotTimeWindow(0, 3000), 3000);
    EXPECT_EQ(PlotTimeWindow(5000, 3000), 3000);
}

TEST(PlotGeometry, WindowAdjustment)
{
    struct Case {
        double first, last;
        int traces, perScreen;
        double newFirst, newLast;
    };
    for (const Case c : {Case{-5, 95, 500, 100, -1, 100},    // before the first trace
                         Case{450, 520, 500, 70, 431, 501},  // overhang 19 moves left
                         Case{450, 650, 200, 100, 450, 650}, // overhang of a screen or more stays
                         Case{10, 110, 500, 100, 10, 110}}) {
        plot_view_struct view;
        view.firstPosition = c.first;
        view.lastPosition = c.last;
        view.tracesPerScreen = c.perScreen;
        AdjustTraceWindow(view, c.traces);
        EXPECT_EQ(view.firstPosition, c.newFirst) << c.first;
        EXPECT_EQ(view.lastPosition, c.newLast) << c.first;
    }
}

TEST(PlotGeometry, ScalesRefuseWhatCannotBeDrawn)
{
    const plot_view_struct view = View();
    EXPECT_DOUBLE_EQ(view.pixelsPerTrace, 25.0);
    EXPECT_DOUBLE_EQ(view.pixelsPerMs, 1.0);

    plot_view_struct empty = View();
    empty.lastPosition = empty.firstPosition; // zero traces per screen
    EXPECT_FALSE(SetPlotScales(empty));
    // A refused view also has its trace scale reset to 0.
    EXPECT_EQ(empty.pixelsPerTrace, 0.0);
    plot_view_struct instant = View();
    instant.endTime = instant.startTime;
    EXPECT_FALSE(SetPlotScales(instant));
    plot_view_struct narrow = View();
    narrow.width = PLOT_LEFT_MARGIN;
    EXPECT_FALSE(SetPlotScales(narrow));
    plot_view_struct low = View();
    low.height = 10;
    EXPECT_FALSE(SetPlotScales(low));
}

TEST(PlotGeometry, RenderRanges)
{
    // The first range is 100 .. 149, the second is the 50 positions before it, and the third runs
    // from 150 to 179.
    auto ranges = RenderRanges(100, 50, 180);
    EXPECT_EQ(ranges[0].first, 100);
    EXPECT_EQ(ranges[0].last, 149);
    EXPECT_EQ(ranges[1].first, 50);
    EXPECT_EQ(ranges[1].last, 99);
    EXPECT_EQ(ranges[2].first, 150);
    EXPECT_EQ(ranges[2].last, 179);

    // A first position of -1 starts at 0 and ends at 48. Nothing lies before it, so the second
    // range is empty, with last below first.
    ranges = RenderRanges(-1, 50, 180);
    EXPECT_EQ(ranges[0].first, 0);
    EXPECT_EQ(ranges[0].last, 48);
    EXPECT_LT(ranges[1].last, ranges[1].first);
    EXPECT_EQ(ranges[2].first, 49);

    for (const position_range_struct& range : RenderRanges(0, 0, 180))
        EXPECT_LT(range.last, range.first);
}

TEST(PlotGeometry, PixelsAreClampedToTheNeighbourhoodOfThePicture)
{
    plot_view_struct view = View();
    // x(10) is 825 + (10 - 10 + 1) * 25, and y(100) is 625 + 100 * 1.
    EXPECT_EQ(PlotX(view, 10), 850);
    EXPECT_EQ(PlotY(view, 100), 725);
    view.pixelsPerTrace = 1e300;
    // ClampPixel holds values to -limit .. 2 * limit, as the NaN and infinity cases show for a
    // limit of 100. Here the view gives a limit of 2400.
    EXPECT_EQ(PlotX(view, 20), 2 * 2400);
    EXPECT_EQ(PlotX(view, 0), -2400);
    EXPECT_EQ(ClampPixel(std::numeric_limits<double>::quiet_NaN(), 100), -100);
    EXPECT_EQ(ClampPixel(std::numeric_limits<double>::infinity(), 100), 200);
}

TEST(PlotGeometry, WiggleX)
{
    // 102.5 rounds up to 103 and 97.5 rounds up to 98. A NaN amplitude leaves the wiggle at the
    // trace's own x of 100.
    EXPECT_EQ(WiggleX(100, 2.5, false, 75, 125, 2400), 103);  // halves up
    EXPECT_EQ(WiggleX(100, -2.5, false, 75, 125, 2400), 98);
    EXPECT_EQ(WiggleX(100, 1e9, true, 75, 125, 2400), 125);   // held by the neighbours
    EXPECT_EQ(WiggleX(100, -1e9, true, 75, 125, 2400), 75);
    EXPECT_EQ(WiggleX(100, 1e300, false, 75, 125, 2400), 4800);
    EXPECT_EQ(WiggleX(100, std::numeric_limits<double>::quiet_NaN(), false, 75, 125, 2400), 100);
}

TEST(PlotGeometry, SampleStepAndSnapAreRobustToRounding)
{
    // 0.6 / 0.2 is just below 3 in floating point and must still give 3. 5 / 2 truncates to 2, and
    // a zero interval on either side gives 1.
    EXPECT_EQ(SampleStep(4.0, 2.0), 2);
    EXPECT_EQ(SampleStep(0.6, 0.2), 3);
    EXPECT_EQ(SampleStep(5.0, 2.0), 2);
    EXPECT_EQ(SampleStep(0.0, 2.0), 1);
    EXPECT_EQ(SampleStep(4.0, 0.0), 1);

    // The interval snaps down to a multiple of the sample interval, but never below one sample.
    EXPECT_EQ(SnapDisplayInterval(5.0, 2.0), 4.0);
    EXPECT_EQ(SnapDisplayInterval(1.0, 2.0), 2.0);
    EXPECT_EQ(SnapDisplayInterval(0.25, 0.25), 0.25);
    EXPECT_EQ(Utils::FloatToText(SnapDisplayInterval(0.6, 0.2)), "0.6");
}

TEST(PlotGeometry, TimeLineInterval)
{
    EXPECT_EQ(TimeLineInterval(1000, 600), 160);
    EXPECT_EQ(TimeLineInterval(100, 600), 10);
    // A height of 0 gives the same 10 as a height of 600.
    EXPECT_EQ(TimeLineInterval(100, 0), 10);
}

TEST(PlotGeometry, LmoShiftCountsTheMoveoutLessTheOffsetInSamples)
{
    // The moveout and the offset are both times: on 1, 2 and 4 ms data the same times give 1/1,
    // 1/2 and 1/4 of the samples, truncated towards zero.
    const struct {
        double offset, velocity, dtMs;
        int nmoOffsetMs, expected;
    } cases[] = {
        {1000, 2000, 1.0, 100, 400}, {1000, 2000, 2.0, 100, 200}, {1000, 2000, 4.0, 100, 100}, // 500 ms less 100 ms
        {1000, 3000, 1.0, 10, 323},  {1000, 3000, 2.0, 10, 161},  {1000, 3000, 4.0, 10, 80},   // 333.3 ms less 10 ms
        {0, 2000, 1.0, 6, -6},       {0, 2000, 2.0, 6, -3},       {0, 2000, 4.0, 6, -1},       // -1.5 samples
        {1000, 2000, 2.0, -100, 300},                                                           // a negative offset adds
        {1000, 2000, 2.0, 5000, -1000},                                                         // held to the trace
        {1000, 0, 2.0, 100, 0},      {1000, -1500, 2.0, 100, 0},  {1000, 2000, 0.0, 100, 0},   // no division by nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(LmoShift(c.offset, c.velocity, c.dtMs, c.nmoOffsetMs, 1000), c.expected)
            << c.offset << " m, " << c.velocity << " m/s, " << c.dtMs << " ms, " << c.nmoOffsetMs << " ms";
    // 500 ms at 2 ms is 250 samples, held to the 100 passed as the bound. The 5000 ms row above is
    // held to -1000 in the same way.
    EXPECT_EQ(LmoShift(1000, 2000, 2.0, 0, 100), 100); // held to a short trace
}

TEST(PlotGeometry, AutomaticGainStaysFinite)
{
    // The results fit 1000 divided by sum / count: 1000 / (500 / 4) = 8. Zero, subnormal and NaN
    // sums give the third argument instead, or 1 when it is 0.
    EXPECT_DOUBLE_EQ(AutomaticGain(2000, 2, 0), 1.0);
    EXPECT_DOUBLE_EQ(AutomaticGain(500, 4, 0), 8.0);
    EXPECT_DOUBLE_EQ(AutomaticGain(0, 3, 0), 1.0);
    EXPECT_DOUBLE_EQ(AutomaticGain(0, 3, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(AutomaticGain(1e-320, 3, 0), 1.0);
    EXPECT_DOUBLE_EQ(AutomaticGain(std::numeric_limits<double>::quiet_NaN(), 3, 0), 1.0);
}

TEST(PlotGeometry, HitTest)
{
    const plot_view_struct view = View();
    struct Case {
        int x;
        int position;
    };
    // p = trunc((X - 825) / 25 + 10 - 0.5)
    for (const Case c : {Case{825, 9}, Case{837, 9}, Case{838, 10}, Case{900, 12}, Case{0, -23}})
        EXPECT_EQ(TraceAtPixel(view, c.x), c.position) << c.x;
    // y 725 is 100 ms below the origin, which is sample 50 at 2 ms. 726 is 50.5, truncated to 50.
    EXPECT_EQ(SampleAtPixel(view, 725, 2.0), 50);
    EXPECT_EQ(SampleAtPixel(view, 726, 2.0), 50);
    EXPECT_EQ(SampleAtPixel(view, 725, 0.0), std::nullopt);

    // A default view has no scales, so neither hit test gives a result.
    plot_view_struct unscaled;
    EXPECT_EQ(TraceAtPixel(unscaled, 100), std::nullopt);
    EXPECT_EQ(SampleAtPixel(unscaled, 100, 2.0), std::nullopt);
}

TEST(PlotGeometry, MarkerRadius)
{
    // In these cases the radius grows with the trace spacing but stays within 1 .. 3.
    EXPECT_EQ(MarkerRadius(0.5), 1);
    EXPECT_EQ(MarkerRadius(2.5), 1);
    EXPECT_EQ(MarkerRadius(3.0), 2);
    EXPECT_EQ(MarkerRadius(25.0), 3);
}

TEST(PlotGeometry, ZoomWindowIgnoresSmallBands)
{
    plot_view_struct view = View();
    plot_zoom_struct zoom;
    // A band 9 pixels wide, and then one 9 pixels tall, is refused without touching the view or
    // the zoom state.
    EXPECT_FALSE(ZoomWindow(view, zoom, 5.5, 900, 700, 909, 800));
    EXPECT_FALSE(ZoomWindow(view, zoom, 5.5, 900, 700, 1000, 691));
    EXPECT_EQ(view.firstPosition, 10);
    EXPECT_FALSE(zoom.zoomed);
    EXPECT_EQ(zoom.savedPitch, 0);

    // Corners in any order; positions from the old view, without the -1 of x(p).
    ASSERT_TRUE(ZoomWindow(view, zoom, 5.5, 1075, 825, 875, 675));
    EXPECT_DOUBLE_EQ(view.firstPosition, 12);
    EXPECT_DOUBLE_EQ(view.lastPosition, 20);
    EXPECT_DOUBLE_EQ(view.startTime, 50);
    EXPECT_DOUBLE_EQ(view.endTime, 200);
}

TEST(PlotGeometry, ZoomTwiceThenExtents)
{
    plot_view_struct view = View();
    plot_zoom_struct zoom;
    ASSERT_TRUE(ZoomWindow(view, zoom, 5.5, 875, 675, 1075, 825));
    ASSERT_TRUE(SetPlotScales(view));
    ASSERT_TRUE(ZoomWindow(view, zoom, 3.0, 850, 650, 1000, 800)); // the pitch of the first zoom stays
    // The first zoom's pitch of 5.5 is kept as 5, and the second zoom does not replace it.
    EXPECT_EQ(zoom.savedPitch, 5);

    double pitch = 3.0;
    // ZoomExtents restores the saved pitch into the caller's variable, shows the whole 1500 ms,
    // and lays out 800 pixels at 96 per inch again.
    ASSERT_TRUE(ZoomExtents(view, zoom, 96, 1500, pitch));
    EXPECT_EQ(pitch, 5.0);
    EXPECT_FALSE(zoom.zoomed);
    EXPECT_EQ(view.startTime, 0);
    EXPECT_EQ(view.endTime, 1500);
    EXPECT_EQ(view.tracesPerScreen, TracesPerScreen(5.0, 800, 96));
    EXPECT_EQ(view.lastPosition - view.firstPosition, view.tracesPerScreen);

    plot_zoom_struct fine;
    plot_view_struct other = View();
    ASSERT_TRUE(ZoomWindow(other, fine, 0.9, 875, 675, 1075, 825));
    // A pitch of 0.9 is saved as 0. With nothing saved, ZoomExtents refuses and leaves the view as
    // it was.
    EXPECT_EQ(fine.savedPitch, 0);
    const plot_view_struct before = other;
    EXPECT_FALSE(ZoomExtents(other, fine, 96, 1500, pitch));
    EXPECT_EQ(other.firstPosition, before.firstPosition);
    EXPECT_EQ(other.endTime, before.endTime);
}

TEST(PlotGeometry, PanCommitsWhatThePictureMoved)
{
    plot_view_struct view = View();
    // Offsets are measured from (-width, -height). A further 800 pixels to the left at 25 pixels
    // per trace moves both ends 32 positions on.
    PanView(view, -2 * view.width, -view.height); // dragged one visible width to the left
    EXPECT_DOUBLE_EQ(view.firstPosition, 10 + 800 / 25.0);
    EXPECT_DOUBLE_EQ(view.lastPosition, 41 + 800 / 25.0);
    EXPECT_DOUBLE_EQ(view.startTime, 0);

    plot_view_struct down = View();
    // 100 pixels at 1 pixel per ms moves both times 100 ms earlier.
    PanView(down, -down.width, -down.height + 100); // dragged 100 pixels down
    EXPECT_DOUBLE_EQ(down.startTime, -100);
    EXPECT_DOUBLE_EQ(down.endTime, 475);
}

TEST(PlotGeometry, TypedTraceNumbers)
{
    struct Case {
        const char* text;
        int number;
    };
    // Leading spaces are skipped and digits are read up to the first other character. Text with no
    // number and negative numbers give 0, and overflow is held to the largest int.
    for (const Case c : {Case{"12", 12}, Case{" 7abc", 7}, Case{"abc", 0}, Case{"", 0}, Case{"-5", 0},
                         Case{"-99999999999", 0}, Case{"99999999999", 2147483647}})
        EXPECT_EQ(TypedTraceNumber(c.text), c.number) << c.text;
}

TEST(PlotGeometry, Centring)
{
    plot_view_struct view;
    view.tracesPerScreen = 100;
    // 100 per screen puts 500 at the centre of 449 .. 549. Centring on 10 would start before 0, so
    // that window is held to 0 .. 100.
    CentreOnTrace(view, 500);
    EXPECT_EQ(view.firstPosition, 449);
    EXPECT_EQ(view.lastPosition, 549);
    CentreOnTrace(view, 10);
    EXPECT_EQ(view.firstPosition, 0);
    EXPECT_EQ(view.lastPosition, 100);

    view.firstPosition = 100;
    view.lastPosition = 151;
    // The window keeps its old centre of 125.5 while narrowing to 41 traces.
    CentreWindow(view, 41);
    EXPECT_EQ(view.tracesPerScreen, 41);
    EXPECT_EQ(view.firstPosition, 105);
    EXPECT_EQ(view.lastPosition, 145);
}

} // namespace
