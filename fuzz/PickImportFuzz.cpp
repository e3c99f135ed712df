// Reads arbitrary bytes as a pick import file and matches traces to what it read. The input's
// first three bytes choose the Input list (how many fields, where the pick time is, which fields
// are skipped) and the pick scale; the rest is the file.
#include "framework/utils/Fileopen.h"
#include "fuzz/FuzzScratchFile.h"
#include "workbench/Pickimport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t PickField = 86;

std::vector<std::int32_t> InputList(std::uint8_t shape, std::uint8_t skips)
{
    const int count = 1 + shape % 10;
    const int pick = (shape / 10) % (count + 1); // count: no pick time
    std::vector<std::int32_t> fields;
    for (int k = 0; k < count; ++k) {
        if (k == pick)
            fields.push_back(PickField);
        else if (k >= IMPORT_KEY_POSITIONS || (skips >> (k % 8)) & 1)
            fields.push_back(SKIP_FIELD_INDEX);
        else
            fields.push_back(k);
    }
    return fields;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t shape = size > 0 ? data[0] : 0;
    const std::uint8_t skips = size > 1 ? data[1] : 0;
    const double scales[] = {1.0, 1000.0, 0.001, -1.0, 1e300};
    const double scale = scales[(size > 2 ? data[2] : 0) % 5];
    const std::size_t skip = std::min<std::size_t>(size, 3);
    ImportLayoutProblem problem = ImportLayoutProblem::None;
    const import_layout_struct layout = ImportLayoutOf(InputList(shape, skips), PickField, problem);
    if (problem != ImportLayoutProblem::None)
        return 0;
    const Fuzz::ScratchFile input("picks.txt", std::string_view(reinterpret_cast<const char*>(data + skip), size - skip));
    std::string error;
    const Utils::Stream file = Utils::OpenStreamForReading(input.Path(), error);
    Check(file != nullptr);
    ImportedPickStore store;
    store.Begin(layout, EstimateRecordCapacity(file.get(), static_cast<std::int64_t>(size - skip)));
    std::int64_t lastPosition = -1;
    const pick_read_result_struct read = ReadPickRecords(
        file.get(), scale, store, [] { return true; },
        [&](std::int64_t position) {
            Check(position >= lastPosition && position <= static_cast<std::int64_t>(size - skip));
            lastPosition = position;
        });
    store.Finish();
    Check(store.Count() == read.lines);
    Check(read.tooLongLine == 0 || size - skip > IMPORT_LINE_LIMIT);

    // Every record's pick; for the first records a match of their keys and of keys of no record.
    for (std::int32_t r = 0; r < store.Count(); ++r) {
        const std::optional<double> pick = store.PickTime(r);
        Check(!pick || std::isfinite(*pick));
        if (r >= 256)
            continue;
        std::array<std::int32_t, IMPORT_KEY_POSITIONS> keys{};
        for (const import_layout_struct::key_struct& key : store.Layout().keys) {
            const float value = store.Value(r, key.valueIndex);
            keys[static_cast<std::size_t>(key.listPosition)] =
                std::isnan(value) ? 0 : static_cast<std::int32_t>(std::fmax(std::fmin(value, 2e9F), -2e9F));
        }
        const std::int32_t found = store.Match(keys);
        Check(found >= -1 && found < store.Count());
        Check(store.Match({r, -r, r, 0, 0, 0, 0}) >= -1);
    }
    return 0;
}
