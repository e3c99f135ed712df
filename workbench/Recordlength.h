// The record-length override of the Setup page.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t MIN_RECORD_LENGTH_MS = 100;

// The record length a typed number applies: at most the file's record, then at least 100 ms (so
// a file whose record is shorter than 100 ms gets 100).
std::int32_t RecordLengthToApply(std::int32_t typedMs, std::int32_t fileRecordMs);

// The samples read per trace for a record length: trunc(length / interval); 0 without an interval.
std::int32_t SamplesInRecordLength(std::int32_t recordLengthMs, double sampleIntervalMs);

// The warning for a file whose samples cannot be used: a sample interval of 0 or below, no
// samples, or a record shorter than a millisecond (none of it is read); "" when the samples can
// be used.
std::string NoUsableSamplesText(const std::string& path, std::int32_t sampleIntervalUs, std::int32_t samplesPerTrace);
