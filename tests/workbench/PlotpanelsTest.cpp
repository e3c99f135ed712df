// The rules of the plot's parameter panels: limits, up-down steps, the gain text and the filter
// slots.
#include "workbench/Plotpanels.h"

#include "framework/utils/Numbertext.h"
#include "segy/Filteroperators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlotPanels, DisplayLimits)
{
    EXPECT_EQ(Utils::FormatFloat("0.0", ClampTracesPerCm(200)), "100.0");
    EXPECT_EQ(ClampTracesPerCm(0.1), 0.5);
    EXPECT_EQ(ClampTracesPerCm(7.3), 7.3);
    EXPECT_EQ(ClampTracesPerPage(0), 1);
    EXPECT_EQ(ClampTracesPerPage(-3), 1);
    EXPECT_EQ(ClampTracesPerPage(4001), 4000);
    EXPECT_EQ(ClampRecLenPlot(5, 3000), 10);
    EXPECT_EQ(ClampRecLenPlot(5000, 3000), 3000);
    EXPECT_EQ(ClampRecLenPlot(1200, 3000), 1200);
}

TEST(PlotPanels, UpDownSteps)
{
    EXPECT_DOUBLE_EQ(StepGain(0.8, +1), 1.0);
    EXPECT_DOUBLE_EQ(StepGain(1.0, -1), 0.8);
    EXPECT_DOUBLE_EQ(StepTracesPerCm(10, +1), 11);
    EXPECT_DOUBLE_EQ(StepTracesPerCm(11, -1), 10);
    EXPECT_EQ(StepTracesPerCm(95, +1), 100);
    EXPECT_EQ(StepTracesPerCm(0.5, -1), 0.5);
    EXPECT_EQ(StepTracesPerPage(4000, +1), 4000);
    EXPECT_EQ(StepTracesPerPage(1, -1), 1);
    EXPECT_EQ(StepTracesPerPage(240, +1), 241);
    EXPECT_DOUBLE_EQ(StepAgcScale(1.0, +1), 1.1);
    EXPECT_DOUBLE_EQ(StepAgcScale(1.1, -1), 1.0);

    struct Gate {
        int gate, direction, recLenUsed, result;
    };
    for (const Gate g : {Gate{500, +1, 3000, 600}, Gate{1400, +1, 3000, 1500}, Gate{1500, +1, 3000, 1500},
                         Gate{200, -1, 3000, 100}, Gate{100, -1, 3000, 100}})
        EXPECT_EQ(StepAgcGate(g.gate, g.direction, g.recLenUsed), g.result) << g.gate << " " << g.direction;

    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000, +1, 3000), 1250);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000, +1, 1100), 1100);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 1000.7, -1, 3000), 800);
    EXPECT_DOUBLE_EQ(StepTimeSpan(0, 10, -1, 3000), 10);
    EXPECT_DOUBLE_EQ(StepTimeSpan(200, 400, -1, 3000), 360);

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
    EXPECT_EQ(FormatGainText(0.0001), "0.0001");
    EXPECT_EQ(FormatGainText(0.00005), "5.0E-5");
    EXPECT_EQ(FormatGainText(0.0), "0.0E+0");
}

TEST(PlotPanels, FilterRowsOfEachItem)
{
    const filter_rows_struct lowpass = FilterRowLayout(3); // "Ormsby Lowpass"
    EXPECT_EQ(lowpass.tops, (std::array<int, 6>{-1, 68, 92, -1, -1, -1}));
    EXPECT_EQ(lowpass.panelHeight, 126);
    EXPECT_EQ(FilterRowLayout(0).panelHeight, 78);
    EXPECT_EQ(FilterRowLayout(5).panelHeight, 174);
    EXPECT_EQ(FilterRowLayout(9).tops[0], 68);

    for (int item = 0; item < FILTER_ITEM_COUNT; ++item) {
        const filter_struct& description = FILTER_DESCRIPTIONS[static_cast<std::size_t>(item)];
        int shown = 0;
        for (const char* caption : description.captions)
            shown += *caption ? 1 : 0;
        EXPECT_EQ(shown, description.parameterCount) << item;
        EXPECT_EQ(*description.captions[static_cast<std::size_t>(description.firstRow)] != 0, item != 0) << item;
        EXPECT_EQ(FilterItemOfCode(FilterCodeOfItem(item)), item);
    }
    EXPECT_EQ(FilterItemOfCode(77), std::nullopt);
    EXPECT_STREQ(FILTER_DESCRIPTIONS[7].captions[2], "Slope (dB/Oct)");
}

TEST(PlotPanels, FilterSlotsArePackedToTheFront)
{
    filter_parms_struct block;
    block.FilterLength = 0.25;
    std::array<std::array<double, 6>, 3> values{};
    values[1] = {25, 0, 0, 0, 0, 7};
    RebuildFilterBlock(block, {0, 9, 0}, values, 0.5, true); // "None" + "Ricker"
    EXPECT_EQ(block.FilterNumFilters, 1);
    EXPECT_EQ(block.FilterType, (std::array<std::int32_t, 3>{FILTER_RICKER, FILTER_NONE, FILTER_NONE}));
    EXPECT_EQ(block.Filter[0], 25);
    EXPECT_EQ(block.Filter[5], 7); // hidden rows are taken too
    EXPECT_EQ(block.Filter[6], 0);
    EXPECT_EQ(block.FilterLength, 0.5);
    EXPECT_EQ(block.FilterMP, 1);

    values[0] = {5, 10, 60, 80, 0, 0};
    RebuildFilterBlock(block, {1, 0, 3}, values, 0.3, false);
    EXPECT_EQ(block.FilterNumFilters, 2);
    EXPECT_EQ(block.FilterType,
              (std::array<std::int32_t, 3>{FILTER_ORMSBY_BANDPASS, FILTER_ORMSBY_LOWPASS, FILTER_NONE}));
    EXPECT_EQ(block.Filter[3], 80);
    EXPECT_EQ(block.Filter[6], 0); // slot 3's values
    EXPECT_EQ(block.FilterMP, 0);

    RebuildFilterBlock(block, {0, 0, 0}, values, 0.9, true); // nothing used: length and phase stay
    EXPECT_EQ(block.FilterNumFilters, 0);
    EXPECT_EQ(block.FilterType, (std::array<std::int32_t, 3>{FILTER_NONE, FILTER_NONE, FILTER_NONE}));
    EXPECT_EQ(block.Filter[0], 0);
    EXPECT_EQ(block.FilterLength, 0.3);
    EXPECT_EQ(block.FilterMP, 0);
}

} // namespace
