// Reads a SEG-Y file through a companion definition file made of arbitrary bytes, as a project
// loads it: byte positions, sizes, types and operation texts of any value, a record-length
// override of any value applied as the Setup page applies it, any sample interval and format.
//
// Input: bytes 0-3 the typed record length (int32, little-endian), 4-5 the sample interval in
// microseconds (int16), 6 the sample format, 7 the byte order and the number of the annotated and
// sorted field; the rest is the companion file.
#include "fuzz/FuzzScratchFile.h"
#include "segy/Segyreader.h"
#include "segy/Segywriter.h"
#include "workbench/Projectfiles.h"
#include "workbench/Recordlength.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t SettingsBytes = 8;
constexpr int Traces = 3;
constexpr int Samples = 40;

struct fuzz_settings_struct {
    std::int32_t typedRecordLength = 0;
    std::int16_t sampleInterval = 0;
    std::int16_t format = 0;
    bool bigEndian = true;
    int keyField = 0;
};

fuzz_settings_struct SettingsOf(std::string_view bytes)
{
    fuzz_settings_struct settings;
    std::memcpy(&settings.typedRecordLength, bytes.data(), 4);
    std::memcpy(&settings.sampleInterval, bytes.data() + 4, 2);
    settings.format = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[6]) % 10);
    settings.bigEndian = (bytes[7] & 1) != 0;
    settings.keyField = static_cast<unsigned char>(bytes[7]) >> 1;
    return settings;
}

std::string SegyBytes(const fuzz_settings_struct& settings)
{
    segy_image_struct image;
    image.format = settings.format;
    image.sampleInterval = settings.sampleInterval;
    image.littleEndianIntegers = !settings.bigEndian;
    for (int trace = 0; trace < Traces; ++trace) {
        segy_image_trace_struct t;
        t.int32Fields[9] = 100 + trace;
        t.int32Fields[13] = trace + 1;
        t.int16Fields[71] = -100;
        for (int i = 0; i < Samples; ++i)
            t.samples.push_back((i % 7 - 3) * (trace + 1) * 1.5);
        image.traces.push_back(t);
    }
    const std::vector<unsigned char> bytes = image.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

void ReadTraces(SEGYReader& reader, const trazel_parm_struct& params)
{
    const int scratch = reader.ScratchSlot();
    for (int trace = 0; trace <= reader.traceCount; ++trace) {
        reader.ReadTraceHeader(params, trace, trace, false);
        reader.ReadTraceHeader(params, trace, scratch, true);
        for (int f = 0; f <= MAX_TRACE_HEADER_DEFINITIONS; ++f)
            reader.AllValue(scratch, f);
        reader.UsedValue(trace, 0);
        reader.ReadTraceSamples(params, trace, trace);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < SettingsBytes)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz_settings_struct settings = SettingsOf(bytes);
    const Fuzz::ScratchFile companion("input.trh", bytes.substr(SettingsBytes));
    const Fuzz::ScratchFile segy("input.sgy", SegyBytes(settings));

    // The project's definitions as loading leaves them.
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    BuildTraceHeaderDefinitions(params, *table);
    const int records = ReadCompanionFile(companion.Path(), *table, 2.04);
    if (records >= 0)
        params.NumTraceHeader = records;
    for (int n = 0; n < params.NumTraceHeader; ++n) {
        trace_header_def_struct& definition = (*table)[static_cast<std::size_t>(n)];
        definition.used = false;
        definition.cacheSlot = -1;
        RepairDefinitionType(definition);
        definition.index = n;
    }
    SetPickTimePseudoField(*table, params.NumTraceHeader);
    params.BigEndian = settings.bigEndian;
    params.SortNdx[0] = settings.keyField;
    params.AnnotationNdx[0] = settings.keyField % (params.NumTraceHeader + 1);

    SEGYReader reader(*table);
    if (!reader.Open(segy.Path()))
        return 0;
    reader.ReadTextHeaders(params);
    reader.ReadBinaryHeader(params);
    ReadTraces(reader, params);

    // The record length typed on the Setup page.
    params.RecLenUsed = RecordLengthToApply(settings.typedRecordLength, reader.recordLengthMs);
    reader.samplesUsed = SamplesInRecordLength(params.RecLenUsed, reader.sampleIntervalMs);
    reader.FreeTraceArrays();
    reader.AllocateTraceArrays(params);
    ReadTraces(reader, params);
    NoUsableSamplesText(segy.Path(), reader.sampleInterval, reader.samplesPerTrace);
    return 0;
}
