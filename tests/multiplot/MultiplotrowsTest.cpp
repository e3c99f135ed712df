/*
 * Checks two helpers of the multiplot rows without any window. InfoPanelTexts turns a plot's name,
 * series type, derived-series flags and statistics into the strings of its info panel.
 * DecideResize picks what a resize event does from the set-up flag, the window state, whether the
 * window was minimized and the last state.
 */
#include "framework/utils/Mathutils.h"
#include "multiplot/Multiplotrows.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiplotInfoPanel, TextsForAPlot)
{
    SeriesStatValues stats;
    stats.mean = 12.3456;
    stats.sd = 1.23456;
    // The mean uses the given format, so 12.3456 shows as 12.35, but the deviation does not:
    // 1.23456 shows as 1.235 rather than 1.23.
    const info_panel_texts_struct plain =
        InfoPanelTexts("Computed Pick", "Pick Time (ms)", {}, stats, "%.2lf", 120, false, "");
    EXPECT_EQ(plain.plot, "Computed Pick");
    EXPECT_EQ(plain.seriesType, "Pick Time (ms)");
    EXPECT_TRUE(plain.meanKnown);
    EXPECT_EQ(plain.mean, "12.35");
    EXPECT_EQ(plain.stdev, "1.235");
    EXPECT_EQ(plain.numObs, "120");
    EXPECT_EQ(plain.label0, "");
    EXPECT_EQ(plain.info0, "");

    roc_delta_flags_struct roc;
    roc.RateOfChange = true;
    // NULL_DOUBLE marks the mean as unknown, which turns meanKnown false.
    stats.mean = NULL_DOUBLE;
    const info_panel_texts_struct derived =
        InfoPanelTexts("Computed Pick", "Pick Time (ms)", roc, stats, "%.2lf", 0, true, "Imported Pick");
    EXPECT_EQ(derived.seriesType, "ROC Pick Time (ms)");
    EXPECT_FALSE(derived.meanKnown);
    EXPECT_EQ(derived.numObs, "0");
    EXPECT_EQ(derived.label0, "Vs");
    EXPECT_EQ(derived.info0, "Imported Pick");

    // Each other derived-series flag, set alone on fresh flags, gives its own prefix to the series
    // type.
    for (auto [flag, prefix] : {std::pair{&roc_delta_flags_struct::Acceleration, "Acc "},
                                std::pair{&roc_delta_flags_struct::Delta, "Delta "},
                                std::pair{&roc_delta_flags_struct::PolynomialDelta, "PolyD "}}) {
        roc_delta_flags_struct flags;
        flags.*flag = true;
        EXPECT_EQ(InfoPanelTexts("P", "S", flags, stats, "%.1lf", 1, false, "").seriesType, std::string(prefix) + "S");
    }
}

TEST(MultiplotResize, WhatAResizeDoes)
{
    struct Case {
        bool setUp;
        std::int32_t state;
        bool wasMinimized;
        std::int32_t last;
        resize_action want;
    };
    // A resize during set-up ends set-up. State 1 notes a minimize. State 0 right after a minimize
    // is skipped. State 2, or state 0 with no minimize before it, rebuilds, even when state equals
    // last.
    const Case cases[] = {
        {true, 0, false, 0, resize_action::EndSetUp},  {false, 1, false, 0, resize_action::NoteMinimized},
        {false, 0, true, 0, resize_action::Skip},      {false, 2, true, 0, resize_action::Rebuild},
        {false, 0, false, 0, resize_action::Rebuild},  {false, 2, false, 2, resize_action::Rebuild},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideResize(c.setUp, c.state, c.wasMinimized, c.last), c.want);
}

} // namespace
