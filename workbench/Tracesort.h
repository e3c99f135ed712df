// Trace sorting: the display order of the plot sorted by up to ten header fields, compared on the
// values the reader has cached for each trace; and the flagging of key fields as used, which
// sorting, annotation and search share.
#pragma once

#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class SEGYReader;

// Flags the definitions that the keys (1-based definition numbers, 0 = none) name as used when
// they are not yet, clearing the reader's allHeadersRead for each. Keys past the definition
// count name nothing. True when a definition was newly flagged: the reader's caches must then be
// rebuilt.
bool FlagKeyDefinitionsUsed(std::span<const std::int32_t> keys, int numTraceHeader, trace_header_def_table& definitions,
                            SEGYReader& reader);

// Sorts the traces of the order ascending by their key values, value(trace, k) being the value of
// key k (k < keyCount, at most ten keys): by the first key, then, where that ties, by the next. A
// value that is not a number sorts after every number; two such values are equal. Traces equal on
// every key keep the file's order (ascending trace number), whatever order they stood in before.
void SortByKeyValues(std::span<int> order, std::size_t keyCount, const std::function<double(int, std::size_t)>& value);

// The sort by the project's sort keys on the reader's cached values. Keys that are 0, that lie
// past the definition count or whose definition has no cache position decide nothing.
class TraceSort {
public:
    TraceSort(const trazel_parm_struct& params, const trace_header_def_table& definitions, const SEGYReader& reader);

    // The cache positions of the deciding keys, in priority order.
    const std::vector<int>& KeyCacheSlots() const { return cacheSlots_; }
    // Sorts the traces of the order with SortByKeyValues. Reads cached values only.
    void Sort(std::span<int> order) const;

private:
    std::vector<int> cacheSlots_;
    const SEGYReader& reader_;
};
