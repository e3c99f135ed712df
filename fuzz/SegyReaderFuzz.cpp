// Opens arbitrary bytes as a SEG-Y file and reads every header (all fields) and every trace's
// samples in every sample format, in both byte orders. The input's last bytes also serve as the
// operation text of a definition, so that the header arithmetic sees arbitrary text.
#include "fuzz/FuzzScratchFile.h"
#include "segy/Segyreader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

void ReadEverything(const std::string& path, bool bigEndian, std::string_view operation)
{
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    params.BigEndian = bigEndian;
    params.SortNdx[0] = 74;
    params.AnnotationNdx[0] = 6;
    BuildTraceHeaderDefinitions(params, *table);
    SetDefinitionOperation((*table)[5], operation);

    SEGYReader reader(*table);
    if (!reader.Open(path))
        return;
    reader.ReadTextHeaders(params);
    reader.ReadBinaryHeader(params);
    const int scratch = reader.ScratchSlot();
    for (int trace = 0; trace <= reader.traceCount; ++trace) {
        reader.ReadTraceHeader(params, trace, trace, false);
        reader.ReadTraceHeader(params, trace, scratch, true);
        for (int f = 0; f <= MAX_TRACE_HEADER_DEFINITIONS; ++f)
            reader.AllValue(scratch, f);
        reader.UsedValue(trace, 0);
    }
    for (int format = 0; format <= 8; ++format) {
        params.SampleFormat = format;
        reader.ReleaseSampleArrays();
        for (int trace = 0; trace <= reader.traceCount; ++trace) {
            reader.ReadTraceSamples(params, trace, trace);
            reader.ReadTraceSamples(params, trace, scratch);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Fuzz::ScratchFile input("input.sgy", bytes);
    const std::size_t operationLength = size < 8 ? size : std::min<std::size_t>(size, data[size - 1] % 16);
    const std::string_view operation = bytes.substr(size - operationLength);
    ReadEverything(input.Path(), true, operation);
    ReadEverything(input.Path(), false, operation);
    return 0;
}
