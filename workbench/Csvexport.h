// The text of a CSV export: its output columns, the two header rows, the row of one trace and the
// pick report. Every line ends with "\r\n" and every number is written with '.' as the decimal
// separator, whatever the user's locale.
#pragma once

#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* CSV_LINE_END = "\r\n";

// One column of an export: a copy of its definition, taken when the run starts, and whether it is
// the pick column (its name is the pick time's).
struct export_field_struct {
    trace_header_def_struct definition;
    bool pickColumn = false;
};

// The columns of the Output list, in its order: the definitions (and the pick time) that the
// parameters' OutputField names.
std::vector<export_field_struct> ExportFieldsOf(const trazel_parm_struct& parms, const trace_header_def_table& table);
bool HasPickColumn(const std::vector<export_field_struct>& fields);

// The names row (in UTF-8) and the byte-range row ("%03d-%03d"): every ',' of a name becomes ';'. The pick
// column is followed by an empty cell for the letter that its values carry, so that every row has
// as many cells as the header rows. Nothing at all for no columns.
std::string CsvHeaderRows(const std::vector<export_field_struct>& fields);

// Appends one trace's row and its line end: each column's text followed by ',' except the last.
// values[i] is column i's decoded value (nothing is written for none); integer types pass through
// the integer form of their operation ("%d"), the others through the double form ("%f"); the pick
// column is written as "%6.1f,L" with pickTimeMs. Throws HeaderArithmeticError.
void AppendCsvRow(std::string& out, const std::vector<export_field_struct>& fields,
                  std::span<const std::optional<double>> values, double pickTimeMs);

// What the pick report shows of the Plot page's filter and first-break controls, as their texts.
struct pick_report_struct {
    std::string dateTime; // "Wednesday 17 December 2025 - 10:24am"
    bool filterOn = false;
    std::string filterLength;
    bool minimumPhase = false;
    struct filter_slot {
        bool written = false;  // the slot's filter type is one of the filter codes
        std::string filter;    // the text its combo box shows
        std::vector<std::pair<std::string, std::string>> parameters; // visible edits: caption, text
    };
    std::array<filter_slot, 3> filters;
    bool noiseWindowFixed = false;
    std::string noiseWindow;
    std::string signalWindow;
    std::string minSnr;
    std::string minTime;
    std::string maxTime;
    std::string minVelocity;
    std::string maxVelocity;
};

std::string PickReportText(const pick_report_struct& report);
