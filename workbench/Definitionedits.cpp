/*
 * Converts the text rows of the Trace Header grid into definitions. HeaderTypeOfText resolves a
 * type name, and ApplyDefinitionRows writes every row in place and reports whether anything that
 * affects decoded values changed.
 */
#include "workbench/Definitionedits.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal returns false for texts of different length. The cast to
    // unsigned char keeps 8-bit characters valid for toupper.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

header_type_struct HeaderTypeOfText(std::string_view text)
{
    for (std::size_t type = 0; type < HEADER_TYPE_NAMES.size(); ++type) {
        if (SameIgnoringCase(text, HEADER_TYPE_NAMES[type])) {
            const auto code = static_cast<std::int32_t>(type);
            return {code, HeaderTypeSize(code)};
        }
    }
    return {};
}

bool ApplyDefinitionRows(std::span<const definition_row_struct> rows, trace_header_def_table& table,
                         int numTraceHeader)
{
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(MAX_TRACE_HEADER_DEFINITIONS));
    // The flag starts true when rows were added: with numTraceHeader 10, eleven rows count as a
    // change before any field is compared.
    bool changed = static_cast<std::ptrdiff_t>(count) > numTraceHeader;
    for (std::size_t n = 0; n < count; ++n) {
        const definition_row_struct& row = rows[n];
        trace_header_def_struct& definition = table[n];
        SetDefinitionName(definition, row.name);

        const std::int32_t bytePosition = Utils::LeadingInteger(row.bytePosition);
        changed = changed || bytePosition != definition.bytePosition;
        definition.bytePosition = bytePosition;

        const header_type_struct type = HeaderTypeOfText(row.type);
        changed = changed || type.type != definition.type;
        definition.type = type.type;
        definition.size = type.size;

        // The operation is compared after it is stored, so only the 63 characters kept matter. The
        // name is written without being compared and never marks a change.
        const std::string before(DefinitionOperation(definition));
        SetDefinitionOperation(definition, row.operation);
        changed = changed || DefinitionOperation(definition) != before;
        definition.index = static_cast<std::int32_t>(n);
    }
    return changed;
}
