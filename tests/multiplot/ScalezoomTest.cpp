#include "multiplot/Scalezoom.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

constexpr std::int32_t SERIES = 2; // modes: 0, 1 series, 2 Fit, 3 Min/max, 4 Mean, 5 Nominal

TEST(ScaleBlock, ApplyReadsTheInputsOfItsModeOnly)
{
    const scale_block_struct stored{2, -1000.0f, 1000.0f, 100.0f, 50.0f, 7};
    struct Case {
        std::int32_t mode;
        scale_texts_struct texts;
        scale_block_struct expected;
        scale_texts_struct shown;
    };
    const Case cases[] = {
        {1, {"9", "9", "9"}, {1, -1000.0f, 1000.0f, 100.0f, 50.0f, 7}, {"9", "9", "9"}},
        {3, {"-2.5", "7", "x"}, {3, -2.5f, 7.0f, 100.0f, 50.0f, 7}, {"-2.5", "7", "x"}},
        // A minimum above the maximum is swapped, and the edits show the swap.
        {3, {"5", "1", ""}, {3, 1.0f, 5.0f, 100.0f, 50.0f, 7}, {"1", "5", ""}},
        // The leading number of a text; none reads as 0.
        {3, {"1.5abc", "abc", ""}, {3, 0.0f, 1.5f, 100.0f, 50.0f, 7}, {"0", "1.5", ""}},
        {4, {"", "", " 12.5 m"}, {4, -1000.0f, 1000.0f, 12.5f, 50.0f, 7}, {"", "", " 12.5 m"}},
        {5, {"", "", "3"}, {5, -1000.0f, 1000.0f, 100.0f, 3.0f, 7}, {"", "", "3"}},
        // Beyond a float's range the value is kept to it rather than becoming infinite.
        {4, {"", "", "1e40"}, {4, -1000.0f, 1000.0f, FLT_MAX, 50.0f, 7}, {"", "", "1e40"}},
    };
    for (const Case& c : cases) {
        scale_texts_struct texts = c.texts;
        const scale_block_struct b = AppliedScaleBlock(stored, c.mode, SERIES, texts);
        EXPECT_EQ(b.mode, c.expected.mode);
        EXPECT_EQ(b.min, c.expected.min) << c.mode << " " << c.texts.min;
        EXPECT_EQ(b.max, c.expected.max) << c.mode << " " << c.texts.max;
        EXPECT_EQ(b.meanRange, c.expected.meanRange) << c.mode;
        EXPECT_EQ(b.nominalRange, c.expected.nominalRange) << c.mode;
        EXPECT_EQ(b.reserved, 7);
        EXPECT_EQ(texts.min, c.shown.min);
        EXPECT_EQ(texts.max, c.shown.max);
    }
}

TEST(ScaleBlock, ValuesShowFifteenDigitsOfTheFloat)
{
    EXPECT_EQ(ScaleValueText(0.1f), "0.100000001490116");
    EXPECT_EQ(ScaleValueText(5.0f), "5");
    EXPECT_EQ(ScaleValueText(-1000.0f), "-1000");
}

TEST(ScaleBlock, CopiesTheSixFieldsOnly)
{
    single_plot_attribute_struct a;
    a.SelectedSeries = {1};
    SetScaleBlock(a, {4, 1.0f, 2.0f, 3.0f, 4.0f, 5});
    const scale_block_struct b = ScaleBlockOf(a);
    EXPECT_EQ(b.mode, 4);
    EXPECT_EQ(b.nominalRange, 4.0f);
    EXPECT_EQ(b.reserved, 5);
    EXPECT_EQ(a.SelectedSeries, std::vector<std::int32_t>{1});
}

struct StepCase {
    std::int32_t code;
    axis_ranges_struct before;
    double last;
    axis_ranges_struct after;
};

void ExpectRanges(const axis_ranges_struct& got, const axis_ranges_struct& want, const std::string& what)
{
    EXPECT_DOUBLE_EQ(got.left, want.left) << what;
    EXPECT_DOUBLE_EQ(got.right, want.right) << what;
    EXPECT_DOUBLE_EQ(got.top, want.top) << what;
    EXPECT_DOUBLE_EQ(got.bottom, want.bottom) << what;
    EXPECT_EQ(got.xZoomed, want.xZoomed) << what;
    EXPECT_EQ(got.yZoomed, want.yZoomed) << what;
}

TEST(AxisZoom, ButtonStepsZoomAndPan)
{
    const StepCase cases[] = {
        // In by 1/8 at each end, out by 1/4.
        {ZOOM_IN_Y, {0, 80, 100, 20, false, false}, 80, {0, 80, 90, 30, false, true}},
        {ZOOM_OUT_Y, {0, 80, 100, 20, false, false}, 80, {0, 80, 120, 0, false, true}},
        {ZOOM_IN_X, {0, 80, 100, 20, false, false}, 80, {10, 70, 100, 20, true, false}},
        {ZOOM_IN_XY, {0, 80, 100, 20, false, false}, 80, {10, 70, 90, 30, true, true}},
        // A range of 8 units or less stays, but the plot counts as x-zoomed.
        {ZOOM_IN_X, {2, 10, 1, 0, false, false}, 80, {2, 10, 1, 0, true, false}},
        // Out in x stops at 0 and at the last x; both reached ends the x zoom.
        {ZOOM_OUT_X, {10, 70, 1, 0, true, false}, 80, {0, 80, 1, 0, false, false}},
        {ZOOM_OUT_X, {30, 50, 1, 0, true, false}, 100, {25, 55, 1, 0, true, false}},
        {ZOOM_OUT_XY, {10, 70, 100, 20, true, false}, 75, {0, 75, 120, 0, false, true}},
        // Pans move by 1/50 of the range and stop exactly at the last x and at 0.
        {PAN_UP, {0, 80, 100, 50, false, false}, 80, {0, 80, 101, 51, false, true}},
        {PAN_DOWN, {0, 80, 100, 50, false, false}, 80, {0, 80, 99, 49, false, true}},
        {PAN_RIGHT, {0, 50, 1, 0, false, false}, 51, {1, 51, 1, 0, true, false}},
        {PAN_RIGHT, {0, 50, 1, 0, false, false}, 50.5, {0.5, 50.5, 1, 0, true, false}},
        {PAN_RIGHT, {1, 51, 1, 0, false, false}, 51, {1, 51, 1, 0, false, false}},
        {PAN_LEFT, {0.5, 50.5, 1, 0, true, false}, 60, {0, 50, 1, 0, true, false}},
        {PAN_LEFT, {0, 50, 1, 0, false, false}, 60, {0, 50, 1, 0, false, false}},
        // A step that would leave the finite numbers is not taken.
        {ZOOM_OUT_Y, {0, 80, 1e308, -1e308, false, false}, 80, {0, 80, 1e308, -1e308, false, false}},
    };
    for (const StepCase& c : cases) {
        axis_ranges_struct r = c.before;
        ZoomStepRanges(r, c.code, c.last);
        ExpectRanges(r, c.after, "code " + std::to_string(c.code) + " from " + std::to_string(c.before.left));
    }
}

TEST(AxisZoom, WheelZoomsAboutThePointer)
{
    struct Case {
        std::int32_t code;
        double fx, fy;
        axis_ranges_struct before;
        bool changed;
        axis_ranges_struct after;
    };
    const Case cases[] = {
        {ZOOM_IN_X, 0.5, 0.5, {0, 80, 100, 20, false, false}, true, {10, 70, 100, 20, true, false}},
        {ZOOM_IN_XY, 0.0, 0.0, {0, 80, 100, 20, false, false}, true, {0, 60, 100, 40, true, true}},
        {ZOOM_IN_Y, 0.5, 1.0, {0, 80, 100, 20, false, false}, true, {0, 80, 80, 20, false, true}},
        {ZOOM_OUT_Y, 0.5, 0.0, {0, 80, 90, 30, false, false}, true, {0, 80, 90, 10, false, true}},
        // Out in x, or in both, does nothing at all on a plot that is not x-zoomed.
        {ZOOM_OUT_X, 0.5, 0.5, {0, 80, 100, 20, false, false}, false, {0, 80, 100, 20, false, false}},
        {ZOOM_OUT_XY, 0.5, 0.5, {0, 80, 100, 20, false, true}, false, {0, 80, 100, 20, false, true}},
        // Out in x widens to 4/3, kept within 0 and the full span; both ends reached ends the zoom.
        {ZOOM_OUT_X, 0.25, 0.5, {10, 70, 1, 0, true, false}, true, {5, 80, 1, 0, true, false}},
        {ZOOM_OUT_X, 0.5, 0.5, {2, 78, 1, 0, true, false}, true, {0, 80, 1, 0, false, false}},
    };
    for (const Case& c : cases) {
        axis_ranges_struct r = c.before;
        EXPECT_EQ(WheelZoomRanges(r, c.code, c.fx, c.fy, 80.0), c.changed) << c.code;
        ExpectRanges(r, c.after, "wheel code " + std::to_string(c.code));
    }

    // The world point under the pointer stays under it.
    axis_ranges_struct r{100, 300, 50, -50, true, true};
    const auto under = [](const axis_ranges_struct& a, double fx, double fy) {
        return std::pair{a.left + fx * (a.right - a.left), a.top - fy * (a.top - a.bottom)};
    };
    const auto before = under(r, 0.3, 0.8);
    WheelZoomRanges(r, ZOOM_IN_XY, 0.3, 0.8, 1000.0);
    EXPECT_NEAR(under(r, 0.3, 0.8).first, before.first, 1e-9);
    EXPECT_NEAR(under(r, 0.3, 0.8).second, before.second, 1e-9);
    WheelZoomRanges(r, ZOOM_OUT_XY, 0.3, 0.8, 1000.0);
    EXPECT_NEAR(under(r, 0.3, 0.8).first, before.first, 1e-9);
    EXPECT_NEAR(r.right - r.left, 200.0, 1e-9);
}

TEST(AxisZoom, AZoomWindowTakesTheBandsRanges)
{
    const band_corner_struct press{150, 30, 40.0, 8.0};
    const band_corner_struct release{50, 100, 10.0, 2.0};
    EXPECT_TRUE(ZoomWindowLargeEnough(press, release));
    EXPECT_FALSE(ZoomWindowLargeEnough(press, {140, 100, 0, 0}));
    EXPECT_FALSE(ZoomWindowLargeEnough(press, {50, 40, 0, 0}));
    EXPECT_TRUE(ZoomWindowLargeEnough(press, {139, 41, 0, 0}));

    axis_ranges_struct r{0, 100, 10, 0, false, false};
    ASSERT_TRUE(ZoomWindowRanges(r, press, release));
    ExpectRanges(r, {10, 40, 8, 2, true, true}, "band");
    // Equal world values give no range.
    axis_ranges_struct same{0, 100, 10, 0, false, false};
    EXPECT_FALSE(ZoomWindowRanges(same, press, {50, 100, 40.0, 2.0}));
    EXPECT_FALSE(same.xZoomed);
}

TEST(ImageZoom, TheLimitNeverNarrowsThePlots)
{
    EXPECT_EQ(ImageZoomLimit(300, 995), 1500);
    EXPECT_EQ(ImageZoomLimit(1000000, 995), 32767);
    EXPECT_EQ(ImageZoomLimit(INT_MAX, 995), 32767);
    // Few points, none or a negative count: never below the unzoomed width.
    EXPECT_EQ(ImageZoomLimit(100, 995), 995);
    EXPECT_EQ(ImageZoomLimit(0, 995), 995);
    EXPECT_EQ(ImageZoomLimit(-5, 995), 995);
}

TEST(ImageZoom, WidthsAndScrollPositions)
{
    const image_width_struct wider = ZoomedInWidth(995, 2.0, 5000);
    EXPECT_EQ(wider.width, 1990);
    EXPECT_FALSE(wider.limited);
    const image_width_struct capped = ZoomedInWidth(995, 2.0, 1500);
    EXPECT_EQ(capped.width, 1500);
    EXPECT_TRUE(capped.limited);
    // A factor that would overflow a width stops at the limit.
    EXPECT_EQ(ZoomedInWidth(30000, 10.0, 32767).width, 32767);
    EXPECT_EQ(ZoomedInWidth(1000, 1e300, 32767).width, 32767);

    const image_width_struct back = ZoomedOutWidth(1500, 2.0, 995);
    EXPECT_EQ(back.width, 995);
    EXPECT_TRUE(back.limited);
    const image_width_struct half = ZoomedOutWidth(3980, 2.0, 995);
    EXPECT_EQ(half.width, 1990);
    EXPECT_FALSE(half.limited);

    EXPECT_EQ(ScrollAfterZoomIn(100, 2.0, 1000, 15), 692);
    EXPECT_EQ(ScrollAfterZoomOut(692, 2.0, 1000, 15), -146);
    EXPECT_EQ(ScrollAfterZoomOut(2000, 2.5, 1000, 15), 406);
}

TEST(ImageZoom, TheFactorIsFlooredToOneDecimalAndKeptSane)
{
    struct Case {
        const char* text;
        bool taken;
        double factor;
    };
    const Case cases[] = {
        {"2.57", true, 2.5}, {"1.99", true, 1.9}, {"2.3", true, 2.3}, {" 3 ", true, 3.0},
        {"1.1", true, 1.1},  {"10", true, 10.0},  {"10.09", true, 10.0},
        // No number, 0, a factor whose floor is 1 or less, or above 10: the old factor stays.
        {"", false, 2.0},    {"abc", false, 2.0}, {"0", false, 2.0},     {"0.05", false, 2.0},
        {"1.0", false, 2.0}, {"1.09", false, 2.0}, {"-3", false, 2.0},  {"10.1", false, 2.0},
        {"50", false, 2.0},  {"1e300", false, 2.0},
    };
    for (const Case& c : cases) {
        double factor = 2.0;
        EXPECT_EQ(ZoomFactorFromText(c.text, factor), c.taken) << c.text;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.text;
    }
}

} // namespace
