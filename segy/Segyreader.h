// SEGYReader: read access to one SEG-Y revision 1 file at a time. It opens the file with 64-bit
// positions, reads the textual, binary and extended textual headers, derives the geometry, and
// reads trace headers (through the definition table) and samples into per-trace slots: one slot
// per trace plus one scratch slot, whose number is the trace count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/utils/Binaryfile.h"
#include "framework/utils/Fileopen.h"
#include "segy/Traceheaderdefinitions.h"
#include "segy/Traceslots.h"
#include "segy/Trazelparameters.h"

// The record length in whole milliseconds of samples at an interval in microseconds, as the
// binary header gives them; 0 when they give no usable geometry (an interval of 0 or below, or no
// samples).
std::int32_t RecordLengthMs(std::int32_t samplesPerTrace, std::int32_t sampleIntervalUs);

class SEGYReader {
public:
    // The reader reads trace headers through the given definition table, which must outlive it.
    explicit SEGYReader(trace_header_def_table& definitions);
    ~SEGYReader();
    SEGYReader(const SEGYReader&) = delete;
    SEGYReader& operator=(const SEGYReader&) = delete;

    // ---- File and file headers ----------------------------------------------------------------

    // Closes whatever was open, then opens an existing file for reading. False when it cannot,
    // with the file-error text in error when it is given. While it is open no writer of the
    // program opens the file, by whatever name.
    bool Open(const std::string& path, std::string* error = nullptr);
    // Closes the file and frees all per-trace data; the reader then holds no traces.
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }
    // Whether the open file is the one that path names now (the same file, by whatever name).
    bool Holds(const std::string& path) const;
    // The open file, for callers that decode header fields themselves (after SeekTrace).
    Utils::BinaryFile& File() { return file_; }

    // Sets ebcdic unless the byte at the current position is 'C'; the position is kept.
    void DetectEbcdic();
    // Copies 80 bytes of a textual header line into destination, converted when ebcdic is set.
    void ConvertTextLine(const unsigned char* source, char* destination) const;
    // The textual header's 40 lines and an empty line, then per extended header its title line
    // "Extended header #n\n", its 40 lines and an empty line. Latin-1 text. Extended headers that
    // lie wholly beyond the end of the file are not listed.
    std::vector<std::string> ReadTextHeaders(const trazel_parm_struct& params);
    // Reads the binary header with the parameters' byte order, derives the geometry, writes
    // SampleFormat and RecLenUsed into the parameters and re-allocates the per-trace storage.
    // Does nothing before the textual headers have been read.
    void ReadBinaryHeader(trazel_parm_struct& params);
    // Positions the file on the trace's header. False without an open file, and, with currentTrace
    // moved to the last trace, when the trace does not lie wholly in the file.
    bool SeekTrace(int trace, std::int64_t& position);
    // The bytes of one trace, header and samples (0 while the geometry is unknown or unusable).
    std::int64_t TraceLength() const { return traceLength_; }

    // ---- Per-trace storage ----------------------------------------------------------------------

    // traceCount + 1 empty slots; the scratch slot's sample arrays; the header caches; workArray.
    void AllocateTraceArrays(const trazel_parm_struct& params);
    // Frees every slot and workArray and clears allHeadersRead.
    void FreeTraceArrays();
    // Flags the definitions that a key of the parameters names as used, numbers their cache
    // positions, recounts usedFieldCount and discards every cached header value.
    void RebuildHeaderCaches(const trazel_parm_struct& params);
    // Every slot loses its sample arrays and its samplesRead count (the sample format changed).
    void ReleaseSampleArrays();

    // The trace slots' samples (raw and processed) are kept within a budget: when a read takes
    // them beyond it, the slots whose samples were used least recently let them go (samplesRead
    // becomes 0, so the next read reads them again, with the same values). The scratch slot's
    // samples and those used in the current round stay whatever the budget. A plot starts a
    // round with each redraw and uses the samples of every trace it draws.
    void StartSampleRound();
    void UseSamples(int slot);
    void SetSampleBudget(std::size_t bytes) { sampleBudget_ = bytes; }
    // 512 MiB, or an eighth of the machine's memory when that is smaller.
    static std::size_t DefaultSampleBudget();

    // ---- Trace headers and samples ------------------------------------------------------------

    // Reads the trace's header fields into the slot: all definitions with readAll, otherwise the
    // used ones, the four coordinates and the annotation fields. False when no file is open, the
    // trace does not lie wholly in the file (currentTrace then points at the last trace), an
    // operation fails, or another read still holds the busy flag after the wait.
    bool ReadTraceHeader(const trazel_parm_struct& params, int trace, int slot, bool readAll);
    // Reads the samples that the slot does not yet hold, up to samplesUsed, in the parameters'
    // sample format; the scratch slot reads all of them every time. Needs the slot's header read
    // first. Samples beyond the end of the trace or of the file read 0.
    bool ReadTraceSamples(const trazel_parm_struct& params, int trace, int slot);

    // The scratch slot: the slot after the last trace's.
    int ScratchSlot() const { return static_cast<int>(slots_.Size()) - 1; }
    // The slot's trace record; null until its header has been read.
    trace_info_struct* TraceInfo(int slot);
    const trace_info_struct* TraceInfo(int slot) const;
    // The slot's raw and processed samples; empty until its samples have been read.
    std::span<double> RawSamples(int slot);
    std::span<double> ProcessedSamples(int slot);
    // Cached header values: by cache position of a used definition, and by definition. 0 for a
    // value that the slot does not hold.
    double UsedValue(int slot, int cacheSlot) const;
    double AllValue(int slot, int definition) const;
    // samplesUsed doubles of scratch space, lent to the first-break picker.
    std::span<double> WorkArray() { return workArray_; }

    // ---- State --------------------------------------------------------------------------------

    std::int64_t fileSize = 0;
    std::int64_t dataStart = 0;             // the first trace header
    std::int64_t traceHeaderLength = 0;     // 240
    std::int64_t binaryHeaderPosition = 0;  // 3200 once the textual headers are read
    std::int32_t extendedHeaderCount = 0;   // -1 = variable
    std::int32_t traceCount = 0;            // whole traces in the file

    // Binary header, bytes 3201-3212 and the 16-bit values of bytes 3213-3260 (sign-extended).
    std::int32_t jobId = 0;
    std::int32_t lineNumber = 0;
    std::int32_t reelNumber = 0;
    std::int32_t tracesPerEnsemble = 0;
    std::int32_t auxTracesPerEnsemble = 0;
    std::int32_t sampleInterval = 0; // microseconds
    std::int32_t fieldSampleInterval = 0;
    std::int32_t samplesPerTrace = 0;
    std::int32_t fieldSamplesPerTrace = 0;
    std::int32_t formatCode = 0;
    std::int32_t ensembleFold = 0;
    std::int32_t traceSorting = 0;
    std::int32_t verticalSumCode = 0;
    std::int32_t sweepFrequencyStart = 0;
    std::int32_t sweepFrequencyEnd = 0;
    std::int32_t sweepLength = 0;
    std::int32_t sweepType = 0;
    std::int32_t sweepChannel = 0;
    std::int32_t sweepTaperStart = 0;
    std::int32_t sweepTaperEnd = 0;
    std::int32_t taperType = 0;
    std::int32_t correlated = 0;
    std::int32_t binaryGainRecovery = 0;
    std::int32_t amplitudeRecovery = 0;
    std::int32_t measurementSystem = 0;
    std::int32_t impulsePolarity = 0;
    std::int32_t vibratoryPolarity = 0;
    double revision = 0.0; // bytes 3501-3502 / 256
    std::int32_t fixedLengthFlag = 0;

    bool allHeadersRead = false; // every trace's header is in its slot since the last rebuild
    std::int32_t usedFieldCount = 0;
    double sampleIntervalMs = 0.0;
    std::int32_t samples = 0;         // samples per trace
    std::int32_t samplesUsed = 0;     // samples read and processed per trace
    std::int32_t recordLengthMs = 0;
    std::int32_t bytesPerSample = 0;
    bool busy = false;                // a trace read is under way
    std::int32_t currentTrace = 0;    // the trace shown on the header and data pages
    bool ebcdic = false;

private:
    // A definition that a header read decodes, and where its value goes besides the caches; with
    // what the plan was made from, which each read checks.
    struct header_field_struct {
        const trace_header_def_struct* source = nullptr;
        int definition = 0;
        std::int32_t bytePosition = 0;
        std::int32_t type = 0;
        bool used = false;
        std::int32_t at = -1;          // from the first byte read; -1: the field reads 0
        std::uint8_t annotations = 0;  // bit j: annotation key j names the definition
        std::uint8_t importKeys = 0;   // bit k: import key k names it
    };
    // The fields a header read decodes, and the bytes of the trace they lie in. An ordinary read's
    // plan is kept while the keys and the planned definitions stay as they were.
    struct header_plan_struct {
        std::vector<header_field_struct> fields;
        std::int64_t first = 0; // the fields lie in bytes [first, end) of the trace
        std::int64_t end = 0;
        // What the plan was made from.
        bool valid = false;
        int definitionCount = 0;
        std::array<std::int32_t, 6> annotationKeys{};
        std::array<std::int32_t, 7> importKeys{};
    };

    bool WaitUntilIdle();
    bool TraceInFile(int trace, std::int64_t& position) const;
    int DefinitionCount(const trazel_parm_struct& params) const;
    void ReadTextBlock(std::vector<std::string>& lines);
    void MakeHeaderPlan(const trazel_parm_struct& params, bool readAll, header_plan_struct& plan) const;
    bool PlanHolds(const trazel_parm_struct& params, const header_plan_struct& plan) const;
    const header_plan_struct& HeaderPlan(const trazel_parm_struct& params, bool readAll);
    const unsigned char* ReadTraceBytes(std::int64_t position, std::int64_t first, std::int64_t end);
    void ReadHeaderFields(const trazel_parm_struct& params, std::int64_t position, int slot, bool readAll);
    void DecodeSamples(const trazel_parm_struct& params, double* raw, int first, int end);

    trace_header_def_table& definitions_;
    Utils::BinaryFile file_;
    Utils::OpenSegyFileGuard guard_; // keeps writers off file_
    std::int64_t traceLength_ = 0; // 0 while the geometry is unknown or unusable
    TraceSlotTable slots_;
    std::vector<int> usedDefinitions_; // by cache position: the used definition
    std::vector<double> workArray_;
    header_plan_struct ordinaryPlan_;
    header_plan_struct fullPlan_;
    std::vector<unsigned char> straddle_; // the bytes of fields that run past the trace's end
    std::size_t sampleBudget_ = DefaultSampleBudget();
};
