/*
 * Builds the CSV text of an export run. ExportFieldsOf fixes the columns once from the parameters,
 * copying each definition. CsvHeaderRows and AppendCsvRow then walk that same list, so the header
 * rows and every trace row line up cell for cell. The pick column takes two cells in each row, its
 * time and a letter, which is why both header rows add an empty cell after it. Numbers are written
 * with std::to_chars, which ignores the locale.
 */
#include "workbench/Csvexport.h"

#include "framework/utils/Numbertext.h"
#include "framework/utils/Stringutils.h"
#include "segy/Headerarithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A column's name with every ',' made ';', so that it stays one cell; in UTF-8, as CSV readers
// expect, from the Latin-1 of the definition table.
std::string CellName(const trace_header_def_struct& definition)
{
    std::string name = Latin1ToUtf8(DefinitionName(definition));
    std::replace(name.begin(), name.end(), ',', ';');
    return name;
}

// Appends one header row: the cell of each column, the pick column followed by an empty cell.
template <typename Cell>
void AppendHeaderRow(std::string& out, const std::vector<export_field_struct>& fields, Cell cell)
{
    // For example, columns A, P (the pick column) and B give "A,P,,B" followed by the line end.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += cell(fields[i].definition);
        if (fields[i].pickColumn)
            out += ',';
        out += i + 1 < fields.size() ? "," : CSV_LINE_END;
    }
}

void AppendInteger(std::string& out, std::int32_t value)
{
    // 16 chars hold any int32, since the longest text, "-2147483648", has 11.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// "%f": six decimals, as printf writes them.
void AppendFixed(std::string& out, double value)
{
    // to_chars is used only for finite values here; NaN and infinity keep printf's own spelling.
    if (!std::isfinite(value)) {
        out += Utils::FormatPrintf("%f", value);
        return;
    }
    // Fixed notation of the largest double needs 309 digits before the point plus six after it, so
    // 400 chars suffice.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ptr);
}

bool IsIntegerType(std::int32_t type)
{
    return type == HEADER_TYPE_INT2 || type == HEADER_TYPE_INT4;
}

} // namespace

std::vector<export_field_struct> ExportFieldsOf(const trazel_parm_struct& parms, const trace_header_def_table& table)
{
    std::vector<export_field_struct> fields;
    // Both counts are clamped, so a NumOutputFields larger than the array never reads past
    // OutputField. An index is accepted from 0 up to and including NumTraceHeader: with
    // NumTraceHeader 10, index 10 is kept, while 11 and -1 are skipped.
    const std::int32_t count = std::clamp(parms.NumOutputFields, 0, static_cast<std::int32_t>(parms.OutputField.size()));
    const std::int32_t last = std::clamp(parms.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t index = parms.OutputField[static_cast<std::size_t>(k)];
        if (index < 0 || index > last)
            continue;
        export_field_struct field;
        // The definition is copied, so later edits to the table do not change the columns of a run
        // already under way.
        field.definition = table[static_cast<std::size_t>(index)];
        field.pickColumn = DefinitionName(field.definition) == PICK_TIME_FIELD_NAME;
        fields.push_back(field);
    }
    return fields;
}

bool HasPickColumn(const std::vector<export_field_struct>& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const export_field_struct& f) { return f.pickColumn; });
}

std::string CsvHeaderRows(const std::vector<export_field_struct>& fields)
{
    std::string rows;
    AppendHeaderRow(rows, fields, CellName);
    AppendHeaderRow(rows, fields, [](const trace_header_def_struct& definition) {
        // The sum is done in 64 bits so that a large position plus size cannot overflow. For
        // example, position 9 with size 4 gives "009-012".
        return Utils::FormatPrintf("%03d-%03d", definition.bytePosition,
                                   std::int64_t{definition.bytePosition} + definition.size - 1);
    });
    return rows;
}

void AppendCsvRow(std::string& out, const std::vector<export_field_struct>& fields,
                  std::span<const std::optional<double>> values, double pickTimeMs)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const trace_header_def_struct& definition = fields[i].definition;
        if (fields[i].pickColumn) {
            // The pick column ignores values[i]. A pick time of 123.4 ms becomes " 123.4,L",
            // filling the column's two cells.
            out += Utils::FormatPrintf("%6.1f,L", pickTimeMs);
        } else if (i < values.size() && values[i]) {
            if (IsIntegerType(definition.type)) {
                // Integer columns are truncated to int32 before their operation, so the operation
                // runs in integer arithmetic.
                std::int32_t value = TruncateToInt32(*values[i]);
                ApplyHeaderOperationInt(value, DefinitionOperation(definition));
                AppendInteger(out, value);
            } else {
                double value = *values[i];
                ApplyHeaderOperation(value, DefinitionOperation(definition));
                AppendFixed(out, value);
            }
        }
        // The separator is written even after an empty cell, so a missing value keeps the later
        // columns in place.
        if (i + 1 < fields.size())
            out += ',';
    }
    out += CSV_LINE_END;
}

std::string PickReportText(const pick_report_struct& report)
{
    std::string text = "Trazel Pick Report\r\n";
    text += report.dateTime + "\r\n\r\n";
    if (report.filterOn) {
        text += "Filter parameters\r\n";
        text += "Filter length (s): " + report.filterLength + "\r\n";
        text += report.minimumPhase ? "Minimum phasing: on\r\n" : "Minimum phasing: off\r\n";
        // Filters are numbered by slot, so with only slots 1 and 3 written, the report shows
        // "Filter 1" and "Filter 3".
        for (std::size_t k = 0; k < report.filters.size(); ++k) {
            const pick_report_struct::filter_slot& slot = report.filters[k];
            if (!slot.written)
                continue;
            text += Utils::FormatPrintf("Filter %d: %s\r\n", static_cast<int>(k + 1), slot.filter);
            for (const auto& [caption, value] : slot.parameters)
                text += " " + caption + ": " + value + "\r\n";
        }
    } else {
        text += "No filter\r\n";
    }
    text += "\r\nPick parameters:\r\n";
    text += report.noiseWindowFixed ? "Noise window fixed\r\n" : "Noise window variable\r\n";
    const std::pair<const char*, const std::string*> lines[] = {
        {"Noise window (ms): ", &report.noiseWindow}, {"Signal window (ms): ", &report.signalWindow},
        {"Minimum SNR: ", &report.minSnr},            {"Minimum time: ", &report.minTime},
        {"Maximum time: ", &report.maxTime},          {"Minimum velocity: ", &report.minVelocity},
        {"Maximum velocity: ", &report.maxVelocity},
    };
    for (const auto& [caption, value] : lines)
        text += caption + *value + "\r\n";
    return text;
}
