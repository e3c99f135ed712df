#include "segy/Segyreader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/app/Appdefinitions.h"
#include "framework/utils/Datatypeutils.h"
#include "framework/utils/Ebcdicutils.h"
#include "framework/utils/Hooks.h"
#include "segy/Headerarithmetic.h"

namespace {

constexpr std::int64_t kTextHeaderSize = 3200;
constexpr std::int64_t kBinaryHeaderSize = 400;
constexpr int kTextLines = 40;
constexpr int kTextLineLength = 80;
constexpr std::int64_t kExtendedCountPosition = 3504; // bytes 3505-3506
constexpr std::int64_t kSkippedBinaryBytes = 240;     // bytes 3261-3500
constexpr int kBusyWaitRounds = 1000000;

int BytesPerSampleOfFormat(int formatCode)
{
    switch (formatCode) {
    case 3: return 2;
    case 8: return 1;
    default: return 4;
    }
}

// Whether an import, search, sort or annotation key names definition i (0-based).
bool IsKeyDefinition(const trazel_parm_struct& params, int i)
{
    const auto namesIt = [i](const auto& keys, std::size_t count, int base) {
        return std::any_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count),
                           [i, base](std::int32_t key) { return key - base == i; });
    };
    return namesIt(params.InputField, 7, 0) || namesIt(params.SrchNdx, params.SrchNdx.size(), 1) ||
           namesIt(params.SortNdx, params.SortNdx.size(), 1) ||
           namesIt(params.AnnotationNdx, params.AnnotationNdx.size(), 1);
}

} // namespace

// ---- File and file headers ----------------------------------------------------------------------

SEGYReader::SEGYReader(trace_header_def_table& definitions) : definitions_(definitions) {}

SEGYReader::~SEGYReader()
{
    Close();
}

bool SEGYReader::Open(const std::string& path)
{
    Close();
    if (!file_.Open(path))
        return false;
    fileSize = file_.Size();
    return true;
}

void SEGYReader::Close()
{
    file_.Close();
    FreeTraceArrays();
    // Nothing may count on the traces of a file that is gone.
    fileSize = 0;
    binaryHeaderPosition = 0;
    traceCount = 0;
    samplesUsed = 0;
    traceLength_ = 0;
}

void SEGYReader::DetectEbcdic()
{
    ebcdic = false;
    const std::int64_t position = file_.Position();
    unsigned char first = 0;
    if (file_.Read(&first, 1) == 1)
        ebcdic = first != 'C';
    file_.Seek(position);
}

void SEGYReader::ConvertTextLine(const unsigned char* source, char* destination) const
{
    if (ebcdic)
        EbcdicToAscii(source, destination, kTextLineLength);
    else
        std::copy(source, source + kTextLineLength, destination);
}

void SEGYReader::ReadTextBlock(std::vector<std::string>& lines)
{
    for (int i = 0; i < kTextLines; ++i) {
        unsigned char source[kTextLineLength];
        char line[kTextLineLength + 1] = {};
        file_.Read(source, sizeof source);
        ConvertTextLine(source, line);
        lines.emplace_back(line); // up to the first 0 byte
    }
}

std::vector<std::string> SEGYReader::ReadTextHeaders(const trazel_parm_struct& params)
{
    std::vector<std::string> lines;
    traceHeaderLength = TRACE_HEADER_SIZE;
    file_.Seek(0);
    DetectEbcdic();
    ReadTextBlock(lines);
    lines.emplace_back();
    binaryHeaderPosition = file_.Position();

    file_.Seek(kExtendedCountPosition);
    extendedHeaderCount = ReadInt16(file_, params.BigEndian);
    file_.Seek(kTextHeaderSize + kBinaryHeaderSize);
    for (int i = 1; i <= extendedHeaderCount && file_.Position() < fileSize; ++i) {
        lines.push_back("Extended header #" + std::to_string(i) + "\n");
        ReadTextBlock(lines);
        lines.emplace_back();
    }
    return lines;
}

void SEGYReader::ReadBinaryHeader(trazel_parm_struct& params)
{
    if (binaryHeaderPosition == 0)
        return;
    file_.Seek(binaryHeaderPosition);
    const bool swap = params.BigEndian;
    jobId = ReadInt32(file_, swap);
    lineNumber = ReadInt32(file_, swap);
    reelNumber = ReadInt32(file_, swap);
    for (std::int32_t* field :
         {&tracesPerEnsemble, &auxTracesPerEnsemble, &sampleInterval, &fieldSampleInterval, &samplesPerTrace,
          &fieldSamplesPerTrace, &formatCode, &ensembleFold, &traceSorting, &verticalSumCode, &sweepFrequencyStart,
          &sweepFrequencyEnd, &sweepLength, &sweepType, &sweepChannel, &sweepTaperStart, &sweepTaperEnd, &taperType,
          &correlated, &binaryGainRecovery, &amplitudeRecovery, &measurementSystem, &impulsePolarity,
          &vibratoryPolarity})
        *field = ReadInt16(file_, swap);
    file_.Seek(file_.Position() + kSkippedBinaryBytes);
    revision = ReadInt16(file_, swap) / 256.0;
    fixedLengthFlag = ReadInt16(file_, swap);
    extendedHeaderCount = ReadInt16(file_, swap);

    // An interval of 0 or below, or no samples, gives no usable geometry: no traces, no samples.
    const bool usable = sampleInterval > 0 && samplesPerTrace >= 1;
    sampleIntervalMs = sampleInterval / 1000.0;
    samples = samplesPerTrace;
    recordLengthMs = usable ? static_cast<std::int32_t>(samples * sampleIntervalMs) : 0;

    params.RecLenUsed = std::max(params.RecLenUsed, 0);
    if (recordLengthMs < params.RecLenUsed)
        params.RecLenUsed = recordLengthMs;
    if (params.RecLenUsed == 0)
        params.RecLenUsed = recordLengthMs;
    samplesUsed = usable ? static_cast<std::int32_t>(params.RecLenUsed / sampleIntervalMs) : 0;

    params.SampleFormat = formatCode;
    bytesPerSample = BytesPerSampleOfFormat(formatCode);

    FreeTraceArrays();
    dataStart = kTextHeaderSize + kBinaryHeaderSize + kTextHeaderSize * std::max(extendedHeaderCount, 0);
    traceLength_ = usable ? TRACE_HEADER_SIZE + std::int64_t{samples} * bytesPerSample : 0;
    const std::int64_t whole = usable ? std::max<std::int64_t>(0, (fileSize - dataStart) / traceLength_) : 0;
    traceCount = static_cast<std::int32_t>(std::min<std::int64_t>(whole, std::numeric_limits<std::int32_t>::max() - 1));
    AllocateTraceArrays(params);
}

bool SEGYReader::TraceInFile(int trace, std::int64_t& position) const
{
    position = dataStart + std::int64_t{trace} * traceLength_;
    return traceLength_ > 0 && trace >= 0 && position <= fileSize - traceLength_;
}

bool SEGYReader::SeekTrace(int trace, std::int64_t& position)
{
    if (!IsOpen())
        return false;
    if (!TraceInFile(trace, position)) {
        currentTrace = traceCount - 1;
        return false;
    }
    file_.Seek(position);
    return true;
}

// ---- Per-trace storage ------------------------------------------------------------------------------

void SEGYReader::AllocateTraceArrays(const trazel_parm_struct& params)
{
    slots_.Reset(static_cast<std::size_t>(std::max(traceCount, 0)) + 1);
    const auto used = static_cast<std::size_t>(std::max(samplesUsed, 0));
    TraceSlotTable::Slot& scratch = slots_.Obtain(ScratchSlot());
    scratch.samples = std::make_unique<TraceSlotTable::SampleArrays>();
    scratch.samples->raw.assign(used, 0.0);
    scratch.samples->processed.assign(used, 0.0);
    RebuildHeaderCaches(params);
    workArray_.assign(used, 0.0);
}

void SEGYReader::FreeTraceArrays()
{
    slots_.Reset(0);
    std::vector<double>().swap(workArray_);
    allHeadersRead = false;
}

int SEGYReader::DefinitionCount(const trazel_parm_struct& params) const
{
    return std::clamp(params.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
}

void SEGYReader::RebuildHeaderCaches(const trazel_parm_struct& params)
{
    allHeadersRead = false;

    for (trace_header_def_struct& definition : definitions_) {
        definition.used = false;
        definition.cacheSlot = -1;
    }
    usedDefinitions_.clear();
    for (int i = 0; i < DefinitionCount(params); ++i) {
        trace_header_def_struct& definition = definitions_[static_cast<std::size_t>(i)];
        definition.used = IsKeyDefinition(params, i);
        if (definition.used) {
            definition.cacheSlot = static_cast<std::int32_t>(usedDefinitions_.size());
            usedDefinitions_.push_back(i);
        }
    }
    usedFieldCount = static_cast<std::int32_t>(usedDefinitions_.size());

    // Every ordinary header read decodes the used fields and the coordinates, which the trace
    // record holds anyway.
    slots_.DiscardHeaderValues(usedDefinitions_, {{SOURCE_X_DEFINITION, &trace_info_struct::sourceX},
                                                  {SOURCE_X_DEFINITION + 1, &trace_info_struct::sourceY},
                                                  {SOURCE_X_DEFINITION + 2, &trace_info_struct::groupX},
                                                  {GROUP_Y_DEFINITION, &trace_info_struct::groupY}});
}

void SEGYReader::ReleaseSampleArrays()
{
    slots_.ForEach([](TraceSlotTable::Slot& slot) {
        slot.samples.reset();
        if (trace_info_struct* info = slot.Info())
            info->samplesRead = 0;
    });
}

// ---- Trace headers and samples ----------------------------------------------------------------

bool SEGYReader::WaitUntilIdle()
{
    for (int round = 0; busy && round < kBusyWaitRounds; ++round)
        Utils::ProcessMessages();
    return !busy;
}

void SEGYReader::ReadHeaderFields(const trazel_parm_struct& params, std::int64_t position, int slot, bool readAll)
{
    trace_info_struct& info = *slots_.Find(slot)->Info();
    info.annotationValues.fill(0.0);
    std::array<bool, MAX_TRACE_HEADER_DEFINITIONS + 1> annotated{};
    for (const std::int32_t number : params.AnnotationNdx)
        if (number >= 1 && number <= MAX_TRACE_HEADER_DEFINITIONS)
            annotated[static_cast<std::size_t>(number - 1)] = true;
    const int count = DefinitionCount(params);

    for (int f = 0; f < count; ++f) {
        const trace_header_def_struct& definition = definitions_[static_cast<std::size_t>(f)];
        const bool coordinate = f >= SOURCE_X_DEFINITION && f <= GROUP_Y_DEFINITION;
        if (!(readAll || coordinate || definition.used || annotated[static_cast<std::size_t>(f)]))
            continue;
        double value = ReadDefinitionValue(file_, position, definition, params.BigEndian);
        ApplyHeaderOperation(value, DefinitionOperation(definition));
        slots_.StoreHeaderValue(slot, f, value); // the coordinates go to the trace record
        for (std::size_t j = 0; j < params.AnnotationNdx.size(); ++j) {
            if (params.AnnotationNdx[j] - 1 == f) {
                info.annotationValues[j] = value;
                info.annotationTypes[j] = definition.type;
            }
        }
        for (std::size_t k = 0; k < info.importKeys.size(); ++k)
            if (params.InputField[k] == f)
                info.importKeys[k] = TruncateToInt32(value);
    }
    info.offset = std::hypot(info.sourceX - info.groupX, info.sourceY - info.groupY);
}

bool SEGYReader::ReadTraceHeader(const trazel_parm_struct& params, int trace, int slot, bool readAll)
{
    if (!IsOpen() || !slots_.Contains(slot) || !WaitUntilIdle())
        return false;
    Utils::Lock lock(busy);
    std::int64_t position = 0;
    if (!TraceInFile(trace, position)) {
        currentTrace = traceCount - 1;
        return false;
    }
    slots_.Obtain(slot).MakeInfo();
    try {
        ReadHeaderFields(params, position, slot, readAll);
    } catch (const HeaderArithmeticError&) {
        return false;
    }
    return true;
}

void SEGYReader::DecodeSamples(const trazel_parm_struct& params, std::vector<double>& raw, int first, int end)
{
    const bool swap = params.BigEndian;
    switch (params.SampleFormat) {
    case 1: ReadIbmFloats(file_, raw.data(), first, end); break;
    case 2:
        ReadValueRun<4>(file_, raw.data(), first, end, [swap](const unsigned char* b) { return DecodeInt32(b, swap); });
        break;
    case 3:
        ReadValueRun<2>(file_, raw.data(), first, end, [swap](const unsigned char* b) { return DecodeInt16(b, swap); });
        break;
    case 5: ReadValueRun<4>(file_, raw.data(), first, end, DecodeIeeeFloat); break;
    default: std::fill(raw.begin() + first, raw.begin() + end, 0.0); break;
    }
}

bool SEGYReader::ReadTraceSamples(const trazel_parm_struct& params, int trace, int slot)
{
    TraceSlotTable::Slot* target = slots_.Find(slot);
    if (!IsOpen() || !target || !target->Info() || !WaitUntilIdle())
        return false;
    Utils::Lock lock(busy);
    const int end = std::max(samplesUsed, 0);
    if (!target->samples)
        target->samples = std::make_unique<TraceSlotTable::SampleArrays>();
    std::vector<double>& raw = target->samples->raw;
    std::vector<double>& processed = target->samples->processed;
    raw.resize(static_cast<std::size_t>(end), 0.0);
    processed.resize(static_cast<std::size_t>(end), 0.0);
    trace_info_struct& info = *target->Info();
    if (slot == ScratchSlot())
        info.samplesRead = 0;
    const int first = std::clamp(info.samplesRead, 0, end);

    std::int64_t position = 0;
    if (!TraceInFile(trace, position)) {
        if (currentTrace >= traceCount)
            currentTrace = traceCount - 1;
        return false;
    }
    // Samples past the trace's own belong to the next trace: they read as 0.
    const int inTrace = std::clamp(samples, first, end);
    file_.Seek(position + TRACE_HEADER_SIZE + std::int64_t{first} * bytesPerSample);
    DecodeSamples(params, raw, first, inTrace);
    std::fill(raw.begin() + inTrace, raw.end(), 0.0);
    std::copy(raw.begin() + first, raw.end(), processed.begin() + first);
    info.samplesRead = end;
    return true;
}

trace_info_struct* SEGYReader::TraceInfo(int slot)
{
    TraceSlotTable::Slot* found = slots_.Find(slot);
    return found ? found->Info() : nullptr;
}

const trace_info_struct* SEGYReader::TraceInfo(int slot) const
{
    const TraceSlotTable::Slot* found = slots_.Find(slot);
    return found ? found->Info() : nullptr;
}

std::span<double> SEGYReader::RawSamples(int slot)
{
    TraceSlotTable::Slot* found = slots_.Find(slot);
    return found && found->samples ? std::span<double>(found->samples->raw) : std::span<double>();
}

std::span<double> SEGYReader::ProcessedSamples(int slot)
{
    TraceSlotTable::Slot* found = slots_.Find(slot);
    return found && found->samples ? std::span<double>(found->samples->processed) : std::span<double>();
}

double SEGYReader::UsedValue(int slot, int cacheSlot) const
{
    if (cacheSlot < 0 || static_cast<std::size_t>(cacheSlot) >= usedDefinitions_.size())
        return 0.0;
    return slots_.HeaderValue(slot, usedDefinitions_[static_cast<std::size_t>(cacheSlot)]);
}

double SEGYReader::AllValue(int slot, int definition) const
{
    return slots_.HeaderValue(slot, definition);
}
