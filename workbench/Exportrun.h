// One trace at a time of an export run: its CSV row, straight from the SEG-Y file (and, with the
// pick column, from its picked samples), and its SPS source, receiver and relation records.
#pragma once

#include "framework/utils/Textfilewriter.h"
#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"
#include "workbench/Csvexport.h"
#include "workbench/Spsexport.h"
#include "workbench/Tracepicking.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class SEGYReader;

enum class TraceExportResult {
    Written,      // the trace's row or records are written (a trace without an accepted pick has no row)
    OutsideFile,  // the trace does not lie wholly in the file
    SamplesUnread // the pick column needs samples that could not be read
};

// The SPS record types, in the order of their files.
enum SpsRecordType { SpsSource, SpsReceiver, SpsRelation };
inline constexpr std::array<const char*, 3> SPS_FILE_EXTENSIONS = {".S01", ".R01", ".X01"};

class TraceExporter {
public:
    // params: the run's copy of the parameters; definitions: the live table (the SPS columns read
    // through it). Both must outlive the exporter.
    TraceExporter(SEGYReader& reader, const trazel_parm_struct& params, const trace_header_def_table& definitions);

    // CSV rows of the columns to the file.
    void SetCsv(std::vector<export_field_struct> fields, Utils::TextFileWriter* file);
    // SPS records of each chosen type (a null file: that type is not written).
    void SetSps(const std::array<Utils::TextFileWriter*, 3>& files);
    // The band filter that picked traces pass through first.
    void SetFilter(std::optional<filter_spectrum_struct> spectrum) { picker_.SetFilter(std::move(spectrum)); }

    // Exports the trace (0-based). Throws HeaderArithmeticError when a field's operation fails.
    TraceExportResult ExportTrace(int trace);
    // Writes the relation record of the run of traces still open, once the last trace is done.
    void Finish();

private:
    // Reads the trace's header and samples into the scratch slot and picks them: the accepted pick
    // time (ms) in pickTime, or none. False when the trace could not be read.
    bool PickTrace(int trace, std::optional<double>& pickTime);
    void WriteCsvRow(double pickTime);
    void WriteSpsRecords();
    // The value of a mapped SPS column: the definition's value after its operation, or for
    // relation columns mapped to NumTraceHeader the user constant; none when it is not mapped.
    std::optional<double> SpsColumnValue(std::int32_t mapping, bool relation, int column);
    sps_values SpsValues(const std::array<std::int32_t, 14>& mapping, bool relation);
    // How many bytes of a trace the chosen CSV fields and SPS columns need, within the trace.
    std::size_t BytesToRead() const;

    SEGYReader& reader_;
    const trazel_parm_struct& params_;
    const trace_header_def_table& definitions_;
    std::vector<export_field_struct> fields_;
    bool pickColumn_ = false;
    Utils::TextFileWriter* csv_ = nullptr;
    std::array<Utils::TextFileWriter*, 3> sps_{};
    SlotTracePicker picker_;
    // The bytes of the trace that the chosen fields lie in, from its first byte: its header and,
    // for fields placed past it, as much of its samples as they reach. Read once per trace.
    std::vector<unsigned char> header_;
    std::vector<std::optional<double>> values_;
    std::string row_;
    SpsPointRecords sources_{'S', SPS_SOURCE_KEY_COLUMNS};
    SpsPointRecords receivers_{'R', SPS_RECEIVER_KEY_COLUMNS};
    SpsRelationRecords relations_;
};
