// The per-project parameter record: how the SEG-Y file is read, how traces are plotted and
// processed, what the Export page writes, what the Import page reads and what the search compares.
// A plain value: copied whole, compared field by field, stored in the project file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Filter type codes of filter_parms_struct::FilterType.
inline constexpr std::int32_t FILTER_NONE = -999;

// The band-filter block: up to three filter slots, six parameters each.
struct filter_parms_struct {
    std::int32_t FilterNumFilters = 0;       // slots in use, 0 to 3
    double FilterLength = 0.0;               // operator length in seconds
    std::int32_t FilterMP = 0;               // 1 minimum phase, 0 zero phase
    std::array<std::int32_t, 3> FilterType{}; // per used slot, packed from slot 0
    std::array<double, 18> Filter{};         // slot i owns entries 6i .. 6i+5

    // Every field takes part, the slots beyond FilterNumFilters included; doubles compare exactly.
    bool operator==(const filter_parms_struct& other) const = default;
};

// A user constant of one SPS relation column: 8-bit text of at most 31 characters in a fixed,
// NUL-terminated field. Two texts are equal when they match up to and including the terminator;
// bytes after it do not count.
struct sps_constant_struct {
    static constexpr std::size_t Capacity = 32;
    char text[Capacity] = {};

    // Copies at most 31 characters and terminates.
    void Assign(std::string_view value);
    std::string_view View() const;
    bool operator==(const sps_constant_struct& other) const;
};

struct trazel_parm_struct {
    // General and setup.
    double Version = 0.0;
    std::string SegyFile;
    std::int32_t NumTraceHeader = 0;
    bool BigEndian = true;
    bool Cggv = false;
    std::int32_t SampleFormat = 1;
    std::int32_t RecLenUsed = 0;                 // milliseconds; 0 = the whole record
    std::array<std::int32_t, 6> AnnotationNdx{}; // 1-based definition numbers, 0 = none
    std::array<std::int32_t, 10> SortNdx{};      // 1-based definition numbers, 0 = none
    std::uint32_t FillColour = 0x00FFFF;         // colours are 0x00BBGGRR
    std::uint32_t TraceColour = 0xC0C0C0;
    std::uint32_t InternalPickColour = 0x0000FF;
    std::uint32_t ExternalPickColour = 0xFF0000;
    bool TraceSorting = false;

    // Plot.
    std::array<bool, 20> PanelVisible{true};
    bool WiggleFill = true;
    std::int32_t Polarity = 1;
    bool TimeLines = false;
    double Gain = 0.0; // 0 = automatic
    double TracesPerCm = 5.0;
    std::int32_t TracesPerPage = 100;
    std::int32_t RecLenPlot = 5000;
    bool InterTrace = true;

    // AGC.
    bool Agc = false;
    std::int32_t AgcGate = 500;
    double AgcLevel = 1.0;
    double AgcFactor = 1.0;

    // Band filter.
    bool FilterOn = false;
    filter_parms_struct FilterParms;

    // First-break picking (milliseconds, metres per second).
    bool OutputFbPicks = false;
    bool NoiseWinFixed = false;
    std::int32_t FbNoiseWin = 0;
    std::int32_t FbSignalWin = 10;
    double FbMinSnRatio = 10.0;
    std::int32_t FbMinTime = 50;
    std::int32_t FbMaxTime = 1000;
    bool FbConstrainVelocity = false;
    std::int32_t FbMinVelocity = 0;
    std::int32_t FbMaxVelocity = 0;

    // Linear moveout.
    double NmoVelocity = 0.0;
    std::int32_t NmoOffset = 0;

    // Export. Field references are 0-based definition indices, -1 = none; the index
    // NumTraceHeader is the pseudo field "Pick time (ms)" (in the relation map: the user constant).
    std::string ExportFile;
    std::int32_t ExportFormat = 0; // 0 CSV, 1 SPS
    bool ExportHeaderRow = false;
    bool ExportAppend = false;
    std::int32_t ExportFromTrace = 0;
    std::int32_t ExportToTrace = 0;
    std::int32_t NumOutputFields = 0;
    std::array<std::int32_t, 100> OutputField{};
    bool ExportSpsSource = false;
    bool ExportSpsReceiver = false;
    bool ExportSpsRelation = false;
    std::array<std::int32_t, 14> TraceHeaderSourceField{};
    std::array<std::int32_t, 14> TraceHeaderReceiverField{};
    std::array<std::int32_t, 14> TraceHeaderRelationField{};
    std::array<sps_constant_struct, 14> SpsXConstant{};

    // Import and search. InputField: 0-based definition indices, -2 = a skipped column.
    std::string ImportFile;
    double PickScale = 1.0;
    std::int32_t NumInputFields = 0;
    std::array<std::int32_t, 100> InputField{};
    std::array<std::int32_t, 10> SrchNdx{}; // 1-based definition numbers, 0 = none

    // True when every field is equal, in declaration order; doubles compare exactly (IEEE), so
    // 0.0 equals -0.0 and a NaN equals nothing. Array entries beyond the count fields take part.
    bool operator==(const trazel_parm_struct& other) const = default;
};
