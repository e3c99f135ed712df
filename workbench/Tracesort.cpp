/*
 * Sorts a trace order by header-key values that the reader has cached, and flags key definitions
 * as used. TraceSort's constructor keeps, in priority order, the cache slot of each valid sort
 * key. Sort passes a lambda that reads the reader's cached value through those slots to
 * SortByKeyValues. SortByKeyValues picks a sort built for the exact key count.
 * FlagKeyDefinitionsUsed marks new key definitions used and clears the reader's allHeadersRead, so
 * its caches have to be rebuilt before cached values are read.
 */
#include "workbench/Tracesort.h"

#include "segy/Segyreader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The number of sort-key entries in the parameters, which is also the number of sorts that are
// built; keys past it are never read.
constexpr std::size_t MaxSortKeys = std::tuple_size_v<decltype(trazel_parm_struct::SortNdx)>;

// A trace's K key values beside it, so that the sort's comparisons read neighbouring memory rather
// than values of traces far apart.
template <std::size_t K>
struct KeyRow {
    std::array<double, K> keys;
    int trace;
};

// A strict total order on the rows: lexicographic on the keys' values, NaN after every number, and
// where every key is equal the file's order.
template <std::size_t K>
bool RowLess(const KeyRow<K>& a, const KeyRow<K>& b)
{
    for (std::size_t k = 0; k < K; ++k) {
        if (a.keys[k] < b.keys[k])
            return true;
        if (b.keys[k] < a.keys[k])
            return false;
        // Each comparison with NaN is false, so reaching this line means the values are equal or a
        // NaN is involved. A lone NaN sorts after the number, and two NaNs tie.
        const bool aMissing = std::isnan(a.keys[k]);
        if (aMissing != std::isnan(b.keys[k]))
            return !aMissing;
    }
    // The trace-number tie-break makes the unstable std::sort give one result whatever the input
    // order.
    return a.trace < b.trace;
}

template <std::size_t K>
void SortByKeys(std::span<int> order, const std::function<double(int, std::size_t)>& value)
{
    using Row = KeyRow<K>;
    // Each value is fetched once per trace and key, not once per comparison.
    std::vector<Row> rows(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rows[i].trace = order[i];
        for (std::size_t k = 0; k < K; ++k)
            rows[i].keys[k] = value(order[i], k);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return RowLess(a, b); });
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = rows[i].trace;
}

using SortFunction = void (*)(std::span<int>, const std::function<double(int, std::size_t)>&);

template <std::size_t... K>
constexpr std::array<SortFunction, sizeof...(K)> SortFunctions(std::index_sequence<K...>)
{
    // Entry i sorts on i + 1 keys, so sorts[n - 1] handles n keys.
    return {&SortByKeys<K + 1>...};
}

} // namespace

bool FlagKeyDefinitionsUsed(std::span<const std::int32_t> keys, int numTraceHeader, trace_header_def_table& definitions,
                            SEGYReader& reader)
{
    bool flagged = false;
    for (const std::int32_t key : keys) {
        // Key 0 and keys past either bound name no definition.
        if (key < 1 || key > numTraceHeader || key > MAX_TRACE_HEADER_DEFINITIONS)
            continue;
        trace_header_def_struct& definition = definitions[static_cast<std::size_t>(key - 1)];
        if (definition.used)
            continue;
        reader.allHeadersRead = false;
        definition.used = true;
        flagged = true;
    }
    return flagged;
}

TraceSort::TraceSort(const trazel_parm_struct& params, const trace_header_def_table& definitions,
                     const SEGYReader& reader)
    : reader_(reader)
{
    for (const std::int32_t key : params.SortNdx) {
        if (key < 1 || key > params.NumTraceHeader || key > MAX_TRACE_HEADER_DEFINITIONS)
            continue;
        // A negative slot means no cache position, so the key is dropped and later keys move up in
        // priority.
        const std::int32_t slot = definitions[static_cast<std::size_t>(key - 1)].cacheSlot;
        if (slot >= 0)
            cacheSlots_.push_back(slot);
    }
}

void SortByKeyValues(std::span<int> order, std::size_t keyCount, const std::function<double(int, std::size_t)>& value)
{
    // Without a key every trace equals every other: the order stays.
    if (keyCount == 0)
        return;
    static constexpr std::array<SortFunction, MaxSortKeys> sorts =
        SortFunctions(std::make_index_sequence<MaxSortKeys>{});
    // For example, keyCount 3 calls sorts[2], which is SortByKeys<3>. A count above MaxSortKeys is
    // capped.
    sorts[std::min(keyCount, MaxSortKeys) - 1](order, value);
}

void TraceSort::Sort(std::span<int> order) const
{
    // reader_ is a reference, so the reader must outlive this TraceSort.
    SortByKeyValues(order, cacheSlots_.size(),
                    [this](int trace, std::size_t k) { return reader_.UsedValue(trace, cacheSlots_[k]); });
}
