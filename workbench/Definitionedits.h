// The Trace Header page's definition grid written back into the definition table.
#pragma once

#include "segy/Traceheaderdefinitions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One definition row of the grid as the user left it (8-bit texts).
struct definition_row_struct {
    std::string name;
    std::string bytePosition;
    std::string type;
    std::string operation;
};

struct header_type_struct {
    std::int32_t type = HEADER_TYPE_INT4;
    std::int32_t size = 4;
};

// The type named by a type text, compared without regard to case with the names of the four
// types; any other text names INT4.
header_type_struct HeaderTypeOfText(std::string_view text);

// Writes the rows into the first definitions of the table, at most MAX_TRACE_HEADER_DEFINITIONS of
// them: the name (127 characters kept), the byte position (the text's leading integer, 0 when
// none), the type with its size, and the operation (63 characters kept). numTraceHeader is the
// count before. True when a byte position, a type or an operation changed or rows were added:
// then the values read before no longer hold.
bool ApplyDefinitionRows(std::span<const definition_row_struct> rows, trace_header_def_table& table,
                         int numTraceHeader);
