/*
 * Exports traces one at a time. Each call seeks the trace and reads, once, the leading bytes that
 * the chosen CSV fields and SPS columns reach. It then builds the CSV row and the SPS records from
 * that one buffer. Only the pick column needs the samples, which are read through the reader's
 * scratch slot and handed to the picker. SetCsv and SetSps must come before the first ExportTrace,
 * because the buffer's size is fixed on that first trace. Finish writes the relation record still
 * open after the last trace.
 */
#include "workbench/Exportrun.h"

#include "framework/utils/Numbertext.h"
#include "segy/Headerarithmetic.h"
#include "segy/Segyreader.h"

#include <algorithm>

TraceExporter::TraceExporter(SEGYReader& reader, const trazel_parm_struct& params,
                             const trace_header_def_table& definitions)
    : reader_(reader), params_(params), definitions_(definitions), picker_(reader, params, true)
{
}

void TraceExporter::SetCsv(std::vector<export_field_struct> fields, Utils::TextFileWriter* file)
{
    // values_ is sized to the columns here, so WriteCsvRow refills it in place for every trace.
    fields_ = std::move(fields);
    pickColumn_ = HasPickColumn(fields_);
    csv_ = file;
    values_.assign(fields_.size(), std::nullopt);
}

void TraceExporter::SetSps(const std::array<Utils::TextFileWriter*, 3>& files)
{
    sps_ = files;
}

TraceExportResult TraceExporter::ExportTrace(int trace)
{
    std::int64_t position = 0;
    if (!reader_.SeekTrace(trace, position))
        return TraceExportResult::OutsideFile;
    // Sized only on the first trace, from the fields and mappings chosen at that point; a later
    // SetCsv or SetSps does not change how many bytes are read.
    if (header_.empty())
        header_.resize(BytesToRead());
    // Reads from where SeekTrace left the file, the trace's first byte, which is the start header_
    // is documented to hold.
    reader_.File().Read(header_.data(), header_.size());
    if (csv_) {
        std::optional<double> pickTime;
        // A failed sample read ends the trace before any row is written. A trace that is read but
        // has no accepted pick writes no row. Without a pick column, every trace writes one, and
        // its 0.0 pick time goes unused.
        if (pickColumn_ && !PickTrace(trace, pickTime))
            return TraceExportResult::SamplesUnread;
        if (!pickColumn_ || pickTime)
            WriteCsvRow(pickTime.value_or(0.0));
    }
    // SPS records are written whether or not a CSV row was.
    if (sps_[SpsSource] || sps_[SpsReceiver] || sps_[SpsRelation])
        WriteSpsRecords();
    return TraceExportResult::Written;
}

bool TraceExporter::PickTrace(int trace, std::optional<double>& pickTime)
{
    // Header and samples go into the reader's scratch slot, which the picker then reads by its
    // number.
    const int scratch = reader_.ScratchSlot();
    if (!reader_.ReadTraceHeader(params_, trace, scratch, false) || !reader_.ReadTraceSamples(params_, trace, scratch))
        return false;
    pickTime = picker_.Pick(scratch);
    return true;
}

void TraceExporter::WriteCsvRow(double pickTime)
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        values_[i] = fields_[i].pickColumn ? std::nullopt
                                           : DefinitionValueIn(header_, fields_[i].definition, params_.BigEndian);
    // row_ is reused across traces so its capacity carries over.
    row_.clear();
    AppendCsvRow(row_, fields_, values_, pickTime);
    csv_->Write(row_);
}

std::optional<double> TraceExporter::SpsColumnValue(std::int32_t mapping, bool relation, int column)
{
    // Clamped so that a stored count outside [0, MAX_TRACE_HEADER_DEFINITIONS] cannot index past
    // the table.
    const std::int32_t definitions = std::clamp(params_.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
    // One slot past the last definition is the user constant, for relation columns only. With
    // NumTraceHeader 80, mapping 80 on a relation column reads the leading number of
    // SpsXConstant[column]. The same 80 on a source column falls to the range check below and
    // gives none.
    if (relation && mapping == definitions)
        return Utils::LeadingNumber(params_.SpsXConstant[static_cast<std::size_t>(column)].View());
    if (mapping < 0 || mapping >= definitions)
        return std::nullopt;
    const trace_header_def_struct& definition = definitions_[static_cast<std::size_t>(mapping)];
    std::optional<double> value = DefinitionValueIn(header_, definition, params_.BigEndian);
    // The operation runs only on a value that was read, and it may throw HeaderArithmeticError out
    // of ExportTrace.
    if (value)
        ApplyHeaderOperation(*value, DefinitionOperation(definition));
    return value;
}

sps_values TraceExporter::SpsValues(const std::array<std::int32_t, 14>& mapping, bool relation)
{
    sps_values values;
    // The column index is passed along so that a constant-mapped relation column finds its own
    // SpsXConstant entry.
    for (int i = 0; i < SPS_COLUMNS; ++i)
        values[static_cast<std::size_t>(i)] = SpsColumnValue(mapping[static_cast<std::size_t>(i)], relation, i);
    return values;
}

void TraceExporter::WriteSpsRecords()
{
    const auto write = [](Utils::TextFileWriter* file, const std::optional<std::string>& record) {
        // sources_, receivers_ and relations_ keep state across traces. Add returns a record only
        // when it has one to emit; otherwise nothing is written.
        if (record) {
            file->Write(*record);
            file->Write(CSV_LINE_END);
        }
    };
    if (sps_[SpsSource])
        write(sps_[SpsSource], sources_.Add(SpsValues(params_.TraceHeaderSourceField, false)));
    if (sps_[SpsReceiver])
        write(sps_[SpsReceiver], receivers_.Add(SpsValues(params_.TraceHeaderReceiverField, false)));
    if (sps_[SpsRelation])
        write(sps_[SpsRelation], relations_.Add(SpsValues(params_.TraceHeaderRelationField, true)));
}

std::size_t TraceExporter::BytesToRead() const
{
    // Starts at the header's size and grows to the farthest end of any non-pick CSV field.
    std::int64_t end = TRACE_HEADER_SIZE;
    for (const export_field_struct& field : fields_)
        if (!field.pickColumn)
            end = std::max(end, DefinitionFieldEnd(field.definition));
    const std::int32_t definitions = std::clamp(params_.NumTraceHeader, 0, MAX_TRACE_HEADER_DEFINITIONS);
    const std::array<const std::array<std::int32_t, 14>*, 3> mappings = {
        &params_.TraceHeaderSourceField, &params_.TraceHeaderReceiverField, &params_.TraceHeaderRelationField};
    // sps_ and mappings share the order source, receiver, relation. Unmapped (-1) and
    // user-constant entries lie outside [0, definitions) and add nothing.
    for (std::size_t type = 0; type < sps_.size(); ++type)
        if (sps_[type])
            for (const std::int32_t mapping : *mappings[type])
                if (mapping >= 0 && mapping < definitions)
                    end = std::max(end, DefinitionFieldEnd(definitions_[static_cast<std::size_t>(mapping)]));
    // Capped at the trace's length, so a field placed past the trace's end cannot pull the read
    // into the next trace.
    return static_cast<std::size_t>(std::min(end, reader_.TraceLength()));
}

void TraceExporter::Finish()
{
    // The last run of relation records closes only here, because no later trace ends it.
    if (!sps_[SpsRelation])
        return;
    if (const std::optional<std::string> record = relations_.Finish()) {
        sps_[SpsRelation]->Write(*record);
        sps_[SpsRelation]->Write(CSV_LINE_END);
    }
}
