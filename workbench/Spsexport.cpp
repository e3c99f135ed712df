/*
 * Builds fixed-width SPS records by formatting each present value with its column's pattern at its
 * start column in a blank line that begins with the record type. SpsPointRecords returns a point
 * record only for a key it has not seen before; the key is the joined text of the key columns.
 * SpsRelationRecords groups consecutive traces into runs and returns one 'X' record per run when
 * the next run begins, and Finish returns the last run.
 */
#include "workbench/Spsexport.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>

namespace {

// The relation columns a run tracks.
constexpr int SourceLine = 4;
constexpr int SourcePoint = 5;
constexpr int SourceIndex = 6;
constexpr int FromChannel = 7;
constexpr int ToChannel = 8;
constexpr int ReceiverLine = 10;
constexpr int FromReceiver = 11;
constexpr int ToReceiver = 12;
constexpr int ReceiverIndex = 13;

// Whether a mapped column's value differs from the reference.
bool Differs(const std::optional<double>& value, const std::optional<double>& reference)
{
    // A missing value on either side never counts as a difference, so it cannot end a run.
    return value && reference && *value != *reference;
}

} // namespace

std::string BlankSpsRecord(char type)
{
    std::string record(SPS_RECORD_LENGTH, ' ');
    record[0] = type;
    return record;
}

// startColumn counts from 1, so column 5 writes from index 4. Text that would pass the record's
// end is cut off, but the full text is still returned for use in keys.
std::string PlaceSpsValue(std::string& record, const sps_column_struct& column, double value)
{
    const std::string text = Utils::FormatPrintf(column.pattern, value);
    const std::size_t start = static_cast<std::size_t>(column.startColumn - 1);
    if (start < record.size()) {
        const std::size_t length = std::min(text.size(), record.size() - start);
        record.replace(start, length, text, 0, length);
    }
    return text;
}

sps_point_record_struct BuildSpsPointRecord(char type, const sps_values& values, std::span<const int> keyColumns)
{
    sps_point_record_struct point{BlankSpsRecord(type), {}};
    for (int i = 0; i < SPS_COLUMNS; ++i) {
        const std::optional<double>& value = values[static_cast<std::size_t>(i)];
        if (!value)
            continue;
        const std::string text = PlaceSpsValue(point.record, SPS_POINT_COLUMNS[static_cast<std::size_t>(i)], *value);
        // Keys are built in column order from the formatted text, so values that format alike
        // count as duplicates.
        if (std::find(keyColumns.begin(), keyColumns.end(), i) != keyColumns.end())
            point.key += text;
    }
    return point;
}

std::optional<std::string> SpsPointRecords::Add(const sps_values& values)
{
    sps_point_record_struct point = BuildSpsPointRecord(type_, values, keyColumns_);
    // Keys are kept for the object's lifetime, and a repeated key returns nullopt.
    if (!keys_.insert(std::move(point.key)).second)
        return std::nullopt;
    return std::move(point.record);
}

std::optional<std::string> SpsRelationRecords::Add(const sps_values& values)
{
    std::string record = BlankSpsRecord('X');
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            PlaceSpsValue(record, SPS_RELATION_COLUMNS[i], *values[i]);

    std::optional<std::string> ended;
    // The first trace only opens a run; nothing is returned yet.
    if (!started_) {
        started_ = true;
        runFirst_ = values;
    } else if (Differs(values[SourceLine], runFirst_[SourceLine]) ||
               Differs(values[SourcePoint], runFirst_[SourcePoint]) ||
               Differs(values[SourceIndex], runFirst_[SourceIndex]) ||
               Differs(values[ReceiverLine], previous_[ReceiverLine])) {
        // RunRecord runs before previous_ is overwritten, so the ended run closes on its own last
        // trace.
        ended = RunRecord();
        runFirst_ = values;
    }
    previousRecord_ = std::move(record);
    previous_ = values;
    return ended;
}

std::optional<std::string> SpsRelationRecords::Finish()
{
    if (!started_)
        return std::nullopt;
    // Clearing started_ lets a later Add begin a new run, and a second Finish returns nothing.
    started_ = false;
    return RunRecord();
}

std::string SpsRelationRecords::RunRecord() const
{
    // Each rewritten column and the column of the run's first or last trace that it takes.
    const std::pair<int, const std::optional<double>*> rewrites[] = {
        {SourceLine, &runFirst_[SourceLine]},     {SourcePoint, &runFirst_[SourcePoint]},
        {SourceIndex, &runFirst_[SourceIndex]},   {FromChannel, &runFirst_[FromChannel]},
        {ToChannel, &previous_[FromChannel]},     {ReceiverLine, &previous_[ReceiverLine]},
        {FromReceiver, &runFirst_[FromReceiver]}, {ToReceiver, &previous_[FromReceiver]},
        {ReceiverIndex, &previous_[ReceiverIndex]},
    };
    // The run's last record is the base, with range columns taken from its first and last traces:
    // channels 1 to 48 across a run give From 1 and To 48.
    std::string record = previousRecord_;
    for (const auto& [column, value] : rewrites)
        if (*value)
            PlaceSpsValue(record, SPS_RELATION_COLUMNS[static_cast<std::size_t>(column)], **value);
    return record;
}
