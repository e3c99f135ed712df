// Trace-header field definitions: the record that tells where a field lies in a trace (in its
// 240-byte header, or past it among the samples), how it is stored and which operation its value
// passes through; the program-wide table of definitions; the SEG-Y revision 1 standard set; the
// companion file's 404-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "framework/utils/Binaryfile.h"
#include "framework/utils/Datatypeutils.h"
#include "segy/Trazelparameters.h"

// Data types of a definition.
inline constexpr std::int32_t HEADER_TYPE_INT2 = 0;
inline constexpr std::int32_t HEADER_TYPE_INT4 = 1;
inline constexpr std::int32_t HEADER_TYPE_FP6 = 2;     // int32 mantissa, int16 exponent of 10
inline constexpr std::int32_t HEADER_TYPE_IBM_FP4 = 3; // always big-endian

// The names of the four types, in the order of their codes.
inline constexpr std::array<const char*, 4> HEADER_TYPE_NAMES = {"INT2", "INT4", "FP 4b*10^2b", "IBM FP4"};

inline constexpr int MAX_TRACE_HEADER_DEFINITIONS = 100;
inline constexpr std::int64_t TRACE_HEADER_SIZE = 240;
inline constexpr int STANDARD_TRACE_HEADER_DEFINITIONS = 86;
inline constexpr const char* PICK_TIME_FIELD_NAME = "Pick time (ms)";

// Definitions 21 to 24: source X, source Y, group X, group Y.
inline constexpr int SOURCE_X_DEFINITION = 21;
inline constexpr int GROUP_Y_DEFINITION = 24;

struct trace_header_def_struct {
    char name[128] = {};              // 8-bit text, NUL-terminated
    std::int32_t bytePosition = 0;    // 1-based from the trace header's first byte; may point past it
    std::int32_t size = 0;            // bytes in the file: 2, 4 or 6
    std::int32_t type = 0;            // HEADER_TYPE_*
    std::uint8_t isPickColumn = 0;    // set only in the CSV export's private copies
    std::int32_t index = 0;           // own position in the table
    bool used = false;                // held in the per-trace used-value cache
    std::int32_t cacheSlot = 0;       // position in the used-value cache, -1 when not used
    char operation[64] = {};          // 8-bit text, NUL-terminated; empty = none
    std::int32_t legacyVersionMark = 0;
};

// Up to 100 definitions, then the pseudo field "Pick time (ms)" after the last one. New entries
// are all zero.
using trace_header_def_table = std::array<trace_header_def_struct, MAX_TRACE_HEADER_DEFINITIONS + 1>;

// The bytes a field of the type takes in the file: 2 for INT2, 6 for FP6, else 4.
std::int32_t HeaderTypeSize(std::int32_t type);

std::string_view DefinitionName(const trace_header_def_struct& definition);
std::string_view DefinitionOperation(const trace_header_def_struct& definition);
// Copy at most 127 (name) or 63 (operation) characters and terminate.
void SetDefinitionName(trace_header_def_struct& definition, std::string_view name);
void SetDefinitionOperation(trace_header_def_struct& definition, std::string_view operation);

// Writes the 86 standard definitions into entries 0 to 85 (name, position, size, type, not used,
// no operation) and sets NumTraceHeader to 86. The other fields and entries keep what they hold.
void BuildTraceHeaderDefinitions(trazel_parm_struct& params, trace_header_def_table& table);

// Writes the pseudo field "Pick time (ms)" into the entry after the last definition.
void SetPickTimePseudoField(trace_header_def_table& table, int numTraceHeader);

// The repair applied when definitions are shown: (INT2, size 4) becomes INT4, then (INT4, size 6)
// FP6, then (FP6, size 4) IBM FP4; a type outside 0 to 3 becomes INT4 of size 4.
void RepairDefinitionType(trace_header_def_struct& definition);

// The FP6 value held in bytes, as DecodeHeaderField gives it.
double DecodeFp6HeaderField(const unsigned char* bytes, bool bigEndian);
// The value of a field of the given type held in bytes (2 bytes for INT2, 6 for FP6, else 4):
// integers in the given byte order; FP6 as mantissa x 10^exponent, 0 when the exponent is above
// 308 or the value is not finite; IBM FP4 always big-endian. Nothing for an unknown type.
inline std::optional<double> DecodeHeaderField(const unsigned char* bytes, std::int32_t type, bool bigEndian)
{
    switch (type) {
    case HEADER_TYPE_INT2: return DecodeInt16(bytes, bigEndian);
    case HEADER_TYPE_INT4: return DecodeInt32(bytes, bigEndian);
    case HEADER_TYPE_FP6: return DecodeFp6HeaderField(bytes, bigEndian);
    case HEADER_TYPE_IBM_FP4: return DecodeIbmFloat(bytes);
    default: return std::nullopt;
    }
}

// The same for the field at the file's position, which advances past it; an unknown type reads
// nothing.
std::optional<double> ReadHeaderField(Utils::BinaryFile& file, std::int32_t type, bool bigEndian);

// The definition's value, before its operation, among the bytes of a trace held in memory from
// its first byte: the bytes of the field that lie beyond them read as 0, like the bytes past a
// trace's end in a header read; none for a type without a value.
std::optional<double> DefinitionValueIn(std::span<const unsigned char> trace, const trace_header_def_struct& definition,
                                        bool bigEndian);
// The number of bytes from a trace's first byte to the end of the definition's field (0 for a
// field before the trace or of a type without a value).
std::int64_t DefinitionFieldEnd(const trace_header_def_struct& definition);

// The companion file's record: 404 bytes, integers little-endian, reserved bytes zero.
inline constexpr std::size_t DEFINITION_RECORD_SIZE = 404;
using definition_record_bytes = std::array<unsigned char, DEFINITION_RECORD_SIZE>;

definition_record_bytes DefinitionRecordBytes(const trace_header_def_struct& definition);
// The definition held in a record; its texts are terminated whatever the record holds.
trace_header_def_struct DefinitionFromRecord(const unsigned char* record);
