// The search's conditions and its walk through the display order.
#include "workbench/Tracesearch.h"

#include "framework/utils/Mathutils.h"
#include "workbench/Projectfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(Tracesearch, ValueCells)
{
    EXPECT_EQ(SearchConditionValue(""), NULL_DOUBLE);
    EXPECT_EQ(SearchConditionValue("12abc"), 12.0);
    EXPECT_EQ(SearchConditionValue("-3.5"), -3.5);
    EXPECT_EQ(SearchConditionValue("  "), 0.0); // not empty: no number is 0
    EXPECT_EQ(SearchConditionValue("abc"), 0.0);
}

TEST(Tracesearch, ConditionsAndKeysFromTheRows)
{
    trazel_parm_struct params;
    auto table = std::make_unique<trace_header_def_table>();
    SetProjectDefaultValues(params, *table);
    for (int n = 0; n < static_cast<int>(table->size()); ++n)
        (*table)[static_cast<std::size_t>(n)].cacheSlot = n == 7 ? -1 : n + 10;
    const std::vector<search_row_struct> rows = {
        {2, "101"}, {-1, "5"}, {3, ""}, {7, "4"}, {90, "1"}, {4, "12abc"},
    };
    const std::vector<search_condition_struct> conditions = SearchConditions(rows, 86, *table);
    ASSERT_EQ(conditions.size(), 2u); // no field, an empty value, no cache position, past the definitions
    EXPECT_EQ(conditions[0].cacheSlot, 12);
    EXPECT_EQ(conditions[0].value, 101.0);
    EXPECT_EQ(conditions[1].cacheSlot, 14);
    EXPECT_EQ(conditions[1].value, 12.0);
    EXPECT_EQ(SearchKeys(rows, 86), (std::array<std::int32_t, 10>{3, 0, 4, 8, 0, 5, 0, 0, 0, 0}));
}

// Traces 0..5 in the display order {5, 4, 3, 2, 1, 0}; their cached value (cache position 0) is
// the trace number modulo 3.
struct Walk {
    std::vector<int> order{5, 4, 3, 2, 1, 0};
    std::vector<int> visited;
    int passes = 0;
    int failAt = -1; // a trace whose header read fails

    search_result_struct Find(int start, std::vector<search_condition_struct> conditions, bool headersRead = true)
    {
        return FindNextPosition(
            order, 6, start, conditions, headersRead, [this] { ++passes; },
            [this](int trace) {
                visited.push_back(trace);
                return trace != failAt;
            },
            [](int trace, int) { return static_cast<double>(trace % 3); });
    }
};

TEST(Tracesearch, WalksOnFromTheStartAndWrapsRound)
{
    Walk walk;
    // Value 2: traces 5 and 2, at positions 0 and 3.
    EXPECT_EQ(walk.Find(0, {{0, 2.0}}).position, 3);
    EXPECT_EQ(walk.Find(3, {{0, 2.0}}).position, 0); // from position 3 round to 0
    EXPECT_EQ(walk.Find(5, {{0, 2.0}}).position, 0); // from the last position on at the first
    // With every value empty the next position matches at once.
    const search_result_struct next = walk.Find(2, {});
    EXPECT_EQ(next.outcome, SearchOutcome::Found);
    EXPECT_EQ(next.position, 3);
}

TEST(Tracesearch, NoMatchVisitsEveryOtherPositionOnce)
{
    Walk walk;
    EXPECT_EQ(walk.Find(2, {{0, 7.0}}).outcome, SearchOutcome::NotFound);
    EXPECT_EQ(walk.passes, 5);
    // Headers read on the way, in display order: value 1 at traces 1 and 4.
    walk.order = {0, 1, 2, 3, 5, 4};
    walk.visited.clear();
    EXPECT_EQ(walk.Find(1, {{0, 1.0}}, false).position, 5);
    EXPECT_EQ(walk.visited, (std::vector<int>{2, 3, 5, 4}));
    // Only the start matches.
    walk.order = {0, 1, 2, 3, 5, 6};
    EXPECT_EQ(walk.Find(1, {{0, 1.0}}).outcome, SearchOutcome::NotFound);
}

TEST(Tracesearch, AStartOutsideTheTracesBeginsAtTheFirstAndSkipsTheLast)
{
    Walk walk;
    walk.order = {0, 1, 2, 3, 4, 5};
    for (const int start : {-1, 6, 1000}) {
        walk.visited.clear();
        EXPECT_EQ(walk.Find(start, {{0, 9.0}}, false).outcome, SearchOutcome::NotFound);
        EXPECT_EQ(walk.visited, (std::vector<int>{0, 1, 2, 3, 4})) << start;
    }
}

TEST(Tracesearch, AFailedHeaderReadEndsTheSearch)
{
    Walk walk;
    walk.failAt = 3;
    const search_result_struct result = walk.Find(0, {{0, 2.0}}, false);
    EXPECT_EQ(result.outcome, SearchOutcome::ReadFailed);
    EXPECT_EQ(walk.visited, (std::vector<int>{4, 3}));
    // Once every header is read nothing is read.
    walk.visited.clear();
    EXPECT_EQ(walk.Find(0, {{0, 2.0}}).position, 3);
    EXPECT_TRUE(walk.visited.empty());
}

} // namespace
