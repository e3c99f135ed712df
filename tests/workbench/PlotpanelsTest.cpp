// The rules of the plot's parameter panels: limits, up-down steps and the gain text.
#include "workbench/Plotpanels.h"

#include "framework/utils/Numbertext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlotPanels, DisplayLimits)
{
    // Traces per cm are held to 0.5 .. 100, and traces per page to 1 .. 4000.
    EXPECT_EQ(Utils::FormatFloat("0.0", ClampTracesPerCm(200)), "100.0");
    EXPECT_EQ(ClampTracesPerCm(0.1), 0.5);
    EXPECT_EQ(ClampTracesPerCm(7.3), 7.3);
    EXPECT_EQ(ClampTracesPerPage(0), 1);
    EXPECT_EQ(ClampTracesPerPage(-3), 1);
    EXPECT_EQ(ClampTracesPerPage(4001), 4000);
    // The record length to plot has a floor of 10 and is capped at the file's length, unless that
    // length is 0.
    EXPECT_EQ(ClampRecLenPlot(5, 3000), 10);
    EXPECT_EQ(ClampRecLenPlot(5000, 3000), 3000);
    EXPECT_EQ(ClampRecLenPlot(1200, 3000), 1200);
    EXPECT_EQ(ClampRecLenPlot(8000, 0), 8000); // no file: only the floor
}

TEST(PlotPanels, UpDownSteps)
{
    // Gain steps by a factor of 1.25: 0.8 * 1.25 = 1.0.
    EXPECT_DOUBLE_EQ(StepGain(0.8, +1), 1.0);
    EXPECT_DOUBLE_EQ(StepGain(1.0, -1), 0.8);
    EXPECT_DOUBLE_EQ(StepTracesPerCm(10, +1), 11);
    EXPECT_DOUBLE_EQ(StepTracesPerCm(11, -1), 10);
    // From 95 one step up reaches the limit of 100.
    EXPECT_EQ(StepTracesPerCm(95, +1), 100);
    EXPECT_EQ(StepTracesPerCm(0.5, -1), 0.5);
    EXPECT_EQ(StepTracesPerPage(4000, +1), 4000);
    EXPECT_EQ(StepTracesPerPage(1, -1), 1);
    EXPECT_EQ(StepTracesPerPage(240, +1), 241);
    EXPECT_DOUBLE_EQ(StepAgcScale(1.0, +1), 1.1);
    EXPECT_DOUBLE_EQ(StepAgcScale(1.1, -1), 1.0);
    EXPECT_EQ(StepGain(1.5e308, +1), 1.5e308); // never beyond the finite numbers
    EXPECT_EQ(StepAgcScale(-1.7e308, +1), -1.7e308);

    struct Gate {
        int gate, direction, recLenUsed, result;
    };
    // For a record of 3000 ms the gate steps by 100 and stays within 100 .. 1500.
    for (const Gate g : {Gate{500, +1, 3000, 600}, Gate{1400, +1, 3000, 1500}, Gate{1500, +1, 3000, 1500},
                         Gate{200, -1, 3000, 100}, Gate{100, -1, 3000, 100}})
        EXPECT_EQ(StepAgcGate(g.gate, g.direction, g.recLenUsed), g.result) << g.gate << " " << g.direction;

    // The span grows by 1.25 from the fixed start, capped at the record length. Shrinking 1000.7
    // gives 800, 10 stays at 10, and 200 .. 400 becomes 200 .. 360.
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000, +1, 3000), 1250);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000, +1, 1100), 1100);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000.7, -1, 3000), 800);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 10, -1, 3000), 10);
    EXPECT_DOUBLE_EQ(StepTimeSpan(200, 400, -1, 3000), 360);

    // A display interval cannot go below the sample interval of 2, and stepping 0.4 up by 0.2 must
    // print as 0.6, not with a rounding residue.
    EXPECT_DOUBLE_EQ(StepDisplayInterval(2, 2, -1), 2);
    EXPECT_DOUBLE_EQ(StepDisplayInterval(2, 2, +1), 4);
    EXPECT_EQ(Utils::FloatToText(StepDisplayInterval(0.4, 0.2, +1)), "0.6");
}

TEST(PlotPanels, TracePageStopsAtBothEnds)
{
    struct Case {
        double first, last;
        int page, direction;
        double newFirst, newLast;
    };
    for (const Case c : {Case{100, 200, 100, +1, 200, 300}, Case{50, 150, 100, -1, -1, 99},
                         Case{180, 280, 100, +1, 200, 300}, Case{0, 10, 0, -1, -1, 9}}) {
        plot_view_struct view;
        view.firstPosition = c.first;
        view.lastPosition = c.last;
        StepTracePage(view, c.page, 300, c.direction);
        EXPECT_EQ(view.firstPosition, c.newFirst) << c.first;
        EXPECT_EQ(view.lastPosition, c.newLast) << c.first;
        EXPECT_GT(view.lastPosition, view.firstPosition); // a page of 0 still spans a trace
    }
}

TEST(PlotPanels, VelocityLimits)
{
    // The minimum velocity is held at 0 or above and the maximum at 9999999 or below. An LMO
    // velocity is accepted only when it is above 0.
    EXPECT_EQ(ClampMinVelocity(-5), 0);
    EXPECT_EQ(ClampMinVelocity(1500), 1500);
    EXPECT_EQ(ClampMaxVelocity(20000000), 9999999);
    EXPECT_EQ(ClampMaxVelocity(6000), 6000);
    EXPECT_EQ(AcceptLmoVelocity(0), std::nullopt);
    EXPECT_EQ(AcceptLmoVelocity(-2000), std::nullopt);
    EXPECT_EQ(AcceptLmoVelocity(1800.5), 1800.5);
}

TEST(PlotPanels, GainText)
{
    EXPECT_EQ(FormatGainText(1.5), "1.5");
    EXPECT_EQ(FormatGainText(12.345678), "12.3457");
    // At 0.0001 the plain form is still used. Smaller values, and 0 itself, use the exponent form.
    EXPECT_EQ(FormatGainText(0.0001), "0.0001");
    EXPECT_EQ(FormatGainText(0.00005), "5.0E-5");
    EXPECT_EQ(FormatGainText(0.0), "0.0E+0");
}

} // namespace
