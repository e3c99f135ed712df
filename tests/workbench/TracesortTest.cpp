// Sorting the display order by key values, which keys decide, and flagging key fields as used.
#include "workbench/Tracesort.h"

#include "segy/Segyreader.h"
#include "workbench/Projectfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The order of traces 0 .. n-1 sorted by the keys' columns of values.
std::vector<int> Sorted(const std::vector<std::vector<double>>& columns)
{
    std::vector<int> order(columns.front().size());
    std::iota(order.begin(), order.end(), 0);
    SortByKeyValues(order, columns.size(),
                    [&](int trace, std::size_t k) { return columns[k][static_cast<std::size_t>(trace)]; });
    return order;
}

TEST(Tracesort, AscendingByTheFirstKeyThenTheNext)
{
    // Source points, then channels within one source point.
    EXPECT_EQ(Sorted({{102, 101, 102, 101, 100}, {2, 3, 1, 1, 9}}), (std::vector<int>{4, 3, 1, 2, 0}));
    // Negative values and fractions.
    EXPECT_EQ(Sorted({{0.5, -3.0, 0.25, -3.5}}), (std::vector<int>{3, 1, 2, 0}));
}

TEST(Tracesort, ValuesThatAreNoNumberSortLast)
{
    const std::vector<int> order = Sorted({{NaN, 3, NaN, 1, 2}});
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{3, 4, 1}));
    // Two such values tie on their key, and the next key decides between them.
    EXPECT_EQ(Sorted({{NaN, 3, NaN}, {5, 0, 4}}), (std::vector<int>{1, 2, 0}));
    // A large mixed table: every number in ascending order before every NaN, nothing lost.
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(i % 7 == 0 ? NaN : static_cast<double>((i * 7919) % 1013));
    const std::vector<int> mixed = Sorted({values});
    std::vector<bool> seen(values.size());
    bool inNaNs = false;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        const double v = values[static_cast<std::size_t>(mixed[i])];
        seen[static_cast<std::size_t>(mixed[i])] = true;
        inNaNs = inNaNs || std::isnan(v);
        EXPECT_EQ(std::isnan(v), inNaNs) << i;
        if (i > 0 && !inNaNs) {
            EXPECT_LE(values[static_cast<std::size_t>(mixed[i - 1])], v) << i;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(values.size()));
}

TEST(Tracesort, TiesAndNoKeysKeepEveryTrace)
{
    std::vector<int> ties = Sorted({{7, 7, 7, 1}});
    EXPECT_EQ(ties.front(), 3);
    std::sort(ties.begin(), ties.end());
    EXPECT_EQ(ties, (std::vector<int>{0, 1, 2, 3}));

    std::vector<int> order{3, 1, 2, 0};
    SortByKeyValues(order, 0, [](int, std::size_t) { return 0.0; });
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
}

TEST(Tracesort, TracesEqualOnEveryKeyKeepTheFileOrder)
{
    // A shot file of three field records out of order, 24 channels each in channel order (more
    // traces than an insertion sort handles alone): sorted by field record only, each record's
    // channels stay in the file's order.
    const double records[] = {1003, 1001, 1002};
    std::vector<double> fieldRecord;
    for (const double record : records)
        fieldRecord.insert(fieldRecord.end(), 24, record);
    std::vector<int> expected(fieldRecord.size());
    std::iota(expected.begin(), expected.begin() + 48, 24);
    std::iota(expected.begin() + 48, expected.end(), 0);

    // Whatever order the traces stood in before, as after a sort by other keys.
    std::vector<int> inFile(fieldRecord.size());
    std::iota(inFile.begin(), inFile.end(), 0);
    for (std::vector<int> order : {inFile, std::vector<int>(inFile.rbegin(), inFile.rend())}) {
        SortByKeyValues(order, 1, [&](int trace, std::size_t) { return fieldRecord[static_cast<std::size_t>(trace)]; });
        EXPECT_EQ(order, expected);
    }
}

class TraceSortKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProjectDefaultValues(params_, *table_);
        for (int n = 0; n < static_cast<int>(table_->size()); ++n)
            (*table_)[static_cast<std::size_t>(n)].cacheSlot = n < 20 ? 100 + n : -1;
    }

    trazel_parm_struct params_;
    std::unique_ptr<trace_header_def_table> table_ = std::make_unique<trace_header_def_table>();
    SEGYReader reader_{*table_};
};

TEST_F(TraceSortKeys, OnlyKeysThatNameACachedDefinitionDecide)
{
    // A key 0 (a row cleared with Delete) leaves a gap; the keys after it keep their priority.
    params_.SortNdx = {3, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(TraceSort(params_, *table_, reader_).KeyCacheSlots(), (std::vector<int>{102, 100}));
    // A definition without a cache position decides nothing.
    params_.SortNdx = {30, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(TraceSort(params_, *table_, reader_).KeyCacheSlots(), (std::vector<int>{101}));
    // A key left past the definitions by deleting some is ignored, whatever its old entry holds.
    params_.NumTraceHeader = 10;
    params_.SortNdx = {12, 4, 101, -3, 0, 0, 0, 0, 0, 11};
    EXPECT_EQ(TraceSort(params_, *table_, reader_).KeyCacheSlots(), (std::vector<int>{103}));
}

TEST_F(TraceSortKeys, FlaggingKeysUsedAsksForARebuildOnlyForNewOnes)
{
    for (trace_header_def_struct& definition : *table_)
        definition.used = false;
    (*table_)[4].used = true;
    params_.NumTraceHeader = 10;
    reader_.allHeadersRead = true;

    std::array<std::int32_t, 3> keys{5, 0, 11}; // used already; none; past the definitions
    EXPECT_FALSE(FlagKeyDefinitionsUsed(keys, params_.NumTraceHeader, *table_, reader_));
    EXPECT_TRUE(reader_.allHeadersRead);
    EXPECT_FALSE((*table_)[10].used);

    keys = {5, 2, 0};
    EXPECT_TRUE(FlagKeyDefinitionsUsed(keys, params_.NumTraceHeader, *table_, reader_));
    EXPECT_TRUE((*table_)[1].used);
    EXPECT_FALSE(reader_.allHeadersRead);
}

} // namespace
