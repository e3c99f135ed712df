#include "workbench/Recordlength.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t RecordLengthToApply(std::int32_t typedMs, std::int32_t fileRecordMs)
{
    return std::max(std::min(typedMs, fileRecordMs), MIN_RECORD_LENGTH_MS);
}

std::int32_t SamplesInRecordLength(std::int32_t recordLengthMs, double sampleIntervalMs)
{
    if (!(sampleIntervalMs > 0.0) || recordLengthMs <= 0)
        return 0;
    const double samples = std::trunc(recordLengthMs / sampleIntervalMs);
    return static_cast<std::int32_t>(std::min(samples, double{std::numeric_limits<std::int32_t>::max()}));
}
