/*
 * Reads a SEG-Y file: the text and extended text headers, the binary header, then each trace's
 * header fields and samples by trace index, into the slots of a TraceSlotTable. ReadTextHeaders
 * must run before ReadBinaryHeader, because it records where the binary header starts and
 * ReadBinaryHeader does nothing while that position is 0. ReadBinaryHeader derives the trace
 * length, the trace count and the samples used, then rebuilds the slots and the header caches.
 * Header reads decode the needed fields through a cached plan that covers them with one byte span,
 * applying each definition's operation. Header and sample reads wait for the busy flag to clear
 * and hold it while they read.
 */
#include "segy/Segyreader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
// The extended-header count in the binary header, read by ReadTextHeaders before the binary header
// itself is parsed.
constexpr std::int64_t kExtendedCountPosition = 3504; // bytes 3505-3506
// The 3 int32 and 24 int16 fields end at byte 3260; skipping these 240 bytes reaches the revision
// at 3500.
constexpr std::int64_t kSkippedBinaryBytes = 240;     // bytes 3261-3500
// The cap on message-pumping rounds in WaitUntilIdle, so a stuck busy flag ends in failure instead
// of a hang.
constexpr int kBusyWaitRounds = 1000000;

// Format 3 gives 2 bytes and format 8 gives 1; every other code, unknown ones included, is taken
// as 4 bytes.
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
    // InputField keys are compared 0-based and the others 1-based, through key - base == i. For
    // example, SrchNdx value 3 names definition 2. Only the first 7 InputField entries are
    // checked.
    const auto namesIt = [i](const auto& keys, std::size_t count, int base) {
        return std::any_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count),
                           [i, base](std::int32_t key) { return key - base == i; });
    };
    return namesIt(params.InputField, 7, 0) || namesIt(params.SrchNdx, params.SrchNdx.size(), 1) ||
           namesIt(params.SortNdx, params.SortNdx.size(), 1) ||
           namesIt(params.AnnotationNdx, params.AnnotationNdx.size(), 1);
}

// Hands the heap's free memory back to the system: the freed sample arrays and cached values of
// millions of traces would otherwise stay with the process.
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace

// ---- File and file headers ----------------------------------------------------------------------

SEGYReader::SEGYReader(trace_header_def_table& definitions) : definitions_(definitions) {}

// Close releases the guard, the file and every trace array.
SEGYReader::~SEGYReader()
{
    Close();
}

// Closing first means a reused reader never keeps the traces or geometry of the previous file.
// fileSize bounds every later trace position.
bool SEGYReader::Open(const std::string& path, std::string* error)
{
    Close();
    if (!file_.Open(path, error))
        return false;
    // Kept until Close releases it.
    guard_ = Utils::OpenSegyFileGuard(file_.Descriptor());
    fileSize = file_.Size();
    return true;
}

// Compares the open descriptor with the file at path, so the same file under a different path
// string still matches.
bool SEGYReader::Holds(const std::string& path) const
{
    return IsOpen() && Utils::IsSameFile(file_.Descriptor(), path);
}

// The guard is released before the file it was taken on is closed.
void SEGYReader::Close()
{
    guard_.Release();
    file_.Close();
    FreeTraceArrays();
    // Nothing may count on the traces of a file that is gone.
    fileSize = 0;
    binaryHeaderPosition = 0;
    traceCount = 0;
    samplesUsed = 0;
    traceLength_ = 0;
}

// An ASCII text header starts with 'C', so any other first byte is taken as EBCDIC. An empty file
// leaves ebcdic false. The position is restored so the text block is then read from the same
// place.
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

// Reads 40 lines of 80 bytes. Each line buffer has one extra zeroed byte, so the string always
// ends.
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

// Appends an empty line after each 3200-byte block as a separator. binaryHeaderPosition is the
// position just after the first block.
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
    // Uses the byte order from params, read at the absolute count position.
    extendedHeaderCount = ReadInt16(file_, params.BigEndian);
    file_.Seek(kTextHeaderSize + kBinaryHeaderSize);
    // Also stops at the end of the file, so a count larger than the file holds adds no blocks past
    // it.
    for (int i = 1; i <= extendedHeaderCount && file_.Position() < fileSize; ++i) {
        lines.push_back("Extended header #" + std::to_string(i) + "\n");
        ReadTextBlock(lines);
        lines.emplace_back();
    }
    return lines;
}

// Multiplies in double, so large products do not overflow int, and truncates toward zero. For
// example, 1500 samples at 2000 us gives 3000 ms. A non-positive interval or fewer than one sample
// gives 0.
std::int32_t RecordLengthMs(std::int32_t samplesPerTrace, std::int32_t sampleIntervalUs)
{
    if (sampleIntervalUs <= 0 || samplesPerTrace < 1)
        return 0;
    return static_cast<std::int32_t>(samplesPerTrace * (sampleIntervalUs / 1000.0));
}

// Reads the 3 int32 fields, then the 24 int16 fields in file order, then skips to the revision,
// the fixed-length flag and the extended count.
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
    // The revision is a fixed-point value whose high byte is the major number: 0x0100 gives 1.0.
    revision = ReadInt16(file_, swap) / 256.0;
    fixedLengthFlag = ReadInt16(file_, swap);
    extendedHeaderCount = ReadInt16(file_, swap);

    // An interval of 0 or below, or no samples, gives no usable geometry: no traces, no samples.
    const bool usable = sampleInterval > 0 && samplesPerTrace >= 1;
    sampleIntervalMs = sampleInterval / 1000.0;
    samples = samplesPerTrace;
    recordLengthMs = RecordLengthMs(samplesPerTrace, sampleInterval);

    // RecLenUsed is held to 0 .. recordLengthMs, and 0 means the whole record. For example, 0 with
    // a 3000 ms record becomes 3000.
    params.RecLenUsed = std::max(params.RecLenUsed, 0);
    if (recordLengthMs < params.RecLenUsed)
        params.RecLenUsed = recordLengthMs;
    if (params.RecLenUsed == 0)
        params.RecLenUsed = recordLengthMs;
    // For example, 1000 ms at 2 ms gives 500 samples used per trace.
    samplesUsed = usable ? static_cast<std::int32_t>(params.RecLenUsed / sampleIntervalMs) : 0;

    params.SampleFormat = formatCode;
    bytesPerSample = BytesPerSampleOfFormat(formatCode);

    FreeTraceArrays();
    // A negative extended count adds no blocks.
    dataStart = kTextHeaderSize + kBinaryHeaderSize + kTextHeaderSize * std::max(extendedHeaderCount, 0);
    // The trace length uses the trace's full sample count, not samplesUsed. For example, 1500
    // four-byte samples give 240 + 6000 bytes.
    traceLength_ = usable ? TRACE_HEADER_SIZE + std::int64_t{samples} * bytesPerSample : 0;
    const std::int64_t whole = usable ? std::max<std::int64_t>(0, (fileSize - dataStart) / traceLength_) : 0;
    // The cap keeps traceCount + 1, the slot count AllocateTraceArrays asks for, within int32.
    traceCount = static_cast<std::int32_t>(std::min<std::int64_t>(whole, std::numeric_limits<std::int32_t>::max() - 1));
    file_.SetRecordLength(traceLength_);
    AllocateTraceArrays(params);
}

// The whole trace must end within the file. position is written even when the answer is false.
bool SEGYReader::TraceInFile(int trace, std::int64_t& position) const
{
    position = dataStart + std::int64_t{trace} * traceLength_;
    return traceLength_ > 0 && trace >= 0 && position <= fileSize - traceLength_;
}

// On failure currentTrace is moved to the last trace.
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
    // One slot per trace plus one more.
    slots_.Reset(static_cast<std::size_t>(std::max(traceCount, 0)) + 1);
    const auto used = static_cast<std::size_t>(std::max(samplesUsed, 0));
    // Only the scratch slot gets sample arrays up front, of samplesUsed doubles.
    slots_.HoldSamples(ScratchSlot(), used);
    RebuildHeaderCaches(params);
    workArray_.assign(used, 0.0);
}

// Swapping with an empty vector frees the work array's capacity, which clear would keep. The heap
// is trimmed only after everything is released.
void SEGYReader::FreeTraceArrays()
{
    slots_.Reset(0);
    std::vector<double>().swap(workArray_);
    allHeadersRead = false;
    ReturnFreedMemory();
}

// Holds the definition count from params to 0 .. MAX_TRACE_HEADER_DEFINITIONS.
int SEGYReader::DefinitionCount(const trazel_parm_struct& params) const
{
    return std::clamp(params.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
}

// Clears used and cacheSlot on every definition in the table, then gives each key-named definition
// a dense cache slot in definition order. For example, keys naming definitions 2 and 5 give
// cacheSlots 0 and 1 and usedDefinitions_ {2, 5}. Dropping the ordinary plan forces the next
// header read to replan.
void SEGYReader::RebuildHeaderCaches(const trazel_parm_struct& params)
{
    allHeadersRead = false;
    ordinaryPlan_.valid = false;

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
    slots_.ReleaseSamples();
}

void SEGYReader::StartSampleRound()
{
    slots_.StartSampleRound();
}

void SEGYReader::UseSamples(int slot)
{
    slots_.UseSamples(slot);
}

// Returns one eighth of physical memory, capped at 512 MiB. For example, 2 GiB gives 256 MiB and 8
// GiB gives 512 MiB. Pages are divided by 8 before multiplying. The cap is also returned when
// sysconf fails.
std::size_t SEGYReader::DefaultSampleBudget()
{
    constexpr std::size_t kLargest = std::size_t{512} << 20;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return kLargest;
    return std::min(kLargest, static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(pageSize));
}

// ---- Trace headers and samples ----------------------------------------------------------------

bool SEGYReader::WaitUntilIdle()
{
    // Pumps messages while another read holds busy, then reports whether it cleared.
    for (int round = 0; busy && round < kBusyWaitRounds; ++round)
        Utils::ProcessMessages();
    return !busy;
}

// first starts at the trace length and end at 0, so the min and max below narrow them to the
// placed fields. Annotation keys are 1-based and import keys 0-based, as in IsKeyDefinition. For
// example, int4 fields at bytes 9 and 181 give first 8 and end 184, and their at values become 0
// and 172, so one 176-byte read covers both.
void SEGYReader::MakeHeaderPlan(const trazel_parm_struct& params, bool readAll, header_plan_struct& plan) const
{
    plan.fields.clear();
    plan.definitionCount = DefinitionCount(params);
    std::copy_n(params.AnnotationNdx.begin(), plan.annotationKeys.size(), plan.annotationKeys.begin());
    std::copy_n(params.InputField.begin(), plan.importKeys.size(), plan.importKeys.begin());
    plan.first = traceLength_;
    plan.end = 0;
    for (int f = 0; f < plan.definitionCount; ++f) {
        const trace_header_def_struct& definition = definitions_[static_cast<std::size_t>(f)];
        header_field_struct field{&definition, f, definition.bytePosition, definition.type, definition.used};
        for (std::size_t j = 0; j < plan.annotationKeys.size(); ++j)
            if (plan.annotationKeys[j] - 1 == f)
                field.annotations = static_cast<std::uint8_t>(field.annotations | (1u << j));
        for (std::size_t k = 0; k < plan.importKeys.size(); ++k)
            if (plan.importKeys[k] == f)
                field.importKeys = static_cast<std::uint8_t>(field.importKeys | (1u << k));
        const bool coordinate = f >= SOURCE_X_DEFINITION && f <= GROUP_Y_DEFINITION;
        if (!(readAll || coordinate || definition.used || field.annotations != 0))
            continue;
        // A field may lie anywhere in the trace, its samples included; one that starts before
        // the trace or beyond its end, or has no known type, reads 0.
        const std::int64_t offset = std::int64_t{definition.bytePosition} - 1;
        const bool known = definition.type >= HEADER_TYPE_INT2 && definition.type <= HEADER_TYPE_IBM_FP4;
        if (known && offset >= 0 && offset < traceLength_) {
            field.at = static_cast<std::int32_t>(offset); // made relative to the first byte below
            plan.first = std::min(plan.first, offset);
            plan.end = std::max(plan.end, offset + HeaderTypeSize(definition.type));
        }
        plan.fields.push_back(field);
    }
    // With no placed field the span is empty and ReadHeaderFields reads no bytes.
    if (plan.end <= plan.first)
        plan.first = plan.end = 0;
    for (header_field_struct& field : plan.fields)
        if (field.at >= 0)
            field.at -= static_cast<std::int32_t>(plan.first);
    plan.valid = true;
}

// A plan holds while the definition count and the keys are unchanged and every planned field still
// has its source definition's position, type and used flag.
bool SEGYReader::PlanHolds(const trazel_parm_struct& params, const header_plan_struct& plan) const
{
    if (!plan.valid || plan.definitionCount != DefinitionCount(params))
        return false;
    for (std::size_t j = 0; j < plan.annotationKeys.size(); ++j)
        if (plan.annotationKeys[j] != params.AnnotationNdx[j])
            return false;
    for (std::size_t k = 0; k < plan.importKeys.size(); ++k)
        if (plan.importKeys[k] != params.InputField[k])
            return false;
    for (const header_field_struct& field : plan.fields)
        if (field.source->bytePosition != field.bytePosition || field.source->type != field.type ||
            field.source->used != field.used)
            return false;
    return true;
}

// An ordinary read keeps its plan while it holds; a definition only becomes used through
// RebuildHeaderCaches, which drops the plan. A read of every definition plans afresh.
const SEGYReader::header_plan_struct& SEGYReader::HeaderPlan(const trazel_parm_struct& params, bool readAll)
{
    // The full plan is always rebuilt; only the ordinary plan is reused.
    header_plan_struct& plan = readAll ? fullPlan_ : ordinaryPlan_;
    if (readAll || !PlanHolds(params, plan))
        MakeHeaderPlan(params, readAll, plan);
    return plan;
}

const unsigned char* SEGYReader::ReadTraceBytes(std::int64_t position, std::int64_t first, std::int64_t end)
{
    // Only the part of first .. end inside the trace is read. For example, with a trace length of
    // 2240, first 2200 and end 2260, 40 bytes are read and 20 zero bytes are padded.
    const std::int64_t inTrace = std::clamp<std::int64_t>(traceLength_ - first, 0, end - first);
    file_.Seek(position + first);
    const unsigned char* bytes = file_.ReadInPlace(static_cast<std::size_t>(inTrace));
    if (inTrace == end - first)
        return bytes;
    // Bytes beyond the trace's end read 0.
    straddle_.assign(bytes, bytes + inTrace);
    straddle_.resize(static_cast<std::size_t>(end - first), 0);
    return straddle_.data();
}

// One read of the bytes that the planned fields lie in; each field is decoded from them.
void SEGYReader::ReadHeaderFields(const trazel_parm_struct& params, std::int64_t position, int slot, bool readAll)
{
    const header_plan_struct& plan = HeaderPlan(params, readAll);
    const TraceSlotTable::ValueRow row = slots_.HeaderValueRow(slot);
    trace_info_struct& info = *row.slot->Info();
    // Cleared so an annotation key that names no planned field shows 0.
    info.annotationValues.fill(0.0);
    const unsigned char* bytes = plan.end > plan.first ? ReadTraceBytes(position, plan.first, plan.end) : nullptr;
    for (const header_field_struct& field : plan.fields) {
        // Unplaced fields and values that cannot be decoded read 0.
        double value = field.at >= 0 ? DecodeHeaderField(bytes + field.at, field.type, params.BigEndian).value_or(0.0) : 0.0;
        // The operation may throw HeaderArithmeticError, which ReadTraceHeader catches. Values
        // stored before the throw stay stored.
        if (field.source->operation[0] != '\0')
            ApplyHeaderOperation(value, DefinitionOperation(*field.source));
        slots_.StoreHeaderValue(row, field.definition, value); // the coordinates go to the trace record
        // mask &= mask - 1 clears the lowest set bit and countr_zero gives its key index. For
        // example, annotations 0b101 fill keys 0 and 2.
        for (unsigned mask = field.annotations; mask != 0; mask &= mask - 1) {
            const auto j = static_cast<std::size_t>(std::countr_zero(mask));
            info.annotationValues[j] = value;
            info.annotationTypes[j] = field.type;
        }
        for (unsigned mask = field.importKeys; mask != 0; mask &= mask - 1)
            info.importKeys[static_cast<std::size_t>(std::countr_zero(mask))] = TruncateToInt32(value);
    }
    // The source-to-group distance, from the coordinates decoded above.
    info.offset = std::hypot(info.sourceX - info.groupX, info.sourceY - info.groupY);
}

// Fails when the file is closed, the slot is unknown, another read stays busy, the trace lies
// outside the file, or an operation fails.
bool SEGYReader::ReadTraceHeader(const trazel_parm_struct& params, int trace, int slot, bool readAll)
{
    if (!IsOpen() || !slots_.Contains(slot) || !WaitUntilIdle())
        return false;
    // Holds busy for the rest of the read.
    Utils::Lock lock(busy);
    std::int64_t position = 0;
    if (!TraceInFile(trace, position)) {
        currentTrace = traceCount - 1;
        return false;
    }
    try {
        ReadHeaderFields(params, position, slot, readAll);
    } catch (const HeaderArithmeticError&) {
        return false;
    }
    return true;
}

// Decodes formats 1, 2, 3 and 5 into raw[first .. end). Any other format fills zeros without
// reading. Only the integer formats take the byte order from params.
void SEGYReader::DecodeSamples(const trazel_parm_struct& params, double* raw, int first, int end)
{
    if (end <= first)
        return;
    const auto count = static_cast<std::size_t>(end - first);
    double* out = raw + first;
    switch (params.SampleFormat) {
    case 1: DecodeIbmFloats(file_.ReadInPlace(4 * count), out, count); break;
    case 2: DecodeInt32s(file_.ReadInPlace(4 * count), out, count, params.BigEndian); break;
    case 3: DecodeInt16s(file_.ReadInPlace(2 * count), out, count, params.BigEndian); break;
    case 5: DecodeIeeeFloats(file_.ReadInPlace(4 * count), out, count); break;
    default: std::fill(out, out + count, 0.0); break;
    }
}

// Reads incrementally: samplesRead counts the samples already decoded, so a slot already read up
// to samplesUsed decodes nothing new. The scratch slot always rereads from 0.
bool SEGYReader::ReadTraceSamples(const trazel_parm_struct& params, int trace, int slot)
{
    TraceSlotTable::Slot* target = slots_.Find(slot);
    if (!IsOpen() || !target || !target->Info() || !WaitUntilIdle())
        return false;
    Utils::Lock lock(busy);
    const int end = std::max(samplesUsed, 0);
    TraceSlotTable::SampleArrays& arrays = slots_.HoldSamples(slot, static_cast<std::size_t>(end));
    std::vector<double>& raw = arrays.raw;
    std::vector<double>& processed = arrays.processed;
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
    DecodeSamples(params, raw.data(), first, inTrace);
    std::fill(raw.begin() + inTrace, raw.end(), 0.0);
    // The processed array starts as a copy of the newly read raw part.
    std::copy(raw.begin() + first, raw.end(), processed.begin() + first);
    info.samplesRead = end;
    // Passes the sample budget to the slot table after every read.
    slots_.LimitSamples(sampleBudget_);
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

// Empty when the slot is unknown or holds no sample arrays.
std::span<double> SEGYReader::RawSamples(int slot)
{
    TraceSlotTable::Slot* found = slots_.Find(slot);
    TraceSlotTable::SampleArrays* arrays = found ? found->Samples() : nullptr;
    return arrays ? std::span<double>(arrays->raw) : std::span<double>();
}

// Empty in the same cases as RawSamples.
std::span<double> SEGYReader::ProcessedSamples(int slot)
{
    TraceSlotTable::Slot* found = slots_.Find(slot);
    TraceSlotTable::SampleArrays* arrays = found ? found->Samples() : nullptr;
    return arrays ? std::span<double>(arrays->processed) : std::span<double>();
}

// cacheSlot is a used definition's dense index from RebuildHeaderCaches. Out of range gives 0.
double SEGYReader::UsedValue(int slot, int cacheSlot) const
{
    if (cacheSlot < 0 || static_cast<std::size_t>(cacheSlot) >= usedDefinitions_.size())
        return 0.0;
    return slots_.HeaderValue(slot, usedDefinitions_[static_cast<std::size_t>(cacheSlot)]);
}

// Looks up the value by definition index, not cache slot.
double SEGYReader::AllValue(int slot, int definition) const
{
    return slots_.HeaderValue(slot, definition);
}
