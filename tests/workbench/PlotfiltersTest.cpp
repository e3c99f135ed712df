/*
 * Checks how filter codes map to list items and which captions each filter description carries,
 * then that RebuildFilterBlock packs the filled input slots into the filter block. The same block
 * is rebuilt twice, starting from values of 7, so the checks also show that stale values are
 * overwritten.
 */
#include "workbench/Plotfilters.h"

#include <gtest/gtest.h>

namespace {

TEST(Plotfilters, ItemsAndCodes)
{
    EXPECT_EQ(FilterItemOfCode(FILTER_NONE), 0);
    EXPECT_EQ(FilterItemOfCode(1), 1);
    EXPECT_EQ(FilterItemOfCode(-4), 8);
    EXPECT_EQ(FilterItemOfCode(0), 11);
    // A code with no list item gives -1.
    EXPECT_EQ(FilterItemOfCode(5), -1);
    const auto descriptions = MakeFilterDescriptions();
    EXPECT_EQ(descriptions[3].numParameters, 2);
    EXPECT_EQ(descriptions[3].firstRow, 1);
    EXPECT_EQ(descriptions[3].captions[0], "");
    EXPECT_EQ(descriptions[7].captions[2], "Slope (dB/Oct)");
    EXPECT_EQ(descriptions[11].captions[0], "Shift (sec)");
}

TEST(Plotfilters, RebuildPacksTheUsedSlots)
{
    filter_parms_struct block;
    block.FilterLength = 0.25;
    block.FilterMP = 1;
    block.Filter.fill(7.0);
    std::array<filter_slot_input_struct, FILTER_SLOTS> inputs{};
    RebuildFilterBlock(block, inputs, 0.5, false);
    EXPECT_EQ(block.FilterNumFilters, 0);
    EXPECT_EQ(block.FilterType, (std::array<std::int32_t, 3>{FILTER_NONE, FILTER_NONE, FILTER_NONE}));
    EXPECT_EQ(block.Filter[0], 0.0);
    EXPECT_EQ(block.FilterLength, 0.25); // untouched without a filter
    EXPECT_EQ(block.FilterMP, 1);

    inputs[1].item = 9; // Ricker in the second slot
    inputs[1].parameters = {25.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    inputs[2].item = 1;
    inputs[2].parameters = {5.0, 10.0, 60.0, 80.0, 0.0, 0.0};
    // The empty first slot is skipped, so Ricker's six parameters fill Filter[0..5] and the next
    // filter's fill Filter[6..11]. Filter[9] is that filter's fourth parameter and Filter[12] is
    // cleared. Once a filter is present, the call's 0.5 and false replace FilterLength and
    // FilterMP.
    RebuildFilterBlock(block, inputs, 0.5, false);
    EXPECT_EQ(block.FilterNumFilters, 2);
    EXPECT_EQ(block.FilterType, (std::array<std::int32_t, 3>{9, 1, FILTER_NONE}));
    EXPECT_EQ(block.Filter[0], 25.0);
    EXPECT_EQ(block.Filter[5], 5.0);
    EXPECT_EQ(block.Filter[6], 5.0);
    EXPECT_EQ(block.Filter[9], 80.0);
    EXPECT_EQ(block.Filter[12], 0.0);
    EXPECT_EQ(block.FilterLength, 0.5);
    EXPECT_EQ(block.FilterMP, 0);
}

} // namespace
