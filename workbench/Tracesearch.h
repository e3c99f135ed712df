// The search for the next trace whose header fields hold given values: the conditions from the
// search window's rows, and the walk through the display order from the trace shown, wrapping
// round, that compares the reader's cached values.
#pragma once

#include "segy/Traceheaderdefinitions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int SEARCH_CONDITION_ROWS = 10;

// The value a condition's cell asks for: NULL_DOUBLE (the condition is ignored) for an empty
// cell, else the number at the start of the text ('.' decimals), 0 when there is none.
double SearchConditionValue(std::string_view cellText);

// One condition row: the chosen definition (0-based, -1 none) and the value cell's text.
struct search_row_struct {
    std::int32_t definition = -1;
    std::string_view valueText;
};

// A condition that takes part in the comparison: the definition's cache position and the value.
struct search_condition_struct {
    int cacheSlot = -1;
    double value = 0.0;
};

// The conditions that decide a match: rows that name a definition within the definition count,
// whose value cell is not empty and whose definition has a cache position.
std::vector<search_condition_struct> SearchConditions(std::span<const search_row_struct> rows, int numTraceHeader,
                                                      const trace_header_def_table& definitions);

// The search keys the rows leave in the project: definition + 1, 0 for a row without a
// definition or with one past the definition count.
std::array<std::int32_t, SEARCH_CONDITION_ROWS> SearchKeys(std::span<const search_row_struct> rows, int numTraceHeader);

enum class SearchOutcome { Found, NotFound, ReadFailed };

struct search_result_struct {
    SearchOutcome outcome = SearchOutcome::NotFound;
    int position = -1; // the display position found
};

// The first display position after start, going on at position 0 after the last, whose trace
// matches every condition; every position but start is visited once, and a start outside the
// traces counts as the last position. For each position visited: pass() (the loop's event pass);
// when the headers are not all read, read(trace), whose failure ends the search; then the trace
// matches when value(trace, cacheSlot) equals each condition's value exactly.
template <typename Pass, typename Read, typename Value>
search_result_struct FindNextPosition(std::span<const int> order, int traceCount, int start,
                                      std::span<const search_condition_struct> conditions, bool headersRead,
                                      Pass pass, Read read, Value value)
{
    if (traceCount <= 0 || order.size() < static_cast<std::size_t>(traceCount))
        return {};
    if (start < 0 || start >= traceCount)
        start = traceCount - 1;
    int position = start;
    for (int visited = 1; visited < traceCount; ++visited) {
        position = position + 1 == traceCount ? 0 : position + 1;
        pass();
        const int trace = order[static_cast<std::size_t>(position)];
        if (!headersRead && !read(trace))
            return {SearchOutcome::ReadFailed, position};
        bool matches = true;
        for (const search_condition_struct& condition : conditions) {
            if (value(trace, condition.cacheSlot) != condition.value) {
                matches = false;
                break;
            }
        }
        if (matches)
            return {SearchOutcome::Found, position};
    }
    return {};
}
