/*
 * Fills the definition table with the standard trace-header fields, reads field values from a file
 * or from trace bytes in memory, repairs type and size pairs, and converts a definition to and
 * from its 404-byte companion-file record. Names and operations live in fixed char arrays:
 * BoundedText reads them even without a terminator, and SetBoundedText always writes one. Byte
 * positions are 1-based in a definition and become 0-based offsets only where bytes are read or a
 * field's end is measured. Type checks treat codes outside INT2 to IBM FP4 as having no value.
 */
#include "segy/Traceheaderdefinitions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/utils/Datatypeutils.h"

namespace {

// One row of the standard set: a display name and a HEADER_TYPE code; the byte size and position
// are derived when the table is built.
struct StandardDefinition {
    const char* name; // Latin-1
    std::int32_t type;
};

// The SEG-Y revision 1 trace header, field after field from byte 1.
constexpr std::array<StandardDefinition, STANDARD_TRACE_HEADER_DEFINITIONS> kStandardDefinitions = {{
    {"Trace sequence number within line", HEADER_TYPE_INT4},
    {"Trace sequence number within SEG Y file", HEADER_TYPE_INT4},
    {"Original field record number", HEADER_TYPE_INT4},
    {"Trace number within the original field record", HEADER_TYPE_INT4},
    {"Energy source point number", HEADER_TYPE_INT4},
    {"Ensemble number", HEADER_TYPE_INT4},
    {"Trace number within the ensemble", HEADER_TYPE_INT4},
    {"Trace identification code", HEADER_TYPE_INT2},
    {"Number of vertically summed traces yielding this trace", HEADER_TYPE_INT2},
    {"Number of horizontally stacked traces yielding this trace", HEADER_TYPE_INT2},
    {"Data use", HEADER_TYPE_INT2},
    {"Distance from centre of source to centre of receiver group", HEADER_TYPE_INT4},
    {"Receiver group elevation", HEADER_TYPE_INT4},
    {"Surface elevation at source", HEADER_TYPE_INT4},
    {"Source depth below surface", HEADER_TYPE_INT4},
    {"Datum elevation at receiver group", HEADER_TYPE_INT4},
    {"Datum elevation at source", HEADER_TYPE_INT4},
    {"Water depth at source", HEADER_TYPE_INT4},
    {"Water depth at group", HEADER_TYPE_INT4},
    {"Scalar to be applied to all elevations and depths", HEADER_TYPE_INT2},
    {"Scalar to be applied to all coordinates", HEADER_TYPE_INT2},
    {"Source coordinate - X", HEADER_TYPE_INT4},
    {"Source coordinate - Y", HEADER_TYPE_INT4},
    {"Group coordinate - X", HEADER_TYPE_INT4},
    {"Group coordinate - Y", HEADER_TYPE_INT4},
    {"Coordinate units", HEADER_TYPE_INT2},
    {"Weathering velocity", HEADER_TYPE_INT2},
    {"Subweathering velocity", HEADER_TYPE_INT2},
    {"Uphole time at source (ms)", HEADER_TYPE_INT2},
    {"Uphole time at group (ms)", HEADER_TYPE_INT2},
    {"Source static correction (ms)", HEADER_TYPE_INT2},
    {"Group static correction (ms)", HEADER_TYPE_INT2},
    {"Total static applied (ms)", HEADER_TYPE_INT2},
    {"Lag time A", HEADER_TYPE_INT2},
    {"Lag time B", HEADER_TYPE_INT2},
    {"Delay recording time", HEADER_TYPE_INT2},
    {"Mute time - Start time (ms)", HEADER_TYPE_INT2},
    {"Mute time - End time (ms)", HEADER_TYPE_INT2},
    {"Number of samples in this trace", HEADER_TYPE_INT2},
    {"Sample interval (\xB5" "s) for this trace", HEADER_TYPE_INT2},
    {"Gain type of field instruments", HEADER_TYPE_INT2},
    {"Instrument gain constant (dB)", HEADER_TYPE_INT2},
    {"Instrument early or initial gain (dB)", HEADER_TYPE_INT2},
    {"Correlated", HEADER_TYPE_INT2},
    {"Sweep frequency at start (Hz)", HEADER_TYPE_INT2},
    {"Sweep frequency at end (Hz)", HEADER_TYPE_INT2},
    {"Sweep length (ms)", HEADER_TYPE_INT2},
    {"Sweep type", HEADER_TYPE_INT2},
    {"Sweep trace taper length at start (ms)", HEADER_TYPE_INT2},
    {"Sweep trace taper length at end (ms)", HEADER_TYPE_INT2},
    {"Taper type", HEADER_TYPE_INT2},
    {"Alias filter frequency (Hz), if used", HEADER_TYPE_INT2},
    {"Alias filter slope (dB/octave)", HEADER_TYPE_INT2},
    {"Notch filter frequency (Hz), if used", HEADER_TYPE_INT2},
    {"Notch filter slope (dB/octave)", HEADER_TYPE_INT2},
    {"Low-cut frequency (Hz), if used", HEADER_TYPE_INT2},
    {"High-cut frequency (Hz), if used", HEADER_TYPE_INT2},
    {"Low-cut slope (dB/octave)", HEADER_TYPE_INT2},
    {"High-cut slope (dB/octave)", HEADER_TYPE_INT2},
    {"Year data recorded", HEADER_TYPE_INT2},
    {"Day of year", HEADER_TYPE_INT2},
    {"Hour of day", HEADER_TYPE_INT2},
    {"Minute of hour", HEADER_TYPE_INT2},
    {"Second of minute", HEADER_TYPE_INT2},
    {"Time basis", HEADER_TYPE_INT2},
    {"Trace weighting factor", HEADER_TYPE_INT2},
    {"Geophone group number of roll switch position one", HEADER_TYPE_INT2},
    {"Geophone group number of trace number one within original field record", HEADER_TYPE_INT2},
    {"Geophone group number of last trace within original field record", HEADER_TYPE_INT2},
    {"Gap size (total number of groups dropped)", HEADER_TYPE_INT2},
    {"Over travel associated with taper at beginning or end of line", HEADER_TYPE_INT2},
    {"X coordinate of ensemble (CDP)", HEADER_TYPE_INT4},
    {"Y coordinate of ensemble (CDP)", HEADER_TYPE_INT4},
    {"In-line number for 3-D poststack data", HEADER_TYPE_INT4},
    {"Cross-line number for 3-D poststack data", HEADER_TYPE_INT4},
    {"Shotpoint number", HEADER_TYPE_INT4},
    {"Scalar to be applied to the shotpoint number", HEADER_TYPE_INT2},
    {"Trace value measurement unit", HEADER_TYPE_INT2},
    {"Transduction Constant", HEADER_TYPE_FP6},
    {"Transduction Units", HEADER_TYPE_INT2},
    {"Device/Trace Identifier", HEADER_TYPE_INT2},
    {"Scalar to be applied to times", HEADER_TYPE_INT2},
    {"Source Type/Orientation", HEADER_TYPE_INT2},
    {"Source Energy Direction with respect to the source orientation", HEADER_TYPE_FP6},
    {"Source Measurement", HEADER_TYPE_FP6},
    {"Source Measurement Unit", HEADER_TYPE_INT2},
}};

// Views the array's text up to its first NUL; strnlen stops at N, so an array with no NUL gives
// all N characters rather than reading past the end.
template <std::size_t N>
std::string_view BoundedText(const char (&text)[N])
{
    return std::string_view(text, strnlen(text, N));
}

// Writes value as NUL-terminated text into the fixed array, cut to N - 1 characters.
template <std::size_t N>
void SetBoundedText(char (&text)[N], std::string_view value)
{
    // Zeroing the whole array clears any tail left by a longer earlier value and provides the
    // terminator, since copy writes no NUL. For N = 128 and a 200-character value, only 127
    // characters are copied and text[127] stays 0.
    std::fill(std::begin(text), std::end(text), '\0');
    value.copy(text, std::min(value.size(), N - 1));
}

// Record layout: offsets of the fields in the companion file.
constexpr std::size_t kNameOffset = 0;
// The name fills bytes 0 to 127, the whole 128-byte name array; each int32 takes four bytes; the
// operation fills 156 to 219; bytes after the legacy mark, up to 404, stay zero.
constexpr std::size_t kBytePositionOffset = 128;
constexpr std::size_t kSizeOffset = 132;
constexpr std::size_t kTypeOffset = 136;
constexpr std::size_t kPickColumnOffset = 140;
constexpr std::size_t kIndexOffset = 144;
constexpr std::size_t kUsedOffset = 148;
constexpr std::size_t kCacheSlotOffset = 152;
constexpr std::size_t kOperationOffset = 156;
constexpr std::size_t kLegacyMarkOffset = 220;

// Stores value little-endian whatever the host order; going through uint32 makes the shifts well
// defined, so -1 (an unused cacheSlot) is written as four 0xFF bytes.
void PutInt32(definition_record_bytes& record, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

} // namespace

// INT4, IBM FP4 and any unknown code all take 4 bytes.
std::int32_t HeaderTypeSize(std::int32_t type)
{
    switch (type) {
    case HEADER_TYPE_INT2: return 2;
    case HEADER_TYPE_FP6: return 6;
    default: return 4;
    }
}

std::string_view DefinitionName(const trace_header_def_struct& definition)
{
    return BoundedText(definition.name);
}

std::string_view DefinitionOperation(const trace_header_def_struct& definition)
{
    return BoundedText(definition.operation);
}

void SetDefinitionName(trace_header_def_struct& definition, std::string_view name)
{
    SetBoundedText(definition.name, name);
}

void SetDefinitionOperation(trace_header_def_struct& definition, std::string_view operation)
{
    SetBoundedText(definition.operation, operation);
}

void BuildTraceHeaderDefinitions(trazel_parm_struct& params, trace_header_def_table& table)
{
    // Positions accumulate from byte 1: entries 0 to 6 are INT4 at 1, 5, ..., 25, so entry 7
    // (INT2) starts at 29 and entry 8 at 31.
    std::int32_t position = 1;
    for (std::size_t i = 0; i < kStandardDefinitions.size(); ++i) {
        trace_header_def_struct& definition = table[i];
        SetDefinitionName(definition, kStandardDefinitions[i].name);
        definition.type = kStandardDefinitions[i].type;
        definition.size = HeaderTypeSize(definition.type);
        definition.bytePosition = position;
        definition.used = false;
        SetDefinitionOperation(definition, "");
        position += definition.size;
    }
    // The count is reset to 86 even if the table held more definitions; entries past 85 keep their
    // contents but fall outside the count.
    params.NumTraceHeader = STANDARD_TRACE_HEADER_DEFINITIONS;
}

void SetPickTimePseudoField(trace_header_def_table& table, int numTraceHeader)
{
    // The table has MAX + 1 entries, so clamping to 0..100 keeps the write inside it even for a
    // negative or oversized count.
    const int at = std::clamp(numTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
    SetDefinitionName(table[static_cast<std::size_t>(at)], PICK_TIME_FIELD_NAME);
    table[static_cast<std::size_t>(at)].index = at;
}

// Each rule moves a type at most one step, because the size it needs never matches the size after
// the previous rule: (INT2, 4) ends as INT4, not FP6. The first three rules leave size unchanged.
void RepairDefinitionType(trace_header_def_struct& definition)
{
    if (definition.type == HEADER_TYPE_INT2 && definition.size == 4)
        definition.type = HEADER_TYPE_INT4;
    if (definition.type == HEADER_TYPE_INT4 && definition.size == 6)
        definition.type = HEADER_TYPE_FP6;
    if (definition.type == HEADER_TYPE_FP6 && definition.size == 4)
        definition.type = HEADER_TYPE_IBM_FP4;
    // Only an out-of-range code has its size reset as well.
    if (definition.type < HEADER_TYPE_INT2 || definition.type > HEADER_TYPE_IBM_FP4) {
        definition.type = HEADER_TYPE_INT4;
        definition.size = 4;
    }
}

// The mantissa is read from bytes 0 to 3 and the base-10 exponent from bytes 4 and 5, both in the
// given byte order.
double DecodeFp6HeaderField(const unsigned char* bytes, bool bigEndian)
{
    const std::int32_t mantissa = DecodeInt32(bytes, bigEndian);
    const std::int16_t exponent = DecodeInt16(bytes + 4, bigEndian);
    // Exponents above 308 give 0 without calling pow. Negative exponents pass through, so mantissa
    // 15 with exponent -1 gives 1.5.
    if (exponent > 308)
        return 0.0;
    const double value = mantissa * std::pow(10.0, exponent);
    // A product that still overflows, such as mantissa 2 with exponent 308, gives infinity and is
    // returned as 0.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<double> ReadHeaderField(Utils::BinaryFile& file, std::int32_t type, bool bigEndian)
{
    // Checking the type before reading means an unknown type consumes no bytes from the file.
    if (type < HEADER_TYPE_INT2 || type > HEADER_TYPE_IBM_FP4)
        return std::nullopt;
    return DecodeHeaderField(file.ReadInPlace(static_cast<std::size_t>(HeaderTypeSize(type))), type, bigEndian);
}

std::optional<double> DefinitionValueIn(std::span<const unsigned char> trace, const trace_header_def_struct& definition,
                                        bool bigEndian)
{
    if (definition.type < HEADER_TYPE_INT2 || definition.type > HEADER_TYPE_IBM_FP4)
        return std::nullopt;
    // bytePosition 1 is offset 0; a position of 0 or below gives a negative offset and the value
    // 0.
    const std::int64_t offset = std::int64_t{definition.bytePosition} - 1;
    const std::int64_t available = static_cast<std::int64_t>(trace.size());
    if (offset < 0 || offset >= available)
        return 0.0;
    // Zeroed so that a field cut off by the end of the span reads its missing bytes as 0. For
    // example, an INT4 at position 239 in a 240-byte span copies bytes 238 and 239 and leaves the
    // last two as zero.
    std::array<unsigned char, 6> bytes{};
    const std::int64_t size = std::min<std::int64_t>(HeaderTypeSize(definition.type), available - offset);
    std::copy_n(trace.data() + offset, size, bytes.data());
    return DecodeHeaderField(bytes.data(), definition.type, bigEndian);
}

// For example, an FP6 at position 237 ends at 236 + 6 = 242, past the 240-byte header, so the
// caller must hold that many bytes of the trace.
std::int64_t DefinitionFieldEnd(const trace_header_def_struct& definition)
{
    const std::int64_t offset = std::int64_t{definition.bytePosition} - 1;
    if (offset < 0 || definition.type < HEADER_TYPE_INT2 || definition.type > HEADER_TYPE_IBM_FP4)
        return 0;
    return offset + HeaderTypeSize(definition.type);
}

definition_record_bytes DefinitionRecordBytes(const trace_header_def_struct& definition)
{
    // Value-initialised, so bytes the copies below do not write, including each text's tail and
    // the reserved area, are zero.
    definition_record_bytes record{};
    const std::string_view name = DefinitionName(definition);
    std::copy(name.begin(), name.end(), record.begin() + kNameOffset);
    PutInt32(record, kBytePositionOffset, definition.bytePosition);
    PutInt32(record, kSizeOffset, definition.size);
    PutInt32(record, kTypeOffset, definition.type);
    // Stored as one raw byte; bytes 141 to 143 stay zero.
    record[kPickColumnOffset] = definition.isPickColumn;
    PutInt32(record, kIndexOffset, definition.index);
    // used is written as exactly 0 or 1, while reading back treats any nonzero byte as true.
    record[kUsedOffset] = definition.used ? 1 : 0;
    PutInt32(record, kCacheSlotOffset, definition.cacheSlot);
    const std::string_view operation = DefinitionOperation(definition);
    std::copy(operation.begin(), operation.end(), record.begin() + kOperationOffset);
    PutInt32(record, kLegacyMarkOffset, definition.legacyVersionMark);
    return record;
}

trace_header_def_struct DefinitionFromRecord(const unsigned char* record)
{
    // The default member initialisers zero both text arrays, so copying one byte less than each
    // array leaves its last byte as a terminator whatever the record holds.
    trace_header_def_struct definition;
    std::memcpy(definition.name, record + kNameOffset, sizeof definition.name - 1);
    definition.bytePosition = Int32FromLittleEndian(record + kBytePositionOffset);
    definition.size = Int32FromLittleEndian(record + kSizeOffset);
    definition.type = Int32FromLittleEndian(record + kTypeOffset);
    definition.isPickColumn = record[kPickColumnOffset];
    definition.index = Int32FromLittleEndian(record + kIndexOffset);
    definition.used = record[kUsedOffset] != 0;
    definition.cacheSlot = Int32FromLittleEndian(record + kCacheSlotOffset);
    std::memcpy(definition.operation, record + kOperationOffset, sizeof definition.operation - 1);
    definition.legacyVersionMark = Int32FromLittleEndian(record + kLegacyMarkOffset);
    return definition;
}
