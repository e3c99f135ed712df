/*
 * Turns the search window's rows into the conditions that FindNextPosition compares and the keys
 * stored in the project. A row counts only when its definition index is below both numTraceHeader
 * and MAX_TRACE_HEADER_DEFINITIONS. So definitions is indexed only within both bounds.
 */
#include "workbench/Tracesearch.h"

#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"

namespace {

bool NamesDefinition(const search_row_struct& row, int numTraceHeader)
{
    return row.definition >= 0 && row.definition < numTraceHeader && row.definition < MAX_TRACE_HEADER_DEFINITIONS;
}

} // namespace

double SearchConditionValue(std::string_view cellText)
{
    // Empty text gives NULL_DOUBLE, which SearchConditions treats as no condition.
    return cellText.empty() ? NULL_DOUBLE : Utils::LeadingNumber(cellText);
}

std::vector<search_condition_struct> SearchConditions(std::span<const search_row_struct> rows, int numTraceHeader,
                                                      const trace_header_def_table& definitions)
{
    std::vector<search_condition_struct> conditions;
    for (const search_row_struct& row : rows) {
        if (!NamesDefinition(row, numTraceHeader))
            continue;
        const double value = SearchConditionValue(row.valueText);
        const int slot = definitions[static_cast<std::size_t>(row.definition)].cacheSlot;
        // A row whose definition has a negative cache slot is dropped, since there is no cached
        // value to compare.
        if (value != NULL_DOUBLE && slot >= 0)
            conditions.push_back({slot, value});
    }
    return conditions;
}

std::array<std::int32_t, SEARCH_CONDITION_ROWS> SearchKeys(std::span<const search_row_struct> rows, int numTraceHeader)
{
    std::array<std::int32_t, SEARCH_CONDITION_ROWS> keys{};
    // Rows past SEARCH_CONDITION_ROWS are ignored, and keys with no row stay 0.
    for (std::size_t r = 0; r < rows.size() && r < keys.size(); ++r)
        keys[r] = NamesDefinition(rows[r], numTraceHeader) ? rows[r].definition + 1 : 0;
    return keys;
}
