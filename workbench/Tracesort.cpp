#include "workbench/Tracesort.h"

#include "segy/Segyreader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::size_t MaxSortKeys = std::tuple_size_v<decltype(trazel_parm_struct::SortNdx)>;

// A strict weak order on the keys' values: lexicographic, NaN after every number.
template <std::size_t K>
bool KeysLess(const std::array<double, K>& a, const std::array<double, K>& b)
{
    for (std::size_t k = 0; k < K; ++k) {
        if (a[k] < b[k])
            return true;
        if (b[k] < a[k])
            return false;
        const bool aMissing = std::isnan(a[k]);
        if (aMissing != std::isnan(b[k]))
            return !aMissing;
    }
    return false;
}

// Sorts rows of the K key values beside each trace, so that the comparisons read neighbouring
// memory rather than values of traces far apart.
template <std::size_t K>
void SortByKeys(std::span<int> order, const std::function<double(int, std::size_t)>& value)
{
    struct Row {
        std::array<double, K> keys;
        int trace;
    };
    std::vector<Row> rows(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rows[i].trace = order[i];
        for (std::size_t k = 0; k < K; ++k)
            rows[i].keys[k] = value(order[i], k);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return KeysLess(a.keys, b.keys); });
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = rows[i].trace;
}

using SortFunction = void (*)(std::span<int>, const std::function<double(int, std::size_t)>&);

template <std::size_t... K>
constexpr std::array<SortFunction, sizeof...(K)> SortFunctions(std::index_sequence<K...>)
{
    return {&SortByKeys<K + 1>...};
}

} // namespace

bool FlagKeyDefinitionsUsed(std::span<const std::int32_t> keys, int numTraceHeader, trace_header_def_table& definitions,
                            SEGYReader& reader)
{
    bool flagged = false;
    for (const std::int32_t key : keys) {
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
    sorts[std::min(keyCount, MaxSortKeys) - 1](order, value);
}

void TraceSort::Sort(std::span<int> order) const
{
    SortByKeyValues(order, cacheSlots_.size(),
                    [this](int trace, std::size_t k) { return reader_.UsedValue(trace, cacheSlots_[k]); });
}
