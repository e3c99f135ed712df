// SPS records in the column layout before revision 2.1 (16-character line names in columns
// 2-17): 80-character source ("S"), receiver ("R") and relation ("X") records built from per-trace
// column values, the keys that keep one source or receiver record per point, and the runs of
// traces that one relation record covers.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

struct sps_column_struct {
    const char* gridText;
    int startColumn; // 1-based
    const char* pattern;
};

inline constexpr int SPS_COLUMNS = 14;
inline constexpr int SPS_RECORD_LENGTH = 80;

inline constexpr std::array<sps_column_struct, SPS_COLUMNS> SPS_POINT_COLUMNS = {{
    {"Line number", 2, "%-16.0f"},
    {"Point number", 18, "%8.0f"},
    {"Index ", 26, "%1.0f"},
    {"Code", 27, "%2.0f"},
    {"Static correction", 29, "%4.0f"},
    {"Point depth", 33, "%4.1f"},
    {"Seismic datum", 37, "%4.0f"},
    {"Uphole time", 41, "%2.0f"},
    {"Water depth", 43, "%4.1f"},
    {"Easting ", 47, "%9.1f"},
    {"Northing", 56, "%10.1f"},
    {"Surface elevation", 66, "%6.1f"},
    {"Day of year", 72, "%3.0f"},
    {"Time (hhmmss)", 75, "%6.0f"},
}};

inline constexpr std::array<sps_column_struct, SPS_COLUMNS> SPS_RELATION_COLUMNS = {{
    {"Field tape number", 2, "%-6.0f"},
    {"Field record number", 8, "%4.0f"},
    {"Field record increment", 12, "%1.0f"},
    {"Instrument code", 13, "%1.0f"},
    {"Source line name", 14, "%-16.0f"},
    {"Point number", 30, "%8.0f"},
    {"Point index", 38, "%1.0f"},
    {"From channel", 39, "%4.0f"},
    {"To channel", 43, "%4.0f"},
    {"Channel increment", 47, "%1.0f"},
    {"Receiver line name", 48, "%-16.0f"},
    {"From receiver", 64, "%8.0f"},
    {"To receiver", 72, "%8.0f"},
    {"Receiver index", 80, "%1.0f"},
}};

// The columns whose texts make a source point's and a receiver point's key.
inline constexpr std::array<int, 8> SPS_SOURCE_KEY_COLUMNS = {0, 1, 2, 3, 9, 10, 12, 13};
inline constexpr std::array<int, 6> SPS_RECEIVER_KEY_COLUMNS = {0, 1, 2, 3, 9, 10};

// One trace's value of each column; none for an unmapped column.
using sps_values = std::array<std::optional<double>, SPS_COLUMNS>;

// The record type letter and 79 blanks.
std::string BlankSpsRecord(char type);

// Formats the value with the column's pattern and writes the text into the record from the
// column's start on, over whatever is there; what would fall beyond column 80 is dropped. Returns
// the whole formatted text.
std::string PlaceSpsValue(std::string& record, const sps_column_struct& column, double value);

// A source or receiver record: every mapped column placed in column order, and the key made of
// the formatted texts of the key columns that are mapped.
struct sps_point_record_struct {
    std::string record;
    std::string key;
};
sps_point_record_struct BuildSpsPointRecord(char type, const sps_values& values, std::span<const int> keyColumns);

// The source or receiver records of one run: a record is written only for a key not seen before.
class SpsPointRecords {
public:
    SpsPointRecords(char type, std::span<const int> keyColumns) : type_(type), keyColumns_(keyColumns) {}
    // The record of the trace's point when the point is new.
    std::optional<std::string> Add(const sps_values& values);

private:
    char type_;
    std::span<const int> keyColumns_;
    std::unordered_set<std::string> keys_;
};

// The relation records of one run. A relation record covers the consecutive traces that share the
// source point (columns 4, 5 and 6) and the receiver line (column 10): it is the record of the
// run's last trace with the source point, the run's first and last channel (columns 7 and 8), the
// last receiver line (10), the first and last receiver (11 and 12) and the last receiver index
// (13). A column that is not mapped neither ends a run nor is rewritten.
class SpsRelationRecords {
public:
    // Takes the next trace's column values; the record of the run that this trace ended, if any.
    std::optional<std::string> Add(const sps_values& values);
    // The record of the run still open; none when no trace was added.
    std::optional<std::string> Finish();

private:
    std::string RunRecord() const;

    bool started_ = false;
    std::string previousRecord_;
    sps_values previous_{};
    // The open run: its source point and its first trace's channel and receiver.
    sps_values runFirst_{};
};
